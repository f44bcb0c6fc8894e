/*
 * Counts message values towards a target and stops counting once it is reached. Messages go
 * through setCurrentValue, which clamps, completes and then notifies. The stored count is read
 * back by initWithDictionary.
 */
#include "economy/progression/HXMissionValue.h"

#include <cmath>

#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"

GRUMBO_REGISTER_CLASS(HXMissionValue, HXMission);

bool HXMissionValue::initWithDictionary(Dictionary* dictionary) {
    if (!HXMission::initWithDictionary(dictionary)) return false;
    const Value rest = dictionary->objectForKey("RestDescription");
    userDescriptionRest_ = rest.isString() ? rest.str() : "%.0f left";
    targetValue_ = readTargetCount(dictionary);
    // Assigned directly, so loading a finished count neither completes the mission nor posts a
    // notification.
    currentValue_ = dictionary->floatValueForKeyDefaultValue("CurrentCount", 0);
    return true;
}

void HXMissionValue::messageWasPostedWithInfo(Dictionary* info) {
    if (currentValue_ >= targetValue_) return;
    setCurrentValue(currentValue_ + HXMissionValueOfInfo(info));
}

void HXMissionValue::setCurrentValue(float value) {
    currentValue_ = value;
    if (currentValue_ >= targetValue_) {
        // Clamping and completion come before the notification, so observers read the final state.
        // With target 10, 8 plus 5 is stored as 10.
        currentValue_ = targetValue_;
        setCompleted();
    }
    NotificationCenter::defaultCenter().postNotificationName(kHXMissionValueCurrentValueChangedNotification, Value(this));
}

std::string HXMissionValue::userDescription() const {
    std::string text = HXMissionFormat(userDescription_, targetValue_);
    // Rounded up so that a remainder never reads as zero: target 10 and progress 7.5 leave 2.5,
    // shown as 3.
    if (!isCompleted() && !userDescriptionRest_.empty())
        text += ".\n" + HXMissionFormat(userDescriptionRest_, std::ceil(targetValue_ - currentValue_));
    return text;
}

Ptr<Dictionary> HXMissionValue::plistRepresentation() const {
    Ptr<Dictionary> d = HXMission::plistRepresentation();
    d->setObjectForKey(Value(static_cast<double>(currentValue_)), "CurrentCount");
    return d;
}

nlohmann::json HXMissionValue::dumpJson() const {
    nlohmann::json j = HXMission::dumpJson();
    j["progress"] = currentValue_;
    j["target"] = targetValue_;
    return j;
}
