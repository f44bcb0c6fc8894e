/*
 * Keeps a list of recent messages, each with its own countdown, and sets the mission's progress to
 * the sum of those still in it. An arriving message adds a record and recomputes the sum, while
 * the scheduler's update ages the records and drops the expired ones. The scheduler holds this
 * object from init until the drop or the destructor, whichever comes first.
 */
#include "economy/progression/HXMissionTimeValue.h"

#include <set>

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXMissionTimeValue, HXMissionValue);

HXMissionTimeValue::~HXMissionTimeValue() { missionDidDrop(); }

bool HXMissionTimeValue::initWithDictionary(Dictionary* dictionary) {
    if (!HXMissionValue::initWithDictionary(dictionary)) return false;
    timeValues_.reserve(10);
    targetTime_ = dictionary->floatValueForKeyDefaultValue("Time", 0);
    needDifferentMessages_ = dictionary->boolValueForKeyDefaultValue("NeedDifferentMessages", false);
    differentMessagesCount_ = static_cast<unsigned>(dictionary->unsignedIntegerValueForKeyDefaultValue("DifferentMessagesCount", 0));
    // Truncates: a target of 3 asks for 3 different messages.
    if (differentMessagesCount_ == 0) differentMessagesCount_ = static_cast<unsigned>(targetValue_);
    QKScheduler::sharedScheduler()->scheduleUpdateForTargetPriorityPaused(this, 0, false);
    scheduled_ = true;
    return true;
}

void HXMissionTimeValue::missionDidDrop() {
    // The destructor comes here again after a drop; the flag makes the second call do nothing.
    if (!scheduled_) return;
    scheduled_ = false;
    QKScheduler::sharedScheduler()->unscheduleUpdateForTarget(this);
}

void HXMissionTimeValue::messageWasPostedWithInfo(Dictionary* info) {
    // The record is kept even if too few different messages are present yet, since it counts once
    // they are.
    timeValues_.push_back({targetTime_, HXMissionValueOfInfo(info), info ? info->stringValueForKeyDefaultValue("Message", "") : ""});
    if (needDifferentMessages_) {
        std::set<std::string> different;
        for (const HXTimeValue& t : timeValues_) different.insert(t.message);
        if (different.size() < differentMessagesCount_) return;
    }
    if (currentValue_ >= targetValue_) return;
    float sum = 0;
    for (const HXTimeValue& t : timeValues_) sum += t.value;
    // The sum replaces the progress, which can therefore fall: with Time 10 and values of 1 at 0,
    // 4 and 12 seconds, the third message gives 2.
    setCurrentValue(sum);
}

void HXMissionTimeValue::update(float dt) {
    for (size_t i = 0; i < timeValues_.size();) {
        timeValues_[i].remaining -= dt;
        if (timeValues_[i].remaining <= 0) {
            // Order does not matter to the sum or the set. The index stays put so that the moved
            // record is aged in this pass too.
            timeValues_[i] = std::move(timeValues_.back());  // the last record takes its place
            timeValues_.pop_back();
        } else {
            ++i;
        }
    }
}
