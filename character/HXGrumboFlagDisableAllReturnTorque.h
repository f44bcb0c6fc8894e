/*
 * Adds no hooks, so raising it raises no arm or leg flag.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableAllReturnTorque : public HXGrumboFlag {
public:

};
