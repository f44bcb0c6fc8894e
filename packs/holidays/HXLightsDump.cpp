/*
 * Gathers the state of all light owners in the registry whenever a dump is taken. Objects take
 * part by also deriving from HXLightsOwner, so new kinds need no change here; without a registry
 * the list is empty.
 */
#include "packs/holidays/HXLightsDump.h"

#include "core/HXGlobalGameObjectsCache.h"
#include "packs/holidays/HXLightBulb.h"
#include "platform/StateDump.h"

void HXPublishLightsSection() {
    static const bool published = [] {
        StateDump::addSection("lights", [] {
            nlohmann::json list = nlohmann::json::array();
            HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
            if (!registry) return list;
            for (const auto& o : registry->gameObjects())
                if (auto* owner = dynamic_cast<const HXLightsOwner*>(o.get())) list.push_back(owner->lightsState());
            return list;
        });
        return true;
    }();
    (void)published;
}

nlohmann::json HXLightBulbState(const HXLightBulb& b) {
    return {{"color", b.color()},         {"on", b.isOn()},         {"power", b.power()},
            {"range", {b.sinMin(), b.sinMax()}}, {"Hz", b.sinFrequency()}, {"sine", b.sinMode()},
            {"opacity", b.glowOpacity()}};
}
