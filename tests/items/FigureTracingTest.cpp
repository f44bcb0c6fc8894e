// Tracing figures with a finger: a figure of lines (the near and off-line distances, the
// heading, the overshoot, waiting at a corner, tracing it backwards), a circle (the band,
// the anchor, both directions, skips and steps back, the first checkpoint counted only on
// the way back), a sequence of figures (YES once, the scream when the finger breaks off),
// and the hint graphics.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "items/framework/HXStrokeNode.h"
#include "packs/halloween/HXCircleDrawer.h"
#include "packs/halloween/HXFigureCollector.h"
#include "packs/halloween/HXLinesDrawer.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct FigureTracingTest : ItemsTest {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(100.0);

    void SetUp() override {
        ItemsTest::SetUp();
        // A failed assertion in the base leaves only the base's SetUp; without this check the
        // lines below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        Clock::setShared(clock);
        QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
        // The test brick is entered under the names the drawers look up, so the hint graphics can
        // be built without their own pictures. The circle's texture gets the same treatment below.
        for (const char* name : {HXFigureDrawer::kLineFrame, HXFigureDrawer::kShineFrame})
            frames->addSpriteFrameName(frames->spriteFrameByName("TestBrick.png"), name);
        QKTextureCache* textures = QKTextureCache::sharedTextureCache();
        textures->setTextureObjectForKey(textures->addImage("TestBrick.png"), HXCircleDrawer::kCircleTexture);
        layer->onEnter();  // the hint's actions run on a running layer
    }
    void TearDown() override {
        layer->onExit();
        Clock::setShared(nullptr);
        ItemsTest::TearDown();
    }

    // Two lines: right along the floor, then up.
    static Ptr<HXLinesDrawer> corner() {
        // The lines form a path, each starting where the one before ends, and both carry the key
        // that keyForDrawer gives back.
        cppArray<sLine> lines(2);
        lines.append(sLine{b2Vec2(0, 0), b2Vec2(10, 0), "Corner"});
        lines.append(sLine{b2Vec2(10, 0), b2Vec2(10, 10), "Corner"});
        return HXLinesDrawer::linesDrawerWithLinesArray(lines);
    }
    // A circle of radius 9 round (20, 12) with eight checkpoints.
    static Ptr<HXCircleDrawer> ring() {
        return HXCircleDrawer::circleDrawerWithParameters(circleParameters{9, b2Vec2(20, 12), 8, "Ring"});
    }
    // Angles run counter-clockwise from the right, so checkpoint n lies at n times 45 degrees.
    // Another radius puts the point off the circle at the same angle.
    static b2Vec2 onRing(float degrees, float radius = 9) {
        const float a = degrees * std::numbers::pi_v<float> / 180;
        return b2Vec2(20 + radius * std::cos(a), 12 + radius * std::sin(a));
    }
    // Points along the circle from one angle to another, a step of 15 degrees; the answer of the last.
    static bool traceRing(HXFigureDrawer* d, float from, float to) {
        // A third of the distance between checkpoints, so none is skipped. The end is included
        // only if a step lands on it: from 15 to 100 the last point is at 90. Since just the last
        // answer comes back, an earlier YES would go unnoticed.
        const float step = to > from ? 15 : -15;
        bool last = false;
        for (float a = from; step > 0 ? a <= to : a >= to; a += step) last = d->sentNewPoint(onRing(a));
        return last;
    }
    static unsigned yesCount(HXFigureDrawer* d, std::initializer_list<b2Vec2> points) {
        unsigned yes = 0;
        for (b2Vec2 p : points) yes += d->sentNewPoint(p) ? 1 : 0;
        return yes;
    }
};
}  // namespace

TEST_F(FigureTracingTest, LinesAreTracedInOrderAndAnswerYesOnlyOnTheLastPoint) {
    Ptr<HXLinesDrawer> d = corner();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->keyForDrawer(), "Corner");
    EXPECT_FALSE(d->sentNewPoint(b2Vec2(3, 3))) << "nowhere near the start";
    EXPECT_FALSE(d->figureIsDrawing());
    EXPECT_FALSE(d->sentNewPoint(b2Vec2(2.5f, 0))) << "2.5 m from the start counts as near";
    EXPECT_TRUE(d->figureIsDrawing());
    // At (8, 0.5) the corner is near, but the finger is still heading right. The move to (9.5, 1)
    // has a cosine of 0.32 with the upward line, enough to switch.
    EXPECT_EQ(yesCount(d.get(), {b2Vec2(5, 0.5f), b2Vec2(8, 0.5f), b2Vec2(9.5f, 1)}), 0u);
    EXPECT_EQ(d->currentLineIndex(), 1u) << "near the corner heading up: the second line";
    EXPECT_FALSE(d->sentNewPoint(b2Vec2(10.3f, 5)));
    // Two metres short of the end is near enough; the finger needn't reach it.
    EXPECT_TRUE(d->sentNewPoint(b2Vec2(10, 8))) << "the end of the last line completes the figure";
    EXPECT_TRUE(d->drawingComplete());
    EXPECT_FALSE(d->sentNewPoint(b2Vec2(10, 9))) << "YES only once";
    EXPECT_FALSE(d->figureIsDrawing());
}

TEST_F(FigureTracingTest, AtACornerTheFingerWaitsUntilItHeadsAlongTheNextLine) {
    Ptr<HXLinesDrawer> d = corner();
    // The last point is 1.5 m from the corner, but its heading is at a right angle to the next
    // line, cosine 0, so the figure stays on the first.
    for (b2Vec2 p : {b2Vec2(0, 0), b2Vec2(4, 0), b2Vec2(8.5f, 0)}) d->sentNewPoint(p);
    ASSERT_EQ(d->currentLineIndex(), 0u) << "heading right, away from the line going up";
    EXPECT_TRUE(d->figureIsDrawing()) << "waiting, not reset";
    d->sentNewPoint(b2Vec2(9.5f, 0));
    EXPECT_EQ(d->currentLineIndex(), 0u);
    EXPECT_TRUE(d->figureIsDrawing());
    d->sentNewPoint(b2Vec2(9.6f, 1.5f));
    EXPECT_EQ(d->currentLineIndex(), 1u) << "now heading up";
}

TEST_F(FigureTracingTest, StrayingOvershootingOrTurningBackStartsTheLinesAgain) {
    // Each row leaves one rule to decide. The first two head at a cosine of about 0.32, which is
    // allowed, so the distance counts; the last two stay within 1 m of the line, so the heading
    // counts, with its limit between 0.19 and 0.21.
    struct Case {
        const char* what;
        b2Vec2 last, point;
        bool keeps;
    } cases[] = {
        {"3.0 m off the line keeps it", b2Vec2(3, 0), b2Vec2(4, 3), true},
        {"3.01 m off the line starts again", b2Vec2(3, 0), b2Vec2(4, 3.01f), false},
        {"heading backwards starts again", b2Vec2(5, 0), b2Vec2(4, 0), false},
        {"a heading of cosine 0.21 keeps it", b2Vec2(5, 0), b2Vec2(5.21f, 0.977753f), true},
        {"a heading of cosine 0.19 starts again", b2Vec2(5, 0), b2Vec2(5.19f, 0.981784f), false},
    };
    for (const Case& c : cases) {
        Ptr<HXLinesDrawer> d = corner();
        d->sentNewPoint(b2Vec2(0, 0));
        d->sentNewPoint(c.last);
        d->sentNewPoint(c.point);
        EXPECT_EQ(d->figureIsDrawing(), c.keeps) << c.what;
    }
    // Past the end of the last line by more than 3 m (and not near its end): back to the start.
    Ptr<HXLinesDrawer> d = corner();
    // From (5, 0) to (9, 1) the cosine with the upward line is 0.24, just enough to take the
    // corner.
    for (b2Vec2 p : {b2Vec2(0, 0), b2Vec2(5, 0), b2Vec2(9, 1), b2Vec2(10, 4)}) d->sentNewPoint(p);
    ASSERT_EQ(d->currentLineIndex(), 1u);
    // Straight up and exactly on the line, so neither heading nor distance from it can be the
    // cause: 3.5 m past the end is.
    d->sentNewPoint(b2Vec2(10, 13.5f));
    EXPECT_FALSE(d->figureIsDrawing());
    EXPECT_EQ(d->currentLineIndex(), 0u);
    EXPECT_FALSE(d->drawingComplete());
}

TEST_F(FigureTracingTest, StartedAtTheFarEndTheLinesAreTracedBackwards) {
    Ptr<HXLinesDrawer> d = corner();
    // One metre from the far end. The list is turned round and each line's ends are swapped, so
    // the same forward rules serve for tracing backwards.
    d->sentNewPoint(b2Vec2(10, 11));
    ASSERT_TRUE(d->figureIsDrawing());
    EXPECT_EQ(d->linesArray()[0].startPoint, b2Vec2(10, 10));
    EXPECT_EQ(d->linesArray()[0].endPoint, b2Vec2(10, 0));
    EXPECT_EQ(d->linesArray()[1].endPoint, b2Vec2(0, 0));
    // At (10, 1.5) the finger still heads down and waits; (8, 0) heads left and takes the corner;
    // (1, 0) is near the end and gives the one YES.
    EXPECT_EQ(yesCount(d.get(), {b2Vec2(10, 5), b2Vec2(10, 1.5f), b2Vec2(8, 0), b2Vec2(4, 0), b2Vec2(1, 0)}), 1u);
    // Reset, the list stays reversed; touching the far end of its last line turns it back.
    d->resetCurrentParameters();
    EXPECT_EQ(d->linesArray()[0].startPoint, b2Vec2(10, 10));
    d->sentNewPoint(b2Vec2(0.5f, 0));
    EXPECT_EQ(d->linesArray()[0].startPoint, b2Vec2(0, 0));
    EXPECT_TRUE(d->figureIsDrawing());
}

TEST_F(FigureTracingTest, ACircleCompletesInEitherDirectionBackAtItsFirstCheckpoint) {
    for (bool counterClockwise : {true, false}) {
        SCOPED_TRACE(counterClockwise);
        Ptr<HXCircleDrawer> d = ring();
        ASSERT_TRUE(d);
        ASSERT_EQ(d->checkpointsCount(), 8u);
        const float sign = counterClockwise ? 1 : -1;
        d->sentNewPoint(onRing(0));
        EXPECT_FALSE(d->firstTouch()) << "anchored at the checkpoint";
        // This passes the other seven checkpoints and stops 30 degrees, about 4.7 m, before the
        // first, too far to count as back.
        EXPECT_FALSE(traceRing(d.get(), sign * 15, sign * 330));
        EXPECT_EQ(d->drawInLeftDirection(), counterClockwise);
        EXPECT_FALSE(d->drawingComplete()) << "the first checkpoint counts only on the way back";
        EXPECT_TRUE(d->sentNewPoint(onRing(sign * 360)));
        EXPECT_FALSE(d->sentNewPoint(onRing(sign * 370))) << "YES only once";
    }
}

TEST_F(FigureTracingTest, TheDirectionIsRightAcrossTheStartOfTheAngles) {
    // The first move decides the direction, also where the angles wrap round at 0.
    struct Case {
        float anchor, next;
        bool counterClockwise;
    } cases[] = {{0, -15, false}, {350, 5, true}, {10, -5, false}, {180, 165, false}, {180, 195, true}};
    for (const Case& c : cases) {
        Ptr<HXCircleDrawer> d = ring();
        d->sentNewPoint(onRing(c.anchor));
        // From 350 to 5 a plain difference is -345, which looks clockwise; taken the short way
        // round it is +15. The other rows crossing 0 test the same in the opposite direction.
        d->sentNewPoint(onRing(c.next));
        EXPECT_EQ(d->drawInLeftDirection(), c.counterClockwise) << c.anchor << " to " << c.next;
    }
}

TEST_F(FigureTracingTest, TheCircleOnlyCountsItsBandAndStartsAgainOnASkipOrAStepBack) {
    Ptr<HXCircleDrawer> d = ring();
    // 7 to 11 m from the centre, whatever the radius.
    for (float r : {6.99f, 11.01f}) {
        // Both points are at a checkpoint's angle, so only the band can turn them away.
        d->sentNewPoint(onRing(0, r));
        EXPECT_FALSE(d->figureIsDrawing()) << r;
        EXPECT_TRUE(d->firstTouch()) << r;
    }
    // Halfway between two checkpoints: the finger is on the figure, but there is no place yet to
    // count from.
    d->sentNewPoint(onRing(22.5f));
    EXPECT_TRUE(d->figureIsDrawing()) << "in the band";
    EXPECT_TRUE(d->firstTouch()) << "3.4 m from any checkpoint: not anchored";
    // On the outer edge of the band and exactly 2 m from the checkpoint: both limits include their
    // own value.
    d->sentNewPoint(onRing(0, 11));
    EXPECT_FALSE(d->firstTouch()) << "2 m from a checkpoint anchors";

    traceRing(d.get(), 15, 100);
    EXPECT_TRUE(d->checkpointCompleted(2));
    d->sentNewPoint(onRing(100, 12));
    EXPECT_EQ(d->currentCheckpoint(), 2u) << "off the band: nothing changes";
    EXPECT_FALSE(d->figureIsDrawing());
    // Close to checkpoint 4 at 180 degrees, while the last one reached was 2 at 90, so 3 is
    // missing. The point off the band before it had left the progress alone.
    d->sentNewPoint(onRing(190));
    EXPECT_TRUE(d->firstTouch()) << "a checkpoint skipped: back to the start";
    EXPECT_FALSE(d->checkpointCompleted(2));

    d->sentNewPoint(onRing(0));
    traceRing(d.get(), 15, 95);
    // The trace ended at 90 degrees, checkpoint 2; this is checkpoint 1, already behind.
    d->sentNewPoint(onRing(45));
    EXPECT_TRUE(d->firstTouch()) << "a step back: back to the start";
}

TEST_F(FigureTracingTest, TheSequenceAnswersYesOnceAndScreamsWhenTheFingerBreaksOff) {
    Ptr<HXCircleDrawer> circle = ring();
    Ptr<HXLinesDrawer> lines = corner();
    Ptr<HXFigureCollector> c = HXFigureCollector::collectorWithFigureDrawersArray({circle, lines});
    ASSERT_TRUE(c);
    EXPECT_TRUE(circle->animationRunning()) << "the first figure shows its hint";
    EXPECT_FALSE(lines->animationRunning());
    bool yes = false;
    // sentPoint stands first on purpose: the other way round, a YES would cut the expression short
    // and keep the later points from being sent. The finished circle isn't reported, since the
    // sequence answers for its last figure.
    for (float a = 0; a <= 360; a += 15) yes = c->sentPoint(onRing(a)) || yes;
    EXPECT_FALSE(yes);
    EXPECT_EQ(c->currentDrawer(), lines.get());
    EXPECT_FALSE(circle->animationRunning()) << "done, it stays lit";
    EXPECT_TRUE(lines->animationRunning());
    EXPECT_EQ(c->breakOffSounds(), 0u) << "switching figures never screams";

    // Breaking off the lines: a scream, but not twice within a second.
    clock->advance(1.5);
    // Starts the first line and then heads backwards, which resets the figure; that reset is the
    // break-off.
    c->sentPoint(b2Vec2(0, 0));
    c->sentPoint(b2Vec2(-1, 0));
    EXPECT_EQ(c->breakOffSounds(), 1u);
    c->sentPoint(b2Vec2(0, 0));
    // Half a second since the scream: the figure starts again as before, but the sound is held
    // back.
    clock->advance(0.5);
    c->sentPoint(b2Vec2(-1, 0));
    EXPECT_EQ(c->breakOffSounds(), 1u) << "within a second of the last";

    unsigned yesAnswers = 0;
    // (10, 9) is near the end and gives the YES; (10, 9.5) shows it isn't repeated.
    for (b2Vec2 p : {b2Vec2(0, 0), b2Vec2(5, 0), b2Vec2(9, 1), b2Vec2(10, 5), b2Vec2(10, 9), b2Vec2(10, 9.5f)})
        yesAnswers += c->sentPoint(p) ? 1 : 0;
    EXPECT_EQ(yesAnswers, 1u);
    EXPECT_FALSE(HXFigureCollector::collectorWithFigureDrawersArray({}));
}

TEST_F(FigureTracingTest, TheHintRunsOnTheGameLayerAndAFinishedFigureStaysLit) {
    Ptr<HXLinesDrawer> d = corner();
    QKSpriteBatchNode* batch = d->batchForLines();
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->parent(), layer.get());
    EXPECT_EQ(batch->zOrder(), HXFigureDrawer::kLinesZ);
    EXPECT_EQ(batch->blendType(), QKBlendAdditive);
    ASSERT_EQ(d->linesSpritesArray().size(), 2u);
    const QKSprite* up = d->linesSpritesArray()[1].get();
    EXPECT_EQ(up->position(), Point(10 * HXPTMRatio, 5 * HXPTMRatio)) << "at the line's middle";
    // The line goes straight up, so a positive rotation is clockwise here.
    EXPECT_FLOAT_EQ(up->rotation(), -90);
    EXPECT_EQ(up->opacity(), 0);
    QKSprite* shine = d->actionSprite();
    ASSERT_TRUE(shine);
    EXPECT_FALSE(shine->visible());

    d->startAction();
    EXPECT_TRUE(shine->visible());
    EXPECT_EQ(shine->position(), Point(0, 0));
    runScene(1.0f);
    EXPECT_GT(up->opacity(), 200) << "the lines pulse in";
    EXPECT_NEAR(shine->position().x, 10 * HXPTMRatio, 3) << "the shine has run along the first line in a second";
    EXPECT_NEAR(shine->position().y, 0, 1e-3);
    // Stopping hides the shine at once, but the lines go on to full light instead of fading; it
    // takes resetParameters to put them out.
    d->stopAction();
    EXPECT_FALSE(shine->visible());
    runScene(0.6f);
    EXPECT_EQ(up->opacity(), 255) << "a finished figure stays lit";
    d->resetParameters();
    runScene(1.1f);
    EXPECT_EQ(up->opacity(), 0) << "a reset fades it out";
}

TEST_F(FigureTracingTest, TheCircleOutlineIsOneClosedStrokeOf177PointsOnTheCircle) {
    const cppArray<b2Vec2> path = HXCircleDrawer::outlinePoints(circleParameters{9, b2Vec2(20, 12), 8, "Ring"});
    // Asserted, not just expected, because the next line reads index 176. That point repeats the
    // first and closes the stroke, leaving 176 different ones.
    ASSERT_EQ(path.count, 177u);
    EXPECT_EQ(path[0], path[176]);
    const b2Vec2 centre(20 * HXPTMRatio, 12 * HXPTMRatio);
    for (const b2Vec2& p : path) EXPECT_NEAR((p - centre).Length(), 9 * HXPTMRatio, 0.5f);
    Ptr<HXCircleDrawer> d = ring();
    HXStrokeNode* stroke = d->spriteFigureStrokeNode();
    ASSERT_TRUE(stroke);
    EXPECT_EQ(stroke->parent(), layer.get());
    EXPECT_EQ(stroke->zOrder(), HXCircleDrawer::kCircleZ);
    EXPECT_TRUE(stroke->looped());
    EXPECT_EQ(stroke->segmentsCount(), 177u);
    EXPECT_EQ(d->startPos(), b2Vec2(20, 3)) << "the shine starts at the bottom";
    EXPECT_FLOAT_EQ(d->startDir(), 180);
    // A reference of its own keeps the stroke alive once the figure is released, so its missing
    // parent can still be read.
    Ptr<HXStrokeNode> kept(stroke);
    d = nullptr;
    EXPECT_EQ(kept->parent(), nullptr) << "a figure that goes takes its graphics along";
}
