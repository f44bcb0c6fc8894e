/*
 * Reads the wanted ids once and compares them with the costume pieces worn at the moment of each
 * query.
 */
#include "economy/progression/HXConditionWardrobe.h"

#include "platform/ClassRegistry.h"
#include "wardrobe/HXWardrobeLoader.h"

GRUMBO_REGISTER_CLASS(HXConditionWardrobe, HXMissionCondition);

bool HXConditionWardrobe::initWithDictionary(Dictionary* dictionary) {
    HXMissionCondition::initWithDictionary(dictionary);
    ids_.clear();
    if (Array* ids = dictionary ? dictionary->arrayForKey("Wardrobe") : nullptr)
        for (const Value& v : *ids) ids_.push_back(v.asString());
    return true;
}

bool HXConditionWardrobe::isSatisfied() const {
    const std::set<std::string> worn = wornItemIDs();
    // One missing id is enough to fail; extra pieces that are worn do not matter.
    for (const std::string& id : ids_)
        if (!worn.count(id)) return false;
    return true;
}

// Static, so other code can ask for the worn ids without a condition object; no applied items give
// an empty set.
std::set<std::string> HXConditionWardrobe::wornItemIDs() {
    std::set<std::string> worn;
    if (Ptr<Array> items = HXWardrobeLoader::sharedLoader()->applyedWardrobeItems())
        for (const Value& v : *items)
            if (Dictionary* d = v.dictionary()) worn.insert(d->stringValueForKeyDefaultValue("itemID", ""));
    return worn;
}
