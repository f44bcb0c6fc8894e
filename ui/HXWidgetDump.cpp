#include "ui/HXWidgetDump.h"

#include <cmath>

namespace HXWidgetDump {

Rect worldRect(QKNode* node) {
    if (!node) return Rect();
    const Size size = node->contentSize();
    return node->nodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

Ptr<Array> rectValue(const Rect& r) {
    auto tenth = [](float v) { return std::round(v * 10.0) / 10.0; };
    return Array::create({Value(tenth(r.origin.x)), Value(tenth(r.origin.y)), Value(tenth(r.size.width)),
                          Value(tenth(r.size.height))});
}

Ptr<Array> worldRectValue(QKNode* node) { return rectValue(worldRect(node)); }

}  // namespace HXWidgetDump
