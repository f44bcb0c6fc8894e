/*
 * Holds Idle while raised; if nothing held Idle before, Idle's own raise hook runs too.
 */
#include "character/HXGrumboFlagElectroshoking.h"

#include "character/HXGrumboFlagsManager.h"

void HXGrumboFlagElectroshoking::flagDidRaised() {
    holdFlagsForKeys({kHXFlagIdle});
}

void HXGrumboFlagElectroshoking::flagDidDropped() {
    releaseFlagsForKeys({kHXFlagIdle});
}
