/*
 * Both hooks are needed, so that each hold is paired with a release.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableArmsReturnTorque : public HXGrumboFlag {
public:
    void flagDidRaised() override;
    void flagDidDropped() override;
};
