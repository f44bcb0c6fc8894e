/*
 * Carries the behaviour shared by the currency labels: reacting to three notifications, redrawing
 * during a count-up and sliding in and out of view. A kind's init() builds the number and calls
 * observeCurrency(); after that, the show notification moves an animated label in, start begins
 * the timed redraws, and finish stops them, redraws once more and lets the label leave.
 * needToHide_ ties showing to hiding, so a label that was not brought in is not sent away.
 */
#include "ui/HXCurrencyLabel.h"

#include <cstdio>

#include "audio/HXAudioPlayer.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKLabelAtlas.h"
#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"

GRUMBO_REGISTER_CLASS(HXCurrencyLabel, QKNode);

HXCurrencyLabel::HXCurrencyLabel() = default;

HXCurrencyLabel::~HXCurrencyLabel() {
    // The names are empty when the kind observed nothing, and those slots are skipped.
    for (const std::string& name : observed_)
        if (!name.empty()) NotificationCenter::defaultCenter().removeObserver(this, name);
}

bool HXCurrencyLabel::initAnimatedPositionOffscreenPosition(bool animated, Point position, Point offscreenPosition) {
    // The virtual init() runs before the three values are stored, so a kind's init() still sees
    // animated_ as false and both positions at their defaults.
    if (!init()) return false;
    animated_ = animated;
    finalPosition_ = position;
    initialPosition_ = offscreenPosition;
    return true;
}

bool HXCurrencyLabel::makeLabelAtlas(const std::string& text, const std::string& charMap, unsigned cellWidth,
                                     unsigned cellHeight, Point anchor) {
    labelAtlas_ = QKLabelAtlas::labelWithStringCharMapFileItemWidthItemHeightStartCharMap(
        text, charMap, static_cast<int>(cellWidth), static_cast<int>(cellHeight), '0');
    if (!labelAtlas_) return false;
    labelAtlas_->setAnchorPoint(anchor);
    addChild(labelAtlas_.get());
    return true;
}

void HXCurrencyLabel::observeCurrency(const char* show, const char* start, const char* finish) {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // The handlers hold the label weakly, so observing does not keep it alive; the lock then holds
    // it for the length of the call. The calls are virtual where the method is, so a kind's
    // override runs.
    WeakPtr<HXCurrencyLabel> weak(this);
    center.addObserver(this, show, [weak](Notification* n) {
        if (Ptr<HXCurrencyLabel> self = weak.lock()) self->runShowAnimation(n);
    });
    center.addObserver(this, start, [weak](Notification* n) {
        if (Ptr<HXCurrencyLabel> self = weak.lock()) self->startCountAnimation(n);
    });
    center.addObserver(this, finish, [weak](Notification* n) {
        if (Ptr<HXCurrencyLabel> self = weak.lock()) self->stopCountAnimation(n);
    });
    // There is room for one set of names, which the destructor uses to stop observing, so this is
    // meant to be called once per label.
    observed_[0] = show;
    observed_[1] = start;
    observed_[2] = finish;
}

std::string HXCurrencyLabel::text() const { return labelAtlas_ ? labelAtlas_->string() : std::string(); }

void HXCurrencyLabel::setAmount(long amount) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld", amount);
    if (labelAtlas_) labelAtlas_->setString(text);
}

void HXCurrencyLabel::runShowAnimation(Notification*) {
    if (!animated_) return;
    HXAudioPlayer::sharedPlayer()->playSystemSound(kAppearSound);
    // A pending hide is stopped as well, or it would pull the label away again during a new
    // count-up.
    stopActionByTag(kShowActionTag);
    stopActionByTag(kHideActionTag);
    Ptr<QKAction> move = QKEaseBackOut::actionWithAction(QKMoveTo::actionWithDurationPosition(0.5f, finalPosition_).get());
    move->setTag(kShowActionTag);
    runAction(move.get());
    needToHide_ = true;
}

void HXCurrencyLabel::runHideAnimation() {
    if (!needToHide_ || !animated_) return;
    stopActionByTag(kShowActionTag);
    stopActionByTag(kHideActionTag);
    // The label waits 0.5 s, plays the sound and then moves for 0.5 s, so it is gone about 1 s
    // after the finish.
    Ptr<QKFiniteTimeAction> hide = QKSequence::actions(
        {QKDelayTime::actionWithDuration(0.5f).get(),
         QKCallBlock::actionWithBlock([] { HXAudioPlayer::sharedPlayer()->playSystemSound(kAppearSound); }).get(),
         QKEaseBackIn::actionWithAction(QKMoveTo::actionWithDurationPosition(0.5f, initialPosition_).get()).get()});
    hide->setTag(kHideActionTag);
    runAction(hide.get());
    // Cleared when the hide is queued, not when it ends, so a second finish does not restart the
    // wait.
    needToHide_ = false;
}

void HXCurrencyLabel::startCountAnimation(Notification*) {
    // Removing the timer first keeps a repeated start from scheduling the redraw twice.
    unschedule(schedule_selector(HXCurrencyLabel::updateAmountFromCounter));
    scheduleInterval(schedule_selector(HXCurrencyLabel::updateAmountFromCounter), 1.0f / 60);
    counting_ = true;
}

void HXCurrencyLabel::stopCountAnimation(Notification*) {
    unschedule(schedule_selector(HXCurrencyLabel::updateAmountFromCounter));
    counting_ = false;
    // The counter may have moved since the last tick, so one more redraw after the timer is gone
    // leaves the final value on screen.
    updateAmountFromCounter(0);
    runHideAnimation();
}

// Empty here: a kind that counts overrides it to read its own currency.
void HXCurrencyLabel::updateAmountFromCounter(float) {}
