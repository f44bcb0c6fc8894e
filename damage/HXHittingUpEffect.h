// The character's temperature: below 0 it shakes with cold.
#pragma once

#include "engine/QKNode.h"

class HXHittingUpEffect : public QKNode {
public:
    static Ptr<HXHittingUpEffect> effect();
    float temperature() const { return temperature_; }
    void setTemperature(float t) { temperature_ = t; }
    bool isShaking() const { return shaking_; }
    void startColdShaking() { shaking_ = temperature_ < 0; }
    // Stops the cold shaking when the temperature is below 0; otherwise nothing.
    void stopHittingEffect();

private:
    float temperature_ = 0;
    bool shaking_ = false;
};
