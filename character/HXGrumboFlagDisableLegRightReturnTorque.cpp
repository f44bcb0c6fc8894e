#include "character/HXGrumboFlagDisableLegRightReturnTorque.h"

// A switch asked for where its behaviour happens; raising and dropping it does nothing more.
