/*
 * Adds no hooks, so raising it does not itself touch the character.
 */
#pragma once

#include "character/HXGrumboFlag.h"

class HXGrumboFlagHideGrumbo : public HXGrumboFlag {
public:

};
