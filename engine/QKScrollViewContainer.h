// The content node of a scroll view: its position is the scroll offset. It keeps the
// rectangle its children occupy (widened by the edge insets) and tells its delegate,
// once a frame, that its position changed.
#pragma once

#include "engine/QKDelegateRef.h"
#include "engine/QKNode.h"

class QKScrollViewContainer;

class QKScrollViewContainerDelegate {
public:
    virtual ~QKScrollViewContainerDelegate() = default;
    virtual Rect containerSizeRectForChild(QKScrollViewContainer* container, QKNode* child) = 0;
    virtual void containerNewPosition(QKScrollViewContainer* container, Point position) = 0;
};

// Top, left, bottom, right.
struct qkEdgeInsets {
    float top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const qkEdgeInsets&) const = default;
};
inline qkEdgeInsets qkEdgeInsetsMake(float top, float left, float bottom, float right) {
    return {top, left, bottom, right};
}

class QKScrollViewContainer : public QKNode {
public:
    bool initWithVisibleRect(const Rect& r);

    void setPosition(Point p) override;
    const Rect& occupiedRect() const { return occupiedRect_; }
    void setOccupiedRect(const Rect& r) { occupiedRect_ = r; }
    // The union of the children's rectangles (in the container's coordinates), widened
    // by the insets; (0, 0, 0, 0) without children.
    virtual void recalculateOccupiedRect();
    const qkEdgeInsets& edgeInsets() const { return edgeInsets_; }
    void setEdgeInsets(const qkEdgeInsets& e);
    QKScrollViewContainerDelegate* containerDelegate() const { return delegate_.get(); }
    void setContainerDelegate(QKScrollViewContainerDelegate* d) { delegate_.set(d); }
    bool positionWasChanged() const { return positionWasChanged_; }

    QKNode* addChildZTag(QKNode* child, int z, int tag) override;
    void removeChildCleanup(QKNode* child, bool cleanup) override;
    void update(float dt) override;

private:
    Rect occupiedRect_;
    bool positionWasChanged_ = false;
    qkEdgeInsets edgeInsets_;
    QKDelegateRef<QKScrollViewContainerDelegate> delegate_;
};
