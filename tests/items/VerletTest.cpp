// The Verlet solver and the rope node: integration, length constraints (also between
// points that coincide), the volume, the node's rest length, pinning, closures, the
// Bezier-drawn ropes and arcs formed between the two ends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "items/framework/HXVerletNode.h"
#include "items/framework/b2VerletSolver.h"
#include "tests/engine/GLTestContext.h"
#include "tests/engine/ParticleTestSupport.h"

namespace {

// Velocity in a Verlet step is position minus previousPosition, so setting both to p starts the
// point at rest. The solver keeps the raw pointer, and callers go on using the returned one
// without deleting it.
b2VerletPoint* addPoint(b2VerletSolver& s, b2Vec2 p) {
    auto* v = new b2VerletPoint;
    v->position = v->previousPosition = p;
    s.AddPoint(v);
    return v;
}

class VerletNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        savedRatio = HXPTMRatio;
        // With 10 points to the metre, drawn coordinates are ten times the simulated ones: 10 m
        // reads as 100 points. The ratio is global, so TearDown has to put the old value back for
        // other tests.
        HXPTMRatio = 10;
        texture = paintedTexture(16, 8, [](int, int) { return qkColor4B{255, 255, 255, 255}; });
    }
    void TearDown() override {
        // The scheduler is shared by the whole process, so a node left registered could still be
        // ticked in a later test.
        for (const Ptr<HXVerletNode>& n : made) n->cleanup();  // the scheduler lets go of them
        HXPTMRatio = savedRatio;
    }
    // A rope between two fixed points (metres).
    Ptr<HXVerletNode> rope(b2Vec2 a, b2Vec2 b, unsigned points, unsigned segments, float length,
                           b2Vec2 gravity = b2Vec2(0, -10)) {
        auto n = make<HXVerletNode>();
        if (!n->initWithConfigPointsCountSegmentsCountAndLengthTextureGravity(HXVerletNodeConfigPoints(a, b), points,
                                                                              segments, length, texture.get(),
                                                                              gravity))
            return nullptr;
        // This second reference keeps the node alive past the end of the test body, until TearDown
        // has cleaned it up. A node that failed to initialise is not kept.
        made.push_back(n);
        return n;
    }
    void run(HXVerletNode* n, int frames) {
        // Calls update directly, without the scheduler, so the result depends on the frame count
        // alone; 60 frames are one simulated second.
        for (int i = 0; i < frames; ++i) n->update(1 / 60.0f);
    }
    // Members are destroyed in reverse order, so the nodes and the texture go before the GL
    // context they were made under.
    GLTestContext gl;
    Ptr<QKTexture2D> texture;
    std::vector<Ptr<HXVerletNode>> made;
    // TearDown runs even when the assertion in SetUp has failed; this default is then what it
    // writes back.
    float savedRatio = 15;
};
}  // namespace

TEST(VerletSolver, StepsAreDampedVerletWithGravity) {
    b2VerletSolver s(b2Vec2(0, -10));
    b2VerletPoint* free = addPoint(s, b2Vec2(0, 0));
    free->previousPosition = b2Vec2(-1, 0);  // moving 1 m a step to the right
    b2VerletPoint* damped = addPoint(s, b2Vec2(0, 0));
    damped->previousPosition = b2Vec2(-1, 0);
    damped->damping = 2;
    // For the free point x = 0 + (0 − (−1)) = 1 and y = −10 × 0.5² = −2.5, and its old position
    // becomes the previous one. The damped point keeps 1 − 0.5 × 2 = 0 of its velocity.
    s.Step(0.5f);
    EXPECT_FLOAT_EQ(free->position.x, 1);
    EXPECT_FLOAT_EQ(free->position.y, -2.5f) << "gravity × dt²";
    EXPECT_FLOAT_EQ(free->previousPosition.x, 0);
    EXPECT_FLOAT_EQ(damped->position.x, 0) << "dt × damping = 1 removes the whole velocity";
}

TEST(VerletSolver, LengthConstraintsMeetInTheMiddleAndCoincidingPointsStayFinite) {
    b2VerletSolver s(b2Vec2(0, 0));
    b2VerletPoint* a = addPoint(s, b2Vec2(0, 0));
    b2VerletPoint* b = addPoint(s, b2Vec2(4, 0));
    auto* c = new b2VerletLengthConstraintTwoSide(a, b, 2);
    s.AddConstraint(c);
    // The points are 4 m apart and should be 2, so the excess of 2 is returned and split evenly: a
    // goes from 0 to 1, b from 4 to 3.
    EXPECT_FLOAT_EQ(c->Solve(), 2);
    EXPECT_FLOAT_EQ(a->position.x, 1);
    EXPECT_FLOAT_EQ(b->position.x, 3);
    EXPECT_FLOAT_EQ(c->Solve(), 0) << "within its range nothing moves";
    c->minLength = 1;
    c->maxLength = 3;
    // The distance is now 3.5 − 1 = 2.5, inside the range 1 to 3.
    b->position.x = 3.5f;
    EXPECT_FLOAT_EQ(c->Solve(), 0);

    // A distance of 0 breaks the minimum of 1, so the constraint does want to act, but normalising
    // a zero vector would divide by zero and spread NaN to both points.
    b->position = a->position;  // two points on one spot have no direction to part in
    c->Solve();
    EXPECT_TRUE(std::isfinite(a->position.x) && std::isfinite(b->position.y));
    EXPECT_EQ(a->position, b->position);
}

TEST(VerletSolver, PassesStopAtToleranceAndTheVolumeMovesOnePointAPass) {
    b2VerletSolver s(b2Vec2(0, 0));
    b2VerletPoint* a = addPoint(s, b2Vec2(0, 0));
    b2VerletPoint* b = addPoint(s, b2Vec2(1, 0));
    s.AddConstraint(new b2VerletLengthConstraintTwoSide(a, b, 1));
    // The result is the index of the pass that found nothing to correct, or the pass limit when
    // that is reached first, as in the call with a limit of 1 below.
    EXPECT_EQ(s.SolveConstraints(10), 0u) << "already within tolerance";

    b2VerletPoint* low1 = addPoint(s, b2Vec2(5, -2));
    b2VerletPoint* low2 = addPoint(s, b2Vec2(6, -3));
    s.AddLine(new b2Line{b2Vec2(0, 1), 1});  // y ≥ −1
    EXPECT_EQ(s.SolveConstraints(1), 1u);
    EXPECT_FLOAT_EQ(low1->position.y, -1) << "the first offending point";
    EXPECT_FLOAT_EQ(low2->position.y, -3) << "waits for the next pass";
    EXPECT_EQ(s.SolveConstraints(10), 1u) << "pass 0 moves the second, pass 1 finds nothing";
    EXPECT_FLOAT_EQ(low2->position.y, -1);

    b2VerletPoint* p = addPoint(s, b2Vec2(0, -5));
    // This constraint is solved directly and never added to the solver, so it can live on the
    // stack.
    b2VerletLineConstraint line(p, b2Line{b2Vec2(0, 1), 1});
    // The point rises 4 m, from −5 to −1, yet the result is 1: it tells that the point was moved,
    // not how far, unlike the length constraint.
    EXPECT_FLOAT_EQ(line.Solve(), 1);
    EXPECT_FLOAT_EQ(p->position.y, -1);
    EXPECT_FLOAT_EQ(line.Solve(), 0);
}

TEST_F(VerletNodeTest, TheRestLengthIsTheLengthTimesPointsLessOneOverPoints) {
    auto n = rope(b2Vec2(0, 0), b2Vec2(10, 0), 5, 5, 10);
    ASSERT_TRUE(n);
    // 10 × 4/5 = 8, so the five points start 2 m apart at x = 0, 2, 4, 6 and 8, short of end B at
    // 10.
    EXPECT_FLOAT_EQ(n->length(), 8);
    EXPECT_NEAR(n->verletPoints()[4]->position.x, 8, 1e-5) << "the last point at (n − 1)/n of the way";
    n->setSagging(1.5f);
    // A negative length is not taken literally; the result is 1.5 × 10 × 4/5 = 12.
    n->setLength(-1);
    EXPECT_FLOAT_EQ(n->length(), 1.5f * 10 * 4 / 5);
}

TEST_F(VerletNodeTest, PinnedEndsHoldTheChainAndAutoLengthKeepsItTaut) {
    auto n = rope(b2Vec2(0, 0), b2Vec2(10, 0), 5, 5, 10);
    n->setAutoLength(true);
    // Four segments of 2 m have to cover 10 m, so they cannot all reach their rest length. The
    // pinned ends win and the chain is pulled nearly straight, even under gravity.
    run(n.get(), 120);
    EXPECT_FLOAT_EQ(n->length(), 8) << "(n − 1)/n of the end distance";
    const auto& p = n->verletPoints();
    EXPECT_EQ(p[0]->position, b2Vec2(0, 0));
    EXPECT_EQ(p[4]->position, b2Vec2(10, 0));
    for (unsigned i = 1; i < 4; ++i) {
        EXPECT_NEAR(p[i]->position.y, 0, 0.05f) << "a chain shorter than its ends' distance stays straight";
        EXPECT_GT(p[i]->position.x, p[i - 1]->position.x);
    }
    // The drawn path runs through the points, in points.
    EXPECT_NEAR(n->pointAtIndex(4).x, 100, 1e-3);
    EXPECT_NEAR(n->lastPoint().y, 0, 1e-3);
}

TEST_F(VerletNodeTest, ASlackChainSagsAndSolvesItsSegmentsToLength) {
    auto n = rope(b2Vec2(0, 0), b2Vec2(4, 0), 5, 5, 10);
    n->setDamping(2);
    // The rest length is 10 × 4/5 = 8 m, four segments of 2 m. Hanging from ends 4 m apart, the
    // middle can be at most √(4² − 2²) ≈ 3.46 m down, so the bound of −1 is loose. Five seconds
    // with damping let the swing die out before the segments are measured.
    run(n.get(), 300);
    const auto& p = n->verletPoints();
    EXPECT_LT(p[2]->position.y, -1) << "2 m of chain between ends 4 m apart sags";
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_NEAR((p[i + 1]->position - p[i]->position).Length(), 2, 0.05f) << "segment " << i;
}

TEST_F(VerletNodeTest, AFreedEndHangsAndTheSpecialSolveStops) {
    auto n = rope(b2Vec2(0, 0), b2Vec2(8, 0), 4, 4, 8);
    int specialSolves = 0, preSteps = 0, callbacks = 0;
    n->setPreStep([&](HXVerletNode*) { ++preSteps; });
    n->setSpecialSolve([&](HXVerletNode*) { ++specialSolves; });
    // The lambdas hold references to locals of this test, so the node must not be updated once the
    // body has returned. Capturing n by reference also avoids a cycle in which the node would own
    // itself.
    n->setUpdateCallback([&](HXVerletNode* node) {
        ++callbacks;
        EXPECT_EQ(node, n.get());
    });
    // One special solve is counted per update, however many solver passes an update makes.
    run(n.get(), 2);
    EXPECT_EQ(specialSolves, 2);
    n->setAllowForB(false);
    n->setDamping(3);
    // The rest length is 8 × 3/4 = 6 m, which is the depth expected below A once the swing has
    // been damped away.
    run(n.get(), 400);
    EXPECT_EQ(specialSolves, 2) << "only while both ends are pinned";
    EXPECT_EQ(preSteps, 402);
    EXPECT_EQ(callbacks, 402);
    const b2Vec2 last = n->verletPoints()[3]->position;
    EXPECT_NEAR(last.x, 0, 0.1f);
    EXPECT_NEAR(last.y, -6, 0.15f) << "three segments of 2 m hang from end A";
    n->setAllowForB(true);
    run(n.get(), 1);
    EXPECT_EQ(n->verletPoints()[3]->position, b2Vec2(8, 0)) << "pinned again, the end snaps back";
}

TEST_F(VerletNodeTest, FewerPointsThanStrokePointsAreDrawnAsABezierCurve) {
    auto n = rope(b2Vec2(0, 0), b2Vec2(9, 0), 4, 10, 20);
    n->setDamping(3);
    run(n.get(), 300);
    const auto& p = n->verletPoints();
    // A Bezier curve starts and ends on its outer control points, so the drawn ends must match the
    // simulated ones, scaled by 10.
    EXPECT_NEAR(n->pointAtIndex(0).x, p[0]->position.x * 10, 1e-3);
    EXPECT_NEAR(n->lastPoint().x, p[3]->position.x * 10, 1e-3);
    EXPECT_NEAR(n->lastPoint().y, p[3]->position.y * 10, 1e-3);
    // The inner drawn points follow the curve, not the points.
    const float mid = n->pointAtIndex(5).y;
    EXPECT_LT(mid, 0);
    // The curve stays within the hull of its control points, so its middle hangs above the lowest
    // inner point.
    EXPECT_GT(mid, std::fmin(p[1]->position.y, p[2]->position.y) * 10);
}

TEST_F(VerletNodeTest, ForcedPointsStretchOutAgainBetweenPinnedEnds) {
    auto n = rope(b2Vec2(0, 0), b2Vec2(6, 0), 4, 4, 6, b2Vec2(0, 0));
    // The ends are moved too, as pinning takes effect in update. All segments now have zero length
    // and no direction, and the pins must pull them apart again.
    n->forcePointsPosition(b2Vec2(3, 3));
    for (const b2VerletPoint* p : n->verletPoints()) EXPECT_EQ(p->position, b2Vec2(3, 3));
    run(n.get(), 60);
    const auto& p = n->verletPoints();
    EXPECT_EQ(p[0]->position, b2Vec2(0, 0));
    EXPECT_EQ(p[3]->position, b2Vec2(6, 0));
    for (unsigned i = 0; i < 3; ++i) {
        // The rest length per segment is 6 × 3/4 / 3 = 1.5 m, while an even spread over the 6 m
        // gives 2 m; 1.4 lies below both.
        EXPECT_GT(p[i + 1]->position.x - p[i]->position.x, 1.4f) << "no segment stays collapsed: " << i;
        EXPECT_NEAR(p[i]->position.y, 0, 0.01f);
    }
}

// An arc of length L between the ends: every point on one circle, the ends on A and B,
// evenly spaced along it and bulging to the chosen side.
TEST_F(VerletNodeTest, AnArcFormsBetweenTheTwoEnds) {
    struct Case {
        float length;
        bool left;
        float bulgeSign;  // of y at the middle point, the chord lying along x
    };
    // The chord is 4 m, so a length of 2π is a half circle of radius 2, 5 is a flatter arc and 9
    // is more than a half circle.
    for (const Case& c : {Case{kAnglePi * 2, true, -1}, Case{kAnglePi * 2, false, 1}, Case{5, true, -1}, Case{9, false, 1}}) {
        SCOPED_TRACE(::testing::Message() << "length " << c.length << (c.left ? " left" : " right"));
        auto n = rope(b2Vec2(-2, 0), b2Vec2(2, 0), 9, 9, c.length);
        // No update follows, so the pins cannot hide a misplaced end: the arc itself has to put
        // the points on A and B.
        n->formArcWithLengthLeft(c.length, c.left);
        const auto& p = n->verletPoints();
        EXPECT_NEAR(p[0]->position.x, -2, 1e-3);
        EXPECT_NEAR(p[8]->position.x, 2, 1e-3);
        EXPECT_NEAR(p[8]->position.y, 0, 1e-3);
        EXPECT_EQ(p[4]->position, p[4]->previousPosition) << "at rest";
        EXPECT_GT(c.bulgeSign * p[4]->position.y, 0);
        // Evenly spaced on one circle: equal chords, every point as far from the centre.
        const float chord = (p[1]->position - p[0]->position).Length();
        float along = 0;
        for (unsigned i = 0; i < 8; ++i) {
            const float d = (p[i + 1]->position - p[i]->position).Length();
            EXPECT_NEAR(d, chord, 1e-3) << i;
            along += d;
        }
        // The radius from half the chord h and the bulge s is (h² + s²) / 2s; with h = 2 and s = 2
        // it is 8/4 = 2. It also holds for arcs beyond a half circle, where s is greater than the
        // radius.
        const float r = (4 / 2.0f * 4 / 2.0f + p[4]->position.y * p[4]->position.y) / (2 * std::fabs(p[4]->position.y));
        const b2Vec2 centre(0, p[4]->position.y - (p[4]->position.y > 0 ? r : -r));
        for (unsigned i = 0; i < 9; ++i) EXPECT_NEAR((p[i]->position - centre).Length(), r, 1e-3) << i;
        // The half-angle is searched in whole degrees with a coarse tolerance, so the
        // arc comes out somewhat flatter than asked.
        EXPECT_LT(along, c.length);
        // The chords are summed, not the arc itself, which loses a little more: eight chords of a
        // half circle of radius 2 add up to about 6.24 instead of 6.28.
        EXPECT_GT(along, c.length * 0.85f);
        // The middle point is equidistant from both ends and the circle's centre lies on x = 0.
        EXPECT_NEAR(p[4]->position.x, 0, 1e-3);
    }
    auto half = rope(b2Vec2(-2, 0), b2Vec2(2, 0), 5, 5, 4);
    half->formArcWithLengthLeft(0, true);
    EXPECT_NEAR(half->verletPoints()[2]->position.y, -2, 1e-3) << "length 0: a half circle over the chord";

    auto same = rope(b2Vec2(1, 1), b2Vec2(1, 1), 5, 5, 4);
    // With both ends on one spot the chord gives neither direction nor scale. EXPECT_NEAR also
    // fails on NaN, so this catches a division by zero.
    same->formArcWithLengthLeft(3, true);
    for (const b2VerletPoint* p : same->verletPoints()) {
        EXPECT_NEAR(p->position.x, 1, 1e-5);
        EXPECT_NEAR(p->position.y, 1, 1e-5);
    }
    // sin x / x never exceeds 1, so nothing in the range can give 100 and the upper bound comes
    // back.
    EXPECT_FLOAT_EQ(HXVerletNode::solveSinXDivideByXWithSolutionMinXMaxX(100, 1, 90), 90) << "no match";
}

TEST_F(VerletNodeTest, ItSimulatesFromItsCreationOnAndOffTheStage) {
    Ptr<HXVerletNode> n = rope(b2Vec2(0, 0), b2Vec2(4, 0), 5, 5, 8);
    ASSERT_TRUE(n);
    auto middle = [&] { return n->verletPoints()[2]->position.y; };
    auto ticks = [](int frames) {
        // Goes through the shared scheduler, unlike run, so the rope moves only if it has
        // registered itself there.
        for (int i = 0; i < frames; ++i) QKScheduler::sharedScheduler()->tick(1 / 60.0f);
    };
    const float start = middle();
    ticks(20);
    EXPECT_LT(middle(), start - 0.1f) << "never on a stage, the slack rope sags all the same";
    Ptr<QKNode> stage = QKNode::node();
    // The stage has to be running for the rope to enter it when added and leave it when removed.
    stage->onEnter();
    stage->addChild(n.get());
    // A clean-up would take the rope off the scheduler, and the ticks below would then show
    // nothing. The test's own reference keeps it alive.
    stage->removeChildCleanup(n.get(), false);  // taken off without a clean-up
    float before = middle();
    ticks(3);
    EXPECT_NE(middle(), before) << "off the stage again, it goes on swinging";
    n->unscheduleUpdate();
    before = middle();
    ticks(3);
    // Exact equality is right here: without an update no arithmetic touches the position.
    EXPECT_EQ(middle(), before) << "unscheduled, it stops";
    stage->onExit();
}
