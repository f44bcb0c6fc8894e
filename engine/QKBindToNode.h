// Keeps a node glued to another node: every step of the action manager the
// target takes the followed node's point (relativePosition, in the followed node's
// own space from its lower-left corner) and, when asked, its world rotation plus
// relativeAngle. Never finishes by time; ends when the followed node leaves the
// running scene (or is nil).
#pragma once

#include "engine/QKAction.h"
#include "engine/QKNode.h"
#include "platform/Geometry.h"

class QKBindToNode : public QKAction {
public:
    static Ptr<QKBindToNode> actionWithSourceNode(QKNode* source);
    static Ptr<QKBindToNode> actionWithSourceNodeRelativePosition(QKNode* source, Point relativePosition);
    static Ptr<QKBindToNode> actionWithSourceNodeRelativePositionRelativeAngle(QKNode* source, Point relativePosition,
                                                                               float relativeAngle);
    static Ptr<QKBindToNode> actionWithSourceNodeRelativePositionUpdateAngle(QKNode* source, Point relativePosition,
                                                                             bool updateAngle);

    bool initWithSourceNodeRelativePositionRelativeAngle(QKNode* source, Point relativePosition, float relativeAngle);
    bool initWithSourceNodeRelativePositionUpdateAngle(QKNode* source, Point relativePosition, bool updateAngle);

    Point relativePosition() const { return relativePosition_; }
    void setRelativePosition(Point p) { relativePosition_ = p; }
    float relativeAngle() const { return relativeAngle_; }
    void setRelativeAngle(float degrees) { relativeAngle_ = degrees; }
    bool updateAngle() const { return updateAngle_; }
    QKNode* followedNode() const { return followedNode_.get(); }

    Ptr<QKAction> copy() const override;
    bool isDone() const override;
    void step(float dt) override;

private:
    Ptr<QKNode> followedNode_;
    Point relativePosition_;
    float relativeAngle_ = 0;
    bool updateAngle_ = true;
};

// The node's binding operations: each runs the binding on the node that follows.
void bindToNode(QKNode* node, QKNode* source);
void bindToNodeRelativePosition(QKNode* node, QKNode* source, Point relativePosition);
void bindToNodeRelativePositionRelativeAngle(QKNode* node, QKNode* source, Point relativePosition, float relativeAngle);
void bindToNodeRelativePositionUpdateAngle(QKNode* node, QKNode* source, Point relativePosition, bool updateAngle);

// Where a binding puts its target: the world point in the target's parent's space,
// (0, 0) for a target without a parent.
inline Point qkBindingPositionInParent(QKNode* target, Point world) {
    QKNode* parent = target->parent();
    return parent ? parent->convertToNodeSpace(world) : Point();
}
