#include "character/HXGrumboFlagDisassembled.h"

#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "core/HXModHandler.h"

void HXGrumboFlagDisassembled::flagDidRaised() { holdFlagsForKeys({kHXFlagIdle}); }

void HXGrumboFlagDisassembled::flagDidDropped() { releaseFlagsForKeys({kHXFlagIdle}); }
