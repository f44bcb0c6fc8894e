// The contract between the object registry and what it holds: the item id that
// groups objects for the per-item limit, and the optional hooks of removal. The
// defaults stand for "not implemented": removable, no own position, no own effect.
#pragma once

#include <string>

#include <box2d/box2d.h>

#include "platform/Geometry.h"

class HXDecorItemProtocol {
public:
    virtual ~HXDecorItemProtocol() = default;
    // The item id of the object ("" for none); objects of one item share it.
    virtual std::string getItemID() const = 0;
    // True when the object leaves the field as soon as another item is selected.
    virtual bool shouldReleaseOnSwitchItem() const = 0;
    // True when the object may be removed to make room; itemID is "" in the total pass.
    virtual bool shouldRemoveOnOverload(const std::string& itemID) { return true; }
    // The position in metres for the removal puff; false when the object has no own
    // position (the registry then takes the main body's).
    virtual bool physicsPosition(b2Vec2& out) const { return false; }
    // Shows the object's own removal effect at the point (in points); false when the
    // object has none and the registry's pooled puff is used.
    virtual bool removeObjectEmitters(Point point) { return false; }
};
