#include "character/HXGrumboSpriteReplacer.h"
