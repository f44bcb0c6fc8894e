/*
 * Adds no hooks; OutOfScreen holds it while that flag is raised.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDisableShake : public HXGrumboFlag {
public:

};
