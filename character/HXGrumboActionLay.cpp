/*
 * Raises the flags against return forces and return torque before the base start; without a flag
 * manager the action starts without them.
 */
#include "character/HXGrumboActionLay.h"

#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"

void HXGrumboActionLay::startAction() {
    NewGrumbo* g = grumbo();
    if (g && g->flagManger()) {
        flagsHandler_.addFlag(g->flagManger()->getFlagByKey(kHXFlagDisableReturnForces));
        flagsHandler_.addFlag(g->flagManger()->getFlagByKey(kHXFlagDisableReturnTorque));
    }
    HXGrumboAction::startAction();
}
