/*
 * Keeps six power-up buttons hidden in a row and pops them in and out on two notifications, so the
 * code that posts them needs no pointer to the row. show and hide act on all the buttons together,
 * and needToHide_ ties them into pairs: a hide without a show before it does nothing and tells the
 * delegate nothing.
 */
#include "economy/HXPowerUpsRowView.h"

#include "economy/HXCurrencyCounter.h"
#include "economy/progression/HXMenuItemPowerUp.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"

GRUMBO_REGISTER_CLASS(HXPowerUpsRowView, QKNode);

HXPowerUpsRowView::HXPowerUpsRowView() = default;
// The observers' blocks hold a plain this, so they have to go before the row does.
HXPowerUpsRowView::~HXPowerUpsRowView() { NotificationCenter::defaultCenter().removeObserver(this); }

bool HXPowerUpsRowView::init() {
    const float w = QKDirector::sharedDirector()->winSize().width / 960;
    // The types from left to right, in display order and not in number order.
    const int types[] = {6, 5, 4, 2, 1, 3};
    for (size_t k = 0; k < 6; ++k) {
        Ptr<HXMenuItemPowerUp> item = HXMenuItemPowerUp::itemWithPowerUpTypeTargetSelector(
            types[k], this, static_cast<SEL_CallFuncO>(&HXPowerUpsRowView::powerUpButtonPressed));
        if (!item) continue;
        // Centred on the row's origin: at 960 wide the x values are -205, -123, -41, 41, 123 and
        // 205.
        item->setPosition(Point((82.0f * static_cast<float>(k) - 205) * w, 0));
        item->setScale(0);
        item->setOpacity(0);
        addChild(item.get());
        items_.push_back(item);
    }
    NotificationCenter& centre = NotificationCenter::defaultCenter();
    centre.addObserver(this, kShowPowerUpLabelNotification, [this](Notification*) { show(nullptr); });
    centre.addObserver(this, kFinishPowerUpAnimationNotification, [this](Notification*) { hide(nullptr); });
    return true;
}

void HXPowerUpsRowView::show(Object*) {
    for (const Ptr<HXMenuItemPowerUp>& item : items_) {
        item->showCounterForTime(0);
        item->runAction(QKSpawn::actionOneTwo(QKFadeIn::actionWithDuration(0.1f).get(),
                                              QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.07f, 1.2f).get(),
                                                                       QKScaleTo::actionWithDurationScale(0.03f, 1.0f).get())
                                                  .get())
                            .get());
    }
    needToHide_ = true;
}

void HXPowerUpsRowView::hide(Object*) {
    if (!needToHide_) return;
    for (const Ptr<HXMenuItemPowerUp>& item : items_) {
        item->runAction(QKSpawn::actionOneTwo(QKFadeOut::actionWithDuration(0.1f).get(),
                                              QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.03f, 1.2f).get(),
                                                                       QKScaleTo::actionWithDurationScale(0.07f, 0).get())
                                                  .get())
                            .get());
    }
    needToHide_ = false;
    // Called as the fade-out starts, not 0.1 s later when it is over, and after the flag is
    // cleared, so isShown is already false for the delegate.
    if (delegate_) delegate_->powerUpsRowDidHide(this);
}
