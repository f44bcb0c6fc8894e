#include "character/HXGrumboEffectSpritesHandler.h"
