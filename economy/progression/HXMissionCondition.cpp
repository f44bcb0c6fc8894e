/*
 * Makes conditions by class name and gives the base condition, a latch that closes when its own
 * message arrives. Initialising opens the latch again.
 */
#include "economy/progression/HXMissionCondition.h"

#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_ROOT_CLASS(HXMissionCondition);

Ptr<HXMissionCondition> HXMissionCondition::missionConditionWithDictionary(Dictionary* dictionary) {
    const std::string cls = dictionary ? dictionary->stringValueForKeyDefaultValue("ConditionClass", "") : "";
    Ptr<HXMissionCondition> condition;
    if (ClassRegistry::shared().isKindOf(cls, "HXMissionCondition"))
        condition = createObjectOfClass<HXMissionCondition>(cls);
    // A known class whose initWithDictionary fails also ends here, so the caller gets a condition
    // object in every case.
    if (!condition || !condition->initWithDictionary(dictionary)) {
        QKLogLine("missions: condition class \"" + cls + "\" is unknown; the condition never holds");
        condition = make<HXMissionCondition>();  // no message name: it never holds
    }
    return condition;
}

bool HXMissionCondition::initWithDictionary(Dictionary* dictionary) {
    messageName_ = dictionary ? dictionary->stringValueForKeyDefaultValue("MessageName", "") : "";
    completed_ = false;
    return true;
}

void HXMissionCondition::postMessageWithInfo(const std::string& name, Dictionary*) {
    // The empty-name test keeps the fallback condition from being met by a message with an empty
    // name.
    if (!messageName_.empty() && name == messageName_) completed_ = true;
}
