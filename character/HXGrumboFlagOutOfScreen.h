/*
 * Its hooks combine holds on other flags with a direct change to the character.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagOutOfScreen : public HXGrumboFlag {
public:
    void flagDidRaised() override;
    void flagDidDropped() override;
};
