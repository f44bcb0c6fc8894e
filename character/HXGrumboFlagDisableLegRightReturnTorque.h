/*
 * Adds no hooks; holding the legs flag leaves its count unchanged.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableLegRightReturnTorque : public HXGrumboFlag {
public:

};
