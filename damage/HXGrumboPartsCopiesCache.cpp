#include "damage/HXGrumboPartsCopiesCache.h"
