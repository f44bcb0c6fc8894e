#include "packs/holidays/HXWearJoint.h"

#include <initializer_list>

#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"

void HXWearJoint::destroyJoints() {
    for (b2Joint** j : {&distanceJoint, &revoluteJoint, &weldJoint}) {
        if (*j && HXWorld) HXWorld->DestroyJoint(*j);
        *j = nullptr;
    }
}

void HXWearJoint::setState(int newState) {
    if (newState == state) return;
    destroyJoints();
    state = newState;
    if (!HXWorld || !headBody || !antlersBody) return;
    const b2Vec2 onHead = headOffset + sideOffset;
    const b2Vec2 onAntlers = sideOffset + antlersOffset;
    switch (state) {
        case kSpring: {
            b2DistanceJointDef d;
            d.bodyA = headBody;
            d.bodyB = antlersBody;
            d.localAnchorA = onHead;
            d.localAnchorB = onAntlers;
            d.length = 0;
            d.collideConnected = false;
            b2SetFrequencyAndDampingRatio(d, 20.0f, 5.0f);
            distanceJoint = HXWorld->CreateJoint(&d);
            break;
        }
        case kPin: {
            b2RevoluteJointDef r;
            r.bodyA = headBody;
            r.bodyB = antlersBody;
            r.localAnchorA = onHead;
            r.localAnchorB = onAntlers;
            r.collideConnected = false;
            revoluteJoint = HXWorld->CreateJoint(&r);
            break;
        }
        case kWeld: {
            b2WeldJointDef w;
            w.bodyA = headBody;
            w.bodyB = antlersBody;
            w.localAnchorA = onHead;
            w.localAnchorB = onAntlers;
            w.referenceAngle = 0;
            w.collideConnected = false;
            b2SetFrequencyAndDampingRatio(w, 0, 0);
            weldJoint = HXWorld->CreateJoint(&w);
            break;
        }
        default:
            break;
    }
}

float HXWearJoint::springLength() const {
    if (!distanceJoint) return 0;
    return (distanceJoint->GetAnchorA() - distanceJoint->GetAnchorB()).Length();
}
