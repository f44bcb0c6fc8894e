// The game core may include the menus.
#include "ui/HXMiniHelp.h"
