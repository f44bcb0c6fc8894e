// The wind-up cymbal monkey that is a bomb: it hops about, rights itself, clashes its
// cymbals every 0.81 s (a flash, a burst, a sound and a glance of the eyes), strikes a frozen
// pose 0.4 s before its fuse ends and explodes; its head flies off as an object of its own
// (HXMonkeyHead, built from "MonkeyParts" / "MonkeyHead") that the player can drag.
#pragma once

#include <string>

#include "items/framework/HXExplosiveObject.h"
#include "items/framework/HXSimpleObject.h"

class HXMonkeyBomb : public HXExplosiveObject {
public:
    static constexpr float kPoseLead = 0.4f;          // the pose starts this long before the blast
    static constexpr float kHopHeightLimit = 5.6f;    // m: no hop above
    static constexpr float kHopSpeedLimit = 1.0f;     // m/s: no hop while rising faster
    static constexpr float kHopInterval = 1.0f;       // s: at most one hop a second
    static constexpr float kHopImpulseX = 2000, kHopImpulseY = 12000;
    static constexpr float kRightingTorque = 60000;
    static constexpr float kClashPeriod = 0.81f;
    static constexpr int kFlashZ = 800, kBurstZ = 1050;
    static constexpr const char* kFlashFile = "FX_MonkeyBomb_0.png";
    static constexpr const char* kBurstFile = "monkeyPlate.plist";
    static constexpr const char* kCymbalSound = "monkey_cymbal.wav";
    static constexpr const char* kCounterKey = "monkeyBombsExploded";

    HXMonkeyBomb();
    ~HXMonkeyBomb() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXMonkeyBomb"; }

    void runArmAnimation();
    void runJawAnimation();
    void startLegAnimation();
    void playPlateFX();
    void switchEyesPosition();
    void preExplosionAnimation();
    void createMonkeyParts();
    void update(float dt) override;
    void explosionAction() override;

    // The righting torque for a body angle (rad).
    static float rightingTorqueForAngle(float angle);

    // ---- state for the dump and tests -----------------------------------------------
    QKSprite* leftHand() const { return leftHand_.get(); }
    QKSprite* rightHand() const { return rightHand_.get(); }
    QKSprite* leftLeg() const { return leftLeg_.get(); }
    QKSprite* rightLeg() const { return rightLeg_.get(); }
    QKSprite* head() const { return head_.get(); }
    QKSprite* jaw() const { return jaw_.get(); }
    QKSprite* leftEye() const { return leftEye_.get(); }
    QKSprite* rightEye() const { return rightEye_.get(); }
    QKSprite* plateFX() const { return plateFX_.get(); }
    QKParticleSystem* plateFXSystem() const { return plateFXSysterm_.get(); }
    Point leftEyeCenter() const { return leftEyeCenter_; }
    Point rightEyeCenter() const { return rightEyeCenter_; }
    float eyesPositionMultiplier() const { return eyesPositionMultiplier_; }
    float lastImpulseTime() const { return lastImpulseTime_; }
    bool isPreExplodeState() const { return isPreExplodeState_; }
    unsigned clashes() const { return clashes_; }
    unsigned hops() const { return hops_; }
    HXGameObject* flyingHead() const { return flyingHead_.get(); }

private:
    Ptr<QKSprite> leftHand_, rightHand_, leftLeg_, rightLeg_, head_, jaw_, leftEye_, rightEye_, plateFX_;
    Ptr<QKParticleSystem> plateFXSysterm_;
    Point leftEyeCenter_, rightEyeCenter_;
    float eyesPositionMultiplier_ = 1;
    float lastImpulseTime_ = 0;
    bool isPreExplodeState_ = false;
    const Dictionary* partsDict_ = nullptr;  // the definition outlives the monkey
    unsigned clashes_ = 0, hops_ = 0;
    WeakPtr<HXGameObject> flyingHead_;  // the registry owns it
};

class HXMonkeyHead : public HXSimpleObject {
public:
    static constexpr float kKick = 50000;

    HXMonkeyHead();
    ~HXMonkeyHead() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXMonkeyHead"; }

    QKSprite* jaw() const { return jaw_.get(); }
    QKSprite* leftEye() const { return leftEye_.get(); }
    QKSprite* rightEye() const { return rightEye_.get(); }
    // The kick of the throw (N·s) and its angle θ.
    b2Vec2 kick() const { return kick_; }

private:
    Ptr<QKSprite> jaw_, leftEye_, rightEye_;
    b2Vec2 kick_{0, 0};
};
