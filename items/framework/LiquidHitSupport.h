// What several liquids ask of a hit on the character: whether it is frozen, and whether
// it can take a drink (not knocked out, not frozen).
#pragma once

#include "character/NewGrumbo.h"
#include "damage/HXFreezeEffect.h"

inline bool grumboHasFrozenParts(NewGrumbo* grumbo) {
    HXFreezeEffect* freeze = grumbo ? grumbo->existingFreezeEffect() : nullptr;
    return freeze && freeze->isGrumboHasEffectedParts();
}

inline bool grumboCanDrink(NewGrumbo* grumbo) { return grumbo && !grumbo->isKnockedOut() && !grumboHasFrozenParts(grumbo); }
