/*
 * Adds no hooks; like its left twin, it is held separately from the arms flag.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableArmRightReturnTorque : public HXGrumboFlag {
public:

};
