#include "damage/HXAcidEffect.h"
