#include "damage/HXStinkyGasEffect.h"
