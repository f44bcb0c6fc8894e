#include "items/gadgets/HXSuperGlue.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXSuperGlue, HXSimpleObject);
