// The egg the alien item leaves where the doll's trunk was when it burst. Thrown up and
// across (away from the half it started in), it passes through the doll, is spun towards
// the line 6 m from the far side edge and, once it touches the floor in its side zone (8 m
// from that edge, or against a side edge), grows a base, turns static, wobbles and pulses
// to a heartbeat. At 8 s it melts open (a melting copy, a sinking emitter, a slop on the
// floor), at 8.3 s a drone (HXAlien) comes out, at 8.8 s the copy and base fade, at 10 s the
// egg is removed. For its whole life it keeps the doll idle, quiet and deaf to tilting.
//
// The "staticDelay" is set to 4.5 s and the base test accepts it at zero or below, but it is
// not counted down: the side zone alone settles the egg, and the timers hatch it anyway.
#pragma once

#include <string>

#include "damage/HXMeltedBody.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/HXSimpleObject.h"

class HXAlienEgg : public HXSimpleObject {
public:
    static constexpr float kDestroyDelay = 10.0f, kMeltDelay = 8.0f, kShowAlienDelay = 0.3f, kFadeDelay = 0.8f;
    static constexpr float kStaticDelay = 4.5f;
    static constexpr float kSideZone = 8.0f, kRestLine = 6.0f, kSpinFactor = 0.2f;
    static constexpr float kThrowSpeed = 5.0f;
    static constexpr int kSpriteZ = 700, kLightsZ = 950, kMeltZ = 850, kBaseZ = 960, kOuterZ = 750, kMeltCopyZ = 700,
                         kSlopZ = 200;
    static constexpr const char* kLightsImage = "Egg_COCOON_lights_ADD.png";
    static constexpr const char* kBaseFrame = "Egg_BASE.png";
    static constexpr const char* kSlopFrame = "FX_Alien_Egg_BLOOD-SLOP.png";
    static constexpr const char* kMeltSystem = "FX_Alien_Egg_DIE.plist";
    static constexpr const char* kHeartbeat = "alien_heartbeat.wav";

    // The spin (rad/s) for an egg at x rolling with the multiplier, in a world w wide.
    static float spinForX(float x, float multiplier, float worldWidth);

    HXAlienEgg();
    ~HXAlienEgg() override;
    bool initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict, const b2Vec2& position,
                                                               const b2Vec2& velocity, float angle,
                                                               float angularVelocity) override;
    void applyStartTorque();
    void update(float dt) override;
    void handleBeginContact(b2Contact*) override {}
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void handleEndContact(b2Contact* contact) override;
    void showBase();
    void playPreStaticAnimation();
    void startPulseAnimation();
    void startMelting();
    void showAlien();
    void fadeEgg();
    void destroyEgg();
    std::string className() const override { return "HXAlienEgg"; }

    float rotationMultiplier() const { return rotationMultiplier_; }
    void setRotationMultiplier(float m) { rotationMultiplier_ = m; }

    // ---- state for the dump and tests ---------------------------------------------
    bool isBottomEdgeCollided() const { return isBottomEdgeCollided_; }
    bool isSideEdgeCollided() const { return isSideEdgeCollided_; }
    float staticDelay() const { return staticDelay_; }
    float meltingTime() const { return meltingTime_; }
    QKSprite* eggLights() const { return eggLights_.get(); }
    QKSprite* base() const { return base_.get(); }
    QKNode* outerNode() const { return outerNode_.get(); }
    QKParticleSystem* meltingSystem() const { return meltingSystem_.get(); }
    HXMeltedBody* meltEgg() const { return meltEgg_.get(); }
    bool isSettled() const { return settled_; }
    bool isMelting() const { return meltEgg_ != nullptr || meltStarted_; }
    bool hasHatched() const { return hatched_; }
    unsigned basesShown() const { return basesShown_; }
    // "rolling", "settled", "hatching" or "fading".
    std::string phaseName() const;

private:
    float rotationMultiplier_ = 1;
    bool isBottomEdgeCollided_ = false, isSideEdgeCollided_ = false;
    float staticDelay_ = kStaticDelay;
    float meltingTime_ = 0;
    Ptr<QKSprite> eggLights_, base_;
    Ptr<QKNode> outerNode_, innerNode_;
    Ptr<QKParticleSystem> meltingSystem_;
    Ptr<HXMeltedBody> meltEgg_;
    bool settled_ = false, meltStarted_ = false, hatched_ = false, fading_ = false;
    unsigned basesShown_ = 0;
};
