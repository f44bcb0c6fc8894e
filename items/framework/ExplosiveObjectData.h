// The record of one explosion: what it costs the character and pays, how far and how
// hard it pushes, and whose it is. Read from an item definition ("ExplosionDamage",
// "ExplosionMoney", "ExplosionRadius", "ExpolosionPower", "ExplosionDamageCategory",
// "itemID", "ScreenCrackType", "DoesntApplyImpulseToSameTypeObjects",
// "enableScreenEffect", "ExplosionBloodData"); copied by value. The part it hurts is left with the
// wound of its damage type: a burst of fire (type 3) leaves a burn mark.
#pragma once

#include <string>

#include "platform/Value.h"

struct ExplosiveObjectData {
    float explosionDamage = 0;
    float explosionMoney = 0;
    float explosionBlitzPoints = 0;  // the weapon's blitz points, asked when built; nothing reads it
    unsigned explosionMoneyLevel = 0;
    float explosionRadius = 6.0f;    // metres
    float explosionPower = 30500.0f; // impulse per metre of distance from the centre
    std::string explosionDamageCategory = "Explosives";
    std::string itemID;
    std::string screenCrackType;     // carried; no screen crack is drawn
    bool doesntApplyImpulseToSameTypeObjects = false;
    bool enableScreenEffect = false; // carried; nothing reads it
    int bloodPower_ = 0;             // carried; nothing reads it
    int damageType_ = 0;             // the wound the hurt part is left with (kBurnWound: a burn mark; 0 none)
    static constexpr int kBurnWound = 3;

    ExplosiveObjectData() = default;
    explicit ExplosiveObjectData(const Dictionary* definition);
};
