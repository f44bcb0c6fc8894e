#include "character/HXGrumboFlagDisableLegsReturnTorque.h"

#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "core/HXModHandler.h"

void HXGrumboFlagDisableLegsReturnTorque::flagDidRaised() { holdFlagsForKeys({kHXFlagIdle}); }

void HXGrumboFlagDisableLegsReturnTorque::flagDidDropped() { releaseFlagsForKeys({kHXFlagIdle}); }
