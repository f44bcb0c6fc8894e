#include "character/HXGrumboFlagIdle.h"

#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "core/HXModHandler.h"

void HXGrumboFlagIdle::flagDidRaised() { if (NewGrumbo* g = grumbo()) g->resetInactivity(); }
