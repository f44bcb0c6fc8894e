/*
 * Turns category names into a set of item ids at load time, then checks each message's prefix
 * against that set. The verdict stays until the next message replaces it.
 */
#include "economy/progression/HXConditionMessageCategory.h"

#include "engine/QKFileUtils.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXConditionMessageCategory, HXMissionCondition);

bool HXConditionMessageCategory::initWithDictionary(Dictionary* dictionary) {
    HXMissionCondition::initWithDictionary(dictionary);
    // Both sets are emptied first, so loading a second dictionary does not mix its ids with the
    // old ones.
    neededCategories_.clear();
    itemIDs_.clear();
    const Value category = dictionary ? dictionary->objectForKey("Category") : Value();
    if (category.isString()) neededCategories_.insert(category.str());
    if (Array* list = category.array())
        for (const Value& v : *list) neededCategories_.insert(v.asString());
    if (neededCategories_.empty()) QKLogLine("missions: HXConditionMessageCategory without a \"Category\"");
    if (Ptr<Dictionary> items = QKFileCache::dictionaryWithFileShared("items.plist"))
        for (const std::string& name : neededCategories_)
            if (Array* list = items->arrayForKey(name))
                for (const Value& v : *list)
                    if (Dictionary* item = v.dictionary()) itemIDs_.insert(item->stringValueForKeyDefaultValue("itemID", ""));
    return true;
}

void HXConditionMessageCategory::postMessageWithInfo(const std::string& name, Dictionary*) {
    // "bomb_hit_2" is looked up as "bomb"; without a "_" find() gives npos and the whole name is
    // used.
    completed_ = itemIDs_.count(name.substr(0, name.find('_'))) != 0;
}

bool HXConditionMessageCategory::isSatisfied() const {
    return completed_;
}
