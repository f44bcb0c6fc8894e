#include "damage/HXGrumboBubbleEffect.h"
