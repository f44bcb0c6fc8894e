/*
 * Holds the content of a scroll view and recomputes the rectangle it occupies when children are
 * added or removed or the insets change. Position changes are collected in a flag that update
 * passes on, so several moves between updates cost the delegate one call.
 */
#include "engine/QKScrollViewContainer.h"

#include <algorithm>

bool QKScrollViewContainer::initWithVisibleRect(const Rect& r) {
    occupiedRect_ = Rect();
    scheduleUpdate();
    return true;
}

void QKScrollViewContainer::setPosition(Point p) {
    QKNode::setPosition(p);
    positionWasChanged_ = true;
}

void QKScrollViewContainer::recalculateOccupiedRect() {
    QKScrollViewContainerDelegate* d = delegate_.get();
    // The first rectangle is taken as it is. A union begun from an empty one would include the
    // origin, turning a child spanning x 50 to 80 into 0 to 80.
    bool first = true;
    Rect u;
    for (auto& child : children_) {
        const Rect r = d ? d->containerSizeRectForChild(this, child) : child->boundingBox();
        if (first) {
            u = r;
            first = false;
            continue;
        }
        const float x0 = std::min(u.minX(), r.minX()), y0 = std::min(u.minY(), r.minY());
        const float x1 = std::max(u.maxX(), r.maxX()), y1 = std::max(u.maxY(), r.maxY());
        u = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    if (first) {
        occupiedRect_ = Rect();
        return;
    }
    // A 100 × 50 union at (0, 0) with 10 on each side becomes 120 × 70 at (-10, -10).
    occupiedRect_ = Rect(u.origin.x - edgeInsets_.left, u.origin.y - edgeInsets_.bottom,
                         u.size.width + edgeInsets_.left + edgeInsets_.right,
                         u.size.height + edgeInsets_.top + edgeInsets_.bottom);
}

void QKScrollViewContainer::setEdgeInsets(const qkEdgeInsets& e) {
    edgeInsets_ = e;
    recalculateOccupiedRect();
}

QKNode* QKScrollViewContainer::addChildZTag(QKNode* child, int z, int tag) {
    QKNode::addChildZTag(child, z, tag);
    recalculateOccupiedRect();
    return this;
}

void QKScrollViewContainer::removeChildCleanup(QKNode* child, bool cleanup) {
    Ptr<QKNode> keep(child);
    QKNode::removeChildCleanup(child, cleanup);
    recalculateOccupiedRect();
}

void QKScrollViewContainer::update(float dt) {
    if (!positionWasChanged_) return;
    // Cleared before the call, so a position set by the delegate is reported at the next update.
    positionWasChanged_ = false;
    if (QKScrollViewContainerDelegate* d = delegate_.get()) d->containerNewPosition(this, position_);
}
