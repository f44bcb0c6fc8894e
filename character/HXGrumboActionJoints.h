// Small joint helpers the character's actions share: a mouse joint from the ground body
// to a part, and destroying a joint only while the body still holds it (the world
// destroys the joints of a part that is torn off).
#pragma once

#include <box2d/box2d.h>

#include "engine/HXWorldGlobals.h"
#include "core/b2Additions.h"

inline bool HXBodyHoldsJoint(const b2Body* body, const b2Joint* joint) {
    if (!body || !joint) return false;
    for (const b2JointEdge* e = body->GetJointList(); e; e = e->next)
        if (e->joint == joint) return true;
    return false;
}

// Ground body A, the part B, collide-connected, aimed at the part's centre; null without a ground.
inline b2MouseJoint* HXGroundMouseJoint(b2Body* part, float maxForce, float hz, float ratio) {
    if (!part || !HXGroundBody) return nullptr;
    b2MouseJointDef def;
    def.bodyA = HXGroundBody;
    def.bodyB = part;
    def.collideConnected = true;
    def.target = part->GetWorldCenter();
    def.maxForce = maxForce;
    b2SetFrequencyAndDampingRatio(def, hz, ratio);
    return static_cast<b2MouseJoint*>(part->GetWorld()->CreateJoint(&def));
}

// Destroys the joint when the body still holds it; clears the pointer either way.
template <class J>
void HXDestroyJointOfBody(b2Body* body, J*& joint) {
    if (joint && HXBodyHoldsJoint(body, joint)) body->GetWorld()->DestroyJoint(joint);
    joint = nullptr;
}
