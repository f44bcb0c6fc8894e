/*
 * Moves one displayed amount from a start to an end value with an action on the shared action
 * manager, posting notifications as it goes. Starting a count builds one tagged sequence: the
 * count with the ticking beside it, then the finish callback. isCounting and stopAnimation find
 * the count by that tag.
 */
#include "economy/HXCurrency.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKActionManager.h"
#include "platform/NotificationCenter.h"

Ptr<HXCurrency> HXCurrency::currencyWithNames(const char* show, const char* start, const char* finish, Value object) {
    Ptr<HXCurrency> c = make<HXCurrency>();
    c->initWithShowNotificationNameStartNotificationNameFinishNotificationNameNotificationObject(show, start, finish,
                                                                                             std::move(object));
    return c;
}

bool HXCurrency::initWithShowNotificationNameStartNotificationNameFinishNotificationNameNotificationObject(
    const char* show, const char* start, const char* finish, Value object) {
    // Only the pointers are kept, so the three names must outlive the object; the counter passes
    // constants that last for the whole program.
    show_ = show;
    start_ = start;
    finish_ = finish;
    object_ = std::move(object);
    return true;
}

void HXCurrency::sendShowNotification() { NotificationCenter::defaultCenter().postNotificationName(show_, object_); }

bool HXCurrency::isCounting() const {
    return QKActionManager::sharedManager()->getActionByTagTarget(kCountActionTag, const_cast<HXCurrency*>(this)) !=
           nullptr;
}

void HXCurrency::startAnimationFromToWithDuration(uint32_t from, uint32_t to, float duration) {
    Ptr<HXCurrency> keep(this);
    NotificationCenter::defaultCenter().postNotificationName(start_, object_);
    QKActionManager* actions = QKActionManager::sharedManager();
    if (actions->getActionByTagTarget(kCountActionTag, this)) {
        // Goes on from the number on screen.
        actions->removeActionByTagTarget(kCountActionTag, this);
    } else {
        counter_ = from;
    }
    // A running count ignores from: with 40 on screen, a call for 50 to 80 counts from 40 to 80.
    const uint32_t start = counter_;
    target_ = to;
    const float span = static_cast<float>(static_cast<uint32_t>(to - start));
    WeakPtr<HXCurrency> weak(this);
    // From 100 to 150, a t of 0.5 shows 125; the cast drops any fraction.
    Ptr<QKFiniteTimeAction> count = QKBlockAction::actionWithDurationUpdateActionStartAction(
        duration,
        [weak, start, span](Object*, float t) {
            if (Ptr<HXCurrency> self = weak.lock())
                self->counter_ = static_cast<uint32_t>(static_cast<float>(start) + t * span);
        },
        nullptr);
    if (from != to) {
        const float gain = static_cast<float>(static_cast<uint32_t>(to - from));
        // A gain of 45 gives 0.12 - 0.03 = 0.09 s between ticks. Equal amounts count silently but
        // still end with the finish callback.
        Ptr<QKFiniteTimeAction> sound = soundActionWithIntervalIncrementTime(0.12f - 0.06f * gain / 90.0f, duration);
        count = QKSpawn::actionOneTwo(count.get(), sound.get());
    }
    Ptr<QKFiniteTimeAction> sequence = QKSequence::actionOneTwo(
        count.get(), QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXCurrency::finishAnimation)).get());
    // With the tag on the outer sequence, one removal takes away the count, the ticks and the
    // finish callback together.
    sequence->setTag(kCountActionTag);
    actions->addActionTargetPaused(sequence.get(), this, false);
}

void HXCurrency::stopAnimation() {
    QKActionManager* actions = QKActionManager::sharedManager();
    if (!actions->getActionByTagTarget(kCountActionTag, this)) return;
    Ptr<HXCurrency> keep(this);
    // The sequence goes first, so its own callback cannot post a second finish. counter_ stays at
    // the figure reached.
    actions->removeActionByTagTarget(kCountActionTag, this);
    finishAnimation();
}

void HXCurrency::finishAnimation() { NotificationCenter::defaultCenter().postNotificationName(finish_, object_); }

Ptr<QKFiniteTimeAction> HXCurrency::soundActionWithIntervalIncrementTime(float interval, float time) {
    interval = std::clamp(interval, 0.06f, 0.12f);
    // Rounds down: 1.2 s at 0.09 s gives 13 ticks. The sound precedes the wait, so the first tick
    // comes at once.
    const auto times = static_cast<unsigned>(time / interval);
    Ptr<QKFiniteTimeAction> tick = QKSequence::actionOneTwo(
        QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXCurrency::playSound)).get(),
        QKDelayTime::actionWithDuration(interval).get());
    return QKRepeat::actionWithActionTimes(tick.get(), times);
}

void HXCurrency::playSound() {
    ++ticks_;
    HXAudioPlayer::sharedPlayer()->playSystemSound(kTickSound);
}
