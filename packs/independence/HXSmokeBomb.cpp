#include "packs/independence/HXSmokeBomb.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXSmokeBomb, HXGameObject);
