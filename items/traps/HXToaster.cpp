#include "items/traps/HXToaster.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXToaster, HXSimpleObject);
