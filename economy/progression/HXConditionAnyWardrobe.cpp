/*
 * Reads the accepted ids once at init and compares them with what is worn at the moment of each
 * check; one match is enough.
 */
#include "economy/progression/HXConditionAnyWardrobe.h"

#include "economy/progression/HXConditionWardrobe.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionAnyWardrobe, HXMissionCondition);

bool HXConditionAnyWardrobe::initWithDictionary(Dictionary* dictionary) {
    HXMissionCondition::initWithDictionary(dictionary);
    ids_.clear();
    if (Array* ids = dictionary ? dictionary->arrayForKey("AnyWardrobe") : nullptr)
        for (const Value& v : *ids) ids_.push_back(v.asString());
    return true;
}

bool HXConditionAnyWardrobe::isSatisfied() const {
    // Fetched once before the loop, so each id costs only a set lookup.
    const std::set<std::string> worn = HXConditionWardrobe::wornItemIDs();
    for (const std::string& id : ids_)
        if (worn.count(id)) return true;
    return false;
}
