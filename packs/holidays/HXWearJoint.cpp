/*
 * Keeps at most one joint between two bodies and swaps it for another kind when the state changes.
 * setState first destroys the old joint, then fills a definition through a shared helper and
 * creates the new one; the destructor uses the same teardown.
 */
#include "packs/holidays/HXWearJoint.h"

#include <initializer_list>

#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"

void HXWearJoint::destroyJoints() {
    for (b2Joint** j : {&distanceJoint, &revoluteJoint, &weldJoint}) {
        // The pointer is cleared even without a world, so a repeated call finds nothing left to
        // destroy.
        if (*j && HXWorld) HXWorld->DestroyJoint(*j);
        *j = nullptr;
    }
}

void HXWearJoint::setState(int newState) {
    if (newState == state) return;
    destroyJoints();
    // Recorded before the check for a world and bodies, so the state can change without a joint
    // being made.
    state = newState;
    if (!HXWorld || !headBody || !antlersBody) return;
    // Every kind joins the head (A) at its point to the antlers (B) at theirs, not colliding.
    auto tie = [this](auto& def) -> auto& {
        def.bodyA = headBody;
        def.bodyB = antlersBody;
        def.localAnchorA = headOffset + sideOffset;
        def.localAnchorB = sideOffset + antlersOffset;
        def.collideConnected = false;
        return def;
    };
    switch (state) {
        case kSpring: {
            b2DistanceJointDef d;
            tie(d).length = 0;
            b2SetFrequencyAndDampingRatio(d, 20.0f, 5.0f);
            distanceJoint = HXWorld->CreateJoint(&d);
            break;
        }
        case kPin: {
            b2RevoluteJointDef r;
            revoluteJoint = HXWorld->CreateJoint(&tie(r));
            break;
        }
        case kWeld: {
            b2WeldJointDef w;
            tie(w).referenceAngle = 0;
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
    // The spring's rest length is 0, so this distance is how far the antlers still are from their
    // place.
    return (distanceJoint->GetAnchorA() - distanceJoint->GetAnchorB()).Length();
}
