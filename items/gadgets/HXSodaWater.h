// The soda bottle: a data-driven object the player drags and throws. A ground or edge hit
// faster than 70 m/s pops it: the cap shoots off, foam jets from the neck and the bottle flies
// like a rocket for 15 s on a fading, fluttering thrust while the cola inside sinks; flying
// faster than 50 m/s through a part of the doll it catches the part at its bottom end and
// leaves a foam blot, until it slows down. It leaves no bruises or wounds. Dump section "sticky".
#pragma once

#include <memory>

#include "core/CNodeBinder.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/HXMaskedSprite.h"
#include "items/framework/HXSimpleObject.h"

class HXSodaWater : public HXSimpleObject {
public:
    static constexpr float kPopSpeed = 70.0f, kCatchSpeed = 50.0f, kFlightTime = 15.0f;
    static constexpr float kThrust = 700.0f, kDecatchInterval = 0.1f;
    static constexpr const char* kFizzSound = "fizz_fly.wav";

    // The thrust factor at the energy left (1 at the pop, 0 spent).
    static float thrustForEnergy(float energy);

    ~HXSodaWater() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void hitGrumboWithFixture(b2Body*, b2Fixture*) override {}
    bool shouldRemoveOnOverload(const std::string&) override { return !isFlying_ && !mouseJoint(); }
    void startFly();
    void stopFlying();
    void decatch();

    bool isFlying() const { return isFlying_; }
    bool isBoomed() const { return isBoomed_; }
    float flyEnergy() const { return flyEnergy_; }
    float soundAttenuation() const { return soundAttenuation_; }
    float boomEnergy() const { return boomEnergy_; }
    b2Body* caughtPart() const;
    b2Vec2 colaOffset() const { return waterBinder_ ? waterBinder_->localOffset() : b2Vec2(0, 0); }
    std::string className() const override { return "HXSodaWater"; }

private:
    void setRestitution(float r);
    b2Vec2 bottomPoint() const;
    float boomEnergy_ = 0;
    bool isBoomed_ = false, isFlying_ = false;
    float flyEnergy_ = 0;
    b2MouseJoint* catchJoint_ = nullptr;
    bool catchRequest_ = false;
    b2Body* requestBody_ = nullptr;
    float decatchTime_ = 0;
    Ptr<QKParticleSystem> bubbleSystem_;
    float soundAttenuation_ = 0;
    Ptr<QKSprite> mask_;
    Ptr<HXMaskedSprite> cola_;
    CBodyNodeBinder* waterBinder_ = nullptr;  // owned by the object's entities
    Ptr<QKSprite> screwtop_;
    CBodyNodeBinder* screwtopBinder_ = nullptr;  // owned here until the cap flies off
};
