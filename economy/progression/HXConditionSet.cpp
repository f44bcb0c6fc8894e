/*
 * Collects the required messages heard so far and empties that collection when a denied one
 * arrives; the query compares sizes only.
 */
#include "economy/progression/HXConditionSet.h"

#include <algorithm>

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionSet, HXMissionCondition);

bool HXConditionSet::initWithDictionary(Dictionary* dictionary) {
    HXMissionCondition::initWithDictionary(dictionary);
    messageName_.clear();  // it listens to its own lists only
    requiredMessages_.clear();
    completedMessages_.clear();
    if (Array* required = dictionary ? dictionary->arrayForKey("RequiredMessages") : nullptr)
        for (const Value& v : *required) requiredMessages_.push_back(v.asString());
    Array* denied = dictionary ? dictionary->arrayForKey("DeniedMessages") : nullptr;
    // An empty array stands in for an absent list, since postMessageWithInfo() uses the pointer
    // without a test.
    deniedMessages_ = denied ? denied : Array::create().get();
    return true;
}

void HXConditionSet::postMessageWithInfo(const std::string& name, Dictionary*) {
    if (std::find(requiredMessages_.begin(), requiredMessages_.end(), name) != requiredMessages_.end() &&
        !completedMessages_.count(name))
        completedMessages_.insert(name);
    else if (deniedMessages_->hasSubstringForString(name))
        completedMessages_.clear();
}

bool HXConditionSet::isSatisfied() const {
    // Duplicates are dropped before counting: "a", "a", "b" needs 2 messages. An empty list holds
    // from the start.
    return completedMessages_.size() == std::set<std::string>(requiredMessages_.begin(), requiredMessages_.end()).size();
}
