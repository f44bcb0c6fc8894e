#include "damage/HXGrumboRopes.h"
