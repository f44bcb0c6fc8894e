// The character's whole-body effects: fire, smoke, steam, the toaster's fume, the
// taser's fume and the laser fire, one at a time as a numbered state. The node sits on
// the game layer (z 650) at the trunk's sprite. Burning, smoking and the laser fire hold
// the burning loop; burning, smoking and steaming make the doll run around; every state
// but the taser's ends by itself 30 s after it was last set.
// States: 0 none, 1 smoking, 2 burning, 3 fume, 4 taser fume, 5 locked, 6 toaster fume,
// 7 laser fire.
#pragma once

#include "engine/QKNode.h"

class QKParticleSystem;
class JQSource;
class HXGrumboAction;

class HXGrumboParticleEffect : public QKNode {
public:
    enum : int {
        kStateNone = 0,
        kStateSmoking = 1,
        kStateBurning = 2,
        kStateFume = 3,
        kStateTaserFume = 4,
        kStateLocked = 5,
        kStateToasterFume = 6,
        kStateLaserFire = 7
    };
    static constexpr float kStopTime = 30.0f;
    static constexpr int kToasterFumeZ = 500;

    static Ptr<HXGrumboParticleEffect> node();
    HXGrumboParticleEffect();
    ~HXGrumboParticleEffect() override;
    bool init();

    int currentState() const { return currentState_; }
    void setCurrentState(int state);
    static const char* nameForState(int state);
    const char* stateName() const { return nameForState(currentState_); }
    // While above 0 fire, smoke, taser and toaster effects cannot start.
    float effectDelay() const { return effectDelay_; }
    void setEffectDelay(float d) { effectDelay_ = d; }
    void enableEffects(bool enable) { isEnableEffects_ = enable; }
    bool effectsDisabled() const { return !isEnableEffects_; }
    void setEffectsDisabled(bool d) { isEnableEffects_ = !d; }

    // NO stops everything; YES starts the effect unless it is held back.
    void setFireGrumbo(bool on);
    void setSmoking(bool on);
    void setFumeEffect(bool on);
    void setToasterFumeEffect(bool on);
    void setTaserFumeEffect(bool on);
    void setLaserEffect(bool on);
    void stopAllSystems();
    void stopAllSystemsTimer(float dt);

    QKParticleSystem* fire() const { return fire_.get(); }
    QKParticleSystem* smoke() const { return smoke_.get(); }
    QKParticleSystem* fumeEmiter() const { return fumeEmiter_.get(); }
    QKParticleSystem* taserFumeEmiter() const { return taserFumeEmiter_.get(); }
    QKParticleSystem* taserFumeEmiter2() const { return taserFumeEmiter2_.get(); }
    QKParticleSystem* toasterFumeEmiter() const { return toasterFumeEmiter_.get(); }
    QKParticleSystem* laserEmitter() const { return laserEmitter_.get(); }
    JQSource* burningSound() const { return burningSound_.get(); }
    HXGrumboAction* grumboAction() const { return grumboAction_.get(); }

private:
    enum class Start { Refused, Again, Anew };
    // A starter's common part: refused when held back (or asked to stop: everything
    // stops), again when its state runs already, anew after stopping what ran.
    Start beginStarter(bool on, int state, bool delayCounts);
    void cleanBodyForHeat();
    bool heldBack(bool delayCounts) const;
    void startSystem(QKParticleSystem* system);
    Ptr<QKParticleSystem> makeSystem(const char* file);

    Ptr<QKParticleSystem> fire_, smoke_, fumeEmiter_, taserFumeEmiter_, taserFumeEmiter2_, toasterFumeEmiter_,
        laserEmitter_;
    bool useFirstTaserSystem_ = false;
    bool isEnableEffects_ = true;
    int currentState_ = kStateNone;
    float effectDelay_ = 0;
    Ptr<JQSource> burningSound_;
    Ptr<HXGrumboAction> grumboAction_;
};
