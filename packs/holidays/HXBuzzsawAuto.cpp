#include "packs/holidays/HXBuzzsawAuto.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBuzzsawAuto, HXGameObject);
