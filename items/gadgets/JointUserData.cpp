/*
 * Keeps the addresses of existing records in a set, filled by the constructor and emptied by the
 * destructor, against which a joint's user data is checked.
 */
#include "items/gadgets/JointUserData.h"

#include <box2d/box2d.h>

#include <unordered_set>

namespace {
// The records alive now (made and destroyed on the main thread).
std::unordered_set<const JointUserData*>& liveRecords() {
    static std::unordered_set<const JointUserData*> records;
    return records;
}
}  // namespace

JointUserData::JointUserData(Object* item, int32_t flags_) : flags(flags_), delegate(item) { liveRecords().insert(this); }

JointUserData::~JointUserData() { liveRecords().erase(this); }

JointUserData* JointUserData::ofJoint(b2Joint* joint) {
    if (!joint) return nullptr;
    auto* record = reinterpret_cast<JointUserData*>(joint->GetUserData().pointer);
    // Only the address is looked up, so a pointer to something else is never read as a record.
    return record && liveRecords().count(record) ? record : nullptr;
}
