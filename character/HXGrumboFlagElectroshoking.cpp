#include "character/HXGrumboFlagElectroshoking.h"

#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "core/HXModHandler.h"

void HXGrumboFlagElectroshoking::flagDidRaised() { holdFlagsForKeys({kHXFlagIdle}); }

void HXGrumboFlagElectroshoking::flagDidDropped() { releaseFlagsForKeys({kHXFlagIdle}); }
