// The doll the creatures go for: the registry's main character, else the player state's.
#pragma once

#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"

inline NewGrumbo* HXCreaturesMainCharacter() {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* g = registry ? registry->getMainCharacter() : nullptr;
    return g ? g : NewGrumbo::mainCharacter();
}
