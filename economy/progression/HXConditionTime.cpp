/*
 * Adds up the time between messages and judges the sum as each one arrives. With "Time" 2 and
 * messages at 0, 1 and 2.5 s the sums 0 and 1 hold, 2.5 fails and resets, and one at 3 s holds
 * with 0.5.
 */
#include "economy/progression/HXConditionTime.h"

#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXConditionTime, HXMissionCondition);

bool HXConditionTime::initWithDictionary(Dictionary* dictionary) {
    HXMissionCondition::initWithDictionary(dictionary);
    targetTime_ = dictionary ? dictionary->floatValueForKeyDefaultValue("Time", 0) : 0;
    currentTime_ = 0;
    hasDate_ = false;
    return true;
}

void HXConditionTime::postMessageWithInfo(const std::string& name, Dictionary*) {
    double now = 0;
    Clock::shared().now(now);
    if (hasDate_) currentTime_ += static_cast<float>(now - lastDate_);
    lastDate_ = now;
    hasDate_ = true;
    completed_ = currentTime_ <= targetTime_;
    if (currentTime_ >= targetTime_) currentTime_ = 0;
}

bool HXConditionTime::isSatisfied() const {
    return completed_;
}
