// Interval and instant actions: composition (sequence, spawn, repeat) ends every part
// exactly once with its last value, whatever the step size; the geometry, colour and
// added actions reach the values they promise.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKActionManager.h"
#include "engine/QKColorLayer.h"
#include "engine/QKLabelProtocol.h"
#include "engine/QKNode.h"
#include "tests/engine/TestProbe.h"

namespace {

// Target for the call actions. It remembers the object passed last by raw pointer, without owning
// it, so `last` is for comparing and must not be followed once that object may be gone.
class Counter : public Object {
public:
    void hit() { ++hits; }
    void hitWith(Object* o) {
        ++hits;
        last = o;
    }
    int hits = 0;
    Object* last = nullptr;
};

// The least that a counting action needs to write to: a text behind the label protocol, with no
// font or drawing involved.
class Label : public Object, public QKLabelProtocol {
public:
    void setString(const std::string& s) override { text = s; }
    std::string string() const override { return text; }
    std::string text;
};

class ActionTest : public ::testing::Test {
protected:
    // Runs the action on the private pair until it is done (at most `limit` steps of dt).
    void runToEnd(QKAction* a, Object* target, float dt, int limit = 100000) {
        manager->addActionTargetPaused(a, target, false);
        // The end is seen by the target having no running action left, so other unfinished actions
        // on the same target would prolong the loop. The limit keeps an action that does not
        // finish from hanging the test.
        for (int i = 0; i < limit && manager->numberOfRunningActionsInTarget(target) > 0; ++i) scheduler->tick(dt);
    }
    // Makes a new action at each call, so several places in one sequence do not share an object
    // and its state.
    Ptr<QKCallFunc> hit() { return QKCallFunc::actionWithTargetSelector(counter, callfunc_selector(Counter::hit)); }

    Ptr<QKScheduler> scheduler = make<QKScheduler>();
    Ptr<QKActionManager> manager = make<QKActionManager>(scheduler.get());
    Ptr<QKNode> node = QKNode::node();
    Ptr<Counter> counter = make<Counter>();
    TestLog log;
};

void expectPoint(Point p, Point q, float tol = 1e-3f) {
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
}
}  // namespace

TEST_F(ActionTest, SequenceEndsEveryPartOnceWithItsLastValueWhateverTheStep) {
    // The parts last 1 + 0 + 0.5 + 1 + 0 = 2.5 s. Steps of 1/60 s visit each timed part many
    // times; with 0.7 s the clock goes 0.7, 1.4, 2.1, 2.8 and crosses from part to part in
    // mid-step; with 100 s the second step jumps over the whole sequence. Parts that are jumped
    // over must still be started, brought to their last value and stopped.
    for (float dt : {1 / 60.0f, 0.7f, 100.0f}) {
        node->setPosition(Point());
        counter->hits = 0;
        log.clear();
        auto probe = make<Probe>("p", &log, 0.5f);
        auto seq = QKSequence::actions({QKMoveBy::actionWithDurationPosition(1, Point(10, 0)).get(), hit().get(),
                                        probe.get(), QKMoveBy::actionWithDurationPosition(1, Point(0, 5)).get(),
                                        hit().get()});
        runToEnd(seq.get(), node, dt);
        expectPoint(node->position(), Point(10, 5));
        EXPECT_EQ(counter->hits, 2) << "dt " << dt;
        ASSERT_FALSE(probe->times.empty());
        // With the step of 100 s the probe is passed over entirely, and still has to see 1 as its
        // last time and exactly one stop.
        EXPECT_FLOAT_EQ(probe->times.back(), 1.0f) << "dt " << dt;
        EXPECT_EQ(std::count(log.begin(), log.end(), "p.stop"), 1) << "dt " << dt;
    }
}

TEST_F(ActionTest, SequenceOfInstantsActsOnceEachAndADelayOfZeroWaitsForAStep) {
    // The whole sequence has no length, which makes it the edge case for splitting time between
    // parts: both calls and the placing fall due at the same moment and must still each happen
    // once.
    auto seq = QKSequence::actions({QKDelayTime::actionWithDuration(0).get(), hit().get(), hit().get(),
                                    QKPlace::actionWithPosition(Point(3, 4)).get()});
    manager->addActionTargetPaused(seq.get(), node, false);
    EXPECT_EQ(counter->hits, 0) << "nothing happens inside the request";
    scheduler->tick(0.01f);  // starts the clock
    scheduler->tick(0.01f);
    EXPECT_EQ(counter->hits, 2);
    expectPoint(node->position(), Point(3, 4));
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 0u);
    // One more tick shows that the finished sequence was really taken out and the calls are not
    // repeated.
    scheduler->tick(0.01f);
    EXPECT_EQ(counter->hits, 2);
}

TEST_F(ActionTest, SpawnRunsPartsTogetherAndEndsWithTheLongest) {
    for (float dt : {1 / 60.0f, 5.0f}) {
        node->setPosition(Point());
        node->setRotation(0);
        counter->hits = 0;
        auto spawn = QKSpawn::actions({QKMoveTo::actionWithDurationPosition(1, Point(20, 0)).get(),
                                       QKRotateBy::actionWithDurationAngle(2, 90).get(), hit().get()});
        // The spawn lasts as long as its longest part, here the turn of 2 s. The move of 1 s and
        // the instant call have to wait at their end for it.
        EXPECT_FLOAT_EQ(spawn->duration(), 2);
        manager->addActionTargetPaused(spawn.get(), node, false);
        scheduler->tick(dt);  // the first step starts the clock
        if (dt < 1) {
            // After the starting step, 60 steps of 1/60 s bring the spawn to about 1 s: the move
            // is just ending and the turn is half-way, at 45 of 90 degrees. The margins are wide
            // because the summed steps may fall slightly short of a second.
            for (int i = 0; i < 60; ++i) scheduler->tick(dt);
            expectPoint(node->position(), Point(20, 0), 0.5f);
            EXPECT_NEAR(node->rotation(), 45, 1);
        }
        runToEnd(make<QKDelayTime>(0).get(), counter, dt);  // nothing; keeps the pair ticking below
        for (int i = 0; i < 1000 && manager->numberOfRunningActionsInTarget(node) > 0; ++i) scheduler->tick(dt);
        expectPoint(node->position(), Point(20, 0));
        EXPECT_FLOAT_EQ(node->rotation(), 90);
        // The call has no length of its own and sits beside parts that run on, so it must not be
        // made again while they finish.
        EXPECT_EQ(counter->hits, 1);
    }
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    // Each round moves by 1 from where the previous one ended, so three rounds give x = 3. A round
    // that started again from the first position would leave it at 1.
    auto inner = QKSequence::actions({QKMoveBy::actionWithDurationPosition(0.5f, Point(1, 0)).get(), hit().get()});
    runToEnd(QKRepeat::actionWithActionTimes(inner.get(), 3).get(), node, 0.1f);
    expectPoint(node->position(), Point(3, 0));
    EXPECT_EQ(counter->hits, 3);

    counter->hits = 0;
    runToEnd(QKRepeat::actionWithActionTimes(hit().get(), 4).get(), node, 0.1f);
    EXPECT_EQ(counter->hits, 4);

    counter->hits = 0;
    // Both rounds together last 1 s, and a single step of 50 s passes them at once. The call at
    // the end of each round must still be made, so the count is 2 and not 1.
    runToEnd(QKRepeat::actionWithActionTimes(inner.get(), 2).get(), node, 50.0f);  // one big step
    EXPECT_EQ(counter->hits, 2);
}

TEST_F(ActionTest, CopiesRunIndependentlyAndReversesUndo) {
    auto move = QKMoveBy::actionWithDurationPosition(1, Point(4, 2));
    auto seq = QKSequence::actions({move.get(), QKRotateBy::actionWithDurationAngle(1, 30).get()});
    // The copy is taken before either of the two runs. It is then run on another node after the
    // first has finished, and would miss its goal if it shared parts or progress with it.
    auto copy = ptr_cast<QKFiniteTimeAction>(seq->copy());
    auto other = QKNode::node();
    runToEnd(seq.get(), node, 0.25f);
    runToEnd(copy.get(), other, 0.25f);
    expectPoint(node->position(), Point(4, 2));
    expectPoint(other->position(), Point(4, 2));
    // Starting from where the sequence ended, the reverse turns back by 30 degrees and moves by
    // (-4, -2), which brings the node to its starting state.
    runToEnd(seq->reverse().get(), node, 0.25f);
    expectPoint(node->position(), Point());
    EXPECT_NEAR(node->rotation(), 0, 1e-4);
}

TEST_F(ActionTest, GeometryActionsReachTheirValues) {
    struct Case {
        const char* name;
        Ptr<QKFiniteTimeAction> action;
        std::function<void()> check;
    };
    node->setRotation(350);
    auto rotateTo = QKRotateTo::actionWithDurationAngle(1, 10);  // the short way: +20
    rotateTo->startWithTarget(node);
    rotateTo->update(0.5f);
    // Half of the 20 degrees is added to 350, which gives 360. The angle is not brought back to 0,
    // so code that compares rotations has to expect values outside one turn.
    EXPECT_FLOAT_EQ(node->rotation(), 360);

    node->setScale(2);
    // The factors multiply the scale found at the start: 2 × 1.5 = 3 and 2 × 0.5 = 1.
    runToEnd(QKScaleBy::actionWithDurationScaleXScaleY(1, 1.5f, 0.5f).get(), node, 0.3f);
    EXPECT_FLOAT_EQ(node->scaleX(), 3);
    EXPECT_FLOAT_EQ(node->scaleY(), 1);

    node->setPosition(Point(0, 0));
    auto jump = QKJumpBy::actionWithDurationPositionHeightJumps(1, Point(100, 0), 20, 2);
    jump->startWithTarget(node);
    // Two jumps over the whole way give each one half of the time, so a quarter is the middle of
    // the first: x is 25 of 100 and y is the full height of 20. At the end y is back on the
    // ground.
    jump->update(0.25f);  // the top of the first arc
    expectPoint(node->position(), Point(25, 20));
    jump->update(1);
    expectPoint(node->position(), Point(100, 0));
}

TEST_F(ActionTest, FadesAndTintsChangeAColourLayer) {
    auto layer = make<QKColorLayer>(qkColor4B{10, 20, 30, 200}, 8.0f, 8.0f);
    auto fade = QKFadeTo::actionWithDurationOpacity(1, 100);
    fade->startWithTarget(layer);
    // Half-way from the layer's alpha of 200 to 100 is 150. The fade is driven by hand and was not
    // given to the manager, so it does not interfere with the actions that follow.
    fade->update(0.5f);
    EXPECT_EQ(layer->opacity(), 150);
    runToEnd(QKFadeOut::actionWithDuration(0.5f).get(), layer, 0.1f);
    EXPECT_EQ(layer->opacity(), 0);
    runToEnd(QKTintBy::actionWithDurationRedGreenBlue(1, 100, -50, 0).get(), layer, 0.1f);
    // The tint is added to the colour (10, 20, 30). Green would come to 20 - 50 = -30 and stops at
    // 0 instead of wrapping round to a large byte value.
    EXPECT_EQ(layer->color(), (qkColor3B{110, 0, 30}));
    runToEnd(QKTintTo::actionWithDurationRedGreenBlue(1, 255, 255, 255).get(), layer, 0.1f);
    EXPECT_EQ(layer->color(), qkWHITE);
}

TEST_F(ActionTest, AddedMovesSkewsRoundAndAmbientTint) {
    // The size comes first because the centre depends on it: with 50 by 50 at the origin the
    // centre is (25, 25), and moving it by 100 gives (125, 25). The position moves by the same
    // 100.
    node->setContentSize(Size(50, 50));
    auto centerBy = QKMoveCenterBy::actionWithDurationCenterPosition(1, Point(100, 0));
    runToEnd(centerBy.get(), node, 0.1f);
    expectPoint(node->centerPosition(), Point(125, 25));
    expectPoint(node->position(), Point(100, 0));
    runToEnd(centerBy->reverse().get(), node, 0.1f);
    expectPoint(node->position(), Point());

    node->setAnchorPoint(Point(0.5f, 0.5f));
    auto anchor = QKMoveAnchorTo::actionWithDurationAnchor(1, Point(0.5f, 0));
    anchor->startWithTarget(node);
    anchor->update(0.5f);
    // Half-way from an anchor of 0.5 to 0 in y is 0.25; x is the same at both ends and stays.
    expectPoint(node->anchorPoint(), Point(0.5f, 0.25f));

    node->setSkewX(10);
    node->setSkewY(3);
    auto skewX = QKSkewXTo::actionWithDurationSkew(1, 30);
    skewX->startWithTarget(node);
    skewX->update(0.5f);
    EXPECT_FLOAT_EQ(node->skewX(), 20);
    runToEnd(QKSkewYBy::actionWithDurationSkew(1, 4).get(), node, 0.5f);
    EXPECT_FLOAT_EQ(node->skewY(), 7);
    EXPECT_FLOAT_EQ(node->skewX(), 20) << "a Y skew leaves X alone";

    node->setPosition(Point(10, 0));
    // The radius comes from the node's distance to the centre, here 10. One duration is one full
    // turn: a quarter of it to the right leads from (10, 0) down to (0, -10), and the end is the
    // starting point again.
    auto round = QKRound::actionWithDurationCenterRightDirection(2, Point(), true);
    round->startWithTarget(node);
    round->update(0.25f);
    expectPoint(node->position(), Point(0, -10));
    round->update(1);
    expectPoint(node->position(), Point(10, 0));

    node->setAmbientColor({1, 0, 0, 1});
    runToEnd(QKTintAmbientTo::actionWithDurationOpacity(1, 0).get(), node, 0.25f);
    // The action is given an opacity alone, and the colour still goes from red to white: the goal
    // is white with that opacity.
    EXPECT_EQ(node->ambientColor(), (qkColor4F{1, 1, 1, 0}));
}

TEST_F(ActionTest, BezierTurnsAlongItsTrackWhenAsked) {
    // The first point is the end and the other two are the control points. All lie on the
    // diagonal, so the track is a straight line at 45 degrees and the expected angle is the same
    // wherever the node moves.
    qkBezierConfig c{Point(100, 100), Point(10, 10), Point(90, 90)};
    auto bezier = QKBezierBy::actionWithDurationBezier(1, c);
    bezier->setRotationFromTrack(true);
    bezier->setRotationShift(5);
    bezier->startWithTarget(node);
    bezier->update(0.0f);
    EXPECT_FLOAT_EQ(node->rotation(), 5) << "no movement: only the shift";
    bezier->update(0.5f);
    // Rotation counts clockwise, so heading up and to the right is -45 degrees; the shift of 5 is
    // added to that and gives -40.
    EXPECT_NEAR(node->rotation(), -45 + 5, 1e-3);
    bezier->update(1);
    expectPoint(node->position(), Point(100, 100));

    node->setPosition(Point(50, 50));
    node->setRotation(0);
    // Here the end is a place and not an offset: from (50, 50) the node arrives at (100, 100),
    // where the relative form would have gone on to (150, 150).
    runToEnd(QKBezierTo::actionWithDurationBezier(1, c).get(), node, 0.1f);
    expectPoint(node->position(), Point(100, 100));
    EXPECT_FLOAT_EQ(node->rotation(), 0) << "rotation stays off by default";
}

TEST_F(ActionTest, BlockActionStartsOnceAndSeesTheEasedTimeEndingAtOne) {
    int starts = 0;
    std::vector<float> seen;
    Object* seenTarget = nullptr;
    // The start block gets the duration by reference and cuts it from 2 s to 1 s, which has to
    // show in the action itself. The update block records the times it sees through the easing.
    auto block = QKBlockAction::actionWithDurationUpdateActionStartAction(
        2,
        [&](Object* target, float t) {
            seenTarget = target;
            seen.push_back(t);
        },
        [&](Object*, float& d) {
            ++starts;
            d = 1;  // the start block may shorten the action
        });
    auto eased = QKEaseElasticOut::actionWithAction(block.get());
    manager->addActionTargetPaused(eased.get(), node, false);
    // Twelve ticks leave 2.75 s after the one that starts the clock. That is enough even for the 2
    // s first asked for, and a second start would have time to show in the count.
    for (int i = 0; i < 12; ++i) scheduler->tick(0.25f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(block->duration(), 1);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(node), 0u);
    EXPECT_EQ(seenTarget, node.get());
    // Checked before the last element is read, since `back()` on an empty vector is undefined.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen.back(), 1.0f);
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float t) { return t > 1; })) << "elastic overshoot";
}

TEST_F(ActionTest, CountToWritesTheTruncatedCount) {
    auto label = make<Label>();
    auto count = QKCountTo::actionWithDurationFromCountToCount(1, 0, 10);
    count->startWithTarget(label);
    // 55 % of the way from 0 to 10 is 5.5, and the text says 5: the fraction is cut off, not
    // rounded up to 6.
    count->update(0.55f);
    EXPECT_EQ(label->text, "5");
    count->update(1);
    EXPECT_EQ(label->text, "10");
}

TEST_F(ActionTest, LargeObjectAppearanceSkewsAndRocksOnItsTimetable) {
    FlyData data;
    data.duration = 1;
    data.destination = Point(200, 0);
    data.skew = -3;
    // The destination is then meant for the centre. The node gets a size so that centre and
    // position are different points and a mix-up would show in the last check.
    data.moveByCenter = true;
    node->setContentSize(Size(20, 20));
    auto a = largeObjectAppearAnimationWithData(data);
    manager->addActionTargetPaused(a.get(), node, false);
    scheduler->tick(0);
    float t = 0;
    // Goes forward to a time counted from the start, in steps of 0.01 s; calls must come in rising
    // order, as it cannot go back. The small margin prevents an additional tick when the summed
    // steps end just below the goal.
    auto advanceTo = [&](float to) {
        while (t < to - 1e-4f) {
            scheduler->tick(0.01f);
            t += 0.01f;
        }
    };
    advanceTo(0.4f);
    // The checkpoints follow the motion: at 0.4 s it leans by the full given skew without turning,
    // at 0.75 s it is rocked to about 7 degrees, and at 0.8 s it leans the other way by half the
    // skew, 1.5. Shortly after the 1 s of the flight, skew and rotation are back at zero.
    EXPECT_NEAR(node->skewX(), -3, 0.1);
    EXPECT_NEAR(node->rotation(), 0, 1e-3);
    advanceTo(0.75f);
    EXPECT_NEAR(node->rotation(), 7, 0.3);
    advanceTo(0.8f);
    EXPECT_NEAR(node->skewX(), 1.5, 0.1);
    advanceTo(1.05f);
    EXPECT_FLOAT_EQ(node->skewX(), 0);
    EXPECT_NEAR(node->rotation(), 0, 1e-3);
    expectPoint(node->centerPosition(), Point(200, 0));
}

TEST_F(ActionTest, CallActionsPassTheirArgumentsAndHoldTheirTarget) {
    WeakPtr<Counter> watch;
    Ptr<QKCallFuncO> call;
    auto arg = make<Object>();
    {
        // The counter's one other owner ends with this block, so from here on the call action
        // alone decides how long it lives. That lets a call be queued without its target being
        // kept elsewhere.
        auto c = make<Counter>();
        watch = c;
        call = QKCallFuncO::actionWithTargetSelectorObject(c, callfuncO_selector(Counter::hitWith), arg);
    }
    ASSERT_FALSE(watch.expired()) << "the call holds its target";
    runToEnd(call.get(), node, 0.1f);
    EXPECT_EQ(watch->hits, 1);
    EXPECT_EQ(watch->last, arg.get());
    // Dropping the action frees the counter, which also shows that the manager kept no hold on the
    // action after it had finished.
    call = nullptr;
    EXPECT_TRUE(watch.expired());

    auto byNode = QKCallFuncN::actionWithTargetSelector(counter, callfuncO_selector(Counter::hitWith));
    runToEnd(byNode.get(), node, 0.1f);
    // This form passes the node the action runs on, not the object whose method is called.
    EXPECT_EQ(counter->last, node.get());

    node->setVisible(true);
    // Hiding and two toggles go hidden, shown, hidden. Leaving out any one of the three, or doing
    // one toggle twice, would end with the node visible.
    runToEnd(QKSequence::actions({QKHide::action().get(), QKToggleVisibility::action().get(),
                                  QKToggleVisibility::action().get()})
                 .get(),
             node, 0.1f);
    EXPECT_FALSE(node->visible());
}
