// Falling asleep after two minutes of idling: the doll goes limp in stages (one leg,
// then everything), closes its eyes, snores, breathes, drools and lets sleep symbols rise
// from its head, until something wakes it: a finger, freezing, a temperature below 0,
// a press, or anything that resets the idle clock. While it sleeps it does not speak.
//
// Nothing of this shows before the action runs: an action made and queued ahead of its
// turn leaves the face and the voice alone.
#pragma once

#include <string>

#include <box2d/box2d.h>

#include "character/HXGrumboAction.h"
#include "audio/JQLoopedSoundsPlayerPad.h"
#include "engine/QKAction.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "platform/Geometry.h"


class HXGrumboActionSleep : public HXGrumboAction {
public:
    static constexpr float kFrameTime = 0.0666f;
    static constexpr int kEyesActionTag = 1005;
    static constexpr int kMouthActionTag = 1006;
    static constexpr int kBreathActionTag = 639;
    static constexpr float kSlabberStopFollowing = 0.7992f;
    static constexpr float kSlabberCycle = 1.332f;
    static constexpr const char* kSnore = "grumbo_sleep_2.wav";

    ~HXGrumboActionSleep() override;
    bool initDefaultWithGrumbo(NewGrumbo* grumbo) override;
    void startAction() override;
    void update(float dt) override;
    void applicationBecomesActive(bool active) override;
    const char* actionName() const override { return "Sleep"; }

    void startSleepAnimation();
    void startMouthAnimation();
    void startSlabberAnimationFromPosition(Point p);

    // The looped sounds of the action's own pad (made on first use).
    void playLoopedSound(const std::string& name);
    void playLoopedSoundRewinded(const std::string& name);
    void stopLoopedSound(const std::string& name);
    void stopAllLoopedSounds();
    void setSoundIsPlaying(const std::string& name, bool playing);
    void pauseAllSounds();
    void resumeAllSounds();
    bool isSnoring() const { return snoring_; }

    float disableTorqueTimer() const { return disableTorqueTimer_; }
    float firstStageTime() const { return FLTimer_; }
    float secondStageTime() const { return SLTimer_; }
    float animationStageTime() const { return ATimer_; }
    bool firstStageDone() const { return FLDisabled_; }
    bool secondStageDone() const { return SLDisabled_; }
    bool animationStageDone() const { return ADisabled_; }
    const std::string& firstFlag() const { return firstFlag_; }
    QKSprite* slabber() const { return slabber_.get(); }
    QKParticleSystem* zEffect() const { return zEffect_.get(); }

private:
    void ensurePlayerPad();
    Point slabberStartPosition() const;
    // The drool's place relative to the middle of the head sprite (points).
    float slabberOffsetX() const;
    float slabberOffsetY() const;
    void setSlabberOffset(Point p);
    void raiseFlag(const char* key);
    void restoreFace();

    Ptr<QKSprite> slabber_;
    float disableTorqueTimer_ = 0;
    float slabberTime_ = 0;
    float FLTimer_ = 0.5f, SLTimer_ = 1.2f, ATimer_ = 2.5f;
    float bodyScaleX_ = 1, bodyScaleY_ = 1;
    bool FLDisabled_ = false, SLDisabled_ = false, ADisabled_ = false;
    bool grumboMoodFixed_ = false;
    bool needUpdateSlabberPosition_ = true;
    std::string firstFlag_;
    Ptr<QKParticleSystem> zEffect_;
    b2Vec2 bindVector_{0, 1.6f};
    Ptr<QKAction> bodyScaleAction_;
    Point mouthAnchor_{0.5f, 0.5f};
    Ptr<JQLoopedSoundsPlayerPad> loopedSoundsPad_;
    bool faceTaken_ = false;  // the action changed the face (it ran)
    bool snoring_ = false;
};
