#include "engine/QKTrackNode.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(QKTrackNode, QKNode);

void QKTrackNode::setPosition(Point p) {
    QKNode::setPosition(p);
    if (QKTrackNodeDelegate* d = delegate()) d->qkTrackNodeMoved(this);
}

void QKTrackNode::setDelegate(QKTrackNodeDelegate* d) {
    delegate_ = d;
    Object* o = dynamic_cast<Object*>(d);
    delegateObject_ = o;
    delegateIsObject_ = o != nullptr;
}

QKTrackNodeDelegate* QKTrackNode::delegate() const {
    return (delegateIsObject_ && delegateObject_.expired()) ? nullptr : delegate_;
}
