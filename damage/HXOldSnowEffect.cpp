#include "damage/HXOldSnowEffect.h"
