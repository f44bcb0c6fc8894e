// The mushrooms game's money drop. The game makes, restarts and releases it like the
// restoring bonus, but it stays hidden and never pays: its sprite is made invisible and
// nothing shows it; it only keeps its next score mark as the score grows.
#pragma once

#include "core/HXGameObject.h"
#include "engine/QKSprite.h"

class HXMushroomMoneyDelegate;

class HXMashroomMoney : public HXGameObject {
public:
    static Ptr<HXMashroomMoney> moneyWithDelegate(HXMushroomMoneyDelegate* delegate);
    bool init() override;
    void update(float dt) override;
    void restart();
    void bonusWillRemove();

    HXMushroomMoneyDelegate* delegate() const { return delegate_; }
    void setDelegate(HXMushroomMoneyDelegate* d) { delegate_ = d; }
    bool isActive() const { return isActive_; }
    int nextScore() const { return nextScore_; }
    QKSprite* bonusSprite() const { return bonusSprite_.get(); }
    std::string className() const override { return "HXMashroomMoney"; }

private:
    static int nextStep();
    Ptr<QKSprite> bonusSprite_;
    HXMushroomMoneyDelegate* delegate_ = nullptr;  // the controller, which clears it when it goes
    bool isActive_ = false;
    int nextScore_ = 0;
};
