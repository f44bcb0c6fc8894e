#include "damage/HXCutableSprite.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXCutableSprite, QKSprite);
