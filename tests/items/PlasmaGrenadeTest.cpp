// The plasma grenade on the field: it sticks to the doll at once, to an edge only from 2 s
// on (frozen with a wobble), never while held; 1.2 s later it bursts into six jagged rings,
// drawn where they are while the shock wave ripples the stage around them; and the rings
// themselves (their points, widths and growth).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "items/weapons/HXPlasmaCircle.h"
#include "items/weapons/HXPlasmaGrenade.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct PlasmaGrenadeTest : CatalogueDollTest {
    void SetUp() override { setUpWithSheet("Explosives"); }
    // Returns null when the definition cannot be used, so callers assert the result first. The
    // grenade joins the registry before it is handed back, and the caller's Ptr is a hold of its
    // own for reading the grenade after the burst.
    Ptr<HXPlasmaGrenade> grenade(b2Vec2 at) {
        auto g = make<HXPlasmaGrenade>();
        if (!g->initWithDictionaryPosition(def("PlasmaGrenadeDefinition"), at)) return nullptr;
        registry()->addNewObject(g.get());
        return g;
    }
    bool registered(const HXGameObject* o) const {
        for (const auto& g : registry()->gameObjects())
            if (g.get() == o) return true;
        return false;
    }
};

TEST_F(PlasmaGrenadeTest, ARingHasAnEvenNumberOfPointsFromTwentyToThirtySix) {
    struct Case {
        uint32_t r;
        // The last two rows show the count coming round: 31 gives the same 20 as 0, and
        // 4294967295, which is 3 more than a multiple of 31, gives the same 22 as 3.
        unsigned n;
    } cases[] = {{0, 20}, {1, 20}, {2, 22}, {3, 22}, {29, 34}, {30, 36}, {31, 20}, {4294967295u, 22}};
    for (const Case& c : cases) EXPECT_EQ(HXPlasmaCircle::pointsCountForRandom(c.r), c.n) << c.r;
    // The number of points differs from ring to ring, so one ring would prove little; twenty are
    // made and each is held to the same limits.
    for (int i = 0; i < 20; ++i) {
        Ptr<HXPlasmaCircle> ring = HXPlasmaCircle::circleWithTextureNameAndPosition("Lightning_body.png", Point(300, 200));
        ASSERT_TRUE(ring);
        const unsigned n = ring->grenadeLightingPointsCount();
        EXPECT_EQ(n % 2, 0u);
        EXPECT_GE(n, 20u);
        EXPECT_LE(n, 36u);
        EXPECT_EQ(ring->startPoints().count, n);
        EXPECT_EQ(ring->pathPoints().count, n);
    }
}

TEST_F(PlasmaGrenadeTest, TheRingIsThinAtBothEndsAndGrowsEightStepsInPointFourSeconds) {
    Ptr<HXPlasmaCircle> ring = HXPlasmaCircle::circleWithTextureNameAndPosition("Lightning_body.png", Point(300, 200));
    ASSERT_TRUE(ring);
    const unsigned n = ring->grenadeLightingPointsCount();
    const cppArray<float> w = ring->getScales();
    ASSERT_EQ(w.count, n);
    EXPECT_FLOAT_EQ(w.arr[0], 0);
    EXPECT_FLOAT_EQ(w.arr[n - 1], 0);
    for (unsigned i = 0; i < n; ++i) {
        EXPECT_GE(w.arr[i], 0) << i;
        EXPECT_LE(w.arr[i], 0.5f + 1e-5f) << i;
        // Only the middle of the ring has a least width. With n = 20 that is points 5 to 15;
        // nearer the ends a width may fall to 0.
        if (i > 0.2f * n && i < 0.8f * n) {
            EXPECT_GE(w.arr[i], 0.1f) << i;
        }
    }
    const float s = qkContentScaleFactor();
    EXPECT_FLOAT_EQ(ring->radius(), 5 * s);
    EXPECT_GE(ring->radiusMultiplier(), 15 * 1.5f * s);
    EXPECT_LT(ring->radiusMultiplier(), 75 * 1.5f * s);
    // The start points lie about the centre, pulled 2.5 s points inwards.
    const float r0 = ring->radius();
    const b2Vec2 first = ring->startPoints().arr[0];
    // At the start the radius is 5 s, so the first point lies 2.5 s from the centre.
    EXPECT_NEAR((first - b2Vec2(300, 200)).Length(), r0 - 2.5f * s, 1e-3);
    Ptr<QKFiniteTimeAction> grow = ring->getSequenceActionWithDuration(0.4f);
    ASSERT_TRUE(grow);
    EXPECT_NEAR(grow->duration(), 0.4f, 1e-4);
    // Building the action already moves radius() to its final value, which is why r0 was read
    // before. The growth is 8 * 0.05 = 0.4 of the multiplier: at a scale factor of 1 that is from
    // 9 to just under 45 points on top of the first 5.
    EXPECT_NEAR(ring->radius(), r0 + 8 * ring->radiusMultiplier() * 0.05f, 1e-3) << "8 steps built at once";
    // The scale is set away from 1 by the test itself, so that the reset can be seen. The
    // scheduler is shared, and a value left behind would change the speed of whatever runs on it
    // next.
    QKScheduler::sharedScheduler()->setTimeScale(0.5f);
    // The action made from the ring is still held here, so it must not be what keeps the ring
    // alive.
    ring = nullptr;
    EXPECT_EQ(QKScheduler::sharedScheduler()->timeScale(), 1.0f) << "a released ring puts the time scale back";
}

TEST_F(PlasmaGrenadeTest, TheWobbleFollowsTheEdgeAndTheMotionWithinThreeToTwentyDegrees) {
    struct Case {
        const char* what;
        int edge;
        b2Vec2 v;
        float spin;
        // The gentle touch and the hard hit both have a speed of 1 in v, so their different sizes
        // come from this earlier velocity. The wall rows fit 0.3 of its part along the wall: 30
        // gives 9, 1 gives 0.3 and is raised to 3, and 200 gives 60 and is cut to 20.
        b2Vec2 before;
        // The same motion turns the pivot the other way on the facing edge: going up gives 9 on
        // the left wall and -9 on the right.
        float want;
    } cases[] = {
        {"left wall going up", kEdgeSideLeft, b2Vec2(0, 5), 0, b2Vec2(-10, 30), 9},
        {"left wall going down", kEdgeSideLeft, b2Vec2(0, -5), 0, b2Vec2(-10, -30), -9},
        {"right wall going up", kEdgeSideRight, b2Vec2(0, 5), 0, b2Vec2(10, 30), -9},
        {"a gentle touch", kEdgeSideLeft, b2Vec2(0, 1), 0, b2Vec2(0, 1), 3},
        {"a hard hit", kEdgeSideLeft, b2Vec2(0, -1), 0, b2Vec2(0, -200), -20},
        {"floor rolling right", kEdgeSideBottom, b2Vec2(10, 0), 4, b2Vec2(0, -20), 7},
        {"ceiling moving right", kEdgeSideTop, b2Vec2(10, 0), 0, b2Vec2(20, 5), -6},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(HXPlasmaGrenade::wobbleForEdge(c.edge, c.v, c.spin, c.before), c.want, 1e-4) << c.what;
}

TEST_F(PlasmaGrenadeTest, OnTheFloorItSticksOnlyFromTwoSecondsAndBurstsIntoSixRings) {
    Ptr<HXPlasmaGrenade> g = grenade(b2Vec2(4, 6));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->explosionDelay(), HXPlasmaGrenade::kDelay);
    runScene(1.5f);
    EXPECT_FALSE(g->readyClingToWall());
    EXPECT_FALSE(g->isCountingDown()) << "on the floor before 2 s: no sticking";
    EXPECT_NE(g->objBody()->GetType(), b2_staticBody);
    // Brings the total to 2.1 s, just past the moment from which an edge may hold the grenade.
    runScene(0.6f);
    // Bounced onto the floor again after 2 s.
    g->objBody()->SetLinearVelocity(b2Vec2(3, -8));
    // Long enough to land and stick, but shorter than the 1.2 s to the burst, so the frozen state
    // can still be examined.
    runScene(0.5f);
    ASSERT_TRUE(g->isCountingDown());
    EXPECT_EQ(g->groundEdge(), kEdgeSideBottom);
    EXPECT_EQ(g->objBody()->GetType(), b2_staticBody);
    ASSERT_TRUE(g->pivot()) << "the sprite hangs in its wobbling pivot";
    // One more node stands between the sprite and the pivot, so the pivot is the sprite's
    // grandparent.
    EXPECT_EQ(g->sprite()->parent()->parent(), g->pivot());
    EXPECT_FALSE(g->readyClingToWall());
    // The grenade stuck at some time in the 0.5 s before, so another 1.3 s passes the 1.2 s
    // countdown even if it stuck at the very end.
    runScene(1.3f);
    EXPECT_TRUE(g->isExploded());
    EXPECT_EQ(g->ringsMade(), 6u);
    ASSERT_EQ(g->ringDelays().size(), 6u);
    EXPECT_EQ(g->ringDelays()[0], 0);
    EXPECT_TRUE(std::is_sorted(g->ringDelays().begin(), g->ringDelays().end()));
    EXPECT_LT(g->ringDelays()[5], 0.75f);
}

TEST_F(PlasmaGrenadeTest, TheRingsAreSeenAsTheyAreDrawnAndTheShockWaveRipplesOnlyOutsideThem) {
    Ptr<HXPlasmaGrenade> g = grenade(b2Vec2(0.3f * HXWorldSize.x, 6));
    ASSERT_TRUE(g);
    runScene(2.1f);
    g->objBody()->SetLinearVelocity(b2Vec2(0, -8));  // onto the floor once it may stick there
    // Steps one frame at a time and stops in the frame that makes the rings, so the samples below
    // start right at the burst.
    for (int i = 0; i < 4 * 60 && g->ringsMade() == 0; ++i) runScene(kDt);
    ASSERT_TRUE(g->isExploded());
    ASSERT_EQ(g->ringsMade(), 6u);
    // Through the ring phase: every pixel of the rings lies within the outline of a ring's own
    // points and widths, where the ring is. The wave shakes what lies inside it, by up to 4
    // points a step while it is young (about 17 points in all, up and to the right).
    constexpr float kBoil = 20;
    int seen = 0, strays = 0;
    for (int sample = 0; sample < 6; ++sample) {
        runScene(0.1f);
        // The rings alone, through the layer's own wave.
        std::vector<QKNode*> hidden;
        for (QKNode* n : layer->children())
            if (n->visible() && !dynamic_cast<HXPlasmaCircle*>(n)) {
                // Only nodes that were showing are hidden and noted, so putting them back cannot
                // reveal one that the game itself had hidden.
                n->setVisible(false);
                hidden.push_back(n);
            }
        const RGBAImage image = drawStage();
        // Comes before the assertion, which would leave the function with the nodes still hidden.
        // The scene does not step between the drawing and the reading of the vertices, so picture
        // and boxes belong to the same moment.
        for (QKNode* n : hidden) n->setVisible(true);
        ASSERT_FALSE(image.empty());
        // Each ring's outline as it was just drawn.
        std::vector<std::array<float, 4>> boxes;  // left, bottom, right, top in screen pixels
        for (QKNode* n : layer->children()) {
            auto* ring = dynamic_cast<HXPlasmaCircle*>(n);
            // A ring that draws nothing gets no box; otherwise stray pixels in its place would be
            // counted as its own.
            if (!ring || !ring->visible() || ring->opacity() == 0) continue;
            // The box starts inside out, so the first vertex sets all four sides. A ring without
            // vertices keeps it that way and contains no pixel.
            std::array<float, 4> b{1e9f, 1e9f, -1e9f, -1e9f};
            for (const qkV3F_C4B_T2F& v : ring->vertices()) {
                const Point w = ring->convertToWorldSpace(Point(v.vertices.x, v.vertices.y));
                b = {std::min(b[0], w.x), std::min(b[1], w.y), std::max(b[2], w.x), std::max(b[3], w.y)};
            }
            boxes.push_back({b[0] - kBoil, b[1] - kBoil, b[2] + kBoil, b[3] + kBoil});
        }
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const qkColor4B px = image.pixel(x, y);
                if (px.r + px.g + px.b < 90) continue;  // the black behind
                // Takes the centre of the pixel and turns the rows over, since the image counts
                // them from the top and the stage from the bottom: in an image 100 high, row 0
                // lies at 99.5.
                const float sx = static_cast<float>(x) + 0.5f, sy = static_cast<float>(image.height - 1 - y) + 0.5f;
                const bool onRing = std::any_of(boxes.begin(), boxes.end(), [&](const std::array<float, 4>& b) {
                    return sx >= b[0] && sx <= b[2] && sy >= b[1] && sy <= b[3];
                });
                ++(onRing ? seen : strays);
            }
    }
    EXPECT_GT(seen, 200) << "the rings show";
    // Whole-number division: with 201 pixels on the rings the limit is 4, so at most 3 may stray.
    EXPECT_LT(strays, seen / 50) << "no ring is blown up by the wave: " << seen << " on the rings, " << strays << " off them";
}

TEST_F(PlasmaGrenadeTest, ItSticksToTheDollAtOnceAndNeverWhileHeld) {
    grumbo->resetPositionAtPoint(b2Vec2(16, NewGrumbo::kStartY));
    runScene(1.0f);
    Ptr<HXPlasmaGrenade> held = grenade(grumbo->body()->GetPosition() + b2Vec2(0, 4));
    ASSERT_TRUE(held);
    held->attachToPoint(held->objBody()->GetPosition());
    ASSERT_TRUE(held->mouseJoint());
    EXPECT_FALSE(held->shouldClingTo(grumbo->body())) << "held by a finger";
    // The readiness is forced, so that being held is the one thing left to stop the grenade from
    // sticking to the floor.
    held->setReadyClingToWall();
    EdgeFixtureData floor;
    floor.side = kEdgeSideBottom;
    held->hitGround(&floor);
    held->update(kDt);
    EXPECT_FALSE(held->isCountingDown()) << "nor to an edge";
    // The hit is taken back before the finger lets go; otherwise a free grenade, ready to stick,
    // would still be touching an edge. It also ends the use of the local floor data.
    held->hitGround(nullptr);
    held->deattach();
    registry()->removeObjectAnimated(held.get(), false);
    held = nullptr;

    Ptr<HXPlasmaGrenade> g = grenade(grumbo->body()->GetPosition() + b2Vec2(0, 3));
    ASSERT_TRUE(g);
    g->objBody()->SetLinearVelocity(b2Vec2(0, -15));
    // At most 60 frames, about one second, pass here, and nobody sets the readiness, so the doll
    // has to hold the grenade before an edge could.
    for (int i = 0; i < 60 && !g->clingJoint(); ++i) runScene(kDt);
    ASSERT_TRUE(g->clingJoint()) << "stuck to the doll";
    EXPECT_TRUE(g->isCountingDown());
    EXPECT_FALSE(g->readyClingToWall());
    EXPECT_FALSE(g->clingOverloads(1));
    runScene(1.3f);
    EXPECT_TRUE(g->isExploded());
}

}  // namespace
