/*
 * Lets the base class read the dictionary first, then forces dragableObjects_ on, so the
 * definition cannot switch it off.
 */
#include "items/framework/HXDragableObjectController.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXDragableObjectController, HXObjectCreateController);

bool HXDragableObjectController::initWithDictionary(const Dictionary* dict) {
    if (!HXObjectCreateController::initWithDictionary(dict)) return false;
    dragableObjects_ = true;
    return true;
}
