#include "character/HXGrumboFlagDisableReturnForces.h"

#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "core/HXModHandler.h"

void HXGrumboFlagDisableReturnForces::flagDidRaised() { holdFlagsForKeys({kHXFlagDisableReturnTorque}); }

void HXGrumboFlagDisableReturnForces::flagDidDropped() { releaseFlagsForKeys({kHXFlagDisableReturnTorque}); }
