// The turret's item controller: makes the turret like any object controller (the turret
// stands at the centre whatever the touch), and when chosen makes a character standing
// within 9 m of the centre jump out of its way.
#pragma once

#include "items/framework/HXObjectCreateController.h"

class HXTurelController : public HXObjectCreateController {
public:
    bool initWithDictionary(const Dictionary* dict) override;
    // The side a character at trunk x jumps to with the stage's centre at m: +1 right,
    // -1 left, 0 none.
    static int jumpSideForCharacterX(float characterX, float centreX);
};
