// A snowflake throwing star: a piercing object that spins from the moment it exists
// (90 rad/s, a bullet for the physics) and sticks into the character like a blade.
#pragma once

#include "core/HXGameObjectProtocolDefault.h"
#include "items/framework/HXPierceObject.h"

struct GameObjectData;

class HXSnowFlake : public HXPierceObject, public HXGameObjectProtocolDefault, public HXMissileObjectProtocol {
public:
    static constexpr const char* kFrame = "Snowflake.png";
    static constexpr const char* kSound = "Sureken.wav";
    static constexpr int kKind = 17;
    static constexpr float kSpin = 90.0f;  // rad/s
    static constexpr float kAngularDamping = 0.8f;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    // As above, then thrown at the velocity; it keeps its own spin.
    bool initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict, const b2Vec2& position,
                                                               const b2Vec2& velocity, float angle,
                                                               float angularVelocity) override;
    void createPhysicsWithPositionWithAngle(const b2Vec2& position, float angle) override;
    const b2FixtureDef& fixtureDef() const { return fixtureDef_; }
    b2Vec2 shapeObjectSize() const { return shapeObjectSize_; }
    float damage() const { return damage_; }
    float money() const { return money_; }
    float kImpulse() const { return kImpulse_; }
    std::string className() const override { return "HXSnowFlake"; }
};
