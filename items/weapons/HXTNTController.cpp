/*
 * Creates one plunger once the base initialisation has succeeded, ignoring the returned pointer; a
 * failed initialisation adds none.
 */
#include "items/weapons/HXTNTController.h"

#include "items/weapons/HXTNTButton.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXTNTController, HXTrajectoryObjectController);

bool HXTNTController::initWithDictionary(const Dictionary* dict) {
    if (!HXTrajectoryObjectController::initWithDictionary(dict)) return false;
    HXTNTButton::button();  // the game layer keeps it
    return true;
}
