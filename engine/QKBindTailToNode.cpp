/*
 * On each step, takes a point of the followed node through world space into the space of the
 * trail's parent and hands it to the trail as its new head.
 */
#include "engine/QKBindTailToNode.h"

#include "engine/QKBindToNode.h"

Ptr<QKBindTailToNode> QKBindTailToNode::actionWithSourceNode(QKNode* source) {
    return actionWithSourceNodeWithOffCenter(source, Point());
}

Ptr<QKBindTailToNode> QKBindTailToNode::actionWithSourceNodeWithOffCenter(QKNode* source, Point offCenter) {
    auto a = make<QKBindTailToNode>();
    a->initWithSourceNodeWithOffCenter(source, offCenter);
    return a;
}

bool QKBindTailToNode::initWithSourceNodeWithOffCenter(QKNode* source, Point offCenter) {
    // The action holds a reference, so the followed node stays alive as long as the action does.
    followedNode_ = source;
    offCenter_ = offCenter;
    return true;
}

Ptr<QKAction> QKBindTailToNode::copy() const { return actionWithSourceNodeWithOffCenter(followedNode_.get(), offCenter_); }

void QKBindTailToNode::step(float) {
    auto* node = dynamic_cast<QKNode*>(target_);
    auto* tail = dynamic_cast<QKTailPointTarget*>(target_);
    // isDone() is also the null check for followedNode_, which is dereferenced below.
    if (!node || !tail || isDone()) return;
    const Size size = followedNode_->contentSize();
    // For a node of 40 by 20 and an offset of (5, 0) this is (25, 10).
    const Point centre(offCenter_.x + size.width / 2, offCenter_.y + size.height / 2);
    tail->insertNewPoint(qkBindingPositionInParent(node, followedNode_->convertToWorldSpace(centre)));
}
