// Poison in the character. Bites, stings, sprays and gas add units; the doll turns
// green towards 1100 units, cries from 300 while it is fed by a spray, and at 2200
// turns very sad (and with a spray vomits). The amount never passes 2500. While no
// source is attached it drains every frame, 1 a frame after a spray, 10 after a bite,
// and a doll drained to 0 is reset (normal colour, neutral mood).
#pragma once

#include "engine/QKScheduler.h"
#include "platform/Object.h"

class NewGrumbo;

class HXPoisonEffect : public Object, public QKUpdatable {
public:
    static constexpr int kMaxAmount = 2500;
    static constexpr int kCryingFrom = 299;
    static constexpr int kCryingTo = 2198;
    static constexpr int kCryingEnds = 301;
    static constexpr int kSickAmount = 2200;
    static constexpr int kFullGreen = 1100;

    HXPoisonEffect();
    ~HXPoisonEffect() override;

    // Schedules the frame update on the game scene's object scheduler.
    bool initWithGrumbo(NewGrumbo* grumbo);

    void addPoisonSource();
    void removePoisonSource();
    void addPoisonAmount(unsigned count);
    void addPoison() { addPoisonAmount(1); }
    void decreasePoisonAmount(unsigned count);
    void decreasePoison() { decreasePoisonAmount(1); }
    // Setters: a spray source drains slowly and makes the doll cry and vomit.
    void isSourceIsParticleSystem(bool fromParticles);
    void isNeedVomit(bool need) { needVomit_ = need; }
    void isNeedCrying(bool need) { needCrying_ = need; }
    void resetPoisonEffect();
    // Tints every part between white (the head: its own colour) and green.
    void setGrumboColor();
    void update(float dt) override;
    // Leaves the object scheduler (the character does it when it goes).
    void stopAllSelectors();

    // Shared by the sicknesses: a knocked-out or frozen doll takes nothing in; the
    // vomit action running; a new vomit action replacing the current one.
    static bool isGrumboUnreachable(const NewGrumbo* grumbo);
    static bool isGrumboVomiting(const NewGrumbo* grumbo);
    static void startVomiting(NewGrumbo* grumbo);

    int poisonAmount() const { return poisonAmount_; }
    unsigned poisonSources() const { return poisonSources_; }
    bool needCrying() const { return needCrying_; }
    bool needVomit() const { return needVomit_; }
    bool sourceIsParticleSystem() const { return sourceIsParticleSystem_; }

private:
    bool blocked() const;

    WeakPtr<NewGrumbo> curGrumbo_;
    int poisonAmount_ = 0;
    unsigned poisonSources_ = 0;
    bool needCrying_ = false;
    bool needVomit_ = false;
    bool sourceIsParticleSystem_ = false;
    bool poisonReseted_ = false;
    bool scheduled_ = false;
};
