// A state-dump section for one kind of game object: the registry's objects that are a T,
// each shown through `fill`, in the registry's order (an empty list without a registry).
// Added once per kind.
#pragma once

#include <nlohmann/json.hpp>

#include "core/HXGlobalGameObjectsCache.h"
#include "platform/StateDump.h"

template <class T>
void HXAddRegisteredObjectsSection(const char* name, nlohmann::json (*fill)(const T&)) {
    static const bool added = [name, fill] {
        StateDump::addSection(name, [fill] {
            nlohmann::json list = nlohmann::json::array();
            HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
            if (!registry) return list;
            for (const auto& o : registry->gameObjects())
                if (auto* t = dynamic_cast<T*>(o.get())) list.push_back(fill(*t));
            return list;
        });
        return true;
    }();
    (void)added;
}
