// The animated crosshair that marks a target on the play field: it flies in from a large
// size with a sound ("TargetPi.wav"), its centre blinks, then it pulses until faded out.
// The aim adds itself to the game layer (z 1050, tag 175); the creator sets its position.
#pragma once

#include <vector>

#include "engine/QKSprite.h"

class HXAim : public QKNode {
public:
    static constexpr int kZ = 1050;
    static constexpr int kTag = 175;
    static constexpr float kBlinkTime = 0.6f;
    static constexpr float kBlinkPeriod = 0.1923077f;
    static constexpr const char* kSound = "TargetPi.wav";

    static Ptr<HXAim> aim();
    virtual bool init();

    // Fades the aim out and removes it.
    virtual void fade();
    void playAimSoundForVolume(float volume);
    void runIdleAnimation();
    bool aimAnimationCompleted() const { return aimAnimationCompleted_; }
    void setAimAnimationCompleted(bool on) { aimAnimationCompleted_ = on; }
    // The blink of the centre.
    void update(float dt) override;

    QKSprite* center() const { return center_.get(); }
    QKSprite* background() const { return background_.get(); }
    const std::vector<Ptr<QKSprite>>& semiCenter() const { return semiCenter_; }
    float currentAnimTime() const { return currentAnimTime_; }

    std::string className() const override { return "HXAim"; }

private:
    Ptr<QKSprite> background_, backgroundAdd_, center_, centerAdd_;
    Ptr<QKNode> semiCenterNode_;
    std::vector<Ptr<QKSprite>> semiCenter_, semiCenterAdd_;
    float currentAnimTime_ = 0;
    bool aimAnimationCompleted_ = false;
};
