#include "character/HXGrumboFlagDisableArmsReturnTorque.h"

#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "core/HXModHandler.h"

void HXGrumboFlagDisableArmsReturnTorque::flagDidRaised() { holdFlagsForKeys({kHXFlagIdle}); }

void HXGrumboFlagDisableArmsReturnTorque::flagDidDropped() { releaseFlagsForKeys({kHXFlagIdle}); }
