#include "damage/HXMouseJointNode.h"

#include "core/HXGameLayer.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXMouseJointNode, QKNode);

Ptr<HXMouseJointNode> HXMouseJointNode::node() { return make<HXMouseJointNode>(); }

void HXMouseJointNode::update(float) {
    if (!joint_ || HXPTMRatio <= 0) return;
    if (!b2WorldHasJoint(HXWorld, joint_)) {  // it went with a body
        joint_ = nullptr;
        return;
    }
    // Its place on the game layer, through the nodes it may hang from (a drifting group).
    Point p = position();
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    for (QKNode* n = parent(); n && layer && n != layer && n->parent(); n = n->parent()) p = n->convertToParentSpace(p);
    joint_->SetTarget(b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio));
}
