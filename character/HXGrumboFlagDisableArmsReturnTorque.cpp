/*
 * Holds Idle from raise to drop, leaving the left and right arm flags as they are.
 */
#include "character/HXGrumboFlagDisableArmsReturnTorque.h"

#include "character/HXGrumboFlagsManager.h"

void HXGrumboFlagDisableArmsReturnTorque::flagDidRaised() {
    holdFlagsForKeys({kHXFlagIdle});
}

void HXGrumboFlagDisableArmsReturnTorque::flagDidDropped() {
    releaseFlagsForKeys({kHXFlagIdle});
}
