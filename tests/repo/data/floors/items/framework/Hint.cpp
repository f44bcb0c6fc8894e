// Breaks the items' floor.
#include <ui/HXMiniHelp.h>
#include "core/HXGameScene.h"
