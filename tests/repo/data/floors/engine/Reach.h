// Breaks the engine's floor.
#pragma once
#include "core/HXGameScene.h"
#include "engine/QKNode.h"
