// Confetti (the back frame, the flip, landing on the ground line), twinkling stars (their
// rounds) and the rope knot (its y scaling).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/QKActionManager.h"
#include "engine/QKSpriteFrame.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "tests/ui/DecorTestSupport.h"
#include "ui/HXConfettiSystem.h"
#include "ui/HXRopeKnotSprite.h"
#include "ui/HXStarsBlickAnimation.h"

// Steps the decor effects by fixed frames and compares their state with values worked out by hand.
// Confetti is updated directly, and its particles are checked against the quads built from them;
// the stars run on the shared scheduler, so their tests tick that instead. The knot needs no time,
// since its vertices move as soon as its y scale is set. Random choices are held down by a seed,
// or by equal minimum and maximum delays, so that exact counts and times can be expected.
TEST_F(DecorTest, NoPieceShowsTheBackFrameOnItsFront) {
    struct Case {
        std::vector<std::string> frames;
        uint32_t back;
    };
    // The index counts loaded frames, not names: in the last case "Unknown.png" is skipped, so the
    // back frame, third in the list, gets index 1.
    const std::vector<Case> cases = {
        {{"Piece-0.png", "Piece-1.png", "Piece-2.png", HXConfettiSystem::kBackFrameName, "Piece-3.png"}, 3},
        {{"Piece-0.png", "Piece-1.png", "Piece-2.png"}, 0},  // no back frame: frame 0 is the back
        {{"Piece-0.png", "Unknown.png", HXConfettiSystem::kBackFrameName}, 1},  // skipped names do not count
    };
    for (const Case& k : cases) {
        Random::seed(5);
        auto c = confetti(k.frames);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->backIndex(), k.back);
        c->emitParticles(120);
        for (unsigned i = 0; i < c->particleCount(); ++i) ASSERT_NE(c->particles()[i].frameIndex, k.back);
    }
    // A lone frame has to serve as front and back at once, so here index 0 is allowed although it
    // is also the fallback back index.
    auto single = confetti({"Piece-4.png"});
    single->emitParticles(20);
    for (unsigned i = 0; i < single->particleCount(); ++i) EXPECT_EQ(single->particles()[i].frameIndex, 0u);

    LogCapture log;
    auto none = confetti({});
    ASSERT_TRUE(none) << "a file without frames still makes confetti";
    EXPECT_TRUE(log.contains("confetti"));
    none->emitParticles(10);
    // Stopped before the update, so that no fresh pieces join the ten and the count stays exact.
    none->stopSystem();
    none->update(kDt);
    EXPECT_EQ(none->particleCount(), 10u);
}

TEST_F(DecorTest, APieceTurnsLikeACardShowingItsBackInBetween) {
    Random::seed(11);
    auto c = confetti({"Piece-0.png", "Piece-1.png", HXConfettiSystem::kBackFrameName});
    c->emitParticles(60);
    bool sawFront = false, sawBack = false;
    for (int frame = 0; frame < 30; ++frame) {
        c->update(kDt);
        for (unsigned i = 0; i < c->particleCount(); ++i) {
            const sQKParticle& p = c->particles()[i];
            const qkV2F_C4F_T2F_Quad& q = c->quads()[i];
            // The sign chooses the face and the size gives the height. At -0.25 a piece 20 high
            // shows its back with a signed height of -5, its top edge below its bottom one.
            const float cosine = HXConfettiSystem::flipCos(p);
            // Not rotating: the quad's height is the frame's height times the flip cosine.
            const qkSpriteFrameCahcedInfo& g = c->cachedInfoForFrame(cosine > 0 ? p.frameIndex : c->backIndex());
            const float height = q.tl.vertices.y - q.bl.vertices.y;
            EXPECT_NEAR(height, p.size * (g.upperRight.y - g.lowerLeft.y) * cosine, 0.01f);
            EXPECT_NEAR(q.tl.vertices.x - q.bl.vertices.x, 0, 0.01f) << "turning about the horizontal axis";
            EXPECT_EQ(q.bl.texCoords, g.texQuad.bl) << (cosine > 0 ? "front" : "back");
            (cosine > 0 ? sawFront : sawBack) = true;
        }
    }
    // Without these two, the loop could pass having met only one of the faces.
    EXPECT_TRUE(sawFront);
    EXPECT_TRUE(sawBack);
}

TEST_F(DecorTest, PiecesUnderTheGroundLineComeToRestUnlessTheyFallThrough) {
    for (bool fallThrough : {false, true}) {
        Random::seed(3);
        auto c = confetti({"Piece-0.png", HXConfettiSystem::kBackFrameName}, 40);
        c->setDontCollideGround(fallThrough);
        c->setGroundLine(100);
        c->setGravity(Point(0, -200));
        c->emitParticles(40);
        // All start 10 points under the line, so landing does not depend on where the emitter
        // happened to throw them.
        for (unsigned i = 0; i < c->particleCount(); ++i) c->particles()[i].position = Point(10.0f * i, 90);
        for (int frame = 0; frame < 90; ++frame) c->update(kDt);
        ASSERT_EQ(c->particleCount(), 40u) << "all forty live on through 1.5 s of their 10";
        for (unsigned i = 0; i < c->particleCount(); ++i) {
            const sQKParticle& p = c->particles()[i];
            if (fallThrough) {
                EXPECT_FALSE(HXConfettiSystem::isLanded(p));
                EXPECT_LT(p.position.y, 90);
            } else {
                // The landing place is read only after this holds, hence the ASSERT. A landed
                // piece then sits exactly on its stored point, with no drift from gravity.
                ASSERT_TRUE(HXConfettiSystem::isLanded(p)) << "within a few frames under the line";
                const float* f = p.otherData.f;
                EXPECT_EQ(p.position, Point(f[HXConfettiSystem::kLandX], f[HXConfettiSystem::kLandY]));
                EXPECT_GE(std::fabs(HXConfettiSystem::flipCos(p)), 0.4f);
                EXPECT_LE(std::fabs(HXConfettiSystem::flipCos(p)), 0.5f) << "lies flattened";
            }
        }
    }
}

TEST_F(DecorTest, APieceFadesToNothingInItsLastSecond) {
    auto c = confetti({"Piece-0.png"}, 1);
    c->emitParticles(1);
    // With the system stopped nothing replaces the piece, so the count can reach zero at the end.
    c->stopSystem();
    sQKParticle& p = c->particles()[0];
    p.timeToLive = 1.5f;
    // 45 frames are 0.75 s, which leaves 0.75 s of the 1.5: a quarter of the way into the fade.
    // The 60 frames further down outlast the rest.
    for (int frame = 0; frame < 45; ++frame) c->update(kDt);
    // Every channel of the white piece falls toward transparent black.
    const float midway[] = {p.color.r, p.color.g, p.color.b, p.color.a};
    for (float channel : midway) {
        EXPECT_LT(channel, 1.0f);
        EXPECT_GT(channel, 0.2f);
    }
    for (int frame = 0; frame < 60 && c->particleCount() > 0; ++frame) c->update(kDt);
    EXPECT_EQ(c->particleCount(), 0u);
}

TEST_F(DecorTest, StarsShowRoundAfterRoundUntilStopped) {
    auto parent = QKNode::node();
    parent->onEnter();
    cppArray<Point> points;
    for (Point p : {Point(10, 10), Point(20, 30), Point(40, 5)}) points.append(p);
    auto stars = HXStarsBlickAnimation::animationWithParentNodePositionsArray(parent.get(), points);
    ASSERT_TRUE(stars);
    ASSERT_EQ(stars->starSprites().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        QKSprite* s = stars->starSprites()[i].get();
        EXPECT_EQ(s->position(), points.arr[i]);
        EXPECT_EQ(s->opacity(), 0);
        EXPECT_EQ(s->scale(), 0);
        EXPECT_EQ(s->zOrder(), 11);
        EXPECT_EQ(s->parent(), parent.get());
    }
    auto tick = [](float seconds) {
        // Runs whole frames until the time is reached, so float rounding may add one. The checks
        // keep at least 0.05 s away from each expected change.
        for (float t = 0; t < seconds; t += kDt) QKScheduler::sharedScheduler()->tick(kDt);
    };
    // As the doll pages do: stopped at once, given delays, started again.
    stars->stopAllActions();
    EXPECT_TRUE(parent->children().empty());
    // Equal limits leave nothing to chance: each star waits exactly 1 s, and so does the round.
    stars->setMinStarDelay(1);
    stars->setMaxStarDelay(1);
    stars->runStarsAnimation();
    // The count runs on across stops and restarts, so the later checks are relative to this value.
    const unsigned first = stars->roundsStarted();
    tick(0.95f);
    EXPECT_EQ(stars->starSprites().size(), 3u);
    EXPECT_EQ(stars->roundsStarted(), first);
    tick(0.1f);
    EXPECT_EQ(stars->roundsStarted(), first + 1) << "the next round starts as the last star shows";
    EXPECT_EQ(stars->starSprites().size(), 6u) << "two rounds overlap";
    // The first round's stars showed at 1 s and take 0.5 s to come and go, so at about 1.55 s only
    // the second round's three are left.
    tick(0.5f);
    EXPECT_EQ(stars->starSprites().size(), 3u) << "a star goes when it has shrunk away";
    stars->setMinStarDelay(2);
    stars->setMaxStarDelay(2);
    // The second round had drawn its 1 s delays at about t = 1, so the third still starts at 2.
    // That one draws 2 s, which puts the fourth at about 4.
    tick(0.5f);  // t = 2.05: the round drawn with the old delay
    EXPECT_EQ(stars->roundsStarted(), first + 2);
    tick(1.9f);
    EXPECT_EQ(stars->roundsStarted(), first + 2) << "the new delays count from the next round";
    tick(0.2f);
    EXPECT_EQ(stars->roundsStarted(), first + 3);
    stars->stopAllActions();
    EXPECT_TRUE(stars->starSprites().empty());
    EXPECT_TRUE(parent->children().empty());
    const unsigned stopped = stars->roundsStarted();
    // Five seconds is more than twice the longest delay, so a round still pending after the stop
    // would show up in the count.
    tick(5);
    EXPECT_EQ(stars->roundsStarted(), stopped);

    auto empty = HXStarsBlickAnimation::animationWithParentNodePositionsArray(parent.get(), cppArray<Point>());
    tick(10 * kDt);
    // With no star to wait for, every tick starts a round: one at creation and ten more. The
    // tolerance covers the extra frame that tick may run.
    EXPECT_NEAR(empty->roundsStarted(), 11u, 1u) << "no points: a round a frame";
    EXPECT_TRUE(parent->children().empty());
    empty->stopAllActions();
    parent->onExit();
}

TEST_F(DecorTest, TheKnotTightensInYWithoutStretching) {
    auto knot = HXRopeKnotSprite::spriteWithFile("StarShine.png");
    ASSERT_TRUE(knot);
    // A 3 x 3 grid: the middle column's ends follow the scale, the centre is fixed.
    cppArray<Point> points;
    cppArray<unsigned> indices, fixed, stretched;
    // Two columns and two rows of cells give 3 x 3 points, numbered along each row: point 5 is row
    // 1, column 2, hence (1, 0.5). Point 4 is the centre, and 1 and 7 are the ends of the middle
    // column.
    HXRopeKnotSprite::gridMeshWithColumnsRows(2, 2, points, indices);
    ASSERT_EQ(points.count, 9u);
    EXPECT_EQ(points.arr[5], Point(1, 0.5f));
    fixed.append(4);
    stretched.append(1);
    stretched.append(7);
    ASSERT_TRUE(knot->createSpriteWithRPointWithReferencePointsWithSerieIndecesWithFixPointWithYScalePoints(
        Point(0.5f, 0.5f), points, indices, fixed, stretched));
    ASSERT_EQ(knot->vertexCount(), 9u);
    // Four cells of two triangles each, three indices a triangle: 24.
    ASSERT_EQ(knot->indexCount(), 24u);
    const Point r = knot->referencePoint();
    const Size size = knot->contentSize();
    EXPECT_NEAR(r.x, size.width / 2, 0.01f);

    knot->setScaleX(3);
    // An x scale does not reshape the mesh; only the y scale tightens it.
    for (unsigned i = 0; i < 9; ++i) EXPECT_EQ(knot->vertexPositionAtIndex(i), knot->restPositionAtIndex(i));
    knot->setScaleY(2);
    for (unsigned i = 0; i < 9; ++i) {
        const Point rest = knot->restPositionAtIndex(i) - r, now = knot->vertexPositionAtIndex(i) - r;
        // Offsets from the reference point are multiplied in x and y alike: by 1 for a fixed
        // vertex, by the scale for a stretched one and by its inverse for the rest. At scale 2 a
        // corner at (10, 10) comes in to (5, 5).
        const float f = i == 4 ? 1 : (i == 1 || i == 7) ? 2 : 0.5f;
        EXPECT_NEAR(now.x, rest.x * f, 0.01f) << i;
        EXPECT_NEAR(now.y, rest.y * f, 0.01f) << i;
    }
    EXPECT_EQ(knot->scaleY(), 2) << "recorded as the node's scale";
    const AffineTransform t = knot->nodeToParentTransform();
    // Subtracting the transformed origin removes the node's position, leaving only the scale in y.
    EXPECT_NEAR(t.apply(Point(0, 10)).y - t.apply(Point()).y, 10, 0.01f) << "the node's transform does not scale again";

    LogCapture log;
    cppArray<unsigned> bad;
    // Nine points allow indices 0 to 8, so 9 is out of range. The refusal also drops the mesh
    // built earlier, and from then on the y scale goes through the node's transform again.
    for (unsigned i : {0u, 1u, 9u}) bad.append(i);
    EXPECT_FALSE(knot->createSpriteWithRPointWithReferencePointsWithSerieIndecesWithFixPointWithYScalePoints(
        Point(0.5f, 0.5f), points, bad, fixed, stretched));
    EXPECT_TRUE(log.contains("rope knot"));
    EXPECT_EQ(knot->vertexCount(), 0u);
    knot->setScaleY(2);
    const AffineTransform plain = knot->nodeToParentTransform();
    EXPECT_NEAR(plain.apply(Point(0, 10)).y - plain.apply(Point()).y, 20, 0.01f) << "without a mesh, a plain sprite";
}
