/*
 * Adds no hooks, and the arms flag does not hold it.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableArmLeftReturnTorque : public HXGrumboFlag {
public:

};
