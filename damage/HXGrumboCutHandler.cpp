#include "damage/HXGrumboCutHandler.h"
