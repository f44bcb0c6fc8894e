/*
 * Builds a lookup from item id to category out of items.plist, then swaps a message's item text
 * for that category before the time-window base class counts it. Initialising rebuilds the lookup,
 * so it has to come before the first message.
 */
#include "economy/progression/HXMissionCelebrateHolidays.h"

#include "engine/QKFileUtils.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXMissionCelebrateHolidays, HXMissionTimeValue);

bool HXMissionCelebrateHolidays::initWithDictionary(Dictionary* dictionary) {
    if (!HXMissionTimeValue::initWithDictionary(dictionary)) return false;
    categoryItemsDict_.clear();
    if (Ptr<Dictionary> items = QKFileCache::dictionaryWithFileShared("items.plist"))
        for (const auto& [category, list] : *items)
            if (Array* entries = list.array())
                for (const Value& v : *entries)
                    if (Dictionary* item = v.dictionary())
                        categoryItemsDict_[item->stringValueForKeyDefaultValue("itemID", "")] = category;
    return true;
}

void HXMissionCelebrateHolidays::messageWasPostedWithInfo(Dictionary* info) {
    const std::string message = info ? info->stringValueForKeyDefaultValue("Message", "") : "";
    // Without a "_" the whole message is taken as the id; "Cake_Hit" looks up "Cake".
    auto it = categoryItemsDict_.find(message.substr(0, message.find('_')));
    if (it == categoryItemsDict_.end()) return;  // no item of the catalogue: no category to count
    // The info dictionary itself is changed, so whoever reads it afterwards sees the category.
    info->setObjectForKey(Value(it->second), "Message");
    HXMissionTimeValue::messageWasPostedWithInfo(info);
}
