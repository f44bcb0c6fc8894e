#include "damage/HXPoisonEffect.h"
