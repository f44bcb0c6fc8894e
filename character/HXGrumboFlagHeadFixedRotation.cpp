/*
 * Fixes the rotation of the character's head on raise and unfixes it on drop, doing nothing once
 * the character is gone.
 */
#include "character/HXGrumboFlagHeadFixedRotation.h"

#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"

void HXGrumboFlagHeadFixedRotation::flagDidRaised() {
    if (NewGrumbo* g = grumbo()) g->setPartFixedRotation(g->head(), true);
}

void HXGrumboFlagHeadFixedRotation::flagDidDropped() {
    if (NewGrumbo* g = grumbo()) g->setPartFixedRotation(g->head(), false);
}
