#include "damage/HXAlcoholEffect.h"
