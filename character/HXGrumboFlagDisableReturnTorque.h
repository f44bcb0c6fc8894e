/*
 * The middle link of a chain, held by one flag and holding another.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableReturnTorque : public HXGrumboFlag {
public:
    void flagDidRaised() override;
    void flagDidDropped() override;
};
