// A touch-scrolled viewport: a layer of a fixed visible size that clips its content
// (a QKScrollViewContainer) and moves it under the finger, coasts after a fling,
// pulls like a rubber band past the content's edges and bounces back to them. Scroll
// indicators (QKRewinder) show the visible part along each scrolling axis.
//
// Content children added to the view go into the container. The view takes one touch
// at a time through the touch dispatcher, ahead of almost every other handler, and
// does not swallow it, so the content's own buttons still hear it.
#pragma once

#include <string>

#include "engine/QKDelegateRef.h"
#include "engine/QKLayer.h"
#include "engine/QKRewinder.h"
#include "engine/QKScrollViewContainer.h"

class QKScrollView;

class QKScrollViewDelegate {
public:
    virtual ~QKScrollViewDelegate() = default;
    // A touch that did not move: the point in the container's coordinates.
    virtual void scrollViewTapAtPosition(QKScrollView* view, Point position) {}
    // The rectangle of a content child in the container's coordinates; false to let the
    // view measure the child itself.
    virtual bool scrollViewGetRectForChild(QKScrollView* view, QKNode* child, Rect& rect) { return false; }
};

constexpr int kQKScrollViewTouchPriority = -2147483647;

class QKScrollView : public QKLayer, public QKScrollViewContainerDelegate {
public:
    static Ptr<QKScrollView> viewWithCGSize(Size size);
    bool initWithCGSize(Size size);

    // ---- axes and indicators -----------------------------------------------------------
    void setEnableXScroll(bool on);
    bool enableXScroll() const { return enableXScroll_; }
    virtual void setEnableYScroll(bool on);
    bool enableYScroll() const { return enableYScroll_; }
    void setRewindersEnabled(bool on);
    bool rewindersEnabled() const { return rewindersEnabled_; }
    void setRewinderImagesBottomPartMidPart(const std::string& top, const std::string& bottom,
                                            const std::string& mid);
    void setRewinderColor(qkColor3B c);
    qkColor3B rewinderColor() const { return rewinderColor_; }
    void setRewinderXOffset(float v);
    float rewinderXOffset() const;
    void setRewinderYOffset(float v);
    float rewinderYOffset() const;
    void setRewindersFadeEnabled(bool on);
    void setRewindersScaleEnabled(bool on);
    void setRewindersTouchEnabled(bool on) { rewindersTouchEnabled_ = on; }
    void setRewinderPlaceholderOffset(const std::string& frameName, float offset);
    QKRewinder* rewinderX() const { return rewinderX_.get(); }
    QKRewinder* rewinderY() const { return rewinderY_.get(); }

    // ---- content ---------------------------------------------------------------------------
    QKScrollViewContainer* container() const { return container_.get(); }
    void setContainerPosition(Point p);
    Point containerPosition() const;
    void setEdgeInsets(const qkEdgeInsets& e);
    qkEdgeInsets edgeInsets() const;
    // Moves the content (less beyond the bounds); answers the length moved.
    float moveContainerBy(Point d);
    void setIsContainerLocked(bool on) { isContainerLocked_ = on; }
    bool isContainerLocked() const { return isContainerLocked_; }
    void setScrollDelegate(QKScrollViewDelegate* d) { delegate_.set(d); }
    // The priority it asks the touch dispatcher for (kQKScrollViewTouchPriority by default);
    // taken at the next registration, so set it before the view is touch-enabled on stage.
    void setTouchPriority(int priority) { touchPriority_ = priority; }
    int touchPriority() const { return touchPriority_; }
    QKScrollViewDelegate* scrollDelegate() const { return delegate_.get(); }
    Point velocity() const { return velocity_; }

    QKNode* addChildZTag(QKNode* child, int z, int tag) override;
    void removeChildCleanup(QKNode* child, bool cleanup) override;
    // Over the content, not scrolled.
    void putOverChildZTag(QKNode* child, int z, int tag);

    // ---- queries -------------------------------------------------------------------------
    // Allowed places of the content's origin (container position + occupied origin).
    Rect originBounds() const;
    float outOfBoundsAmout() const;
    bool containerIsOutOfBounds() const { return outOfBoundsAmout() > 0; }
    Rect getRectForChild(QKNode* child);
    Point getContainerDeltaFromRewinderDelta(Point d) const;
    void moveToBorderFromPosition(Point p);
    virtual void recalculateChildrenVisibility();
    void recalculateRewinders();
    void updateRewinders();

    // ---- touches and frames ----------------------------------------------------------------
    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchMovedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchEndedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchCancelledWithEvent(QKTouch* touch, QKEvent* event) override { touchEndedWithEvent(touch, event); }
    void update(float dt) override;
    void visit() override;

    // QKScrollViewContainerDelegate
    Rect containerSizeRectForChild(QKScrollViewContainer* container, QKNode* child) override;
    void containerNewPosition(QKScrollViewContainer* container, Point position) override;

protected:
    // The content node; the table view supplies its own.
    virtual Ptr<QKScrollViewContainer> makeContainer();
    void fadeRewinders(bool in);

    Ptr<QKScrollViewContainer> container_;
    Point lastTouchPosition_, currentTouchPosition_;
    double lastTime_ = 0;
    bool firstTouchMooveDetected_ = false, touchMooveDetected_ = false;
    Point velocity_;
    bool rewinderTouchDetected_ = false;
    bool enableXScroll_ = false, enableYScroll_ = false;
    bool isContainerLocked_ = false;
    qkColor3B rewinderColor_{255, 255, 255};
    QKDelegateRef<QKScrollViewDelegate> delegate_;
    Ptr<QKTouch> currentTouch_;
    Ptr<QKRewinder> rewinderX_, rewinderY_;
    QKRewinder* touchedRewinder_ = nullptr;  // one of the two above
    std::string rewinderTopPart_, rewinderMidPart_, rewinderBottomPart_;
    bool rewindersEnabled_ = false;
    bool rewindersTouchEnabled_ = false;
    int touchPriority_ = kQKScrollViewTouchPriority;
    bool addingOwnChild_ = false;
};
