// The C4 charge: it stays where it was made (static, tilted up to 30 degrees either way)
// and shows its timer, "3.0" at first, in digits of "C4_TXT.png". A finger on it sets the
// time by circling: every turn of its direction (seen from where it went down) by 10
// degrees or more adds or takes half a second, from 0 to 9. Lifting the finger arms it: the
// display counts down, "C4_Timer.wav" ticks on every whole second shown, and it explodes at
// zero. Once armed, touches change nothing. Multiple touches go off while it is made.
#pragma once

#include "engine/QKLabelAtlas.h"
#include "items/framework/HXExplosiveObject.h"

class HXC4 : public HXExplosiveObject {
public:
    static constexpr int kBodyKind = 9;
    static constexpr int kLabelsZ = 800;
    static constexpr float kMaxTilt = 30.0f;     // degrees
    static constexpr float kStartTime = 3.0f;    // seconds
    static constexpr float kMaxTime = 9.0f;
    static constexpr float kStep = 0.5f;
    static constexpr float kStepAngle = 10.0f;   // degrees
    static constexpr float kDialStartAngle = 90.0f;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void attachToPoint(const b2Vec2& point) override;
    void moveAttachPointTo(const b2Vec2& point) override;
    void deattach() override;
    void setTime(float seconds);
    void update(float dt) override;

    float currentTimeOfC() const { return currentTimeOfC_; }
    float expTime() const { return expTime_; }
    float delay() const { return delay_; }
    bool isTimerStarted() const { return isTimerStarted_; }
    bool isSetupBomb() const { return isSetupBomb_; }
    bool firstTick() const { return firstTick_; }
    float previosAngle() const { return previosAngle_; }
    // The digits shown ("3.0").
    std::string shownTime() const;
    QKNode* labelsNode() const { return labelsNode_.get(); }
    unsigned ticks() const { return ticks_; }

private:
    static double now();

    float currentTimeOfC_ = kStartTime;
    Ptr<QKLabelAtlas> secondsLabel_, dotLabel_, milisecondsLabel_;
    WeakPtr<QKNode> labelsNode_;
    bool isTimerStarted_ = false;
    bool firstTick_ = true;
    double timeInt_ = 0;
    b2Vec2 previosPos_{0, 0};
    float previosAngle_ = kDialStartAngle;
    float expTime_ = 0;
    float delay_ = 0;
    bool isSetupBomb_ = false;
    unsigned ticks_ = 0;
};
