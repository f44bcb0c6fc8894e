#include "character/HXGrumboFlagIdle.h"

#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"

void HXGrumboFlagIdle::flagDidRaised() {
    if (NewGrumbo* g = grumbo()) g->resetInactivity();
}
