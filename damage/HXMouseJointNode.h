// A node that a Box2D mouse joint follows: every 0.01 s the joint's target becomes the
// node's place on the game layer (points over HXPTMRatio; a node hung from other nodes
// under the layer counts their moves). The node never
// destroys the joint; whoever made it does, before or together with removing the node. A joint
// that went with a body is let go of.
#pragma once

#include <box2d/box2d.h>

#include "engine/QKNode.h"

class HXMouseJointNode : public QKNode {
public:
    static Ptr<HXMouseJointNode> node();
    b2MouseJoint* joint() const { return joint_; }
    void setJoint(b2MouseJoint* joint) { joint_ = joint; }
    void update(float dt) override;
    std::string className() const override { return "HXMouseJointNode"; }

private:
    b2MouseJoint* joint_ = nullptr;  // not owned
};
