// The droid's homing rocket: an explosive from its definition ("DroidRocket") that starts
// nose up at 40 m/s and steers every frame towards the doll's trunk: sideways by its own
// turning gain and towards the trunk by its own closing gain (each drawn once, a little
// different per rocket), six times as hard when it is off the stage and harder still in
// proportion to its flight time after 5 s. It flies through everything but the doll and
// explodes on it. A smoke trail follows it.
#pragma once

#include <string>
#include <vector>

#include "engine/QKParticleSystem.h"
#include "items/framework/HXExplosiveObject.h"

class HXDroidRocket : public HXExplosiveObject {
public:
    static constexpr float kSpeed = 40.0f;
    static constexpr float kSteeringDelay = 0.1f;   // seconds of straight flight
    static constexpr float kHardSteeringTime = 5.0f;
    static constexpr float kOffStageSteering = 6.0f;
    static constexpr int kTailZ = 500;
    static constexpr const char* kTailFile = "M202.plist";
    static constexpr const char* kLaunchSound = "Small_rocket.wav";

    HXDroidRocket();
    ~HXDroidRocket() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void initWithCustemParametrs();
    void update(float dt) override;
    void grumboWasHit() override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void objectWillRemoveFromCache() override;
    std::string className() const override { return "HXDroidRocket"; }

    // The new flight direction (unit length unless too short to turn) for the rocket's
    // velocity v, its offset d to the trunk, the gains and the steering factor k x t2.
    static b2Vec2 steer(const b2Vec2& v, const b2Vec2& d, float rotateStep, float slowStep, float gain);
    // Whether a point lies off the stage the rockets are kept to.
    static bool isOutOfScreen(const b2Vec2& p);
    // The steering factor for the flight time and whether the rocket is off the stage.
    static float steeringGain(float flyTime, bool outOfScreen);

    // Every rocket in flight, oldest first (the dump).
    static const std::vector<HXDroidRocket*>& liveRockets();
    float rotateStep() const { return rotateStep_; }
    float slowStep() const { return slowStep_; }
    void setSteps(float rotate, float slow) {
        rotateStep_ = rotate;
        slowStep_ = slow;
    }
    float flyTime() const { return flyTime_; }
    bool outOfScreen() const { return outOfScreen_; }
    QKParticleSystem* tail() const { return tail_.get(); }

private:
    void dropTail();

    float rotateStep_ = 0.04f, slowStep_ = 0.03f;
    float flyTime_ = 0;
    Ptr<QKParticleSystem> tail_;
    bool outOfScreen_ = false;
};
