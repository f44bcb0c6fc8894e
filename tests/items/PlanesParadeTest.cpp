// The planes parade, its controller put on the layer as the item loader does and driven by
// touches, with the frames of the game scene running.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "character/HXGrumboActionDance.h"
#include "character/HXGrumboActionManager.h"
#include "engine/HXWorldGlobals.h"
#include "packs/independence/HXINDPlanesParadeController.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

using Parade = HXINDPlanesParadeController;

// The fixture keeps a plain pointer to the controller under test. It stays null when the set-up
// fails, which is why TearDown checks it before use.
struct PlanesParadeTest : CatalogueDollTest {
    Parade* parade = nullptr;
    void SetUp() override {
        setUpWithSheet("INDPlanes");
        // A fatal assertion inside setUpWithSheet ends only that function, so the failure has to
        // be looked up here before the controller is built.
        if (HasFatalFailure()) return;
        parade = putControllerOnLayer<Parade>(layer, controller, Dictionary::create({}).get());
    }
    void TearDown() override {
        // The parade is told that it is being replaced first, and the base TearDown runs only
        // after that.
        if (parade) parade->controllerWillChangedTo(nullptr);
        CatalogueDollTest::TearDown();
    }
    void frame() { sceneFrame(); }
    // Gives up after 2000 frames, so a formation that never ends fails the caller's assertion
    // instead of hanging the run. With no plane flying it returns true without running a frame.
    bool finishFlight() {
        for (int i = 0; i < 2000 && parade->currentPlane(); ++i) frame();
        return !parade->currentPlane();
    }
    // Outside means at least 8 m beyond an edge: a point at x = -3 has left the field but does not
    // count as outside yet.
    static bool outside(b2Vec2 p) {
        return p.x <= -8 || p.x >= HXWorldSize.x + 8 || p.y <= -8 || p.y >= HXWorldSize.y + 8;
    }
    static bool onField(b2Vec2 p) { return p.x > 0 && p.x < HXWorldSize.x && p.y > 0 && p.y < HXWorldSize.y; }
};

TEST_F(PlanesParadeTest, ATapSendsAStraightFormationThroughThePointFromOutsideTheFieldToOutside) {
    ASSERT_TRUE(parade);
    const b2Vec2 tap(12, 9);
    auto finger = down(1, tap);
    HXINDPlane* plane = parade->currentPlane();
    ASSERT_TRUE(plane);
    const cppArray<b2Vec2>& route = plane->trajectoryArray();
    ASSERT_GE(route.count, 3u);
    EXPECT_TRUE(outside(route[0]) && outside(route[route.count - 1])) << "enters and leaves beyond the field";
    EXPECT_FALSE(outside(route[1])) << "only the first point is outside";
    bool through = false;
    for (const b2Vec2& p : route) through = through || (p - tap).Length() < 1e-4f;
    EXPECT_TRUE(through);
    for (uint32_t i = 1; i < route.count; ++i) EXPECT_NEAR((route[i] - route[i - 1]).Length(), 0.5f, 1e-4f);
    EXPECT_LT(Parade::maxTurnDegrees(route), 1e-2f) << "a straight line";
    EXPECT_EQ(parade->trajectoryArray().count, 1u) << "the tap point starts the route the finger may draw";
    ASSERT_TRUE(grumbo->actionManager()->isCurrentAction<HXGrumboActionDance>()) << "the doll dances";
    up(finger);
    EXPECT_EQ(parade->trajectoryArray().count, 0u);
    // One point a frame; the remark at a third; the sound stops with four points to go.
    const unsigned n = route.count;
    // The parade lets go of the plane at its last point, so the test takes its own hold to go on
    // asking the plane about its state after that.
    Ptr<HXINDPlane> keep(plane);
    unsigned frames = 0;
    // The starting values are the failing ones: if the loop never meets the frame with five or
    // four points left, the expectations below fail instead of passing unseen. With n = 100 the
    // sound must be on after the update that began at point 95 and off after the one that began at
    // 96.
    bool remarkedEarly = false, soundAtFive = false, soundAtFour = true;
    while (!plane->isFinished() && frames < 2000) {
        const unsigned before = plane->currentPoint();
        frame();
        ++frames;
        // The division drops the remainder: with n = 100 a remark is early at point 32 and in time
        // at point 33.
        if (plane->currentPoint() < n / 3 && plane->hasRemarked()) remarkedEarly = true;
        if (n - before == 5) soundAtFive = plane->isSoundOn();
        if (n - before == 4) soundAtFour = plane->isSoundOn();
    }
    EXPECT_EQ(frames, n) << "n - 1 points shown, ended at the n-th update";
    EXPECT_TRUE(plane->hasRemarked());
    EXPECT_FALSE(remarkedEarly);
    EXPECT_TRUE(soundAtFive);
    EXPECT_FALSE(soundAtFour);
    EXPECT_EQ(parade->currentPlane(), nullptr) << "let go at its last point";
    keep = nullptr;
    EXPECT_FALSE(grumbo->actionManager()->isCurrentAction<HXGrumboActionDance>()) << "the dance ends with the formation";
}

TEST_F(PlanesParadeTest, ADrawnZigzagIsASmoothRouteOfHalfMetresExtendedAtBothEnds) {
    ASSERT_TRUE(parade);
    auto finger = down(1, b2Vec2(6, 6));
    // The finger stays down through this flight, so nothing is in the air when it lifts later and
    // the drawn route becomes the current plane at once.
    ASSERT_TRUE(finishFlight());  // the tap's own formation
    EXPECT_EQ(parade->trajectoryArray().count, 1u);
    move(finger, b2Vec2(6.3f, 6));
    EXPECT_EQ(parade->trajectoryArray().count, 1u) << "less than half a metre adds no point";
    // The distance counts from the last point laid, (6, 6), and not from the last finger position:
    // 3 m / 0.5 m = 6 new points and the first make 7. Counted from (6.3, 6), the 2.7 m would add
    // only five.
    move(finger, b2Vec2(9, 6));
    EXPECT_EQ(parade->trajectoryArray().count, 7u) << "3 m add six points";
    // A sharp zigzag while the finger stays down.
    for (int i = 0; i < 4; ++i) move(finger, b2Vec2(11.0f + 2.0f * i, i % 2 ? 6 : 12));
    // Taken by value, because the lift empties the parade's own array and these points are
    // compared with the flown route after it.
    const cppArray<b2Vec2> drawn = parade->trajectoryArray();
    ASSERT_GE(drawn.count, 10u);
    for (uint32_t i = 1; i < drawn.count; ++i) EXPECT_NEAR((drawn[i] - drawn[i - 1]).Length(), 0.5f, 1e-4f);
    EXPECT_LE(Parade::maxTurnDegrees(drawn), 10.001f);
    // The lower bound shows that the limit was really met; the upper one alone would pass for any
    // gentle curve. At (11, 12) the finger turns from the direction (2, 6) to (2, -6), about 143
    // degrees, which has to be shared out over many points.
    EXPECT_GT(Parade::maxTurnDegrees(drawn), 9.9f) << "the corners are cut to the limit";
    up(finger);
    HXINDPlane* plane = parade->currentPlane();
    ASSERT_TRUE(plane);
    const cppArray<b2Vec2>& route = plane->trajectoryArray();
    EXPECT_TRUE(outside(route[0]) && outside(route[route.count - 1]));
    EXPECT_LE(Parade::maxTurnDegrees(route), 10.001f);
    // The drawn points follow the backward extension in order.
    uint32_t first = 0;
    while (first < route.count && (route[first] - drawn[0]).Length() > 1e-4f) ++first;
    // Stops the test if the first drawn point was not found, since first then equals route.count.
    // It also keeps the index below in range, and being strict it demands at least one point of
    // extension after the drawn ones.
    ASSERT_LT(first + drawn.count, route.count);
    for (uint32_t i = 0; i < drawn.count; ++i) EXPECT_NEAR((route[first + i] - drawn[i]).Length(), 0, 1e-4f);
    EXPECT_EQ(plane->trajectoryArrayUp().count, route.count);
    EXPECT_EQ(plane->trajectoryArrayDown().count, route.count);
}

// The route a finger draws is flown whole once the finger lifts: at once, or after the formation
// flying then, and never cut where a flight happens to end while the finger is still down.
TEST_F(PlanesParadeTest, ARouteIsFlownWholeOnceItsFingerLiftsWhateverFliesMeanwhile) {
    ASSERT_TRUE(parade);
    // Looks for the drawn points in their order: the search position moves only forwards and is
    // kept from one point to the next, so a route holding the same points in reverse fails.
    auto routeHolds = [](const HXINDPlane* plane, const std::vector<b2Vec2>& drawn) {
        const cppArray<b2Vec2>& route = plane->trajectoryArray();
        uint32_t at = 0;
        for (const b2Vec2& p : drawn) {
            while (at < route.count && (route[at] - p).Length() > 1e-3f) ++at;
            if (at == route.count) return false;
        }
        return true;
    };
    // Drawn and released while the tap's formation flies: flown next, whole.
    auto first = down(1, b2Vec2(10, 10));
    HXINDPlane* flying = parade->currentPlane();
    ASSERT_TRUE(flying);
    // 4 m at half a metre a point add eight points to the first, the 9 expected of the pending
    // route below.
    move(first, b2Vec2(14, 10));
    up(first);
    EXPECT_EQ(parade->currentPlane(), flying) << "one formation at a time";
    EXPECT_EQ(parade->pendingRoute().count, 9u);
    // The first loop waits for the tap's formation to go, and the second allows up to three frames
    // for the waiting route to take its place. The old pointer is only compared here and never
    // followed, as its plane may be gone.
    for (int i = 0; i < 2000 && parade->currentPlane() == flying; ++i) frame();
    for (int i = 0; i < 3 && !parade->currentPlane(); ++i) frame();
    ASSERT_TRUE(parade->currentPlane()) << "the released route flies when the formation is gone";
    EXPECT_EQ(parade->formations(), 2u);
    EXPECT_TRUE(routeHolds(parade->currentPlane(), {b2Vec2(10, 10), b2Vec2(12, 10), b2Vec2(14, 10)}));
    ASSERT_TRUE(finishFlight());

    // Held across the end of the tap's flight: nothing is cut and nothing flies before the lift.
    auto second = down(2, b2Vec2(10, 10));
    flying = parade->currentPlane();
    ASSERT_TRUE(flying);
    move(second, b2Vec2(14, 10));
    ASSERT_TRUE(finishFlight());
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(parade->currentPlane(), nullptr) << "the finger is still drawing";
    EXPECT_EQ(parade->trajectoryArray().count, 9u);
    move(second, b2Vec2(14, 14));
    up(second);
    ASSERT_TRUE(parade->currentPlane());
    // Each of the two touches has given two formations, one for the tap and one for the drawn
    // route.
    EXPECT_EQ(parade->formations(), 4u);
    EXPECT_TRUE(routeHolds(parade->currentPlane(), {b2Vec2(10, 10), b2Vec2(14, 10)}))
        << "the route starts where the finger came down";
    const cppArray<b2Vec2>& route = parade->currentPlane()->trajectoryArray();
    // With at most 10 degrees a point, the right angle at (14, 10) needs nine points, or 4.5 m.
    // The route therefore swings wide of the finger's corner, and only its climb is checked, not a
    // passage through (14, 14).
    float highest = 0;
    for (const b2Vec2& p : route) highest = std::max(highest, p.y);
    EXPECT_GT(highest, 12.0f) << "and turns up where the finger went on";

    // Clearing the screen mid-flight removes the formation at once.
    parade->gameWillResetObjects();
    EXPECT_EQ(parade->currentPlane(), nullptr);
    EXPECT_EQ(parade->currentTouch(), nullptr);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_FALSE(grumbo->actionManager()->isCurrentAction<HXGrumboActionDance>());
}

TEST_F(PlanesParadeTest, EscortsSpreadByOneAndAHalfPercentAPointInStyleOneAndJoinInStyleTwo) {
    cppArray<b2Vec2> route(120);
    for (int i = 0; i < 100; ++i) route.append(b2Vec2(0.5f * i, 5));
    // The same two arrays serve all three calls, so each call has to replace what the one before
    // left in them. They start with less room than the 100 points they receive.
    cppArray<b2Vec2> up(10), down(10);
    const b2Vec2 U(4, 3), D(-4, -3);
    HXINDPlane::buildEscortPaths(route, 0, U, D, 33, up, down);
    ASSERT_EQ(up.count, 100u);
    EXPECT_NEAR(up[99].y - route[99].y, 3, 1e-4f);
    EXPECT_NEAR(up[99].x - route[99].x, 4, 1e-4f) << "ahead along the heading";
    EXPECT_NEAR(down[0].x - route[0].x, -4, 1e-4f);
    HXINDPlane::buildEscortPaths(route, 1, U, D, 33, up, down);
    EXPECT_NEAR(up[1].y - route[1].y, 3, 1e-4f) << "spreading after each point from the second on";
    // The second point still has the plain offset of 3 m, so the last one has grown 98 times:
    // 1.015 to the power 98 is about 4.3, which puts the escort about 12.9 m to the side.
    EXPECT_NEAR((up[99].y - route[99].y) / 3, std::pow(1.015f, 98), 1e-3f);
    EXPECT_NEAR((up[99].y - down[99].y) / 6, 4.4f, 0.1f) << "about 4.4 times the start";
    HXINDPlane::buildEscortPaths(route, 2, U, D, 33, up, down);
    // The fixed 3 m are taken off to leave only the part that shrinks. It starts at 0.5 * 33 =
    // 16.5 m, so up[0].y is 5 + 3 + 16.5 = 24.5, and by the last point less than 0.33 m of it may
    // remain.
    const float start = up[0].y - route[0].y - 3, end = up[99].y - route[99].y - 3;
    EXPECT_NEAR(start, 0.5f * 33, 1e-3f) << "to the lead's left of the first heading";
    EXPECT_LT(end, 0.02f * start);
    EXPECT_NEAR(down[0].y - route[0].y + 3, -start, 1e-3f) << "the other from the other side";
}

}  // namespace
