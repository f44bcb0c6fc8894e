/*
 * Holds DisableReturnTorque while raised, and so reaches Idle through that flag's own raise hook.
 */
#include "character/HXGrumboFlagDisableReturnForces.h"

#include "character/HXGrumboFlagsManager.h"

void HXGrumboFlagDisableReturnForces::flagDidRaised() {
    holdFlagsForKeys({kHXFlagDisableReturnTorque});
}

void HXGrumboFlagDisableReturnForces::flagDidDropped() {
    releaseFlagsForKeys({kHXFlagDisableReturnTorque});
}
