// The whip: no object on the field, the player shakes the device. Between two accelerometer
// samples, a change beyond 0.3 on at least two axes swings it ("Swing1..3.wav", at most once
// per 0.4 s); beyond 0.7 on two axes it cracks 0.1 s later ("Whip1..2.wav", at most once per
// 0.4 s): the trunk is thrown in a random direction and, 0.35 s after the crack, the doll
// takes 15 "Embarrassing" damage, a wound on a random part, and 0.6 bucks are paid. While it
// is selected the doll ignores device shakes and ground collisions. It starts comparing at
// the first sample it sees (also when chosen before the device sent any); touches do nothing.
#pragma once

#include "core/HXAcceleration.h"
#include "core/HXGameItemController.h"

class NewGrumbo;

class HXWhipController : public HXGameItemController {
public:
    static constexpr float kSwingThreshold = 0.3f;
    static constexpr float kWhipThreshold = 0.7f;
    static constexpr float kRepeatGuard = 0.4f;   // s between two swings, or two cracks
    static constexpr float kWhipDelay = 0.1f;     // s from the shake to the crack
    static constexpr float kPainDelay = 0.35f;    // s from the crack to the damage
    static constexpr float kThrowImpulse = 300000.0f;
    static constexpr float kDamage = 15.0f;
    static constexpr float kWoundDamage = 200.0f;
    static constexpr float kMoney = 0.6f;

    ~HXWhipController() override;
    bool init() override;
    void update(float dt) override;

    void playWhip();
    void playGrumboPainSound();
    // One of the main character's six part bodies, each as likely; null without a character.
    b2Body* getRandomGrumboPart() const;

    // True when at least two of the three axes differ by more than t.
    static bool shaking(const HXAcceleration& a, const HXAcceleration& b, float t);

    HXAcceleration* lastAcceleration() const { return lastAcceleration_.get(); }
    float swingTimePassed() const { return swingTimePassed_; }
    float whipTimePassed() const { return whipTimePassed_; }
    // What the shakes did so far (state dump, tests).
    unsigned swingsPlayed() const { return swingsPlayed_; }
    unsigned whipsCracked() const { return whipsCracked_; }
    unsigned painsDealt() const { return painsDealt_; }
    unsigned samplesSeen() const { return samplesSeen_; }

private:
    static void publishStateDump();

    Ptr<HXAcceleration> lastAcceleration_;
    bool shakeDetected_ = false, needToSwing_ = false, needToWhip_ = false;
    float swingTimePassed_ = 0;
    float whipTimePassed_ = 0;
    unsigned swingsPlayed_ = 0, whipsCracked_ = 0, painsDealt_ = 0, samplesSeen_ = 0;
};
