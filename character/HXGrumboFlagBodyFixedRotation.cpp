/*
 * Fixes the rotation of the character's body part on raise and unfixes it on drop, doing nothing
 * once the character is gone.
 */
#include "character/HXGrumboFlagBodyFixedRotation.h"

#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"

void HXGrumboFlagBodyFixedRotation::flagDidRaised() {
    if (NewGrumbo* g = grumbo()) g->setPartFixedRotation(g->body(), true);
}

void HXGrumboFlagBodyFixedRotation::flagDidDropped() {
    if (NewGrumbo* g = grumbo()) g->setPartFixedRotation(g->body(), false);
}
