// The user data of a joint that a gluing item makes between the character and something
// else: the joint's user-data pointer points at it, and the item keeps it as long as the
// joint lives. With bit 0 of the flags set, the character tells the delegate (the item)
// before it destroys the joint itself. The delegate is held weakly: an item that is gone
// is simply not told.
//
// Joints carry other records too (the freeze welds, the doll's own joints), so a joint's
// record is taken for one of these only when it is a live one (ofJoint).
#pragma once

#include <cstdint>

#include "items/gadgets/HXJointDelegate.h"
#include "platform/Object.h"

class b2Joint;

struct JointUserData {
    static constexpr int32_t kHeldOnBody = 1;  // flags bit 0: tell the delegate before destroying

    int32_t type = 0;
    int32_t flags = 0;
    WeakPtr<Object> delegate;  // the item; it adopts HXJointDelegate

    JointUserData(Object* item, int32_t flags);
    ~JointUserData();
    JointUserData(const JointUserData&) = delete;
    JointUserData& operator=(const JointUserData&) = delete;

    HXJointDelegate* jointDelegate() const { return dynamic_cast<HXJointDelegate*>(delegate.get()); }
    // The joint's record when it is one of these, else null.
    static JointUserData* ofJoint(b2Joint* joint);
};
