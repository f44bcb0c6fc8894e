// The soda item: each touch makes a bottle that follows the finger; while bottles fly, the
// shared fizz loop plays at the average of their thrust.
#pragma once

#include "audio/JQSource.h"
#include "items/framework/HXDragableObjectController.h"

class HXSodaWaterController : public HXDragableObjectController {
public:
    // The fizz loop's gain: the average sound attenuation of the flying bottles (-1 when none flies).
    static float averageFizz();
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    std::string className() const override { return "HXSodaWaterController"; }

private:
    Ptr<JQSource> fizz_;
};
