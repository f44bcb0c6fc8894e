/*
 * The raise hook takes four side flags, the drop hook returns them.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableGroundCollision : public HXGrumboFlag {
public:
    void flagDidRaised() override;
    void flagDidDropped() override;
};
