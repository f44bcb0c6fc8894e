/*
 * Compares the end of each message with one configured suffix and keeps the verdict until the next
 * message.
 */
#include "economy/progression/HXConditionMessageType.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionMessageType, HXMissionCondition);

bool HXConditionMessageType::initWithDictionary(Dictionary* dictionary) {
    HXMissionCondition::initWithDictionary(dictionary);
    messageType_ = dictionary ? dictionary->stringValueForKeyDefaultValue("MessageType", "") : "";
    return true;
}

void HXConditionMessageType::postMessageWithInfo(const std::string& name, Dictionary*) {
    // The length is tested first because the subtraction is unsigned: 3 - 5 would wrap to a huge
    // offset.
    completed_ = name.size() >= messageType_.size() && name.compare(name.size() - messageType_.size(), messageType_.size(), messageType_) == 0;
}

bool HXConditionMessageType::isSatisfied() const {
    return completed_;
}
