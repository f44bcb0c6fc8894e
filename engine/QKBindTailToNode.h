// Feeds a trail with the centre (plus offCenter, in the followed node's own space)
// of another node as its newest head point, every step of the action manager.
// Ends when the followed node leaves the running scene (or is nil).
#pragma once

#include "engine/QKAction.h"
#include "engine/QKNode.h"
#include "platform/Geometry.h"

// What a trail node offers the binding: a new head point in its parent's space.
class QKTailPointTarget {
public:
    virtual ~QKTailPointTarget() = default;
    virtual void insertNewPoint(Point p) = 0;
};

class QKBindTailToNode : public QKAction {
public:
    static Ptr<QKBindTailToNode> actionWithSourceNode(QKNode* source);
    static Ptr<QKBindTailToNode> actionWithSourceNodeWithOffCenter(QKNode* source, Point offCenter);
    bool initWithSourceNodeWithOffCenter(QKNode* source, Point offCenter);

    Point offCenter() const { return offCenter_; }
    QKNode* followedNode() const { return followedNode_.get(); }

    Ptr<QKAction> copy() const override;
    bool isDone() const override { return !followedNode_ || !followedNode_->isRunning(); }
    void step(float dt) override;

private:
    Ptr<QKNode> followedNode_;
    Point offCenter_;
};
