/*
 * Serves both as a condition and as a base: derived conditions reuse the settings read at init and
 * the elements lookup, and put their own test in isSatisfied.
 */
#include "economy/progression/HXConditionElementsTogether.h"

#include "core/HXGlobalGameObjectsCache.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionElementsTogether, HXMissionCondition);

bool HXConditionElementsTogether::initWithDictionary(Dictionary* dictionary) {
    HXMissionCondition::initWithDictionary(dictionary);
    elementsCount_ = static_cast<unsigned>(dictionary ? dictionary->unsignedIntegerValueForKeyDefaultValue("ElementsCount", 1) : 1);
    elementID_ = dictionary ? dictionary->stringValueForKeyDefaultValue("ElementID", "") : "";
    return true;
}

bool HXConditionElementsTogether::isSatisfied() const {
    // An exact match: with a count of 2, a third object ends the condition.
    return elements().size() == elementsCount_;
}

std::vector<Ptr<HXGameObject>> HXConditionElementsTogether::elements() const {
    // Asked for at each call, so the result follows objects as they come and go.
    HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache();
    return cache ? cache->getObjectsOfType(elementID_) : std::vector<Ptr<HXGameObject>>{};
}
