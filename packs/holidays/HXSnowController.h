// The snow item: while it is selected, snow ("snow.plist", without its screen effect)
// falls over the whole stage from 1 m above the top centre of the world and the Christmas
// tune plays as background music. Selecting another item ends both.
#pragma once

#include "core/HXGameItemController.h"
#include "damage/HXSnowParticleSystem.h"

class HXSnowController : public HXGameItemController {
public:
    static constexpr const char* kSnowFile = "snow.plist";
    static constexpr const char* kMusic = "jingle_bells_morvessa_lq_v2.mp3";
    static constexpr int kSnowZ = 750;

    ~HXSnowController() override;
    bool init() override;
    HXSnowParticleSystem* particleSystem() const { return particleSystem_.get(); }
    // The snow controller on the stage, if any.
    static HXSnowController* liveController();
    std::string className() const override { return "HXSnowController"; }

private:
    Ptr<HXSnowParticleSystem> particleSystem_;
};
