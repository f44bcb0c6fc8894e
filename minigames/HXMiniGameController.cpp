#include "minigames/HXMiniGameController.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_ABSTRACT_CLASS(HXMiniGameController, HXGameItemController);
