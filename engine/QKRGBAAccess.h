// The colour and opacity of whatever a fade or tint runs on: colour layers and
// textured nodes (sprites, labels, atlas nodes). Targets of any other kind answer the
// fallback and ignore the setters.
#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/Object.h"

uint8_t qkRGBAOpacity(Object* target, uint8_t fallback);
void qkRGBASetOpacity(Object* target, uint8_t opacity);
qkColor3B qkRGBAColor(Object* target, qkColor3B fallback);
void qkRGBASetColor(Object* target, qkColor3B color);
