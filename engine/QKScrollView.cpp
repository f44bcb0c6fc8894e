/*
 * Scrolls a clipped viewport by moving its container node, and keeps the indicators and the
 * content's visibility in step with it. The touch handlers drag the container and turn the last
 * move into a velocity on release; update then lets that velocity decay and, once it is low,
 * starts a bounce if the content lies beyond originBounds. The container reports its new position
 * from its own update, and containerNewPosition refreshes indicators and visibility from there.
 * The container must exist before content is added or indicators are built, since content is
 * routed into it and indicators read its occupied rectangle.
 */
#include "engine/QKScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKSprite.h"

namespace {
// Marks the running bounce on the container, so that a new touch can stop it and update can tell
// whether one is under way.
constexpr int kScrollBounceTag = 57;
constexpr int kPlaceholderTag = 111;
// In the view's units per second; a faster release is scaled down to this.
constexpr float kMaxSpeed = 4000;
float length(Point p) { return std::hypot(p.x, p.y); }
}  // namespace

Ptr<QKScrollView> QKScrollView::viewWithCGSize(Size size) {
    auto v = make<QKScrollView>();
    return v->initWithCGSize(size) ? v : Ptr<QKScrollView>();
}

Ptr<QKScrollViewContainer> QKScrollView::makeContainer() { return make<QKScrollViewContainer>(); }

// The container's delegate is set before content can arrive, because the container asks it for the
// child rectangles. Both axes are off by default, so no indicator is built until one is enabled.
bool QKScrollView::initWithCGSize(Size size) {
    container_ = makeContainer();
    container_->initWithVisibleRect(Rect(Point(), size));
    container_->setContainerDelegate(this);
    addChildZTag(container_, 0, kQKNodeTagInvalid);
    setPosition(Point());
    setContentSize(size);
    setRewinderColor(qkColor3B{255, 255, 255});
    isContainerLocked_ = false;
    setIsTouchEnabled(true);
    setRewindersEnabled(true);
    scheduleUpdate();
    return true;
}

// ---- axes and indicators ---------------------------------------------------------------

void QKScrollView::setEnableXScroll(bool on) {
    // An unchanged value must not rebuild: that would replace the indicators, losing their offsets
    // and any drag in progress on them.
    if (on == enableXScroll_) return;
    enableXScroll_ = on;
    updateRewinders();
}

void QKScrollView::setEnableYScroll(bool on) {
    if (on == enableYScroll_) return;
    enableYScroll_ = on;
    updateRewinders();
}

void QKScrollView::setRewindersEnabled(bool on) {
    if (on == rewindersEnabled_) return;
    rewindersEnabled_ = on;
    updateRewinders();
}

void QKScrollView::setRewinderImagesBottomPartMidPart(const std::string& top, const std::string& bottom,
                                                      const std::string& mid) {
    rewinderTopPart_ = top;
    rewinderBottomPart_ = bottom;
    rewinderMidPart_ = mid;
    updateRewinders();
}

void QKScrollView::setRewinderColor(qkColor3B c) {
    // Stored as well as applied, so that updateRewinders can colour the indicators it makes later.
    rewinderColor_ = c;
    if (rewinderX_) rewinderX_->setColor(c);
    if (rewinderY_) rewinderY_->setColor(c);
}

// The view stores no copy of the offset. Set it after the axes and images are chosen, since it
// does nothing without an indicator and a rebuild makes new ones without it.
void QKScrollView::setRewinderXOffset(float v) {
    if (rewinderX_) rewinderX_->setBorderXOffset(v);
    if (rewinderY_) rewinderY_->setBorderXOffset(v);
    recalculateRewinders();
}

float QKScrollView::rewinderXOffset() const { return rewinderX_ ? rewinderX_->borderXOffset() : 0; }

void QKScrollView::setRewinderYOffset(float v) {
    if (rewinderX_) rewinderX_->setBorderYOffset(v);
    if (rewinderY_) rewinderY_->setBorderYOffset(v);
    recalculateRewinders();
}

float QKScrollView::rewinderYOffset() const { return rewinderY_ ? rewinderY_->borderYOffset() : 0; }

void QKScrollView::setRewindersFadeEnabled(bool on) {
    if (rewinderX_) rewinderX_->setFadeEnabled(on);
    if (rewinderY_) rewinderY_->setFadeEnabled(on);
}

void QKScrollView::setRewindersScaleEnabled(bool on) {
    if (rewinderX_) rewinderX_->setScaleEnabled(on);
    if (rewinderY_) rewinderY_->setScaleEnabled(on);
    recalculateRewinders();
}

// Adds a track only for the axes enabled at the time of the call: centred along the bottom for x,
// along the right edge for y. Its z of -1 orders it before the container (0) and the indicators
// (1).
void QKScrollView::setRewinderPlaceholderOffset(const std::string& frameName, float offset) {
    const float s = qkContentScaleFactor();
    const Size V = contentSize_;
    if (enableXScroll_) {
        Ptr<QKSprite> track = QKSprite::spriteWithSpriteFrameName(frameName);
        track->setAnchorPoint(Point(0.5f, 0));
        track->setPosition(Point(V.width / 2, offset * s));
        putOverChildZTag(track, -1, kPlaceholderTag);
    }
    if (enableYScroll_) {
        Ptr<QKSprite> track = QKSprite::spriteWithSpriteFrameName(frameName);
        track->setAnchorPoint(Point(1, 0.5f));
        track->setPosition(Point(V.width - offset * s, V.height / 2));
        putOverChildZTag(track, -1, kPlaceholderTag);
    }
}

void QKScrollView::updateRewinders() {
    auto rebuild = [this](Ptr<QKRewinder>& r, bool x, bool wanted) {
        if (r) {
            // A raw pointer, so it is dropped before its indicator goes; a drag in progress then
            // moves the content directly.
            if (touchedRewinder_ == r.get()) touchedRewinder_ = nullptr;
            QKNode::removeChildCleanup(r, true);
            r = nullptr;
        }
        if (!wanted) return;
        r = rewinderMidPart_.empty()
                ? QKRewinder::rewinderWithXDirection(x)
                : QKRewinder::rewinderWithXDirectionTopPartBotttomPartMidPart(x, rewinderTopPart_,
                                                                              rewinderBottomPart_, rewinderMidPart_);
        // The occupied rectangle is in the container's coordinates; adding the container's
        // position turns it into the view's.
        const Rect O = container_->occupiedRect();
        const Point P = container_->position();
        r->setContainerRect(Rect(O.origin + P, O.size));
        QKNode::addChildZTag(r, 1, kQKNodeTagInvalid);
        r->setColor(rewinderColor_);
    };
    rebuild(rewinderX_, true, enableXScroll_ && rewindersEnabled_);
    rebuild(rewinderY_, false, enableYScroll_ && rewindersEnabled_);
}

void QKScrollView::recalculateRewinders() {
    const Rect O = container_->occupiedRect();
    const Rect r(O.origin + container_->position(), O.size);
    if (rewinderX_) rewinderX_->setContainerRect(r);
    if (rewinderY_) rewinderY_->setContainerRect(r);
}

void QKScrollView::fadeRewinders(bool in) {
    for (QKRewinder* r : {rewinderX_.get(), rewinderY_.get()}) {
        if (!r) continue;
        if (in) r->fadeIn();
        else r->fadeOut();
    }
}

// ---- content ---------------------------------------------------------------------------

void QKScrollView::setContainerPosition(Point p) { container_->setPosition(p); }
Point QKScrollView::containerPosition() const { return container_->position(); }
void QKScrollView::setEdgeInsets(const qkEdgeInsets& e) { container_->setEdgeInsets(e); }
qkEdgeInsets QKScrollView::edgeInsets() const { return container_->edgeInsets(); }

QKNode* QKScrollView::addChildZTag(QKNode* child, int z, int tag) {
    // The container and the indicators belong to the view itself. Sending the container into the
    // branch below would add it to itself.
    if (!container_ || child == container_.get() || (child && (child == rewinderX_.get() || child == rewinderY_.get())))
        return QKLayer::addChildZTag(child, z, tag);
    container_->addChildZTag(child, z, tag);
    recalculateRewinders();
    recalculateChildrenVisibility();
    return this;
}

void QKScrollView::removeChildCleanup(QKNode* child, bool cleanup) {
    // The parent decides the route, so children placed by putOverChildZTag are removed from the
    // layer instead.
    if (child && container_ && child->parent() == container_.get()) {
        container_->removeChildCleanup(child, cleanup);
        recalculateRewinders();
        return;
    }
    QKLayer::removeChildCleanup(child, cleanup);
}

void QKScrollView::putOverChildZTag(QKNode* child, int z, int tag) { QKLayer::addChildZTag(child, z, tag); }

float QKScrollView::moveContainerBy(Point d) {
    float factor = 1;
    const float out = outOfBoundsAmout();
    // The overshoot is measured before the move, so the step that crosses an edge is still full
    // length. Beyond it the drag starts at half and weakens: with a scale factor of 1, an
    // overshoot of 25 gives 0.5 × e^-1, about 0.18.
    if (out > 0) factor = 0.5f * std::exp(out / (-25.0f * qkContentScaleFactor()));
    const Point m(enableXScroll_ ? d.x * factor : 0, enableYScroll_ ? d.y * factor : 0);
    container_->setPosition(container_->position() + m);
    return length(m);
}

// ---- queries ---------------------------------------------------------------------------

Rect QKScrollView::originBounds() const {
    const Rect O = container_->occupiedRect();
    const Size V = contentSize_;
    // In a view 100 high, content 300 high may have its origin from -200 (top shown) to 0 (bottom
    // shown). Content 60 high gets the single place 40, which holds it to the top; narrow content
    // is held to the left at 0.
    return Rect(std::min(0.0f, V.width - O.size.width), V.height - O.size.height,
                std::max(0.0f, O.size.width - V.width), std::max(0.0f, O.size.height - V.height));
}

float QKScrollView::outOfBoundsAmout() const {
    const Rect B = originBounds();
    const Point p = container_->position() + container_->occupiedRect().origin;
    // At most one of the two terms is above zero, as the bounds never have a negative size. A
    // disabled axis adds nothing, so it cannot cause a bounce.
    float dx = std::max(0.0f, B.origin.x - p.x) + std::max(0.0f, p.x - (B.origin.x + B.size.width));
    float dy = std::max(0.0f, B.origin.y - p.y) + std::max(0.0f, p.y - (B.origin.y + B.size.height));
    if (!enableXScroll_) dx = 0;
    if (!enableYScroll_) dy = 0;
    return std::sqrt(dx * dx + dy * dy);
}

// The container's occupied rectangle and the visibility test both rest on this. Without an answer
// from the delegate, the child's scale and rotation play no part.
Rect QKScrollView::getRectForChild(QKNode* child) {
    Rect r;
    if (QKScrollViewDelegate* d = delegate_.get())
        if (d->scrollViewGetRectForChild(this, child, r)) return r;
    return Rect(child->position() - child->anchorPointInPixels(), child->contentSize());
}

// An indicator runs opposite to the content and covers the whole of it along its track: with
// content 300 wide and a track of 100, dragging the indicator 10 to the right moves the content 30
// to the left. A zero-length track gives no movement.
Point QKScrollView::getContainerDeltaFromRewinderDelta(Point d) const {
    const Rect O = container_->occupiedRect();
    const Size V = contentSize_;
    if (touchedRewinder_ && touchedRewinder_ == rewinderX_.get()) {
        const float track = V.width - 2 * touchedRewinder_->borderXOffset();
        return Point(track != 0 ? -d.x * O.size.width / track : 0, 0);
    }
    if (touchedRewinder_ && touchedRewinder_ == rewinderY_.get()) {
        const float track = V.height - 2 * touchedRewinder_->borderYOffset();
        return Point(0, track != 0 ? -d.y * O.size.height / track : 0);
    }
    return Point();
}

void QKScrollView::moveToBorderFromPosition(Point p) {
    if (isContainerLocked_) return;
    container_->stopActionByTag(kScrollBounceTag);
    const Rect B = originBounds();
    const Point o = container_->occupiedRect().origin;
    // Clamping is done on the content's origin, the value originBounds describes; subtracting o
    // afterwards turns it back into a container position. A disabled axis keeps p.
    const Point t(std::clamp(o.x + p.x, B.origin.x, B.origin.x + B.size.width),
                  std::clamp(o.y + p.y, B.origin.y, B.origin.y + B.size.height));
    const Point to(enableXScroll_ ? t.x - o.x : p.x, enableYScroll_ ? t.y - o.y : p.y);
    // The blocks live in an action held by the container, which the view owns; a strong pointer
    // here would tie them in a cycle.
    WeakPtr<QKScrollView> self(this);
    auto fade = [self](bool x) {
        return QKCallBlock::actionWithBlock([self, x] {
            QKScrollView* v = self.get();
            QKRewinder* r = v ? (x ? v->rewinderX() : v->rewinderY()) : nullptr;
            if (r) r->fadeOut();
        });
    };
    Ptr<QKFiniteTimeAction> seq = QKSequence::actions(
        {QKEaseOut::actionWithActionRate(QKMoveTo::actionWithDurationPosition(0.3f, to), 2).get(), fade(true).get(),
         fade(false).get()});
    container_->runAction(seq)->setTag(kScrollBounceTag);
}

void QKScrollView::recalculateChildrenVisibility() {
    const Point P = container_->position();
    const Rect view(Point(), contentSize_);
    // The visible flag of the container's children is managed here: a child hidden by other code
    // shows again at the next pass if its rectangle meets the view.
    for (auto& child : container_->children()) {
        const Rect r = getRectForChild(child);
        child->setVisible(Rect(r.origin + P, r.size).intersects(view));
    }
}

// ---- touches and frames ------------------------------------------------------------------

void QKScrollView::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, touchPriority_, false);
}

bool QKScrollView::touchBeganWithEvent(QKTouch* touch, QKEvent* event) {
    const Point p = locationInGL(touch);
    // One touch at a time: a second finger is refused until the first one ends. The first also
    // halts a bounce, leaving the content where it is.
    if (currentTouch_ || !containsWorldPoint(p)) return false;
    container_->stopActionByTag(kScrollBounceTag);
    lastTouchPosition_ = currentTouchPosition_ = p;
    currentTouch_ = touch;
    velocity_ = Point();
    lastTime_ = touch->timestamp();
    firstTouchMooveDetected_ = touchMooveDetected_ = false;
    touchedRewinder_ = nullptr;
    if (rewindersEnabled_ && rewindersTouchEnabled_) {
        if (enableXScroll_ && rewinderX_ && rewinderX_->containsWorldPoint(p)) touchedRewinder_ = rewinderX_.get();
        else if (enableYScroll_ && rewinderY_ && rewinderY_->containsWorldPoint(p)) touchedRewinder_ = rewinderY_.get();
    }
    return true;
}

void QKScrollView::touchMovedWithEvent(QKTouch* touch, QKEvent* event) {
    if (!currentTouch_ || touch != currentTouch_.get()) return;
    lastTouchPosition_ = currentTouchPosition_;
    currentTouchPosition_ = locationInGL(touch);
    // The first move only marks the touch as a drag and becomes the new reference point, so the
    // content does not jump by the distance it covered.
    if (!firstTouchMooveDetected_) {
        firstTouchMooveDetected_ = true;
    } else {
        touchMooveDetected_ = true;
        const Point d = currentTouchPosition_ - lastTouchPosition_;
        moveContainerBy(touchedRewinder_ ? getContainerDeltaFromRewinderDelta(d) : d);
        fadeRewinders(true);
    }
    lastTime_ = touch->timestamp();
}

void QKScrollView::touchEndedWithEvent(QKTouch* touch, QKEvent* event) {
    if (!currentTouch_ || touch != currentTouch_.get()) return;
    Ptr<QKScrollView> keep(this);  // the delegate may remove the view
    if (firstTouchMooveDetected_) {
        // The last move is divided by the time from that move to the release: 10 units and 0.02
        // seconds give 500 units per second, and a finger that rests before lifting gives a slow
        // coast. Equal timestamps make the rate infinite, which becomes 0.
        double rate = 1.0 / (touch->timestamp() - lastTime_);
        if (!std::isfinite(rate)) rate = 0;
        const Point d = currentTouchPosition_ - lastTouchPosition_;
        // Must come before touchedRewinder_ is cleared, because the conversion depends on it.
        const Point moved = touchedRewinder_ ? getContainerDeltaFromRewinderDelta(d) : d;
        touchedRewinder_ = nullptr;
        velocity_ = moved * static_cast<float>(rate);
        const float speed = length(velocity_);
        if (speed > kMaxSpeed) velocity_ = velocity_ * (kMaxSpeed / speed);
        // Released beyond an edge, the content does not coast, and the next update turns to
        // moveToBorderFromPosition.
        if (containerIsOutOfBounds()) velocity_ = Point();
        if (!enableXScroll_) velocity_.x = 0;
        if (!enableYScroll_) velocity_.y = 0;
        fadeRewinders(true);
    } else {
        velocity_ = Point();
        if (QKScrollViewDelegate* d = delegate_.get())
            d->scrollViewTapAtPosition(this, container_->convertToNodeSpace(locationInGL(touch)));
        fadeRewinders(false);
    }
    currentTouch_ = nullptr;
    firstTouchMooveDetected_ = touchMooveDetected_ = false;
}

void QKScrollView::update(float dt) {
    if (currentTouch_) return;
    const float speed = length(velocity_);
    const bool out = containerIsOutOfBounds();
    // Beyond the bounds coasting gives way much earlier, at 500 instead of 20, so that the bounce
    // can take over.
    if (speed > (out ? 500.0f : 20.0f)) {
        // At dt = 1/60 about 0.967 of the velocity is kept inside the bounds and 0.667 beyond. The
        // clamp keeps a long frame from reversing the direction: at dt = 0.6 the inner factor
        // would be -0.2.
        velocity_ = velocity_ * std::clamp(1 - (out ? 20.0f : 2.0f) * dt, 0.0f, 1.0f);
        moveContainerBy(velocity_ * dt);
        return;
    }
    // The content stays out of bounds while a bounce runs; the tag check keeps each frame from
    // restarting it. Its own blocks fade the indicators at the end.
    if (out && !container_->getActionByTag(kScrollBounceTag)) moveToBorderFromPosition(container_->position());
    else if (!out) fadeRewinders(false);
    velocity_ = Point();
}

void QKScrollView::visit() {
    // Taken anew on each visit, before the children are visited, so the clipping follows a view
    // that has moved.
    const Point origin = convertToWorldSpace(Point());
    setScissorRect(Rect(origin, contentSize_));
    QKLayer::visit();
}

Rect QKScrollView::containerSizeRectForChild(QKScrollViewContainer* container, QKNode* child) {
    return getRectForChild(child);
}

void QKScrollView::containerNewPosition(QKScrollViewContainer* container, Point position) {
    recalculateRewinders();
    recalculateChildrenVisibility();
}
