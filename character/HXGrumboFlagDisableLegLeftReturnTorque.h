/*
 * Adds no hooks, and the legs flag does not hold it.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableLegLeftReturnTorque : public HXGrumboFlag {
public:

};
