/*
 * Completes on a single message whose value reaches the target; smaller values leave no trace, so
 * with a target of 50 two messages of 30 do nothing.
 */
#include "economy/progression/HXMissionCompareValue.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXMissionCompareValue, HXMission);

bool HXMissionCompareValue::initWithDictionary(Dictionary* dictionary) {
    if (!HXMission::initWithDictionary(dictionary)) return false;
    targetValue_ = readTargetCount(dictionary);
    return true;
}

void HXMissionCompareValue::messageWasPostedWithInfo(Dictionary* info) {
    if (HXMissionValueOfInfo(info) >= targetValue_) setCompleted();
}

std::string HXMissionCompareValue::userDescription() const { return HXMissionFormat(userDescription_, targetValue_); }

nlohmann::json HXMissionCompareValue::dumpJson() const {
    nlohmann::json j = HXMission::dumpJson();
    // No partial progress exists, so it shows either 0 or the full target.
    j["progress"] = isCompleted() ? targetValue_ : 0.0f;
    j["target"] = targetValue_;
    return j;
}
