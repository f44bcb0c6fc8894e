/*
 * Raises four side flags as a group; a side that someone else also holds stays raised after the
 * drop.
 */
#include "character/HXGrumboFlagDisableGroundCollision.h"

#include "character/HXGrumboFlagsManager.h"

void HXGrumboFlagDisableGroundCollision::flagDidRaised() {
    holdFlagsForKeys({kHXFlagDisableGroundCollisionTop, kHXFlagDisableGroundCollisionBottom,
                      kHXFlagDisableGroundCollisionRight, kHXFlagDisableGroundCollisionLeft});
}

void HXGrumboFlagDisableGroundCollision::flagDidDropped() {
    // Must name the same keys as the raise hook, or a side would stay held.
    releaseFlagsForKeys({kHXFlagDisableGroundCollisionTop, kHXFlagDisableGroundCollisionBottom,
                         kHXFlagDisableGroundCollisionRight, kHXFlagDisableGroundCollisionLeft});
}
