/*
 * Adds no hooks; it can be held alone or through DisableGroundCollision.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableGroundCollisionLeft : public HXGrumboFlag {
public:

};
