/*
 * Shows the game's picture through an ES1Renderer and brings platform touches to the touch
 * delegate. Creation runs through one full initialiser into setupSurface, which makes the renderer
 * and does the first layout; later changes of size or scale only mark the layout as due, and
 * layoutIfNeeded carries it out. A touch enters at handlePlatformTouch, is offered to a system
 * alert first, and otherwise passes through the touches...WithEvent methods to the delegate.
 * liveTouches_ holds the fingers the platform has down, while touchSet_ holds the touches whose
 * begin the view has handled. Delegates may release the view during a call, so it holds itself
 * around them.
 */
#include "engine/EAGLView.h"

#include "engine/QKSystemAlertView.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

static GLContextFactory& factorySlot() {
    // Built on first use, so a factory can be set even while other files' statics are being
    // initialised.
    static GLContextFactory factory;
    return factory;
}

// Hands back the factory it replaces, so that a caller can put it back afterwards. setupSurface
// reads the slot when it makes a renderer.
GLContextFactory EAGLView::setContextFactory(GLContextFactory factory) {
    GLContextFactory previous = std::move(factorySlot());
    factorySlot() = std::move(factory);
    return previous;
}

const GLContextFactory& EAGLView::contextFactory() { return factorySlot(); }

Ptr<EAGLView> EAGLView::viewWithFrame(Rect frame) {
    return viewWithFramePixelFormatDepthFormatPreserveBackbuffer(frame, "RGB565", 0, false);
}

Ptr<EAGLView> EAGLView::viewWithFramePixelFormat(Rect frame, const std::string& format) {
    return viewWithFramePixelFormatDepthFormatPreserveBackbuffer(frame, format, 0, false);
}

Ptr<EAGLView> EAGLView::viewWithFramePixelFormatDepthFormatPreserveBackbuffer(Rect frame, const std::string& format,
                                                                              GLenum depthFormat, bool retained) {
    Ptr<EAGLView> view = make<EAGLView>();
    // A failed initialiser lets the half-made view go; callers have to expect null.
    if (!view->initWithFramePixelFormatDepthFormatPreserveBackbuffer(frame, format, depthFormat, retained)) return nullptr;
    return view;
}

EAGLView::~EAGLView() = default;

bool EAGLView::initWithFrame(Rect frame) {
    return initWithFramePixelFormatDepthFormatPreserveBackbuffer(frame, "RGB565", 0, false);
}

bool EAGLView::initWithFramePixelFormat(Rect frame, const std::string& format) {
    return initWithFramePixelFormatDepthFormatPreserveBackbuffer(frame, format, 0, false);
}

bool EAGLView::initWithFramePixelFormatDepthFormatPreserveBackbuffer(Rect frame, const std::string& format,
                                                                    GLenum depthFormat, bool retained) {
    if (glColorFormatFromName(format, colorFormat_)) {
        pixelFormat_ = format;
    } else {
        // An unknown name is not a failure: both format fields fall back together, so the name
        // kept always matches the format used. Only a surface that cannot be set up makes this
        // method answer false.
        QKLog("EAGLView: unknown pixel format \"%s\", using RGB565", format.c_str());
        colorFormat_ = GLColorFormat::RGB565;
        pixelFormat_ = "RGB565";
    }
    depthFormat_ = depthFormat;
    preserveBackbuffer_ = retained;
    frame_ = frame;
    bounds_ = Rect(Point(), frame.size);
    // In points for the moment; layoutSubviews replaces it with the renderer's backing size in
    // pixels.
    size_ = frame.size;
    touchSet_.clear();
    touchSet_.reserve(10);
    if (!setupSurface()) {
        QKLog("EAGLView: cannot set up a %gx%g %s surface; no view", frame.size.width, frame.size.height,
              pixelFormat_.c_str());
        return false;
    }
    return true;
}

// Points to whole pixels, rounded and held within 1 to 16384: 320 points at scale 2 give 640, and
// an empty side still gives 1, so a surface never has a zero side.
int EAGLView::backingPixels(float points) const {
    long px = std::lround(points * contentScale_);
    return static_cast<int>(std::clamp(px, 1L, 16384L));
}

bool EAGLView::setupSurface() {
    renderer_ = ES1Renderer::create(contextFactory(), backingPixels(bounds_.size.width),
                                    backingPixels(bounds_.size.height), colorFormat_, depthFormat_,
                                    preserveBackbuffer_);
    if (!renderer_) return false;
    // Read back from the renderer, so the field tells the depth format in use rather than the one
    // asked for.
    depthFormat_ = renderer_->depthFormat();
    discardFramebufferSupported_ = renderer_->context()->capabilities().discardFramebuffer;
    layoutSubviews();
    return true;
}

void EAGLView::layoutSubviews() {
    // Cleared before the delegate runs: a layout it asks for while handling the new size stays
    // marked for the next layoutIfNeeded instead of being wiped here.
    needsLayout_ = false;
    if (!renderer_) return;
    renderer_->resizeFromLayer(backingPixels(bounds_.size.width), backingPixels(bounds_.size.height));
    size_ = renderer_->backingSize();
    if (layoutDelegate_) {
        // The delegate may drop the last reference to the view, and layoutDelegate_ is read again
        // after setViewSize because that call may have unset it.
        Ptr<EAGLView> keep(this);
        layoutDelegate_->setViewSize(size_);
        if (layoutDelegate_) layoutDelegate_->drawScene();
    }
}

void EAGLView::layoutIfNeeded() {
    if (needsLayout_) layoutSubviews();
}

bool EAGLView::swapBuffers() { return renderer_ && renderer_->present(); }

void EAGLView::setFrame(Rect frame) {
    // Only a new size touches the surface; moving the frame changes neither bounds nor layout.
    if (frame.size != frame_.size) {
        bounds_.size = frame.size;
        setNeedsLayout();
    }
    frame_ = frame;
}

void EAGLView::setBounds(Rect bounds) {
    if (bounds.size != bounds_.size) {
        // Frame and bounds share one size, whichever of the two is set; the frame keeps its own
        // origin. A change of the bounds origin alone needs no layout, since it only shifts the
        // conversion of points.
        frame_.size = bounds.size;
        setNeedsLayout();
    }
    bounds_ = bounds;
}

void EAGLView::setContentScaleFactor(float scale) {
    // Written as a negation so that NaN is refused along with zero and negative scales; infinity
    // needs the second test.
    if (!(scale > 0) || !std::isfinite(scale)) {
        QKLog("EAGLView: ignoring content scale factor %g", scale);
        return;
    }
    if (scale == contentScale_) return;
    contentScale_ = scale;
    setNeedsLayout();
}

// Per axis: (p - bounds origin) / bounds size x backing size; an empty axis is not scaled.
static float toSurface(float v, float origin, float boundsLength, float backingLength) {
    // With bounds from 0 to 320 and a backing of 640, 160 becomes 160 / 320 x 640 = 320. The test
    // also keeps an empty view from dividing by zero.
    return boundsLength != 0 ? (v - origin) / boundsLength * backingLength : v - origin;
}

Point EAGLView::convertPointFromViewToSurface(Point p) const {
    return {toSurface(p.x, bounds_.origin.x, bounds_.size.width, size_.width),
            toSurface(p.y, bounds_.origin.y, bounds_.size.height, size_.height)};
}

// The size is converted with origin 0, so it is scaled but not shifted: at 320 points to 640
// pixels a width of 50 becomes 100 wherever the bounds start.
Rect EAGLView::convertRectFromViewToSurface(Rect r) const {
    return {convertPointFromViewToSurface(r.origin),
            Size(toSurface(r.size.width, 0, bounds_.size.width, size_.width),
                 toSurface(r.size.height, 0, bounds_.size.height, size_.height))};
}

// --- touches ---------------------------------------------------------------------------------

static bool containsTouch(const QKTouchSet& set, const QKTouch* t) {
    // Compares the objects themselves, not their touch ids: a new touch that reuses an id counts
    // as another one.
    return std::any_of(set.begin(), set.end(), [t](const Ptr<QKTouch>& x) { return x.get() == t; });
}

// Picks the touches worth forwarding, in their given order: nulls and repeats fall out, as do
// touches the event does not list. A null event skips that second check. With onlyTracked, touches
// whose begin this view did not handle are dropped too.
QKTouchSet EAGLView::touchesForView(const QKTouchSet& touches, QKEvent* event, bool onlyTracked) const {
    QKTouchSet r;
    for (const Ptr<QKTouch>& t : touches) {
        if (!t || containsTouch(r, t.get())) continue;
        if (event && !containsTouch(event->allTouches, t.get())) continue;
        if (onlyTracked && !containsTouch(touchSet_, t.get())) continue;
        r.push_back(t);
    }
    return r;
}

void EAGLView::forward(Forward method, const QKTouchSet& touches, QKEvent* event) {
    // An empty set is not news: delegates are never called with one.
    if (!touchDelegate_ || touches.empty()) return;
    // The delegate may let go of the view or the event while it handles the call. The event may be
    // null.
    Ptr<EAGLView> keepView(this);
    Ptr<QKEvent> keepEvent(event);
    (touchDelegate_->*method)(touches, event);
}

void EAGLView::touchesBeganWithEvent(const QKTouchSet& touches, QKEvent* event) {
    // Not limited to tracked touches, since a beginning touch is not in touchSet_ yet.
    QKTouchSet r = touchesForView(touches, event, false);
    Ptr<EAGLView> keep(this);
    forward(&EAGLTouchDelegate::touchesBeganWithEvent, r, event);
    // Tracked even when no delegate is set, so one set while the finger is down still gets its
    // moves and end. The check keeps a touch that begins twice from being listed twice.
    for (const Ptr<QKTouch>& t : r)
        if (!containsTouch(touchSet_, t.get())) touchSet_.push_back(t);
}

void EAGLView::touchesMovedWithEvent(const QKTouchSet& touches, QKEvent* event) {
    forward(&EAGLTouchDelegate::touchesMovedWithEvent, touchesForView(touches, event, true), event);
}

// Shared by end and cancel. The delegate is told first and the touches leave touchSet_ afterwards;
// touches that are not ending stay tracked.
void EAGLView::endTouches(Forward method, const QKTouchSet& touches, QKEvent* event) {
    QKTouchSet r = touchesForView(touches, event, true);
    Ptr<EAGLView> keep(this);
    forward(method, r, event);
    std::erase_if(touchSet_, [&r](const Ptr<QKTouch>& t) { return containsTouch(r, t.get()); });
}

void EAGLView::touchesEndedWithEvent(const QKTouchSet& touches, QKEvent* event) {
    endTouches(&EAGLTouchDelegate::touchesEndedWithEvent, touches, event);
}

void EAGLView::touchesCancelledWithEvent(const QKTouchSet& touches, QKEvent* event) {
    endTouches(&EAGLTouchDelegate::touchesCancelledWithEvent, touches, event);
}

void EAGLView::clearTouches() {
    QKTouchSet all = touchSet_;  // the delegate may change the set while it handles the cancel
    // There is no platform event behind this cancel, so a touch delegate has to cope with a null
    // event here.
    forward(&EAGLTouchDelegate::touchesCancelledWithEvent, all, nullptr);
}

// A system alert is a window above the view: while its view is up, touches that begin go to
// it alone (even while the game's are locked), and so do their moves and ends.
bool EAGLView::alertTouch(QKTouchPhase phase, long touchId, Point viewLocation, double timestamp) {
    auto it = alertTouches_.find(touchId);
    QKSystemAlertView* alert = QKSystemAlertPresenter::sharedPresenter()->currentView();
    // An alert view without a parent is not on display and takes no touches.
    if (alert && !alert->parent()) alert = nullptr;
    if (phase == QKTouchPhase::Began) {
        if (!alert) return false;
        Ptr<QKTouch> touch = make<QKTouch>(touchId, viewLocation, timestamp);
        alertTouches_[touchId] = touch;
        Ptr<QKEvent> event = make<QKEvent>();
        event->allTouches = {touch};
        event->timestamp = timestamp;
        alert->touchBeganWithEvent(touch.get(), event.get());
        return true;
    }
    // A finger that was down before the alert came up is not listed here, so its moves and end
    // still go to the game, which would otherwise wait for an end that never comes.
    if (it == alertTouches_.end()) return false;
    Ptr<QKTouch> touch = it->second;
    // Forgotten before the alert hears of it, so the id is free again whatever the alert does in
    // its handler; the local reference keeps the touch alive.
    if (phase == QKTouchPhase::Ended || phase == QKTouchPhase::Cancelled) alertTouches_.erase(it);
    if (touch->locationInView() != viewLocation) touch->moveTo(viewLocation, timestamp);
    touch->setPhase(phase);
    if (!alert) return true;  // the alert went while the finger was down
    Ptr<QKEvent> event = make<QKEvent>();
    event->allTouches = {touch};
    event->timestamp = timestamp;
    // Handling the touch may dismiss the alert, which must survive until its method returns.
    Ptr<QKSystemAlertView> keep(alert);
    if (phase == QKTouchPhase::Moved) alert->touchMovedWithEvent(touch.get(), event.get());
    else if (phase == QKTouchPhase::Ended) alert->touchEndedWithEvent(touch.get(), event.get());
    else if (phase == QKTouchPhase::Cancelled) alert->touchCancelledWithEvent(touch.get(), event.get());
    return true;
}

void EAGLView::handlePlatformTouch(QKTouchPhase phase, long touchId, Point viewLocation, double timestamp) {
    auto it = std::find_if(liveTouches_.begin(), liveTouches_.end(),
                           [touchId](const Ptr<QKTouch>& t) { return t->touchId() == touchId; });
    // A reference of its own, because the touch is taken out of liveTouches_ before its end is
    // delivered.
    Ptr<QKTouch> touch = it != liveTouches_.end() ? *it : nullptr;
    // Copies liveTouches_ as it stands at the call, so when it is called relative to adding or
    // removing a touch decides whether the event lists that touch.
    auto eventWithLiveTouches = [&] {
        Ptr<QKEvent> event = make<QKEvent>();
        event->allTouches = liveTouches_;
        event->timestamp = timestamp;
        return event;
    };
    Ptr<EAGLView> keep(this);

    switch (phase) {
    case QKTouchPhase::Began: {
        // A second down of a live id means the platform lost its up: close the old one first.
        if (touch) handlePlatformTouch(QKTouchPhase::Cancelled, touchId, touch->locationInView(), timestamp);
        if (alertTouch(phase, touchId, viewLocation, timestamp)) return;
        // A finger refused here never enters liveTouches_, so its moves and end are ignored too.
        // With multiple touch off, a second finger stays ignored even after the first one lifts;
        // it has to come down again.
        if (!userInteractionEnabled_ || (!multipleTouchEnabled_ && !liveTouches_.empty())) return;
        if (liveTouches_.size() >= kMaxPlatformTouches) {
            QKLogOnce("more than " + std::to_string(kMaxPlatformTouches) + " touches at once: the others are ignored");
            return;
        }
        touch = make<QKTouch>(touchId, viewLocation, timestamp);
        // Has to come before the event is made: touchesForView drops a touch its event does not
        // list, and the delegate would never hear of the begin.
        liveTouches_.push_back(touch);
        touchesBeganWithEvent({touch}, eventWithLiveTouches());
        break;
    }
    case QKTouchPhase::Moved:
        if (alertTouch(phase, touchId, viewLocation, timestamp)) return;
        // The begin was refused or never seen.
        if (!touch) return;
        touch->moveTo(viewLocation, timestamp);
        touchesMovedWithEvent({touch}, eventWithLiveTouches());
        break;
    case QKTouchPhase::Ended:
    case QKTouchPhase::Cancelled: {
        if (alertTouch(phase, touchId, viewLocation, timestamp)) return;
        if (!touch) return;
        // The end carries its own time even where the finger last moved: a scroll view
        // measures the release speed from the last move to this moment.
        if (touch->locationInView() != viewLocation) touch->moveTo(viewLocation, timestamp);
        else touch->setTimestamp(timestamp);
        touch->setPhase(phase);
        // Made before the removal below, or touchesForView would filter the touch out and it would
        // stay in touchSet_ for good.
        Ptr<QKEvent> event = eventWithLiveTouches();  // the ending touch is still part of its event
        // Removed before the delegate is told, so a new touch arriving during that call is not
        // refused on account of a finger that has already lifted.
        std::erase_if(liveTouches_, [&touch](const Ptr<QKTouch>& t) { return t == touch; });
        if (phase == QKTouchPhase::Ended)
            touchesEndedWithEvent({touch}, event);
        else
            touchesCancelledWithEvent({touch}, event);
        break;
    }
    case QKTouchPhase::Stationary:
        break;
    }
}

RGBAImage EAGLView::readPixels() {
    // Without a renderer the answer is an empty image, which callers have to allow for.
    if (!renderer_) return {};
    RGBAImage image = renderer_->context()->readPixels();
    image.makeOpaque();
    return image;
}
