/*
 * The raise hook takes a hold that the drop hook gives back.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableLegsReturnTorque : public HXGrumboFlag {
public:
    void flagDidRaised() override;
    void flagDidDropped() override;
};
