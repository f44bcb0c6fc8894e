/*
 * Shows the number of spins in atlas digits and, when animated, pops in and shrinks away around a
 * count. init takes the first number from the slots manager and subscribes to the three spins
 * notifications; later numbers come from the currency counter. The two animations carry tags so
 * that each can cancel the other, and needToHide_ records that a show has been started.
 */
#include "ui/HXSpinsLabel.h"

#include <cstdio>

#include "audio/HXAudioPlayer.h"
#include "core/HXGlobalStatistic.h"
#include "economy/HXCurrencyCounter.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelAtlas.h"
#include "minigames/HXSlotsManager.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXSpinsLabel, HXCurrencyLabel);

Ptr<HXSpinsLabel> HXSpinsLabel::labelAnimated(bool animated) {
    Ptr<HXSpinsLabel> label = make<HXSpinsLabel>();
    return label->initAnimatedSpins(animated) ? label : nullptr;
}

bool HXSpinsLabel::initAnimatedSpins(bool animated) {
    if (!initAnimated(animated)) return false;
    if (animated) {
        // The label starts at zero size and opacity, where the show animation begins. setOpacity
        // reaches just the children that exist, so this follows the base init.
        setScale(0);
        setOpacity(0);
    }
    return true;
}

bool HXSpinsLabel::init() {
    const float s = qkContentScaleFactor();
    char text[32];
    std::snprintf(text, sizeof text, "%u", HXGlobalStatistic::sharedStatistic()->slotsManager()->getSpinsCount());
    const bool one = s <= 1;
    if (!makeLabelAtlas(text, "GrumboSlots_TXT_numbers.png", one ? 11 : 21, one ? 15 : 30, Point(0.5f, 0.5f)))
        return false;
    observeCurrency(kShowSpinsLabelNotification, kStartSpinsAnimationNotification, kFinishSpinsAnimationNotification);
    return true;
}

void HXSpinsLabel::updateAmountFromCounter(float) {
    // This is the counter's own figure for spins, which may differ from the slots manager's during
    // a count.
    const uint32_t shown = HXGlobalStatistic::sharedStatistic()->currencyCounter()->getCurrencyCount(HXCurrencyCounter::kSpins);
    char text[32];
    std::snprintf(text, sizeof text, "%u", shown);
    if (labelAtlas_) labelAtlas_->setString(text);
}

void HXSpinsLabel::runShowAnimation(Notification*) {
    if (!animated_) return;
    // A hide in progress is cut short, and the show grows from whatever scale was reached. A show
    // already running is left alone, so repeated notifications neither restart it nor replay the
    // sound.
    stopActionByTag(kHideActionTag);
    if (getActionByTag(kShowActionTag)) return;
    needToHide_ = true;
    Ptr<QKFiniteTimeAction> show = QKSequence::actionOneTwo(
        QKCallBlock::actionWithBlock([] { HXAudioPlayer::sharedPlayer()->playSystemSound(kAppearSound); }).get(),
        QKSpawn::actionOneTwo(QKEaseBackOut::actionWithAction(QKScaleTo::actionWithDurationScale(0.3f, 1.0f).get()).get(),
                              QKFadeIn::actionWithDuration(0.3f).get())
            .get());
    show->setTag(kShowActionTag);
    runAction(show.get());
}

void HXSpinsLabel::runHideAnimation() {
    // Without an earlier show, or off stage, there is nothing to shrink.
    if (!animated_ || !isRunning() || !needToHide_) return;
    stopActionByTag(kShowActionTag);
    Ptr<QKFiniteTimeAction> hide = QKSequence::actionOneTwo(
        QKCallBlock::actionWithBlock([] { HXAudioPlayer::sharedPlayer()->playSystemSound(kAppearSound); }).get(),
        QKSpawn::actionOneTwo(QKScaleTo::actionWithDurationScale(0.2f, 0).get(), QKFadeOut::actionWithDuration(0.2f).get())
            .get());
    hide->setTag(kHideActionTag);
    runAction(hide.get());
}

// The fades change this node's opacity, which has to be passed on to the children that draw the
// digits.
void HXSpinsLabel::setOpacity(uint8_t opacity) {
    for (const Ptr<QKNode>& child : children())
        if (auto* rgba = dynamic_cast<QKRGBAProtocol*>(child.get())) rgba->setOpacity(opacity);
}

uint8_t HXSpinsLabel::opacity() const {
    auto* rgba = dynamic_cast<QKRGBAProtocol*>(labelAtlas_.get());
    return rgba ? rgba->opacity() : 255;
}
