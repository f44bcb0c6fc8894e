#include "damage/HXLaserEffect.h"
