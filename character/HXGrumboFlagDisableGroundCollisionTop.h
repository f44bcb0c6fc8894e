/*
 * Adds no hooks; it is the first side flag DisableGroundCollision takes.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableGroundCollisionTop : public HXGrumboFlag {
public:

};
