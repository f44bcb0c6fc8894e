// Two sticks tied by a chain of three rings. A finger takes either stick near it and
// swings the other: a fast counter-clockwise spin of the first stick plays a swish at
// most every 0.3 s, the swung stick whooshes about the finger and shows its trails, and
// any stick or ring that strikes the character faster than 30 m/s deals "Damage", pays
// "Money" and bruises the part by a fifth of its speed. Sticks and rings all report
// contacts; the nunchaku has no main body and keeps its own per-frame step (the game's
// body walk would call it once per body).
//
// Definition keys: those of HXSwungWeapon and "HitGroundSound".
#pragma once

#include <array>

#include "items/weapons/HXSwungWeapon.h"

class HXNunchaki : public HXSwungWeapon {
public:
    static constexpr int kKind = 34;
    static constexpr int kRings = 3;
    static constexpr float kArmHalfWidth = 0.4f, kArmHalfLength = 2.2f;
    static constexpr float kRingHalfSize = 0.1f;
    static constexpr float kDensity = 4500.0f;
    static constexpr float kJointFrequency = 30.0f;
    static constexpr float kGrabRadius = 3.0f;
    static constexpr float kGrabForcePerMass = 4000.0f;
    static constexpr float kSpinSpeed = 62.83185f;   // 20π rad/s, counter-clockwise, more than this
    static constexpr float kSwishInterval = 0.3f;
    static constexpr float kStrikeSpeed = 30.0f;     // the striking body's own speed, more than this
    static constexpr float kBruiseDivisor = 5.0f;
    static constexpr float kGroundSoundSpeed = 1.0f;
    static constexpr float kHitSoundSpeed = 25.0f;
    static constexpr float kHitSoundGuard = 0.3f;
    static constexpr const char* kSwishSound = "Nunchaku_swish.wav";

    ~HXNunchaki() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void initPropertiesWithDictionary(const Dictionary* dict) override;
    // The body walk's call (once per body of the nunchaku): nothing; step() runs once a frame.
    void update(float) override {}
    void step(float dt);
    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    bool queryTouchPoint(const b2Vec2& point) override;
    void attachToPoint(const b2Vec2& point) override;

    // Where the removal puff shows: the first stick (the nunchaku has no main body).
    bool physicsPosition(b2Vec2& out) const override {
        if (!firstArm_) return false;
        out = firstArm_->GetPosition();
        return true;
    }
    // The volume of a stick striking the ground at that approach speed.
    static float groundSoundVolume(float approachSpeed);

    b2Body* firstArm() const { return firstArm_; }
    b2Body* secondArm() const { return secondArm_; }
    b2Body* ring(int i) const { return i >= 0 && i < kRings ? rings_[i] : nullptr; }
    bool isFirstArmTouch() const { return isFirstArmTouch_; }
    bool isRoundNunchaku() const { return isRoundNunchaku_; }
    float timeRound() const { return timeRound_; }
    unsigned swishCount() const { return swishCount_; }
    std::string className() const override { return "HXNunchaki"; }

private:
    b2Body* makeArm(const b2Vec2& at, float angle, float friction, QKSprite* sprite);
    void addArmTails(b2Body* arm, bool first);
    // Two parallel springs from a point of the previous body to the ring (or stick) point,
    // the second 1 point to the left.
    void tie(b2Body* a, const b2Vec2& worldA, b2Body* b, const b2Vec2& worldB, float length);

    b2Body* firstArm_ = nullptr;
    b2Body* secondArm_ = nullptr;
    std::array<b2Body*, kRings> rings_{};
    b2PolygonShape armsShape_, ringShape_;
    bool isFirstArmTouch_ = true;
    bool isRoundNunchaku_ = false;
    float timeRound_ = kSwishInterval;
    unsigned swishCount_ = 0;
    Ptr<Object> ticker_;  // the scheduler's target of step(); holds the nunchaku only weakly
};
