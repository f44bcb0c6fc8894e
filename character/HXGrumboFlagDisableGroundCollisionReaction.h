/*
 * Adds no hooks, and is not among the flags DisableGroundCollision holds.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableGroundCollisionReaction : public HXGrumboFlag {
public:

};
