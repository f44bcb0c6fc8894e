/*
 * Its hooks pass the raise and the drop on to another flag.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableReturnForces : public HXGrumboFlag {
public:
    void flagDidRaised() override;
    void flagDidDropped() override;
};
