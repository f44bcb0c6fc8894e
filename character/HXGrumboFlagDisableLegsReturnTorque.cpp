/*
 * Holds Idle from raise to drop, leaving the left and right leg flags as they are.
 */
#include "character/HXGrumboFlagDisableLegsReturnTorque.h"

#include "character/HXGrumboFlagsManager.h"

void HXGrumboFlagDisableLegsReturnTorque::flagDidRaised() {
    holdFlagsForKeys({kHXFlagIdle});
}

void HXGrumboFlagDisableLegsReturnTorque::flagDidDropped() {
    releaseFlagsForKeys({kHXFlagIdle});
}
