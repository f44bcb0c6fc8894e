// Layout points for the bank screens on every screen size: offsets in design points from
// the centre or an edge (scaled by the content scale s), or positions on a 960 x 640 design
// grid scaled to the window. Offsets from the top or the right edge are negative.
#pragma once

#include "platform/Geometry.h"

// (C.x + s x, C.y + s y); the scale is written to `scale` when given.
Point bankPointFromCenter(float x, float y, float* scale = nullptr);
Point bankPointFromTopCenter(float x, float y);
Point bankPointFromTopLeft(float x, float y);
// (W + s x, H + s y); the scale is written to `scale` when given.
Point bankPointFromTopRight(float x, float y, float* scale = nullptr);
Point bankPointProportional(float x, float y);
Point bankPointProportionalFromTopLeft(float x, float y);
Point bankPointProportionalFromCenter(float x, float y);
