/*
 * Adds no hooks, so raising it changes only its holder count.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableAdditionGravity : public HXGrumboFlag {
public:

};
