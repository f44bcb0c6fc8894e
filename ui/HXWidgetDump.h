// Helpers of the menus' state dump: a node's rectangle on screen, as a tester taps it.
#pragma once

#include "engine/QKNode.h"
#include "platform/Value.h"

namespace HXWidgetDump {
// The node's content rectangle in world (screen) points.
Rect worldRect(QKNode* node);
// The same as an array [x, y, width, height], rounded to a tenth of a point.
Ptr<Array> worldRectValue(QKNode* node);
Ptr<Array> rectValue(const Rect& rect);
}  // namespace HXWidgetDump
