/*
 * Measures nodes in world space and gathers the results as JSON entries. The adders of the layout
 * skip null and hidden nodes, pick the rectangle that suits the kind of entry, and pass it to one
 * private method. That method drops empty rectangles and rounds the others, and entries stay in
 * the order of the calls.
 */
#include "ui/HXWidgetDump.h"

#include <algorithm>
#include <cmath>

#include "engine/QKLabelBMFont.h"
#include "engine/QKSprite.h"

namespace HXWidgetDump {

Rect worldRect(QKNode* node) {
    if (!node) return Rect();
    const Size size = node->contentSize();
    return node->nodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

Ptr<Array> rectValue(const Rect& r) {
    // Dividing by a double matters: 12.34 becomes 123 / 10.0, which prints as 12.3, where a float
    // widened to double would show stray digits.
    auto tenth = [](float v) { return std::round(v * 10.0) / 10.0; };
    return Array::create({Value(tenth(r.origin.x)), Value(tenth(r.origin.y)), Value(tenth(r.size.width)),
                          Value(tenth(r.size.height))});
}

Ptr<Array> worldRectValue(QKNode* node) { return rectValue(worldRect(node)); }

Rect visibleWorldRect(QKSprite* sprite) {
    if (!sprite) return Rect();
    return sprite->nodeToWorldTransform().apply(Rect(sprite->offsetPosition(), sprite->textureRect().size));
}

bool shown(const QKNode* node) {
    // A null node counts as shown because the loop never runs; the adders test for null
    // themselves.
    for (; node; node = node->parent())
        if (!node->visible()) return false;
    return true;
}

namespace {
nlohmann::json roundedRectJson(const Rect& r) {
    auto tenth = [](float v) { return std::round(v * 10.0) / 10.0; };
    return {tenth(r.origin.x), tenth(r.origin.y), tenth(r.size.width), tenth(r.size.height)};
}

// An empty rectangle is left out, or its origin at (0, 0) would stretch the union to the screen's
// corner. For example (10, 10, 5, 5) and (20, 12, 10, 4) give (10, 10, 20, 6).
Rect unionRect(const Rect& a, const Rect& b) {
    if (a.size.width <= 0 || a.size.height <= 0) return b;
    if (b.size.width <= 0 || b.size.height <= 0) return a;
    const float x0 = std::min(a.origin.x, b.origin.x), y0 = std::min(a.origin.y, b.origin.y);
    const float x1 = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float y1 = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

// A hidden node cuts off its whole subtree. Ancestors are not looked at here, which is why the
// caller in the layout checks them first.
Rect picturesRect(QKNode* node) {
    Rect r;
    if (!node || !node->visible()) return r;
    if (auto* sprite = dynamic_cast<QKSprite*>(node)) r = visibleWorldRect(sprite);
    for (const Ptr<QKNode>& child : node->children()) r = unionRect(r, picturesRect(child.get()));
    return r;
}

void Layout::add(const char* kind, const std::string& name, const Rect& rect, const Rect* within,
                 const char* role) {
    if (rect.size.width <= 0 || rect.size.height <= 0) return;  // draws nothing
    nlohmann::json e = {{"kind", kind}, {"name", name}, {"rect", roundedRectJson(rect)}};
    // The rectangle is copied into the entry, so the caller's pointer need not outlive the call.
    if (within) e["within"] = roundedRectJson(*within);
    if (role) e["role"] = role;
    entries_.push_back(e);
}

void Layout::addLabel(QKLabelBMFont* label, const Rect* within) {
    // The glyphs may reach past the label's own box (outlines, overhanging letters).
    if (label && shown(label) && !label->string().empty())
        add("label", label->string(), unionRect(worldRect(label), picturesRect(label)), within);
}

void Layout::addCaption(QKSprite* sprite, const std::string& name, const Rect* within) {
    if (sprite && shown(sprite)) add("caption", name, visibleWorldRect(sprite), within);
}

void Layout::addPicture(QKSprite* sprite, const std::string& name, const Rect* within, const char* role) {
    if (sprite && shown(sprite)) add("picture", name, visibleWorldRect(sprite), within, role);
}

void Layout::addPictureOf(QKNode* node, const std::string& name, const Rect* within, const char* role) {
    if (node && shown(node)) add("picture", name, picturesRect(node), within, role);
}

}  // namespace HXWidgetDump
