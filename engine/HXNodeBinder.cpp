/*
 * Places a target node during the drawing pass: without a parent it gets a default Point, without
 * a target nothing happens.
 */
#include "engine/HXNodeBinder.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXNodeBinder, QKNode);

Ptr<HXNodeBinder> HXNodeBinder::nodeWithTarget(QKNode* target) {
    auto b = make<HXNodeBinder>();
    b->setTarget_(target);
    return b;
}

HXNodeBinder::~HXNodeBinder() { target__ = nullptr; }

void HXNodeBinder::visit() {
    if (target__) target__->setPosition(parent_ ? parent_->position() : Point());
}
