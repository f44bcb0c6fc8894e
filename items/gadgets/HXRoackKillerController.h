// The roach-killer spray's controller: the particle stream controller, which also stops
// the doll's throwing up when the field is reset (and the doll's crying with it) and when
// the spray goes away.
#pragma once

#include "items/framework/HXParticleSystemController.h"

class HXRoackKillerController : public HXParticleSystemController {
public:
    void gameDidResetObjects() override;
    std::string className() const override { return "HXRoackKillerController"; }
};
