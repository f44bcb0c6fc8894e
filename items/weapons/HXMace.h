// A spiked ball on a chain swung by its handle: a heavy handle, nine light links and the
// ball, made by the mace itself (the definition's sprite, shape and body are not used).
// A finger grabs the handle anywhere within 5 m of it; the ball whooshes when swung fast
// about the finger and, striking a part of the character at more than 55 m/s of
// relative speed, deals "Damage", pays "Money" and bruises the part by its own speed.
// Three trails follow the ball. Only the ball reports contacts.
#pragma once

#include "items/weapons/HXSwungWeapon.h"

class HXMace : public HXSwungWeapon {
public:
    static constexpr int kKind = 11;
    static constexpr int kLinks = 9;
    static constexpr float kLinkRadius = 0.3f;
    static constexpr float kLinkLength = 0.6f;
    static constexpr float kBallRadius = 1.6375f;
    static constexpr float kRopeLength = kLinks * kLinkLength + kBallRadius;  // 7.0375 m
    static constexpr float kHandleDensity = 4000.0f;
    static constexpr float kLinkDensity = 50.0f;
    static constexpr float kBallDensity = 100.0f;
    static constexpr float kGrabRadius = 5.0f;
    static constexpr float kGrabForcePerMass = 300000.0f;
    static constexpr float kStrikeSpeed = 55.0f;      // relative speed, more than this
    static constexpr float kHitSoundSpeed = 25.0f;    // approach speed, more than this
    static constexpr float kHitSoundGuard = 0.15f;

    ~HXMace() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    bool queryTouchPoint(const b2Vec2& point) override;
    void attachToPoint(const b2Vec2& point) override;

    b2Body* firstCircle() const { return firstCircle_; }
    b2Body* ball() const { return objBody_; }
    std::string className() const override { return "HXMace"; }

private:
    float blitzPoints_ = 0;  // the weapon's blitz points, asked when it is made
    b2Body* firstCircle_ = nullptr;
    b2CircleShape shape_;
    b2BodyDef bodyDef_;
};
