/*
 * Registers the frog's controller class; its placing behaviour is inherited.
 */
#include "items/creatures/HXPoisonousFrogController.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXPoisonousFrogController, HXGameItemController);
