/*
 * Keeps a hidden sprite and a score mark that moves ahead by random steps whenever the delegate's
 * score passes it.
 */
#include "minigames/HXMashroomMoney.h"

#include "core/HXGameLayer.h"
#include "engine/NSObjectScheduling.h"
#include "minigames/HXMushroomMoneyDelegate.h"
#include "platform/Clock.h"

Ptr<HXMashroomMoney> HXMashroomMoney::moneyWithDelegate(HXMushroomMoneyDelegate* delegate) {
    auto m = make<HXMashroomMoney>();
    m->delegate_ = delegate;
    if (!m->init()) return nullptr;
    return m;
}

// The remainder is 0 to 9, so a step is 10 to 19; a remainder of 7 gives 17.
int HXMashroomMoney::nextStep() { return 10 + static_cast<int>(Random::next32() % 10); }

bool HXMashroomMoney::init() {
    if (!HXGameObject::init()) return false;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXMashroomMoney::update), 0.05f);
    setIsObjectTakeable(false);
    bonusSprite_ = QKSprite::spriteWithSpriteFrameName("Game_Shrooms_BM.png");
    bonusSprite_->setVisible(false);
    bonusSprite_->setOpacity(0);
    addNode(bonusSprite_.get());
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(bonusSprite_.get(), 100);
    isActive_ = false;
    nextScore_ = nextStep();
    return true;
}

// The drop never flies: only its mark follows the score.
void HXMashroomMoney::update(float) {
    // One step per call: if the score jumps from 10 to 50 with the mark at 12, several calls pass
    // before the mark catches up.
    if (delegate_ && delegate_->getGrumboScore() > nextScore_) nextScore_ += nextStep();
}

void HXMashroomMoney::restart() {
    bonusSprite_->setOpacity(0);
    isActive_ = false;
    // The new mark counts from zero, not from the current score.
    nextScore_ = nextStep();
}

void HXMashroomMoney::bonusWillRemove() {
    NSObjectScheduling::unscheduleAllSelectors(this);
    if (bonusSprite_) bonusSprite_->removeFromParentWithCleanup();
}
