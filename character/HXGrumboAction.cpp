#include "character/HXGrumboAction.h"
