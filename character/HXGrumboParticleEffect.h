// The character's fire and smoke: a node on the game layer (z 650) that follows the
// trunk's sprite. States: 0 none, 1 smoking, 2 burning, 5 effects locked, 7 laser fire.
#pragma once

#include "engine/QKNode.h"

class HXGrumboParticleEffect : public QKNode {
public:
    enum : int { kStateNone = 0, kStateSmoking = 1, kStateBurning = 2, kStateLocked = 5, kStateLaserFire = 7 };

    static Ptr<HXGrumboParticleEffect> node();
    HXGrumboParticleEffect() = default;
    ~HXGrumboParticleEffect() override = default;
    bool init();

    int currentState() const { return currentState_; }
    void setCurrentState(int state) { currentState_ = state; }
    // While above 0 no new effect starts.
    float effectDelay() const { return effectDelay_; }
    void setEffectDelay(float d) { effectDelay_ = d; }
    bool effectsDisabled() const { return effectsDisabled_; }
    void setEffectsDisabled(bool d) { effectsDisabled_ = d; }
    // Ignored while delayed, disabled or locked; NO stops everything.
    void setFireGrumbo(bool fire);
    void stopAllSystems();

private:
    int currentState_ = kStateNone;
    float effectDelay_ = 0;
    bool effectsDisabled_ = false;
};
