/*
 * Works as a checklist: init fills a set with the item ids of the backgrounds, each message of the
 * inherited name strikes one off, and the condition holds once the set is empty.
 */
#include "economy/progression/HXConditionAllFons.h"

#include "engine/QKFileUtils.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionAllFons, HXMissionCondition);

bool HXConditionAllFons::initWithDictionary(Dictionary* dictionary) {
    HXMissionCondition::initWithDictionary(dictionary);
    fonIDs_.clear();
    if (Ptr<Dictionary> decor = QKFileCache::dictionaryWithFileShared("DecorMenu.plist"))
        if (Array* fons = decor->arrayForKey("Fons"))
            for (const Value& v : *fons)
                if (Dictionary* d = v.dictionary()) fonIDs_.insert(d->stringValueForKeyDefaultValue("itemID", ""));
    return true;
}

void HXConditionAllFons::postMessageWithInfo(const std::string& name, Dictionary* info) {
    // Erasing an id that is already gone changes nothing, so choosing a background twice does no
    // harm.
    if (name == messageName_ && info) fonIDs_.erase(info->stringValueForKeyDefaultValue("itemID", ""));
}

bool HXConditionAllFons::isSatisfied() const {
    return fonIDs_.empty();
}
