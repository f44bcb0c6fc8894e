#include "character/HXGrumboFlagDisableGroundCollision.h"

#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "core/HXModHandler.h"

void HXGrumboFlagDisableGroundCollision::flagDidRaised() { holdFlagsForKeys({kHXFlagDisableGroundCollisionTop, kHXFlagDisableGroundCollisionBottom, kHXFlagDisableGroundCollisionRight, kHXFlagDisableGroundCollisionLeft}); }

void HXGrumboFlagDisableGroundCollision::flagDidDropped() { releaseFlagsForKeys({kHXFlagDisableGroundCollisionTop, kHXFlagDisableGroundCollisionBottom, kHXFlagDisableGroundCollisionRight, kHXFlagDisableGroundCollisionLeft}); }
