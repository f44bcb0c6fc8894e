#include "packs/holidays/HXAntlers.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXAntlers, HXGameObject);
