/*
 * Both hooks act on the shared mod handler, not the character.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableAccelerometr : public HXGrumboFlag {
public:
    void flagDidRaised() override;
    void flagDidDropped() override;
};
