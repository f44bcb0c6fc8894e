// The dump's "lights" section: every object on the field that owns Christmas lights gives
// its entry (owner, its bulbs: on, power, sine range, Hz).
#pragma once

#include <nlohmann/json.hpp>

class HXLightBulb;

class HXLightsOwner {
public:
    virtual ~HXLightsOwner() = default;
    virtual nlohmann::json lightsState() const = 0;
};

// Publishes the section once.
void HXPublishLightsSection();
nlohmann::json HXLightBulbState(const HXLightBulb& bulb);
