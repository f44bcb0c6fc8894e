/*
 * Adds no hooks; DisableGroundCollision holds it for as long as it is raised.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableGroundCollisionBottom : public HXGrumboFlag {
public:

};
