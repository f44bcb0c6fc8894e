/*
 * Holds Idle while raised, whether it was raised directly or through DisableReturnForces.
 */
#include "character/HXGrumboFlagDisableReturnTorque.h"

#include "character/HXGrumboFlagsManager.h"

void HXGrumboFlagDisableReturnTorque::flagDidRaised() {
    holdFlagsForKeys({kHXFlagIdle});
}

void HXGrumboFlagDisableReturnTorque::flagDidDropped() {
    releaseFlagsForKeys({kHXFlagIdle});
}
