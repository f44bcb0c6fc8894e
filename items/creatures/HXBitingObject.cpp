#include "items/creatures/HXBitingObject.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBitingObject, HXGameObject);
