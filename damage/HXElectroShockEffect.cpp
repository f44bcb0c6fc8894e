#include "damage/HXElectroShockEffect.h"
