// A circular saw blade held at the finger. Held, it is kinematic and spins up; spinning
// faster than its cutting spin while it touches the doll it hurts him every frame, pays,
// cuts parts off (with "IsCutableGrumbo"), leaves marks and throws sparks. Let go, it is a
// free dynamic disc that brakes back to its cutting spin and then rolls on by the physics.
// Its body carries kind 118, by which saws know each other; while a saw lives it holds one
// lock on the world's continuous physics.
//
// Definition keys (besides the simple object's "Damage", "DamageCategory", "Money",
// "LeavesWounds"): "IsDestroyedByEndTouch", "MaxOmega", "MaxOmegaForSprite",
// "AngularBreakes", "AngularSawVelocity", "AngularAccel", "CutSound", "RunSound",
// "IsCutableGrumbo", "ClassName", "IsDestroyable", "IsUseSparkles", "LeveasBruisSpot".
// The body is expected to have one circle as its first fixture: its radius is the saw's;
// three teeth are added around it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "items/framework/HXSimpleObject.h"

class HXBuzzsaw : public HXSimpleObject {
public:
    static constexpr int kGameObjectDataKindSaw = 118;
    static constexpr float kCheckSoundInterval = 0.05f;
    static constexpr float kMarkDamage = 25.0f;
    static constexpr float kKnockedOutPartDamage = 105.0f;
    static constexpr float kHeldFriction = 0.8f;
    static constexpr float kFreeFriction = 10000.0f;
    static constexpr float kSawToSawFrictionDivider = 10.0f;
    static constexpr const char* kSparksFile = "sparkSys.plist";

    ~HXBuzzsaw() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    // The spin the saw commands: up while held, braking down to the cutting spin after.
    virtual void angularVelocityControlInUpdate(float dt);
    void checkPeriodSoundRunning(float dt);

    void handleBeginContact(b2Contact* contact) override;
    void handleEndContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    void attachToPoint(const b2Vec2& point) override;
    void moveAttachPointTo(const b2Vec2& point) override;
    void deattach() override;

    // True when the body spins (counter-clockwise) faster than the cutting spin.
    bool isFast() const;

    float curSpd() const { return curSpd_; }
    float shapeRadius() const { return shapeRadius_; }
    float maxOmega() const { return maxOmega_; }
    float maxOmegaForSprite() const { return maxOmegaForSprite_; }
    float relativeMaxOmega() const { return relativeMaxOmega_; }
    bool useRelativeMaxOmega() const { return useRelativeMaxOmega_; }
    float angularBreakes() const { return angularBreakes_; }
    float angularSawVelocity() const { return angularSawVelocity_; }
    float angularAccel() const { return angularAccel_; }
    bool isDestroyedByEndTouch() const { return isDestroyedByEndTouch_; }
    bool isCutableGrumbo() const { return isCutableGrumbo_; }
    bool isDestroyable() const { return isDestroyable_; }
    bool isUseSparkles() const { return isUseSparkles_; }
    bool leveasBruisSpot() const { return leveasBruisSpot_; }
    int contactCounter() const { return contactCounter_; }
    b2Vec2 contactDirection() const { return contactDirection_; }
    b2Body* contactBody() const { return contactBody_; }
    b2Fixture* mainFixture() const { return mainFixture_; }
    const std::string& buzzsawCutSound() const { return buzzsawCutSound_; }
    const std::string& buzzsawRunSound() const { return buzzsawRunSound_; }
    const std::string& sawClassName() const { return className_; }
    bool isCutSoundPlaying() const { return cutSoundPlaying_; }
    // Spark systems started so far (the dump and tests).
    unsigned sparksStarted() const { return sparksStarted_; }

    // What a kind of saw adds to its entry of the dump's "saws" section.
    virtual void addSawState(nlohmann::json& state) const { (void)state; }

    std::string className() const override { return "HXBuzzsaw"; }

protected:
    float curSpd_ = 0;
    float shapeRadius_ = 0;
    float maxOmega_ = 10, maxOmegaForSprite_ = 10, relativeMaxOmega_ = 1;
    bool useRelativeMaxOmega_ = false;
    float angularBreakes_ = 1, angularSawVelocity_ = 2, angularAccel_ = 5;
    bool isDestroyedByEndTouch_ = false, isCutableGrumbo_ = false, isDestroyable_ = true, isUseSparkles_ = true,
         leveasBruisSpot_ = false;
    int contactCounter_ = 0;
    b2Vec2 contactDirection_{0, 0};
    b2Body* contactBody_ = nullptr;
    b2Fixture* mainFixture_ = nullptr;
    std::string buzzsawCutSound_, buzzsawRunSound_, className_;

private:
    void hurtGrumbo(float dt);
    void setMainFixtureFriction(float friction);
    bool cutSoundPlaying_ = false;
    unsigned sparksStarted_ = 0;
    bool physicsLocked_ = false;
    WeakPtr<HXPhysicsWorld> lockedWorld_;
};
