/*
 * Holds Idle and DisableShake and hides the shadow while raised; the drop shows the shadow again
 * whatever its state was before.
 */
#include "character/HXGrumboFlagOutOfScreen.h"

#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"

void HXGrumboFlagOutOfScreen::flagDidRaised() {
    holdFlagsForKeys({kHXFlagIdle, kHXFlagDisableShake});
    if (NewGrumbo* g = grumbo()) g->setShadowVisible(false);
}

void HXGrumboFlagOutOfScreen::flagDidDropped() {
    releaseFlagsForKeys({kHXFlagIdle, kHXFlagDisableShake});
    if (NewGrumbo* g = grumbo()) g->setShadowVisible(true);
}
