// The restoring bonus of the mushrooms game: while the doll has lost parts, a spinning button
// flies across the upper screen every 15 units of its clock; a part of the doll touching it
// catches it, and the controller gives one level of lost parts back. Its clock runs on both
// of its callers (the scene's body walk and its own 0.05 s schedule), about twice real time.
#pragma once

#include "core/HXGameObject.h"
#include "engine/QKSprite.h"

class HXMushroomBonusDelegate;

class HXMashroomBonus : public HXGameObject {
public:
    static constexpr float kFlightHeightBelowTop = 3.3f;
    static constexpr float kPeriod = 15;

    static Ptr<HXMashroomBonus> bonusWithDelegate(HXMushroomBonusDelegate* delegate);
    ~HXMashroomBonus() override;
    bool init() override;
    void initializePhysics();
    void update(float dt) override;
    void handleBeginContact(b2Contact* contact) override;
    void fadeOutBonus();
    void restart();
    // Lets go of its schedule; the owner then releases it.
    void bonusWillRemove();

    bool isNeedToInitJoints() const { return isNeedToInitJoints_; }
    void setIsNeedToInitJoints(bool on) { isNeedToInitJoints_ = on; }
    HXMushroomBonusDelegate* delegate() const { return delegate_; }
    void setDelegate(HXMushroomBonusDelegate* d) { delegate_ = d; }
    bool isActive() const { return isActive_; }
    bool isMoving() const { return isMoving_; }
    float bonusTime() const { return bonusTime_; }
    float speed() const { return speed_; }
    QKSprite* bonusSprite() const { return bonusSprite_.get(); }
    std::string className() const override { return "HXMashroomBonus"; }

private:
    Ptr<QKSprite> bonusSprite_;
    float speed_ = 0.15f;
    float angularVelocity_ = -5;
    HXMushroomBonusDelegate* delegate_ = nullptr;  // the controller, which clears it when it goes
    bool isActive_ = false;
    bool isNeedToInitJoints_ = false;
    bool isMoving_ = false;
    float bonusTime_ = 0;
};
