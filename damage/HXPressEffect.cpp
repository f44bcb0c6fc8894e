#include "damage/HXPressEffect.h"
