// The air strike: a tap sets a target (or holding the doll aims at its torso, the crosshair
// riding it); a pilot's line plays 1.7 s later, the jet loop comes in, and four seconds after
// the line five missiles fall from the upper left in a fan, 0.2 s apart. A closing line
// follows and the next strike may be called. The opening and closing lines never repeat a
// number among the last eight drawn.
#pragma once

#include <deque>

#include "core/HXGameItemController.h"
#include "items/framework/HXBindableAim.h"
#include "platform/StateDump.h"

class NewGrumbo;

class HXAirStrikeController : public HXGameItemController {
public:
    static constexpr float kCheck = 0.1f;
    static constexpr float kVoiceDelay = 1.7f;
    static constexpr float kJetAfterLine = 1.5f, kStrikeAfterLine = 4.0f;
    static constexpr int kMissiles = 5;
    static constexpr unsigned kRemembered = 8;
    static constexpr const char* kJetSound = "f_22.wav";

    ~HXAirStrikeController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    std::string className() const override { return "HXAirStrikeController"; }
    void update(float dt) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void controllerWillChangedTo(const std::string* itemID) override;

    void applyTarget();
    int getRandomSoundWithMax(int max);
    void startAirstrike();
    void fireMissile(Object* number);
    void attackFinished();
    void resetAirstrike();
    // The missile's start (m) for a target x (points) and the missile's number.
    static b2Vec2 missileStart(float targetX, int i);
    static float missileAngle();

    bool isAirstrikeStarted() const { return isAirstrikeStarted_; }
    bool isTargetSet() const { return isTargetSet_; }
    Point strikePosition() const { return strikePosition_; }
    HXBindableAim* aim() const { return aim_.get(); }
    const std::deque<int>& lastRandomSounds() const { return lastRandomSounds_; }
    unsigned missilesFired() const { return missilesFired_; }
    static HXAirStrikeController* liveController();

    // Plays the voice line named in the box (its "name").
    void playLine(Object* box);

private:
    void startJet();
    void stopJet();

    WeakPtr<NewGrumbo> grumbo_;
    bool isAirstrikeStarted_ = false, isTargetSet_ = false;
    Point strikePosition_;
    Ptr<HXBindableAim> aim_;
    std::deque<int> lastRandomSounds_;
    unsigned missilesFired_ = 0;
    StateDumpEntry dumpEntry_;
};
