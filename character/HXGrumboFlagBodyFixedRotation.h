/*
 * Both hooks are overridden because the drop must undo the raise.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagBodyFixedRotation : public HXGrumboFlag {
public:
    void flagDidRaised() override;
    void flagDidDropped() override;
};
