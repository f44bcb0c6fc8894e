#include "engine/QKTableViewContainer.h"
