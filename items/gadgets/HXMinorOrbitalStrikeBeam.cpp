/*
 * Supplies the target flash frames, makes the muzzle sprite before the base class starts its
 * flash, and ends the burn as the beam fades.
 */
#include "items/gadgets/HXMinorOrbitalStrikeBeam.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXMinorOrbitalStrikeBeam, QKNode);

const std::vector<std::string>& HXMinorOrbitalStrikeBeam::flashFrames() const {
    static const std::vector<std::string> frames{"SatelliteStrike_TARGET_muzzleflash_0.png",
                                                 "SatelliteStrike_TARGET_muzzleflash_1.png",
                                                 "SatelliteStrike_TARGET_muzzleflash_2.png"};
    return frames;
}

void HXMinorOrbitalStrikeBeam::startMuzzleFlash() {
    makeMuzzleSprite();
    HXStrikeBeam::startMuzzleFlash();
}

void HXMinorOrbitalStrikeBeam::setOpacity(uint8_t o) {
    HXStrikeBeam::setOpacity(o);
    // Any value below 255, say 254, stops the burn; clearing system_ makes later fade steps skip
    // this.
    if (o != 255 && system_) {
        system_->stopSystem();
        system_ = nullptr;
    }
}
