#include "damage/HXMouseJointNode.h"

#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXMouseJointNode, QKNode);

Ptr<HXMouseJointNode> HXMouseJointNode::node() { return make<HXMouseJointNode>(); }

void HXMouseJointNode::update(float) {
    if (!joint_ || HXPTMRatio <= 0) return;
    const Point p = position();
    joint_->SetTarget(b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio));
}
