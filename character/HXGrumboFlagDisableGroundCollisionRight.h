/*
 * Adds no hooks; a raised DisableGroundCollision counts as one of its holders.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableGroundCollisionRight : public HXGrumboFlag {
public:

};
