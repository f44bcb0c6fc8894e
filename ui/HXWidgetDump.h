// Helpers of the menus' state dump: a node's rectangle on screen, as a tester taps it.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/QKNode.h"
#include "platform/Value.h"

class QKLabelBMFont;
class QKSprite;

namespace HXWidgetDump {
// The node's content rectangle in world (screen) points.
Rect worldRect(QKNode* node);
// The same as an array [x, y, width, height], rounded to a tenth of a point.
Ptr<Array> worldRectValue(QKNode* node);
Ptr<Array> rectValue(const Rect& rect);
// The part of a sprite that draws (its texture rectangle at its trim offset), in world points.
Rect visibleWorldRect(QKSprite* sprite);
// The union of the visible pictures of a node and its descendants, in world points.
Rect picturesRect(QKNode* node);
// Whether the node and all its ancestors are visible.
bool shown(const QKNode* node);

// What a page shows, for a tester to check that nothing covers anything: each entry has a
// kind ("label": drawn text; "caption": a picture of lettering; "picture"), a name (the
// text, or what the picture is) and its world rectangle; "within" is the rectangle the
// entry belongs inside (its cell, its card, its row), when it has one; "role" says what a
// picture of an item's cell is ("icon", "price" badge, "mark": a NEW or sale badge,
// "lock": the padlock), when it is one.
class Layout {
public:
    void addLabel(QKLabelBMFont* label, const Rect* within = nullptr);
    void addCaption(QKSprite* sprite, const std::string& name, const Rect* within = nullptr);
    void addPicture(QKSprite* sprite, const std::string& name, const Rect* within = nullptr,
                    const char* role = nullptr);
    // A node drawn by its children (a badge, a button): the union of their pictures.
    void addPictureOf(QKNode* node, const std::string& name, const Rect* within = nullptr,
                      const char* role = nullptr);
    const nlohmann::json& json() const { return entries_; }

private:
    void add(const char* kind, const std::string& name, const Rect& rect, const Rect* within,
             const char* role = nullptr);
    nlohmann::json entries_ = nlohmann::json::array();
};
}  // namespace HXWidgetDump
