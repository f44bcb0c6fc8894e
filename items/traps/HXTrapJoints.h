// The joints a trap holds the character with: made and destroyed in the live world (after
// the step when one is running), and tested against the world's list before destroying, so
// a joint the world already took with a destroyed body is never touched again.
#pragma once

#include <box2d/box2d.h>

#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"

namespace HXTrapJoints {
inline bool isLive(const b2Joint* j) {
    if (!j || !HXWorld) return false;
    for (const b2Joint* k = HXWorld->GetJointList(); k; k = k->GetNext())
        if (k == j) return true;
    return false;
}
template <class Def>
inline b2Joint* create(const Def& def) {
    if (!HXWorld) return nullptr;
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    return world ? world->createJoint(def) : HXWorld->CreateJoint(&def);
}
// Destroys each live joint of the slots and empties every slot.
template <class Slots>
inline void destroyAll(Slots& slots) {
    HXPhysicsWorld* world = HXWorld ? HXPhysicsWorld::owning(HXWorld) : nullptr;
    for (b2Joint*& j : slots) {
        if (isLive(j)) {
            if (world)
                world->destroyJoint(j);
            else
                HXWorld->DestroyJoint(j);
        }
        j = nullptr;
    }
}
}  // namespace HXTrapJoints
