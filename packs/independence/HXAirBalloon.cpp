#include "packs/independence/HXAirBalloon.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXAirBalloon, HXGameObject);
