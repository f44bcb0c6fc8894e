/*
 * Gives the base initialiser a new dictionary built from the definition, so removing the mirror
 * key leaves the caller's definition as it was.
 */
#include "items/weapons/HXAxe.h"

#include "core/HXGlobalGameObjectsCache.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXAxe, HXSimplePierceObject);

Ptr<Dictionary> HXAxe::definitionForNextOfItem(const Dictionary* d, const std::string& itemID) {
    if (!d) return nullptr;
    auto copy = Dictionary::create(d->map());
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    // The key also stays when there is no registry to ask, so the axe is then made as defined.
    if (d->has("FlipX") && registry && !registry->getObjectsOfType(itemID).empty()) copy->removeObjectForKey("FlipX");
    return copy;
}

bool HXAxe::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!d) return HXSimplePierceObject::initWithDictionaryPosition(d, position);
    return HXSimplePierceObject::initWithDictionaryPosition(definitionForNextOfItem(d, kAxeItemID).get(), position);
}
