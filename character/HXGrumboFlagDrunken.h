/*
 * Adds no hooks, so it holds no other flag, not even Idle.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagDrunken : public HXGrumboFlag {
public:

};
