// The doll the creatures go for (the registry's main character, else the player state's) and
// the parts they take.
#pragma once

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"

inline NewGrumbo* HXCreaturesMainCharacter() {
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    return g ? g : NewGrumbo::mainCharacter();
}

// The index of a doll's part as its body record gives it; the body's for a body without one.
inline int HXCreaturesPartIndex(const b2Body* part) {
    const GameObjectData* data = HXBodyData(part);
    const auto* info = data ? static_cast<const GrumboPartInfo*>(data->userInfo) : nullptr;
    return info ? info->partIndex : kGrumboPartBody;
}
