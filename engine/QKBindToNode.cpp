/*
 * Builds, copies and steps an action that places its target at a point of a followed node. Each
 * factory ends in one of two init methods, which store the settings that step reads afresh on
 * every call, so a changed offset or angle shows on the next step. The free functions at the end
 * build an action and hand it to the node that is to move.
 */
#include "engine/QKBindToNode.h"

Ptr<QKBindToNode> QKBindToNode::actionWithSourceNode(QKNode* source) {
    return actionWithSourceNodeRelativePositionRelativeAngle(source, Point(), 0);
}

Ptr<QKBindToNode> QKBindToNode::actionWithSourceNodeRelativePosition(QKNode* source, Point relativePosition) {
    return actionWithSourceNodeRelativePositionRelativeAngle(source, relativePosition, 0);
}

Ptr<QKBindToNode> QKBindToNode::actionWithSourceNodeRelativePositionRelativeAngle(QKNode* source, Point relativePosition,
                                                                                  float relativeAngle) {
    auto a = make<QKBindToNode>();
    a->initWithSourceNodeRelativePositionRelativeAngle(source, relativePosition, relativeAngle);
    return a;
}

Ptr<QKBindToNode> QKBindToNode::actionWithSourceNodeRelativePositionUpdateAngle(QKNode* source, Point relativePosition,
                                                                                bool updateAngle) {
    auto a = make<QKBindToNode>();
    a->initWithSourceNodeRelativePositionUpdateAngle(source, relativePosition, updateAngle);
    return a;
}

// Turns rotation following on even for an angle of 0, so the two shorter factories, which come
// through here, also rotate the target.
bool QKBindToNode::initWithSourceNodeRelativePositionRelativeAngle(QKNode* source, Point relativePosition,
                                                                   float relativeAngle) {
    followedNode_ = source;
    relativePosition_ = relativePosition;
    relativeAngle_ = relativeAngle;
    updateAngle_ = true;
    return true;
}

// Leaves the choice about rotation to the caller and resets the angle offset to 0.
bool QKBindToNode::initWithSourceNodeRelativePositionUpdateAngle(QKNode* source, Point relativePosition,
                                                                 bool updateAngle) {
    followedNode_ = source;
    relativePosition_ = relativePosition;
    relativeAngle_ = 0;
    updateAngle_ = updateAngle;
    return true;
}

// Carries over the four settings but not the target; both actions then hold the same followed
// node.
Ptr<QKAction> QKBindToNode::copy() const {
    auto a = make<QKBindToNode>();
    a->followedNode_ = followedNode_;
    a->relativePosition_ = relativePosition_;
    a->relativeAngle_ = relativeAngle_;
    a->updateAngle_ = updateAngle_;
    return a;
}

bool QKBindToNode::isDone() const { return !followedNode_ || !followedNode_->isRunning(); }

// Reads the followed node's place at the moment of the call, so a target stepped before that node
// moves shows the earlier place until the next step.
void QKBindToNode::step(float) {
    auto* node = dynamic_cast<QKNode*>(target_);
    if (!node || isDone()) return;  // stays where it was last put
    // World space is the common ground here, since the two nodes may have different parents.
    const Point world = followedNode_->convertToWorldSpace(relativePosition_);
    node->setPosition(qkBindingPositionInParent(node, world));
    // With the followed node at 30 degrees in the world and a relativeAngle of 15, the rotation is
    // set to 45.
    if (updateAngle_) node->setRotation(followedNode_->nodeToWorldRotation() + relativeAngle_);
}

// A null node is ignored, but a null source still runs an action, one that is done from the start
// and moves nothing.
void bindToNode(QKNode* node, QKNode* source) {
    if (node) node->runAction(QKBindToNode::actionWithSourceNode(source).get());
}

void bindToNodeRelativePosition(QKNode* node, QKNode* source, Point relativePosition) {
    if (node) node->runAction(QKBindToNode::actionWithSourceNodeRelativePosition(source, relativePosition).get());
}

void bindToNodeRelativePositionRelativeAngle(QKNode* node, QKNode* source, Point relativePosition, float relativeAngle) {
    if (node)
        node->runAction(
            QKBindToNode::actionWithSourceNodeRelativePositionRelativeAngle(source, relativePosition, relativeAngle).get());
}

void bindToNodeRelativePositionUpdateAngle(QKNode* node, QKNode* source, Point relativePosition, bool updateAngle) {
    if (node)
        node->runAction(
            QKBindToNode::actionWithSourceNodeRelativePositionUpdateAngle(source, relativePosition, updateAngle).get());
}
