/*
 * Stops gravity from being changeable on raise and allows it again on drop, whatever the setting
 * was before; without a mod handler nothing happens.
 */
#include "character/HXGrumboFlagDisableAccelerometr.h"

#include "character/HXGrumboFlagsManager.h"
#include "core/HXModHandler.h"

void HXGrumboFlagDisableAccelerometr::flagDidRaised() {
    if (HXModHandler* m = HXModHandler::sharedHandler()) m->setIsGravitationChangable(false);
}

void HXGrumboFlagDisableAccelerometr::flagDidDropped() {
    if (HXModHandler* m = HXModHandler::sharedHandler()) m->setIsGravitationChangable(true);
}
