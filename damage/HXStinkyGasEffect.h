// The stinky gas the character breathes in. From 30 units the doll coughs; a weak doll
// (health 420 or less) convulses instead. The amount drains by 1 every 0.01 s (not while
// convulsing) and the actions this effect started end when it is gone.
#pragma once

#include "platform/Object.h"

class NewGrumbo;
class HXGrumboAction;

class HXStinkyGasEffect : public Object {
public:
    static constexpr float kCoughAmount = 30.0f;
    static constexpr float kWeakHealth = 420.0f;
    static constexpr float kInterval = 0.01f;

    HXStinkyGasEffect();
    ~HXStinkyGasEffect() override;

    // Schedules the drain on the game scene's object scheduler.
    bool initWithGrumbo(NewGrumbo* grumbo);
    void addStinkyGas(float amount);
    void decreaceStinkyGas();
    // Takes the cough and convulsions this effect owns out of the action manager.
    void stopGrumboActions();
    void resetGasAmount();
    void update(float dt);
    void stopAllSelectors();

    float stinkyGasAmount() const { return stinkyGasAmount_; }
    float gasAmount() const { return stinkyGasAmount_; }
    HXGrumboAction* coughAction() const { return coughAction_.get(); }
    HXGrumboAction* convulsionsAction() const { return convulsionsAction_.get(); }

private:
    WeakPtr<NewGrumbo> curGrumbo_;
    float stinkyGasAmount_ = 0;
    Ptr<HXGrumboAction> coughAction_;
    Ptr<HXGrumboAction> convulsionsAction_;
    bool scheduled_ = false;
};
