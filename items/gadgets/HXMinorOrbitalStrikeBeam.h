// An aiming beam of the orbital strike: thin, with the target flashes; its burn stops at
// the first step of its fade-out.
#pragma once

#include "items/gadgets/HXStrikeBeam.h"

class HXMinorOrbitalStrikeBeam : public HXStrikeBeam {
public:
    std::string className() const override { return "HXMinorOrbitalStrikeBeam"; }
    const std::vector<std::string>& flashFrames() const override;
    void startMuzzleFlash() override;
    void setOpacity(uint8_t o) override;
};
