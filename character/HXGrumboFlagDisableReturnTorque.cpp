#include "character/HXGrumboFlagDisableReturnTorque.h"

#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "core/HXModHandler.h"

void HXGrumboFlagDisableReturnTorque::flagDidRaised() { holdFlagsForKeys({kHXFlagIdle}); }

void HXGrumboFlagDisableReturnTorque::flagDidDropped() { releaseFlagsForKeys({kHXFlagIdle}); }
