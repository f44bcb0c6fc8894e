// The character's body temperature: a plain number, 0 normal, below 0 cold, above 0
// hot. Cold sources lower it (a part named: a part that reaches -0.5 freezes; no part:
// a general chill that only makes him shiver), it decays toward 0 while nothing is
// frozen, and it decides the behaviour state (normal, warm, hot, cold, frozen), the
// tint of the six part sprites and, while cold, the shiver and the chattering teeth.
// The character makes it on first use and updates it from its updateEffects.
#pragma once

#include <array>

#include <box2d/box2d.h>

#include "character/HXFlagsHandler.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class NewGrumbo;
class QKSprite;
class JQSource;

class HXHittingUpEffect : public Object {
public:
    enum : int { kStateNormal = 0, kStateWarm = 1, kStateHot = 2, kStateCold = 3, kStateFrozen = 4 };
    static constexpr float kFreezeThreshold = -0.5f;
    static constexpr float kShiverImpulse = 12000.0f;
    static constexpr float kShiverPeriod = 0.04f;
    static constexpr float kShiverRedrawPeriod = 2.0f;

    HXHittingUpEffect();
    ~HXHittingUpEffect() override;
    bool initWithGrumbo(NewGrumbo* grumbo);

    void update(float dt);
    // Nothing while knocked out. A part given and -0.5 reached: that part freezes.
    void addTemperatureForPart(float change, b2Body* part);
    void addTemperature(float change) { addTemperatureForPart(change, nullptr); }
    // Below 0: warms back to 0 over the next frames.
    void stopHittingEffect();
    float curTemperature() const { return curTemperature_; }
    int curState() const { return curState_; }
    bool isColdSoundRunning() const { return isColdSoundRunning_; }
    void setIsColdSoundRunning(bool running);
    bool isReadyToFreezeInBlock() const { return curTemperature_ < -0.7f; }
    bool isReadyToFreezeParts() const { return curTemperature_ < -0.5f; }
    bool isFrozenEnabled() const { return isFrozenEnabled_; }
    bool isStopShaking() const { return stopShaking_; }
    void meltGrumbo() {
        if (curTemperature_ < 0) curTemperature_ = 0;
    }
    void coolGrumbo() {
        if (curTemperature_ > 0) curTemperature_ = 0;
    }
    // The state a temperature gives.
    int stateForTemperature(float t) const;
    // The tint of a sprite of the base colour at temperature t.
    static qkColor3B colorForTemperature(float t, qkColor3B base);

private:
    void setState(int state);
    void updateColdState(float dt);
    void updateColor();
    bool isGrumboFrozen() const;

    WeakPtr<NewGrumbo> grumbo_;
    std::array<Ptr<QKSprite>, 6> grumboSprites_{};
    float curTemperature_ = 0;
    int curState_ = kStateNormal;
    bool isColdSoundRunning_ = false;
    Ptr<JQSource> coldStateSound_;
    bool isFrozenEnabled_ = true;
    bool stopShaking_ = false;
    b2Vec2 curColdShakeVector_{0, 0};
    float shakingRandomizeTime_ = 0;
    float shakingTime_ = 0;
    bool halfKickPending_ = false;
    HXFlagsHandler flagsHandler_;
};
