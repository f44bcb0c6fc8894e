// The fixture records the crushers (tank, sixteen-ton weight, grand piano) read. The
// fixture that presses the doll flat carries the typed record below, as every other
// fixture of the game carries a record whose first field is its type; the crushers tell
// the other party of a contact by that type only, and a ground fixture by its edge record.
#pragma once

#include <cstdint>

#include <box2d/box2d.h>

#include "core/GameObjectData.h"
#include "items/framework/FixtureData.h"

inline constexpr int32_t kPressFixtureType = 121;

// The one record every press fixture shares (never freed: a static).
inline FixtureData* HXPressFixtureData() {
    static FixtureData press{kPressFixtureType, "press", nullptr, nullptr};
    return &press;
}

// The type of the record a fixture carries, or 0 for a fixture without one.
inline int32_t HXFixtureDataType(const b2Fixture* f) {
    const auto* type = f ? b2GetUserData<const int32_t>(f) : nullptr;
    return type ? *type : 0;
}

inline bool HXIsPressFixture(const b2Fixture* f) { return f && b2GetUserData<FixtureData>(f) == HXPressFixtureData(); }

// A solid character part on the other side of a contact.
inline bool HXIsSolidCharacterFixture(const b2Fixture* f) {
    return f && !f->IsSensor() && HXFixtureDataType(f) == kGameObjectDataTypeCharacterPart;
}

// The edge record of a ground fixture of the side (kEdgeSide...), or null.
inline const EdgeFixtureData* HXGroundEdgeOfSide(const b2Fixture* f, int32_t side) {
    const EdgeFixtureData* edge = HXEdgeData(f);
    return edge && edge->side == side ? edge : nullptr;
}
