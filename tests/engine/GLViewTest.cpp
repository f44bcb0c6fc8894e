// The GL view: touch filtering towards the touch delegate, clearTouches, layout
// towards the director, view-to-surface conversion, the platform touch feed, and
// a real headless surface that draws and reads back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EAGLView.h"
#include "engine/QKGL.h"
#include "platform/Log.h"

namespace {

// One touch call as the delegate received it: its kind, the touch ids in the order given, and
// whether the event was null. The tests feed an EAGLView and compare the whole list of these, so a
// missing, extra or reordered call fails just like a wrong one.
struct Call {
    std::string kind;
    std::vector<long> ids;
    bool nullEvent = false;
    // Ids are compared in order, so {1, 2} and {2, 1} are different calls.
    bool operator==(const Call& o) const { return kind == o.kind && ids == o.ids && nullEvent == o.nullEvent; }
};

// Lets the test framework print a readable list when two call lists differ.
std::ostream& operator<<(std::ostream& os, const Call& c) {
    os << c.kind << "(";
    for (long id : c.ids) os << id << " ";
    return os << (c.nullEvent ? "nil" : "event") << ")";
}

class RecordingDelegate : public EAGLTouchDelegate {
public:
    std::vector<Call> calls;
    // Runs inside the began call but after it is recorded, so calls it provokes come later in the
    // list.
    std::function<void()> onBegan;
    void touchesBeganWithEvent(const QKTouchSet& t, QKEvent* e) override {
        record("began", t, e);
        if (onBegan) onBegan();
    }
    void touchesMovedWithEvent(const QKTouchSet& t, QKEvent* e) override { record("moved", t, e); }
    void touchesEndedWithEvent(const QKTouchSet& t, QKEvent* e) override { record("ended", t, e); }
    void touchesCancelledWithEvent(const QKTouchSet& t, QKEvent* e) override { record("cancelled", t, e); }

private:
    // Keeps ids rather than touches, so the record does not change when a touch later moves or
    // ends.
    void record(const char* kind, const QKTouchSet& t, QKEvent* e) {
        Call c{kind, {}, e == nullptr};
        for (auto& touch : t) c.ids.push_back(touch->touchId());
        calls.push_back(c);
    }
};

// Keeps one list for both methods so that their relative order can be checked; sizes grows only
// with setViewSize.
class RecordingLayout : public EAGLViewLayoutDelegate {
public:
    std::vector<std::string> calls;
    std::vector<Size> sizes;
    void setViewSize(Size s) override {
        calls.push_back("setViewSize");
        sizes.push_back(s);
    }
    void drawScene() override { calls.push_back("drawScene"); }
};

// Position and time are fixed because the tests using it look only at ids.
Ptr<QKTouch> touch(long id) { return make<QKTouch>(id, Point(10, 10), 0.0); }

// The view checks the touches it is handed against allTouches, so a test decides here which of
// them count.
Ptr<QKEvent> eventWith(const QKTouchSet& all) {
    Ptr<QKEvent> e = make<QKEvent>();
    e->allTouches = all;
    return e;
}

class GLViewTest : public ::testing::Test {
protected:
    // The factory is static and shared by all views, so the previous one is kept and put back for
    // tests that run later in the same process.
    void SetUp() override { previous_ = EAGLView::setContextFactory(headlessGLContextFactory()); }
    void TearDown() override { EAGLView::setContextFactory(previous_); }

    Ptr<EAGLView> makeView(Size points = Size(480, 320), const std::string& format = "RGBA8") {
        Ptr<EAGLView> v = EAGLView::viewWithFramePixelFormatDepthFormatPreserveBackbuffer(
            Rect(Point(), points), format, 0, false);
        // An ASSERT cannot be used in a function that returns a value, so a failed creation
        // returns null and the callers assert on it.
        EXPECT_TRUE(v);
        if (v) v->setTouchDelegate(&delegate);
        return v;
    }

    // A fixture member outlives the views the test bodies hold as locals.
    RecordingDelegate delegate;
    GLContextFactory previous_;
};

}  // namespace

TEST_F(GLViewTest, BeganIsForwardedThenTrackedAndOnlyTrackedTouchesMoveAndEnd) {
    Ptr<EAGLView> view = makeView();
    ASSERT_TRUE(view);
    Ptr<QKTouch> a = touch(1), elsewhere = touch(2);
    // The event lists both touches, so only the tracking can keep touch 2 out.
    Ptr<QKEvent> ev = eventWith({a, elsewhere});

    view->touchesBeganWithEvent({a}, ev);
    EXPECT_EQ(view->touchSet().size(), 1u);
    // A touch that began in another view moves and ends here: never forwarded.
    view->touchesMovedWithEvent({a, elsewhere}, ev);
    // With no tracked touch left after filtering, the delegate gets no call at all, not one with
    // an empty set.
    view->touchesMovedWithEvent({elsewhere}, ev);
    view->touchesEndedWithEvent({elsewhere}, ev);
    view->touchesEndedWithEvent({a, elsewhere}, ev);
    EXPECT_TRUE(view->touchSet().empty());
    // After its end, a is no longer tracked either.
    view->touchesMovedWithEvent({a}, ev);
    view->touchesCancelledWithEvent({a}, ev);

    // Seven calls went in and three come out, each with touch 1 alone.
    std::vector<Call> want = {{"began", {1}}, {"moved", {1}}, {"ended", {1}}};
    EXPECT_EQ(delegate.calls, want);
}

TEST_F(GLViewTest, OnlyTouchesOfTheEventCount) {
    Ptr<EAGLView> view = makeView();
    ASSERT_TRUE(view);
    Ptr<QKTouch> a = touch(1), b = touch(2);
    view->touchesBeganWithEvent({a, b}, eventWith({a}));  // b is not this event's
    EXPECT_EQ(view->touchSet().size(), 1u);
    // Touch 1 is tracked but the event does not list it, so the cancel is neither forwarded nor
    // ends the tracking.
    view->touchesCancelledWithEvent({a}, eventWith({b}));  // a not in this event: ignored
    EXPECT_EQ(view->touchSet().size(), 1u);
    view->touchesCancelledWithEvent({a}, eventWith({a, b}));
    EXPECT_TRUE(view->touchSet().empty());
    std::vector<Call> want = {{"began", {1}}, {"cancelled", {1}}};
    EXPECT_EQ(delegate.calls, want);
}

TEST_F(GLViewTest, ClearTouchesCancelsAllOnceAndTheRealEndStillArrives) {
    Ptr<EAGLView> view = makeView();
    ASSERT_TRUE(view);
    Ptr<QKTouch> a = touch(1), b = touch(2);
    Ptr<QKEvent> ev = eventWith({a, b});
    view->touchesBeganWithEvent({a, b}, ev);

    view->clearTouches();
    // clearTouches tells the delegate but does not untrack; the real end below is forwarded only
    // because the touches are still in the set.
    EXPECT_EQ(view->touchSet().size(), 2u);  // kept
    view->touchesEndedWithEvent({a, b}, ev);
    EXPECT_TRUE(view->touchSet().empty());
    view->clearTouches();  // nothing tracked: nothing sent

    // The cancel made by clearTouches has no platform event behind it, so the delegate sees a null
    // event and must cope with that.
    std::vector<Call> want = {{"began", {1, 2}}, {"cancelled", {1, 2}, true}, {"ended", {1, 2}}};
    EXPECT_EQ(delegate.calls, want);
}

TEST_F(GLViewTest, ClearTouchesFromInsideBeganSpareTheBeginningTouch) {
    Ptr<EAGLView> view = makeView();
    ASSERT_TRUE(view);
    Ptr<QKTouch> a = touch(1), b = touch(2);
    view->touchesBeganWithEvent({a}, eventWith({a}));
    // Set only after touch 1 began, so it fires for touch 2 alone. A beginning touch joins the
    // tracked set after the delegate has returned, so the nested clearTouches finds only touch 1.
    delegate.onBegan = [&] { view->clearTouches(); };  // a widget taking the gesture away
    view->touchesBeganWithEvent({b}, eventWith({a, b}));
    std::vector<Call> want = {{"began", {1}}, {"began", {2}}, {"cancelled", {1}, true}};
    EXPECT_EQ(delegate.calls, want);
    // Touch 2 is tracked once its began returns, and touch 1 stays tracked although it was
    // cancelled.
    EXPECT_EQ(view->touchSet().size(), 2u);
}

TEST_F(GLViewTest, WithoutADelegateNothingIsForwardedButTouchesAreTracked) {
    Ptr<EAGLView> view = makeView();
    ASSERT_TRUE(view);
    // Tracking does not depend on a delegate: the began and the cancel go nowhere, but the touch
    // is still known when a delegate arrives, which then sees an end without a began.
    view->setTouchDelegate(nullptr);
    Ptr<QKTouch> a = touch(1);
    view->touchesBeganWithEvent({a}, eventWith({a}));
    view->clearTouches();
    EXPECT_EQ(view->touchSet().size(), 1u);
    view->setTouchDelegate(&delegate);
    view->touchesEndedWithEvent({a}, eventWith({a}));
    std::vector<Call> want = {{"ended", {1}}};
    EXPECT_EQ(delegate.calls, want);
}

TEST_F(GLViewTest, LayoutResizesAndTellsTheDirector) {
    Ptr<EAGLView> view = makeView(Size(480, 320));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->surfaceSize(), Size(480, 320));
    RecordingLayout director;
    view->setLayoutDelegate(&director);

    // A new view already has its surface at the right size, so this must not reach the director.
    view->layoutIfNeeded();  // nothing changed
    EXPECT_TRUE(director.calls.empty());

    view->setContentScaleFactor(2);
    // Changing the scale only marks the view; the surface and the director follow in
    // layoutIfNeeded.
    EXPECT_TRUE(view->needsLayout());
    view->layoutIfNeeded();
    // The size has to arrive before the draw, or the scene would be drawn for the old surface.
    // Asserted, because sizes[0] is read next.
    ASSERT_EQ(director.calls, (std::vector<std::string>{"setViewSize", "drawScene"}));
    EXPECT_EQ(director.sizes[0], Size(960, 640));
    EXPECT_EQ(view->surfaceSize(), Size(960, 640));
    EXPECT_EQ(view->context()->pixelWidth(), 960);
    EXPECT_EQ(view->bounds().size, Size(480, 320));  // points stay

    view->setFrame(Rect(0, 0, 568, 320));
    view->layoutIfNeeded();
    // 568 points at scale 2 give 1136 pixels; the height stays at 320 * 2 = 640.
    EXPECT_EQ(director.sizes.back(), Size(1136, 640));
    // Two layouts with two calls each.
    EXPECT_EQ(director.calls.size(), 4u);

    LogCapture log;
    // A scale of 0 is refused with a log line, and the previous 2 stays.
    view->setContentScaleFactor(0);
    EXPECT_TRUE(log.contains("content scale"));
    EXPECT_FLOAT_EQ(view->contentScaleFactor(), 2);
    // The director is declared after the view and so destroyed before it; the view must not keep a
    // pointer to it.
    view->setLayoutDelegate(nullptr);
}

TEST_F(GLViewTest, ConvertsViewPointsToSurfacePixels) {
    Ptr<EAGLView> view = makeView(Size(480, 320));
    ASSERT_TRUE(view);
    view->setContentScaleFactor(2);
    // Lays out at once, so the surface is 960 by 640 before anything is converted.
    view->layoutSubviews();
    EXPECT_EQ(view->convertPointFromViewToSurface(Point(240, 160)), Point(480, 320));
    EXPECT_EQ(view->convertRectFromViewToSurface(Rect(10, 20, 30, 40)), Rect(20, 40, 60, 80));
    view->setBounds(Rect(100, 50, 480, 320));  // a shifted bounds origin
    // The bounds origin is subtracted before scaling: (340 - 100) * 2 = 480 and (210 - 50) * 2 =
    // 320.
    EXPECT_EQ(view->convertPointFromViewToSurface(Point(340, 210)), Point(480, 320));
}

TEST_F(GLViewTest, NoContextMeansNoView) {
    EAGLView::setContextFactory(nullptr);
    LogCapture log;
    EXPECT_FALSE(EAGLView::viewWithFrame(Rect(0, 0, 480, 320)));
    EXPECT_TRUE(log.contains("no context factory"));
    // A factory that exists but yields no context fails at a later step than a missing one, hence
    // the different message. TearDown puts the saved factory back after both.
    EAGLView::setContextFactory([](const GLSurfaceConfig&) { return std::unique_ptr<GLContext>(); });
    EXPECT_FALSE(EAGLView::viewWithFramePixelFormat(Rect(0, 0, 480, 320), "RGBA8"));
    EXPECT_TRUE(log.contains("cannot set up"));
}

TEST_F(GLViewTest, PixelFormatsAndDefaults) {
    Ptr<EAGLView> plain = EAGLView::viewWithFrame(Rect(0, 0, 32, 16));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->pixelFormat(), "RGB565");
    EXPECT_EQ(plain->depthFormat(), 0u);
    EXPECT_FALSE(plain->preserveBackbuffer());

    LogCapture log;
    Ptr<EAGLView> odd = makeView(Size(32, 16), "RGBA4444");
    ASSERT_TRUE(odd);
    // An unknown format does not fail the creation: the view falls back to RGB565 and logs it.
    EXPECT_EQ(odd->pixelFormat(), "RGB565");
    EXPECT_TRUE(log.contains("unknown pixel format"));

    Ptr<EAGLView> deep = EAGLView::viewWithFramePixelFormatDepthFormatPreserveBackbuffer(
        Rect(0, 0, 32, 16), "RGBA8", GL_DEPTH_COMPONENT24_OES, true);
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->depthFormat(), static_cast<GLenum>(GL_DEPTH_COMPONENT24_OES));
    // A context may offer more depth bits than were asked for, so this is a lower bound.
    EXPECT_GE(deep->context()->depthBits(), 24);
    EXPECT_TRUE(deep->preserveBackbuffer());
}

TEST_F(GLViewTest, DrawsSwapsAndReadsBackAnOpaqueFrame) {
    Ptr<EAGLView> view = makeView(Size(48, 32));
    ASSERT_TRUE(view);
    view->setContentScaleFactor(2);
    view->layoutSubviews();
    glClearColor(0.0f, 0.5f, 1.0f, 0.25f);  // a translucent clear still reads back opaque
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_TRUE(view->swapBuffers());
    RGBAImage img = view->readPixels();
    EXPECT_EQ(img.width, 96);
    EXPECT_EQ(img.height, 64);
    // The far corner of the 96 by 64 image, which shows that the clear covered the whole scaled
    // surface.
    qkColor4B p = img.pixel(95, 63);
    EXPECT_EQ(p.r, 0);
    // 0.5 * 255 is 127.5, which may be stored as 127 or 128.
    EXPECT_NEAR(p.g, 128, 1);
    EXPECT_EQ(p.b, 255);
    EXPECT_EQ(p.a, 255);
    EXPECT_TRUE(qkCheckGLError("view test"));
}

// The platform side: touches by id as the window pump and the script player give them.
TEST_F(GLViewTest, PlatformTouchesBuildEventsWithEveryLiveTouch) {
    Ptr<EAGLView> view = makeView();
    ASSERT_TRUE(view);
    // Off by default; without it the second finger would not be bound.
    view->setMultipleTouchEnabled(true);

    struct Seen : EAGLTouchDelegate {
        std::vector<size_t> eventSizes;
        std::vector<Point> locations, previous;
        std::vector<QKTouchPhase> phases;
        // Copies everything during the call, since the same touch goes on changing with later
        // input. It reads t[0], so it relies on the view never forwarding an empty set.
        void note(const QKTouchSet& t, QKEvent* e) {
            eventSizes.push_back(e ? e->allTouches.size() : 0);
            locations.push_back(t[0]->locationInView());
            previous.push_back(t[0]->previousLocationInView());
            phases.push_back(t[0]->phase());
        }
        void touchesBeganWithEvent(const QKTouchSet& t, QKEvent* e) override { note(t, e); }
        void touchesMovedWithEvent(const QKTouchSet& t, QKEvent* e) override { note(t, e); }
        void touchesEndedWithEvent(const QKTouchSet& t, QKEvent* e) override { note(t, e); }
        void touchesCancelledWithEvent(const QKTouchSet& t, QKEvent* e) override { note(t, e); }
    } seen;
    view->setTouchDelegate(&seen);

    view->handlePlatformTouch(QKTouchPhase::Began, 0, Point(1, 2), 0.1);
    view->handlePlatformTouch(QKTouchPhase::Began, 3, Point(5, 5), 0.2);
    view->handlePlatformTouch(QKTouchPhase::Moved, 0, Point(3, 4), 0.3);
    view->handlePlatformTouch(QKTouchPhase::Ended, 0, Point(3, 4), 0.4);
    view->handlePlatformTouch(QKTouchPhase::Moved, 0, Point(9, 9), 0.5);  // gone: ignored
    view->handlePlatformTouch(QKTouchPhase::Cancelled, 3, Point(6, 6), 0.6);

    // Six touches are fed and five arrive, as the move after the end is dropped. The event of an
    // ending touch still contains it: touch 0 ends with two in the event, and only the cancel of
    // touch 3 sees one.
    EXPECT_EQ(seen.eventSizes, (std::vector<size_t>{1, 2, 2, 2, 1}));
    EXPECT_EQ(seen.locations[2], Point(3, 4));
    // The location before the move is where touch 0 began.
    EXPECT_EQ(seen.previous[2], Point(1, 2));
    EXPECT_EQ(seen.phases[3], QKTouchPhase::Ended);
    EXPECT_EQ(seen.locations[4], Point(6, 6));
    EXPECT_EQ(seen.phases[4], QKTouchPhase::Cancelled);
    EXPECT_EQ(view->platformTouchCount(), 0u);
    EXPECT_TRUE(view->touchSet().empty());
}

TEST_F(GLViewTest, FingersPastWhatAScreenTracksAreNotBound) {
    Ptr<EAGLView> view = makeView();
    ASSERT_TRUE(view);
    view->setMultipleTouchEnabled(true);
    // Each touch costs the same however many came before: past the screen's fingers
    // nothing is bound, nor sent.
    for (long id = 0; id < 30000; ++id) view->handlePlatformTouch(QKTouchPhase::Began, id, Point(5, 5), 0.1);
    for (long id = 0; id < 30000; ++id) view->handlePlatformTouch(QKTouchPhase::Moved, id, Point(6, 6), 0.2);
    EXPECT_EQ(view->platformTouchCount(), EAGLView::kMaxPlatformTouches);
    // One began and one moved for each bound finger; moves of unbound ids are dropped as well.
    EXPECT_EQ(delegate.calls.size(), 2 * EAGLView::kMaxPlatformTouches);
    // A bound finger ends, and a new one takes its place.
    view->handlePlatformTouch(QKTouchPhase::Ended, 0, Point(6, 6), 0.3);
    // An id outside the range used above, so it can only be bound through the place that finger 0
    // has just freed.
    view->handlePlatformTouch(QKTouchPhase::Began, 40000, Point(7, 7), 0.4);
    EXPECT_EQ(view->platformTouchCount(), EAGLView::kMaxPlatformTouches);
    ASSERT_FALSE(delegate.calls.empty());
    EXPECT_EQ(delegate.calls.back().kind, "began");
    EXPECT_EQ(delegate.calls.back().ids, std::vector<long>{40000});
}

TEST_F(GLViewTest, PlatformTouchesRespectInteractionAndMultipleTouchSwitches) {
    Ptr<EAGLView> view = makeView();
    ASSERT_TRUE(view);
    ASSERT_FALSE(view->multipleTouchEnabled());  // the platform's default

    view->handlePlatformTouch(QKTouchPhase::Began, 1, Point(), 0);
    view->handlePlatformTouch(QKTouchPhase::Began, 2, Point(), 0);  // second finger: not bound
    view->handlePlatformTouch(QKTouchPhase::Ended, 2, Point(), 0);

    // Locked while touch 1 is down: new touches are not bound, touch 1 still ends.
    view->setUserInteractionEnabled(false);
    view->handlePlatformTouch(QKTouchPhase::Began, 4, Point(), 0);
    view->handlePlatformTouch(QKTouchPhase::Moved, 1, Point(2, 2), 0);
    view->handlePlatformTouch(QKTouchPhase::Ended, 1, Point(2, 2), 0);
    // Touch 4 was never bound, so its end is dropped even though touch 1's went through.
    view->handlePlatformTouch(QKTouchPhase::Ended, 4, Point(), 0);
    // Needed for what follows: while locked, touch 5 would not be bound either.
    view->setUserInteractionEnabled(true);

    // A second down of a live id closes the lost one first.
    view->handlePlatformTouch(QKTouchPhase::Began, 5, Point(), 0);
    view->handlePlatformTouch(QKTouchPhase::Began, 5, Point(1, 1), 0);

    // Ids 2 and 4 never appear. The second began of 5 yields two calls, a cancel for the lost
    // touch and then a began, so the delegate never has two open touches with one id.
    std::vector<Call> want = {{"began", {1}}, {"moved", {1}},     {"ended", {1}},
                              {"began", {5}}, {"cancelled", {5}}, {"began", {5}}};
    EXPECT_EQ(delegate.calls, want);
    // Only the second touch 5 is still down.
    EXPECT_EQ(view->platformTouchCount(), 1u);
}
