/*
 * Holds Idle while raised; Idle itself drops only after its last holder lets go.
 */
#include "character/HXGrumboFlagDisassembled.h"

#include "character/HXGrumboFlagsManager.h"

void HXGrumboFlagDisassembled::flagDidRaised() {
    holdFlagsForKeys({kHXFlagIdle});
}

void HXGrumboFlagDisassembled::flagDidDropped() {
    releaseFlagsForKeys({kHXFlagIdle});
}
