// The tyrannosaur: its motions on plain part nodes (durations, moves, alternation of the legs,
// the bob, the screams, the lunge, the attack and the interrupts, timed by the callbacks they
// send), and the item on the play field with the doll: the footfalls, the walk of the doll to its
// spot, the trembling, the meal on welded legs, the run-away, bad definitions and the controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "character/HXGrumboAction.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboFace.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/creatures/HXTRex.h"
#include "items/creatures/HXTRexAnimation.h"
#include "items/creatures/HXTRexController.h"
#include "platform/PropertyList.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/items/TRexTestSupport.h"

namespace {

// Two fixtures advance the game in fixed steps of a sixtieth of a second, so each expected time is
// a number of frames. The first ticks only the shared scheduler over bare nodes and gives the
// animation builder a recorder as its delegate, which stamps each callback with a clock the
// fixture advances. The second runs whole stage frames with the real item, doll and registry, and
// mostly waits for a numbered state before it looks. Motions start from the pose a node has at the
// call, so the order of calls and the frames between them matter.
constexpr float kDt = 1.0f / 60;

// Records each callback with the time it came.
struct Recorder : Object, HXTrexAnimationDelegate {
    // Advanced by the fixture's run, not by the recorder. A test that times a second motion sets
    // it back to 0 and clears the calls together.
    float now = 0;
    // Kept in order of arrival with repeats, so count sees every call of a name while at sees only
    // the first.
    std::vector<std::pair<std::string, float>> calls;
    void note(const std::string& what) { calls.emplace_back(what, now); }
    void showSpitOnSnap() override { note("spit"); }
    void showSplutterOnFirstScream() override { note("splutter1"); }
    void showSplutterOnSecondScream() override { note("splutter2"); }
    void showSplutterOnAttack() override { note("splutterAttack"); }
    void showSplutterAfterAttack() override { note("splutterAfter"); }
    void hideSplutter() override { note("hideSplutter"); }
    // The leg is dropped, so these tests can count the dust but not tell under which leg it rose.
    void showDustUnderLeg(QKNode*) override { note("dust"); }
    void shakeScreen() override { note("shake"); }
    void playStepSound() override { note("step"); }
    void checkTRexLocation() override { note("check"); }
    void setGrumboIsFear() override { note("fear"); }
    // The state's name becomes part of the entry, so a lookup needs the whole text, such as "state
    // WalkAway".
    void setStateWithString(const std::string& s) override { note("state " + s); }
    void tearOffGrumboHeadWithSpeed(float) override { note("tearHead"); }
    void tearOffGrumboBodyWithSpeed(float) override { note("tearBody"); }
    void playGrowlSound() override { note("growl"); }
    int count(const std::string& what) const {
        int n = 0;
        for (const auto& c : calls) n += c.first == what;
        return n;
    }
    // The time of the first such call; -1 when none came.
    float at(const std::string& what) const {
        // A callback that never came gives -1, which lies outside the tolerance of every time the
        // tests expect, so a missing call fails like a late one.
        for (const auto& c : calls)
            if (c.first == what) return c.second;
        return -1;
    }
};

// Plain nodes on the running layer, with the builder and the recorder.
struct TRexAnimationTest : FieldTest {
    Ptr<HXTRexAnimation> animation = make<HXTRexAnimation>();
    Ptr<Recorder> recorder = make<Recorder>();
    Ptr<QKNode> root;

    void SetUp() override {
        FieldTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the layer is used.
        if (HasFatalFailure()) return;
        layer->onEnter();
        // The builder is handed a bare pointer; the fixture's own Ptr keeps the recorder alive for
        // the whole test.
        animation->setDelegate(recorder.get());
        root = QKNode::node();
        layer->addChild(root.get());
    }
    void TearDown() override {
        root->removeFromParentWithCleanup();
        layer->onExit();
        FieldTest::TearDown();
    }
    // The local Ptr ends with the function and the root keeps the node as its child, so the bare
    // pointer is good while the node hangs there. Parts stay in the order they were made, which
    // the threshold test relies on when it reads the root's children by index.
    QKNode* part(float rotation = 0) {
        Ptr<QKNode> n = QKNode::node();
        n->setRotation(rotation);
        root->addChild(n.get());
        return n.get();
    }
    void run(float seconds) {
        // Rounds to the nearest whole frame: 1.9 s is 114 ticks, and 0.4625 s (27.75 frames)
        // becomes 28.
        const int n = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < n; ++i) {
            // The clock moves before the tick, so a callback is stamped with the end of the frame
            // in which it came, up to a frame after its due moment.
            recorder->now += kDt;
            QKScheduler::sharedScheduler()->tick(kDt);
        }
    }
    static float metres(float points) { return points / HXPTMRatio; }
};

TEST_F(TRexAnimationTest, AWalkStepTakesNineteenTenthsAndMovesSevenAndAHalfMetresARunStepTwentyThreeInAFifth) {
    struct Case {
        bool running;
        int direction;
        float seconds, metres;
    };
    for (const Case c : {Case{false, 1, 1.9f, 7.5f}, Case{false, -1, 1.9f, -7.5f}, Case{true, 1, 0.38f, 23}, Case{true, -1, 0.38f, -23}}) {
        QKNode* trex = part();
        // The last argument is the length of a time unit, not a speed: a step takes 1.9 units, so
        // 1 gives 1.9 s and 0.2 gives 0.38 s. A larger value is slower.
        if (c.running) animation->stepRunningAnimationForTRexWithDirectionWithSpeed(trex, c.direction, 0.2f);
        else animation->stepAnimationForTRexWithDirectionWithSpeed(trex, c.direction, 1);
        // The end of the step is bracketed: for the walk, the action must still run after 112
        // frames and be gone after 116, with the true end at 114.
        run(c.seconds - 2 * kDt);
        EXPECT_NE(trex->numberOfRunningActions(), 0u) << c.seconds;
        run(4 * kDt);
        EXPECT_EQ(trex->numberOfRunningActions(), 0u);
        EXPECT_NEAR(metres(trex->position().x), c.metres, 0.01f) << "running " << c.running << " dir " << c.direction;
    }
}

TEST_F(TRexAnimationTest, ConsecutiveWalkStepsAlternateTheLegsAndOnlyTheForwardThighCallsBack) {
    // The resting pose: the left thigh forward (30), the right one back (-10).
    QKNode* thighL = part(30);
    QKNode* thighR = part(-10);
    QKNode* toes = part();
    for (int step = 0; step < 4; ++step) {
        // Cleared for each step, so the counts below belong to one step and not to all of them so
        // far.
        recorder->calls.clear();
        // Each thigh picks its half-cycle from the rotation it has at this call, so the step
        // before must have ended or the legs would not change over.
        animation->stepAnimationForThingWithFingersWithSpeed(thighL, toes, 1);
        animation->stepAnimationForThingWithFingersWithSpeed(thighR, toes, 1);
        // 92 frames, two past the footfall at 1.5 s. Shake, sound and dust have come by then,
        // while the location check waits for the end of the step.
        run(1.5f + 2 * kDt);
        // Both thighs are moving, so a count of one shows that the thigh going back stays silent.
        EXPECT_EQ(recorder->count("shake"), 1) << step;
        EXPECT_EQ(recorder->count("step"), 1);
        EXPECT_EQ(recorder->count("dust"), 1);
        EXPECT_EQ(recorder->count("check"), 0);
        // 24 more frames make 116, two past the 1.9 s step, so the next round starts with the legs
        // at rest.
        run(0.4f);
        EXPECT_EQ(recorder->count("check"), 1);
        // The left thigh starts forward, so step 0 takes it back to -10 and steps 1 and 3 bring it
        // forward to 30.
        const bool leftForward = step % 2 == 1;
        EXPECT_NEAR(thighL->rotation(), leftForward ? 30 : -10, 0.01f) << step;
        EXPECT_NEAR(thighR->rotation(), leftForward ? -10 : 30, 0.01f) << step;
    }
}

TEST_F(TRexAnimationTest, TheLegsChooseTheirHalfCyclesByStrictThresholds) {
    // The end of each half-cycle tells which one ran.
    struct Case {
        const char* what;
        float rotation, end;
    };
    // The rows come in pairs, one pair to a kind of part, and each pair stands on and just beyond
    // the threshold. The switch below picks the method by i / 2, so a new row must keep this
    // order: rows 2 and 3 are shanks, 6 and 7 toes.
    const Case cases[] = {{"thigh at 0 goes forward", 0, 30},   {"thigh above 0 goes back", 0.01f, -10},
                          {"shank at 20 goes forward", 20, 25}, {"shank above 20 goes back", 20.01f, 15},
                          {"foot at -20 goes forward", -20, -30}, {"foot below -20 goes back", -20.01f, -12},
                          {"toes at 0 go forward", 0, -20},     {"toes below 0 go back", -0.01f, 4}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Made in table order as the root's first children, so child i is the part of case i when
        // the ends are checked.
        QKNode* p = part(cases[i].rotation);
        switch (i / 2) {
            case 0: animation->stepAnimationForThingWithFingersWithSpeed(p, nullptr, 1); break;
            case 1: animation->stepAnimationForShankWithSpeed(p, 1); break;
            case 2: animation->stepAnimationForFootWithSpeed(p, 1); break;
            default: animation->stepAnimationForFingersWithSpeed(p, 1); break;
        }
    }
    // All eight motions run together, and 2 s outlasts the 1.9 s of a step.
    run(2);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NEAR(root->children()[i]->rotation(), cases[i].end, 0.01f) << cases[i].what;
    // Running, shank, foot and toes follow their thigh: a thigh at 0 sends them forward.
    recorder->calls.clear();
    QKNode* thigh = part(0);
    // At 35 the walking rule would send this shank back to 15, since 35 is above 20. Ending at 25
    // shows that the thigh decided and not the shank's own angle.
    QKNode* shank = part(35);
    animation->stepRunningAnimationForThingWithFingersWithSpeed(thigh, nullptr, 0.2f);
    animation->stepRunningAnimationForShankWithThingWithSpeed(shank, thigh, 0.2f);
    run(0.4f);
    EXPECT_NEAR(thigh->rotation(), 30, 0.01f);
    EXPECT_NEAR(shank->rotation(), 25, 0.01f);
    EXPECT_EQ(recorder->count("check"), 1);
}

TEST_F(TRexAnimationTest, TheHeadFollowsTheNeckTipWithTheWalkingBob) {
    // The argument is the share of the step that is done and the result is in metres. From 0 the
    // bob sinks to -0.15 at 0.63, so 0.315, half the way, gives -0.075; it then rises to 0.30 at
    // 0.84 and is back at 0 when the step ends.
    EXPECT_NEAR(HXTRexAnimation::walkingBob(0.63f), -0.15f, 1e-5f);
    EXPECT_NEAR(HXTRexAnimation::walkingBob(0.84f), 0.30f, 1e-5f);
    EXPECT_NEAR(HXTRexAnimation::walkingBob(0.315f), -0.075f, 1e-5f);
    EXPECT_NEAR(HXTRexAnimation::walkingBob(0.89f), 0.10f, 1e-5f);
    EXPECT_NEAR(HXTRexAnimation::walkingBob(1), 0, 1e-6f);
    QKNode* neck = part();
    neck->setPosition(Point(100, 40));
    neck->setRotation(90);  // its y axis points along world x
    QKNode* head = part(30);
    animation->stepAnimationForHeadWithNeckWithSpeed(head, neck, 1);
    // The peak of the bob, 1.596 s, falls between frames. The nearest is frame 96 at 1.6 s, 0.842
    // of the step, and the half point of tolerance takes up the difference.
    run(1.9f * 0.84f);
    // The tip is given in the neck's own coordinates. With the neck turned by 90 it lies some 6.4
    // m to the side and not above, so a head placed without regard to the neck's rotation would be
    // metres off.
    const Point tip = neck->convertToWorldSpace(Point(0.6334f * HXPTMRatio, 6.4334f * HXPTMRatio));
    EXPECT_NEAR(head->position().x, tip.x, 0.5f);
    EXPECT_NEAR(head->position().y, tip.y + 0.30f * HXPTMRatio, 0.5f);
    // 120 frames in all, past the step's 114: the bob is 0 again and the head rests on the tip
    // itself.
    run(0.4f);
    EXPECT_NEAR(head->position().y, tip.y, 0.01f);
    EXPECT_NEAR(head->rotation(), 0, 0.01f);
    // Without a parent the head goes to (0, 0).
    Ptr<QKNode> loose = QKNode::node();
    loose->setPosition(Point(50, 50));
    HXTRexAnimation::putHeadOnNeck(loose.get(), neck, 0, 0);
    EXPECT_EQ(loose->position(), Point());
}

TEST_F(TRexAnimationTest, TheScreamsGrowlFrightenAndHandOverOnTheJawsTiming) {
    QKNode* jaw = part();
    animation->screamFirstAnimationForJawWithSpeed(jaw, 1);
    EXPECT_NE(jaw->getActionByTag(HXTRexAnimation::kJawScreamTag), nullptr);
    run(3.3f);
    // The tolerance of 0.035 s is a little more than two frames, room for rounding to whole frames
    // and for small delays between chained steps.
    EXPECT_NEAR(recorder->at("growl"), 1.2f, 0.035f);
    EXPECT_NEAR(recorder->at("splutter1"), 1.5f, 0.035f);
    EXPECT_NEAR(recorder->at("fear"), 1.9f, 0.035f);
    EXPECT_NEAR(recorder->at("hideSplutter"), 2.9f, 0.035f);
    EXPECT_NEAR(recorder->at("state SecondScream"), 3.2f, 0.035f);
    // at returns the first call of a name, so without this the growl below would still be the
    // first scream's at 1.2 s.
    recorder->calls.clear();
    recorder->now = 0;
    // The recorder only notes the change of state and starts nothing, so each scream has to be
    // started by hand.
    animation->screamSecondAnimationForJawWithSpeed(jaw, 1);
    run(3.6f);
    EXPECT_NEAR(recorder->at("growl"), 1.3f, 0.035f);
    EXPECT_NEAR(recorder->at("fear"), 2.2f, 0.035f);
    EXPECT_NEAR(recorder->at("state StartAttack"), 3.5f, 0.035f);
    EXPECT_NEAR(jaw->rotation(), 0, 0.01f);
    recorder->calls.clear();
    recorder->now = 0;
    animation->screamAnimationAfterAttackForJawWithSpeed(jaw, 1);
    run(2.6f);
    EXPECT_NEAR(recorder->at("splutterAfter"), 0.5f, 0.035f);
    EXPECT_NEAR(recorder->at("state WalkAway"), 2.5f, 0.035f);
}

TEST_F(TRexAnimationTest, AScreamInterruptTurnsHeadAndJawBackOverWhatIsLeftOfTheScream) {
    QKNode* neck = part();
    // 1.0 s into the first scream (still in its delay): back to 0 over 2.2 s, still walking.
    QKNode* head = part();
    QKNode* jaw = part();
    head->setRotation(-20);
    jaw->setRotation(-20);
    animation->screamFirstAnimationForJawWithSpeed(jaw, 1);
    run(1.0f);
    EXPECT_TRUE(animation->trexIsMovingForJawWithSpeed(jaw, 1));
    // The head's turn is timed by the scream that runs on the jaw, and the jaw's own interrupt
    // takes that scream off, so the head has to come first.
    animation->interruptScreamAnimationForHeadWithNeckWithJawWithSpeed(head, neck, jaw, 1);
    animation->interruptScreamAnimationForJawWithSpeed(jaw, 1);
    EXPECT_EQ(jaw->getActionByTag(HXTRexAnimation::kJawScreamTag), nullptr);
    // Half of the 2.2 s that are left, so both angles are half way from -20 to 0.
    run(1.1f);
    EXPECT_NEAR(jaw->rotation(), -10, 0.3f);
    EXPECT_NEAR(head->rotation(), -10, 0.3f);
    // This makes 3.25 s since the scream began, past the 3.2 s at which it would have handed over.
    // That gives the count of 0 below its meaning.
    run(1.15f);
    EXPECT_NEAR(jaw->rotation(), 0, 0.01f);
    EXPECT_NEAR(head->rotation(), 0, 0.01f);
    EXPECT_EQ(recorder->count("state SecondScream"), 0);
    // In the last 0.3 s of the second scream the angles stay as they are, and the walk is over.
    animation->screamSecondAnimationForJawWithSpeed(jaw, 1);
    // The second scream lasts 3.5 s, so 0.2 s are left, inside its last 0.3 s.
    run(3.3f);
    const float angle = jaw->rotation();
    // Any angle other than 0 would do here: it shows that the head is not turned back.
    head->setRotation(12);
    EXPECT_FALSE(animation->trexIsMovingForJawWithSpeed(jaw, 1));
    animation->interruptScreamAnimationForHeadWithNeckWithJawWithSpeed(head, neck, jaw, 1);
    animation->interruptScreamAnimationForJawWithSpeed(jaw, 1);
    // Longer than what was left of the scream, so a turn back, had one been started, would have
    // shown by now.
    run(0.5f);
    EXPECT_FLOAT_EQ(jaw->rotation(), angle);
    EXPECT_FLOAT_EQ(head->rotation(), 12);
    // Without a scream: the whole 3.2 s.
    animation->interruptScreamAnimationForJawWithSpeed(jaw, 1);
    // The interrupt before this one left no scream on the jaw, so the full time applies, and 1.6 s
    // of 3.2 s is half the turn to 0.
    run(1.6f);
    EXPECT_NEAR(jaw->rotation(), angle / 2, 0.3f);
}

TEST_F(TRexAnimationTest, TheLungeTakesTheHeadAtItsEndAndItsInterruptUsesTheTrunksElapsedTime) {
    QKNode* body = part(-10);
    QKNode* jaw = part();
    animation->startAttackAnimationForBodyWithSpeed(body, 0.75f);
    animation->startAttackAnimationForJawWithSpeed(jaw, 0.75f);
    EXPECT_NE(body->getActionByTag(HXTRexAnimation::kBodyLungeTag), nullptr);
    run(1.2f);
    // A lunge is 1.5 units: 1.5 * 0.75 = 1.125 s. The head is torn off and the state handed over
    // at the same moment.
    EXPECT_NEAR(recorder->at("tearHead"), 1.125f, 0.035f);
    EXPECT_NEAR(recorder->at("state Attack"), 1.125f, 0.035f);
    EXPECT_NEAR(body->rotation(), -16, 0.01f);
    // Interrupted 0.5 s into a lunge: the trunk turns to -10 over 1.425 - 0.5 s.
    QKNode* trunk = part(-10);
    // The interrupt counts from 1.9 units, a whole step (1.9 * 0.75 = 1.425 s), and not from the
    // lunge's own 1.125 s, so 0.925 s remain.
    animation->startAttackAnimationForBodyWithSpeed(trunk, 0.75f);
    run(0.5f);
    // Read before the interrupt, as the turn starts from this angle; half way from it to -10 is
    // (from - 10) / 2.
    const float from = trunk->rotation();
    animation->interruptStartAttackAnimationForBodyWithSpeed(trunk, 0.75f);
    EXPECT_EQ(trunk->getActionByTag(HXTRexAnimation::kBodyLungeTag), nullptr);
    run(0.925f / 2);
    EXPECT_NEAR(trunk->rotation(), (from - 10) / 2, 0.4f);
    // 28 frames have run and 31 more make 59, about 0.98 s, past the 0.925 s of the turn.
    run(0.925f / 2 + 3 * kDt);
    EXPECT_NEAR(trunk->rotation(), -10, 0.01f);
}

TEST_F(TRexAnimationTest, TheAttackTearsTheTrunkOffAtOneAndFortyFourHundredthsAndHandsOverAtThreeEighteen) {
    QKNode* body = part(-10);
    QKNode* neck = part();
    QKNode* head = part();
    QKNode* jaw = part();
    QKNode* tail = part();
    animation->attackAnimationForBodyWithNeckWithHeadWithSpeed(body, neck, head, 0.6f);
    animation->attackAnimationForJawWithSpeed(jaw, 0.6f);
    animation->attackAnimationForTailWithSpeed(tail, 0.6f);
    run(3.7f);
    // With a unit of 0.6 s these three times are 0.05, 2.4 and 5.3 units. The next test runs the
    // same jaw motion at one second a unit, where the numbers appear unscaled.
    EXPECT_NEAR(recorder->at("splutterAttack"), 0.03f, 0.035f);
    EXPECT_NEAR(recorder->at("tearBody"), 1.44f, 0.035f);
    EXPECT_NEAR(recorder->at("state ScreamAfterAttack"), 3.18f, 0.035f);
    EXPECT_EQ(recorder->count("spit"), 6);
    EXPECT_EQ(tail->numberOfRunningActions(), 0u);  // 5.95 units of 0.6 s
    // Every attack draws its own table, always within its ranges.
    const auto a = HXTRexAnimation::drawAttackTable(), b = HXTRexAnimation::drawAttackTable();
    for (int i = 0; i < 16; ++i) {
        EXPECT_NE(a.c[i], b.c[i]);
        EXPECT_GE(a.c[i], -15);
        EXPECT_LT(a.c[i], 5);
        // Even entries lie in [25, 35) and odd ones in [5, 15); the upper ends are excluded.
        const float base = i % 2 == 0 ? 30.0f : 10.0f;
        EXPECT_GE(a.rho[i], base - 5);
        EXPECT_LT(a.rho[i], base + 5);
    }
}

TEST_F(TRexAnimationTest, TheEatingJawsEightBitesOpenAndCloseWithinTheirOwnRanges) {
    QKNode* jaw = part();
    animation->attackAnimationForJawWithSpeed(jaw, 1);
    // The jaw's angle at each frame of the attack (s = 1).
    std::vector<float> at;
    // The angle is stored before the tick, so entry f is the angle after f frames and entry 0 the
    // jaw at rest. The 331 entries reach past the last lookup, the close of bite 8 at 5.4 s, entry
    // 324.
    for (int f = 0; f <= static_cast<int>(5.5f * 60); ++f) {
        at.push_back(jaw->rotation());
        run(kDt);
    }
    auto angleAt = [&](float t) { return at[static_cast<size_t>(std::lround(t * 60))]; };
    // Bite n ends its opening 0.3 s and its closing 0.6 s after it starts: bites 1 to 3 from
    // 0.05 s, the tearing bite between (0.55 s), bites 4 to 8 from 2.4 s. With r, r' in [-1, 1):
    // 1 and 4 open to 3r - 7 and close to 10r' - 25, 2 and 5 to 2r - 5 and 5r' - 20, 3, 6 and 7
    // open wide to 4r + 2 and close to 2r' - 10, 8 opens as wide and closes to 2r' - 5.
    struct Bite {
        int n;
        // The limits come from putting -1 and 1 into the formulas above: bite 1 opens between 3 *
        // (-1) - 7 = -10 and 3 * 1 - 7 = -4, and closes between -35 and -15.
        float openLow, openHigh, closeLow, closeHigh;
    } bites[] = {{1, -10, -4, -35, -15}, {2, -7, -3, -25, -15}, {3, -2, 6, -12, -8}, {4, -10, -4, -35, -15},
                 {5, -7, -3, -25, -15},  {6, -2, 6, -12, -8},   {7, -2, 6, -12, -8}, {8, -2, 6, -7, -3}};
    const float tolerance = 1.8f;  // a frame's turn at the end of a step
    for (const Bite& b : bites) {
        SCOPED_TRACE(testing::Message() << "bite " << b.n);
        // Bite 3 starts at 0.05 + 1.2 = 1.25 s and is closed at 1.85 s. Bite 5 starts at 2.4 + 0.6
        // = 3.0 s, so its angles are read at 3.3 s and 3.6 s.
        const float start = b.n <= 3 ? 0.05f + 0.6f * (b.n - 1) : 2.4f + 0.6f * (b.n - 4);
        const float open = angleAt(start + 0.3f), close = angleAt(start + 0.6f);
        EXPECT_GE(open, b.openLow - tolerance);
        EXPECT_LE(open, b.openHigh + tolerance);
        EXPECT_GE(close, b.closeLow - tolerance);
        EXPECT_LE(close, b.closeHigh + tolerance);
    }
    // Looks at frames 120 to 143, 2.0 s to just short of 2.4 s, the later part of the tearing
    // bite. Its depth is one fixed angle, while the other bites draw theirs from a range.
    EXPECT_NEAR(*std::min_element(at.begin() + 2 * 60, at.begin() + 24 * 6), -35, 1) << "the tearing bite";
    EXPECT_EQ(recorder->count("spit"), 6);
}

// ---- the item -----------------------------------------------------------------------------------

struct TRexTest : TRexStageTest {
    void SetUp() override {
        TRexStageTest::SetUp();
        if (HasFatalFailure()) return;
        settle();
    }
    // The doll standing still in the middle.
    void settle() {
        grumbo->resetPosition();
        for (int i = 0; i < 60; ++i) frame();
    }
    Ptr<HXTRex> makeTRex(const Dictionary* def = nullptr) {
        auto t = make<HXTRex>();
        // Without a definition of its own a test gets the fixture's. A refused one gives null
        // before anything is registered, so a failed T-Rex leaves no trace in the registry.
        if (!t->initWithDictionaryPosition(def ? def : definition.get(), b2Vec2(0, 0))) return nullptr;
        registry()->addNewObjectWithLimit(t.get(), 1);
        return t;
    }
    void run(float seconds) {
        const int n = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until the T-Rex is in the state (false after the seconds).
    bool runUntil(HXTRex* t, int state, float seconds) {
        // The state is looked at before each frame, so one already reached costs no time and the
        // caller goes on in the first frame that shows it. As the tests below use the numbers, 1
        // is the unseen approach, 2 the walk in, 3 the stop at 27.5 m, 7 the meal after the head
        // is off, 8 after the trunk is off, 5 the way out and 9 the run.
        for (int i = 0; i < seconds * 60; ++i) {
            if (t->curState() == state) return true;
            frame();
        }
        return t->curState() == state;
    }
    float x(HXTRex* t) const { return t->trex()->position().x / HXPTMRatio; }
};

TEST_F(TRexTest, StartPointsScreamWindowFootfallsShakeAndVolume) {
    const float w = HXWorldSize.x;
    // The destination on the left: 5 m past it, then whole steps of 7.5 m to beyond the right edge.
    const float right = HXTRex::getTRexLocationWithGrumboPosition(7).x / HXPTMRatio;
    EXPECT_GE(right, w + 7.5f);
    EXPECT_LT(right, w + 15);
    // 12 is the doll's spot at 7 m plus the 5 m beyond it, so the rest must be whole walk steps.
    // On the other side the same point is the world's width less 12.
    EXPECT_NEAR(std::fmod(right - 12, 7.5f), 0, 1e-3f);
    const float left = HXTRex::getTRexLocationWithGrumboPosition(w - 7).x / HXPTMRatio;
    EXPECT_LE(left, -7.5f);
    EXPECT_GT(left, -15);
    EXPECT_NEAR(std::fmod(w - 12 - left, 7.5f), 0, 1e-3f);
    EXPECT_FLOAT_EQ(HXTRex::getTRexLocationWithGrumboPosition(7).y, 7.8f * HXPTMRatio);
    // Drawn repeatedly, since the start may lie beyond either edge and its distance may differ.
    // The band of 92 to 115 m is four to five running steps of 23 m.
    for (int i = 0; i < 20; ++i) {
        const float far = HXTRex::getTRexLocationWithFakeStepsCount(0).x / HXPTMRatio;
        const float d = far < 0 ? -far : far - w;
        EXPECT_GE(d, 92);
        EXPECT_LT(d, 115);
    }
    struct Case {
        float t, shake, volume;
    };
    // In these cases each 7.5 m beyond an edge takes 0.07 off the shake and 0.2 off the volume: 15
    // m out leaves 0.4 - 0.14 = 0.26 and 1 - 0.4 = 0.6. Far outside, both stop at 0 and do not go
    // negative.
    for (const Case c : {Case{0, 0.4f, 1}, Case{w, 0.4f, 1}, Case{-7.5f, 0.33f, 0.8f}, Case{w + 15, 0.26f, 0.6f},
                         Case{-60, 0, 0}, Case{w + 100, 0, 0}}) {
        EXPECT_NEAR(HXTRex::footfallShake(c.t, 0), c.shake, 1e-4f) << c.t;
        // The second argument adds its 0.05 even where the distance has already brought the shake
        // to 0.
        EXPECT_NEAR(HXTRex::footfallShake(c.t, 1) - HXTRex::footfallShake(c.t, 0), 0.05f, 1e-4f);
        EXPECT_NEAR(HXTRex::footfallVolume(c.t), c.volume, 1e-4f) << c.t;
    }
    Ptr<HXTRex> t = makeTRex();
    ASSERT_TRUE(t);
    struct Window {
        float distance;
        bool scream;
    };
    // Both ends are excluded and the window is one walk step wide. Walking in, the T-Rex stops at
    // 5 m plus whole steps of 7.5 m from the doll's spot, at 35, 27.5 and 20 m, so just one stop,
    // 27.5 m, falls inside.
    for (const Window c : {Window{23, false}, Window{23.01f, true}, Window{27.5f, true}, Window{30.49f, true}, Window{30.5f, false}}) {
        t->trex()->setPosition(Point(c.distance * HXPTMRatio, 0));
        EXPECT_EQ(t->trexIsCanScreamWithPosition(0), c.scream) << c.distance;
        t->trex()->setPosition(Point(-c.distance * HXPTMRatio, 0));
        EXPECT_EQ(t->trexIsCanScreamWithPosition(0), c.scream) << -c.distance;
    }
}

TEST_F(TRexTest, ItsPartsHangInTheirTreeAndStayJoinedAsItWalksWithTheHeadOnTheNeckInFrontOfTheTrunk) {
    Ptr<HXTRex> t = makeTRex();
    ASSERT_TRUE(t);
    // The tree as built: each part's parent (none: the T-Rex node), z order, rotation and scale.
    struct Place {
        const char* part;
        const char* parent;
        int z;
        float rotation, scale;
    };
    // The trunk at z 2 stands between the right thigh at 1 and the left at 3, so one leg passes
    // behind it and one in front. Only the right thigh and shoulder carry the 0.95, as the parts
    // below them shrink with their parent. The thighs at 30 and -10 are the pose from which the
    // walk alternates.
    const Place tree[] = {
        {"Body", nullptr, 2, -10, 1},          {"Tail", "Body", -1, 0, 1},
        {"Neck", "Body", 1, 0, 1},             {"Head", nullptr, 3, 0, 1},
        {"Jaw", "Head", -1, 0, 1},             {"Pupil", "Head", 1, 0, 1},
        {"ThingLeft", nullptr, 3, 30, 1},      {"ShankLeft", "ThingLeft", -1, 25, 1},
        {"FootLeft", "ShankLeft", -1, -30, 1}, {"FingersLeft", "FootLeft", 1, -20, 1},
        {"ThingRight", nullptr, 1, -10, 0.95f}, {"ShankRight", "ThingRight", -1, 15, 1},
        {"FootRight", "ShankRight", -1, -12, 1}, {"FingersRight", "FootRight", 1, 4, 1},
        {"ShoulderLeft", "Body", 1, -1, 1},    {"ForearmLeft", "ShoulderLeft", 1, -31, 1},
        {"HandLeft", "ForearmLeft", 1, 15, 1}, {"ShoulderRight", "Body", -1, 1, 0.95f},
        {"ForearmRight", "ShoulderRight", 1, -29, 1}, {"HandRight", "ForearmRight", 1, -14, 1}};
    std::map<QKNode*, std::string> names;
    for (const Place& p : tree) {
        QKSprite* s = t->part(p.part);
        ASSERT_TRUE(s) << p.part;
        names[s] = p.part;
        EXPECT_EQ(s->parent(), p.parent ? t->part(p.parent) : t->trex()) << p.part;
        EXPECT_EQ(s->zOrder(), p.z) << p.part;
        EXPECT_FLOAT_EQ(s->rotation(), p.rotation) << p.part;
        EXPECT_FLOAT_EQ(s->scale(), p.scale) << p.part;
    }
    // As it walks in, every part is drawn joined to the one it hangs on, and the head, which
    // follows the neck's tip, is drawn on the neck and in front of the trunk.
    ASSERT_TRUE(runUntil(t.get(), 2, 5));
    TexturePixels pixels;
    QKSprite* head = t->part("Head");
    // The looks come 0.45 to 1.8 s into the walk, spread over one step of 1.9 s, so the joints are
    // tried in different poses.
    for (int look = 0; look < 4; ++look) {
        run(0.45f);
        SCOPED_TRACE(testing::Message() << "walking " << 0.45f * (look + 1) << " s");
        expectJointed(pixels, t->trex(), names);
        // The head is a child of the T-Rex node and not of the neck, so nothing but its own motion
        // keeps it on the neck's tip; both sprites must be at least half opaque around this point.
        const Point pivot = head->parent()->convertToWorldSpace(head->position());
        EXPECT_GE(pixels.alphaNear(t->part("Neck"), pivot), 128) << "the head is off the neck's tip";
        EXPECT_GE(pixels.alphaNear(head, pivot), 128);
        EXPECT_TRUE(drawnOver(t->trex(), head, t->part("Body")));
        EXPECT_TRUE(drawnOver(t->trex(), head, t->part("Neck")));
    }
}

TEST_F(TRexTest, UnseenFootfallsSendTheDollToItsSpotThenTheTRexWalksIn) {
    Ptr<HXTRex> t = makeTRex();
    ASSERT_TRUE(t);
    // The doll's spot is 7 m from the side edge it is nearer to; the T-Rex comes from the other side.
    const bool right = grumbo->body()->GetWorldCenter().x > HXWorldCenter.x;
    EXPECT_NEAR(t->grumboPosition(), right ? HXWorldSize.x - 7 : 7, 0.5f);
    // A doll on the right means that the T-Rex enters from the left and moves towards positive x.
    EXPECT_EQ(t->trexMovingDirection(), right ? 1 : -1);
    EXPECT_EQ(t->curState(), 1);
    EXPECT_FALSE(t->trex()->visible());
    EXPECT_EQ(grumbo->face()->mood(), HXGrumboFace::kMoodSad);
    EXPECT_FALSE(grumbo->isTakeable());
    EXPECT_TRUE(grumbo->isFlagRaised("Idle"));
    // The first unseen footfall comes after one step of 1.9 s. The two looks, at 1.85 and 1.95 s,
    // stand on either side of it, and that footfall is what sends the doll off.
    run(1.85f);
    EXPECT_FALSE(t->needMoveToDest());
    run(0.1f);
    EXPECT_TRUE(t->needMoveToDest());
    EXPECT_NEAR(t->lastShake(), 0.19f, 1e-4f);
    EXPECT_NEAR(t->lastStepVolume(), 0.33f, 1e-4f);
    run(0.4f);
    EXPECT_TRUE(dynamic_cast<HXGrumboActionMove*>(grumbo->actionManager()->currentAction()));
    // Now 3.75 s, just short of the second footfall at 3.8 s, after which the T-Rex becomes
    // visible. Shake and volume grow from one to the next, 0.19 to 0.26 and 0.33 to 0.66.
    run(1.4f);
    EXPECT_EQ(t->curState(), 1);
    run(0.1f);
    EXPECT_NEAR(t->lastShake(), 0.26f, 1e-4f);
    EXPECT_NEAR(t->lastStepVolume(), 0.66f, 1e-4f);
    EXPECT_EQ(t->curState(), 2);
    EXPECT_TRUE(t->trex()->visible());
    // It walks in step by step; the doll arrives at its spot and stops.
    ASSERT_TRUE(runUntil(t.get(), 3, 12));
    // The middle stop of the scream window, reached exactly because the start was laid out in
    // whole steps from the doll's spot.
    EXPECT_NEAR(std::fabs(x(t.get()) - t->grumboPosition()), 27.5f, 0.01f);
    EXPECT_GE(t->footfalls(), 1u);
    EXPECT_FALSE(t->needMoveToDest());
    EXPECT_NEAR(grumbo->body()->GetPosition().x, t->grumboPosition(), 1.0f);
}

TEST_F(TRexTest, TheMealTakesHeadArmsAndTrunkOnWeldedLegsAndTheTRexWalksOutAndGoes) {
    // The statistic is shared, so only the difference from this value is checked. It is taken
    // again at the end of the meal, when the trunk and arms must have added nothing to the 200.
    const long money = HXGlobalStatistic::sharedStatistic()->money();
    WeakPtr<HXTRex> weak;
    {
        Ptr<HXTRex> t = makeTRex();
        ASSERT_TRUE(t);
        // Seen through a weak pointer, because the strong one ends with this block. From then on
        // only the game holds the T-Rex, and the last loop can watch it go.
        weak = t.get();
        ASSERT_TRUE(runUntil(t.get(), 4, 20));
        EXPECT_TRUE(t->grumboIsFear());
        ASSERT_TRUE(runUntil(t.get(), 7, 6));
        // The head is off, paid once, the doll knocked out, the legs welded at angle 0.
        EXPECT_TRUE(t->fakeHead());
        EXPECT_FALSE(t->grumboIsFear());
        EXPECT_TRUE(grumbo->isKnockedOut());
        EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money() - money, 200);
        ASSERT_TRUE(t->legsJoint());
        // A weld fixes both the distance and the angle between its two bodies, which is what lets
        // the legs stand with no trunk to hold them.
        EXPECT_EQ(t->legsJoint()->GetType(), e_weldJoint);
        EXPECT_TRUE(grumbo->isJointDestroyedForPart(grumbo->head()));
        ASSERT_TRUE(runUntil(t.get(), 8, 4));
        EXPECT_TRUE(t->fakeBody() && t->fakeLarm() && t->fakeRarm());
        for (b2Body* p : {grumbo->body(), grumbo->leftArm(), grumbo->rightArm()}) EXPECT_TRUE(grumbo->isJointDestroyedForPart(p));
        // The legs stand: welded, their distance kept.
        const float apart = (grumbo->leftLeg()->GetPosition() - grumbo->rightLeg()->GetPosition()).Length();
        run(1);
        EXPECT_NEAR((grumbo->leftLeg()->GetPosition() - grumbo->rightLeg()->GetPosition()).Length(), apart, 0.05f);
        // As the T-Rex turns to leave, the weld, the torn-off parts it held and the doll's Idle
        // flag must all be gone, or the doll would stay bound after the meal.
        ASSERT_TRUE(runUntil(t.get(), 5, 4));
        EXPECT_FALSE(t->legsJoint());
        EXPECT_FALSE(t->fakeHead() || t->fakeBody() || t->fakeLarm() || t->fakeRarm());
        EXPECT_FALSE(grumbo->isFlagRaised("Idle"));
        EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money() - money, 200);
    }
    // It walks out of the screen, goes from the registry and is gone.
    for (int i = 0; i < 60 * 15 && weak.get(); ++i) frame();
    EXPECT_FALSE(weak.get());
    EXPECT_TRUE(registry()->getObjectsMemberOfClass("HXTRex").empty());
}

TEST_F(TRexTest, AnotherItemDuringTheApproachOrTheMealMakesItRunOffAndTheDollIsRebuilt) {
    // One round is broken off while the T-Rex is still unseen, the other in the middle of the
    // meal, when the doll has lost parts that must be put back.
    for (int stage : {1, 7}) {
        settle();
        WeakPtr<HXTRex> weak;
        auto controller = make<HXTRexController>();
        {
            Ptr<HXTRex> t = makeTRex();
            ASSERT_TRUE(t);
            weak = t.get();
            ASSERT_TRUE(runUntil(t.get(), stage, 30)) << stage;
            // Kept to show that the run-away stops the unseen footfalls, which in the first round
            // were still going on.
            const unsigned footfalls = t->fakeStepsCount();
            if (stage == 7) run(1.5f);
            // The switch has two halves: the controller is told that a change is coming, here to
            // no item at all, and then the registry that it has happened.
            controller->controllerWillChangedTo(nullptr);
            registry()->itemControllerDidSwitch();
            EXPECT_EQ(t->curState(), 9);
            EXPECT_EQ(t->trex()->zOrder(), HXTRex::kRunZ);
            EXPECT_TRUE(t->trex()->visible());
            EXPECT_FALSE(t->legsJoint());
            EXPECT_FALSE(t->fakeHead() || t->fakeBody());
            EXPECT_FALSE(registry()->isRegistered(t.get()));
            EXPECT_TRUE(grumbo->isTakeable());
            for (int p = 1; p < 6; ++p) EXPECT_FALSE(grumbo->isJointDestroyedForPart(grumbo->getPartBodyForType(p))) << stage;
            run(0.2f);
            EXPECT_EQ(t->fakeStepsCount(), footfalls);  // no more unseen footfalls
            EXPECT_FALSE(t->needMoveToDest());
        }
        // Held by its running steps until it is 20.2 m beyond the far edge.
        EXPECT_TRUE(weak.get());
        run(1.9f);
        // The first half keeps the position from being read once the T-Rex is gone.
        EXPECT_TRUE(weak.get() == nullptr || std::fabs(weak.get()->trex()->position().x / HXPTMRatio - HXWorldCenter.x) > 30);
        for (int i = 0; i < 60 * 10 && weak.get(); ++i) frame();
        EXPECT_FALSE(weak.get()) << stage;
    }
}

TEST_F(TRexTest, AKnockedOutDollIsLeftAloneTheTRexRunsAcrossFromFarAway) {
    // Must come before the T-Rex is made: the state is checked right after creation, with no frame
    // in between.
    grumbo->knockOut(15);
    Ptr<HXTRex> t = makeTRex();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->curState(), 9);
    EXPECT_TRUE(t->trex()->visible());
    const float start = x(t.get());
    const float far = start < 0 ? -start : start - HXWorldSize.x;
    EXPECT_GE(far, 92);
    EXPECT_LT(far, 115);
    // The doll is never prepared for a meal, so its Idle flag stays down, unlike in the approach.
    EXPECT_FALSE(grumbo->isFlagRaised("Idle"));
    run(1);
    EXPECT_FALSE(t->needMoveToDest());
    EXPECT_FALSE(t->grumboIsFear());
}

TEST_F(TRexTest, AFrozenLegKeepsTheDollWhereItStandsAndUnwelded) {
    freezePart(grumbo->leftLeg(), 60);
    const float at = grumbo->body()->GetWorldCenter().x;
    Ptr<HXTRex> t = makeTRex();
    ASSERT_TRUE(t);
    // The spot is the doll's own place instead of the usual 7 m from an edge, since it cannot walk
    // there.
    EXPECT_NEAR(t->grumboPosition(), at, 1e-4f);
    // Called directly, as the meal would do it, to show that a frozen leg is refused the weld.
    t->jointLegsWithGrumbo(grumbo.get());
    EXPECT_FALSE(t->legsJoint());
}

TEST_F(TRexTest, FearTremblesTheTrunkEveryFourHundredthsButNotWhileFrozenNorInTheRunAway) {
    Ptr<HXTRex> t = makeTRex();
    ASSERT_TRUE(t);
    // Set by hand, so the trembling can be timed without waiting for a scream.
    t->setGrumboIsFear();
    EXPECT_EQ(grumbo->face()->mood(), HXGrumboFace::kMoodVerySad);
    // The frames of the game: how often the push turns round in the seconds.
    auto turns = [&](float seconds) {
        int n = 0;
        b2Vec2 last = t->curShakeVector();
        for (int i = 0; i < seconds * 60; ++i) {
            frame();
            // A turn is a push exactly opposite to the last one. The length is checked because a
            // zero vector equals its own negative, and a doll that does not tremble would count a
            // turn in every frame.
            if (t->curShakeVector() == -last && last.Length() > 0) ++n;
            last = t->curShakeVector();
        }
        return n;
    };
    frame();
    const b2Vec2 first = t->curShakeVector();
    EXPECT_GT(first.Length(), 0);
    EXPECT_LE(std::fabs(first.x), 6000);
    EXPECT_LE(std::fabs(first.y), 6000);
    // 0.5 s is 30 frames, and 0.04 s is 2.4 frames, so the push turns on every third frame: 30 / 3
    // = 10.
    EXPECT_EQ(turns(0.5f), 10);  // every third frame: the first frame past 0.04 s
    EXPECT_TRUE(grumbo->body()->IsAwake());
    // The arm alone is frozen, yet the push on the trunk stops as well; once the glaze is broken
    // it goes on without a new fright.
    freezePart(grumbo->rightArm(), 60);
    EXPECT_EQ(turns(0.3f), 0);
    grumbo->freezeEffect()->breakGlaze();
    EXPECT_GT(turns(0.3f), 0);
    t->setState(9);
    EXPECT_EQ(turns(0.3f), 0);
}

TEST_F(TRexTest, BadDefinitionsMakeNoTRexAndLeaveTheDollAsItWas) {
    // Each bad definition is a changed copy, and the inner dictionary is copied separately, so the
    // fixture's own stays whole for the next case.
    Ptr<Dictionary> noInfo = Dictionary::create(definition->map());
    noInfo->removeObjectForKey("TRexInfo");
    EXPECT_FALSE(makeTRex(noInfo.get()));
    Ptr<Dictionary> info = Dictionary::create(definition->dictionaryForKey("TRexInfo")->map());
    // The jaw keeps a position but has no frame name, and that one part is enough to refuse the
    // whole T-Rex.
    info->setObjectForKey(Value(Dictionary::create({{"Position", Value(point(1, 1))}})), "Jaw");
    Ptr<Dictionary> noFrame = Dictionary::create(definition->map());
    noFrame->setObjectForKey(Value(info), "TRexInfo");
    EXPECT_FALSE(makeTRex(noFrame.get()));
    // The refusal has to come before the doll is prepared: otherwise it would be left untakeable
    // with its Idle flag raised and no T-Rex to release it.
    EXPECT_TRUE(grumbo->isTakeable());
    EXPECT_FALSE(grumbo->isFlagRaised("Idle"));
    EXPECT_TRUE(registry()->getObjectsMemberOfClass("HXTRex").empty());
    // A part without position or anchor sits at (0, 0) with anchor (0, 0).
    Ptr<Dictionary> bare = Dictionary::create(definition->dictionaryForKey("TRexInfo")->map());
    bare->setObjectForKey(Value(Dictionary::create({{"SpriteFrameName", Value("TRex_Pupil.png")}})), "Pupil");
    Ptr<Dictionary> def = Dictionary::create(definition->map());
    def->setObjectForKey(Value(bare), "TRexInfo");
    Ptr<HXTRex> t = makeTRex(def.get());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->part("Pupil")->position(), Point());
    EXPECT_EQ(t->part("Pupil")->anchorPoint(), Point());
    // Dust shown without a leg goes to the world's origin.
    t->showDustUnderLeg(nullptr);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(t->dustParticleSystems().empty());
    for (const auto& d : t->dustParticleSystems()) {
        const Point w = d->parent()->convertToWorldSpace(d->position());
        EXPECT_NEAR(w.x, 0, 0.01f);
        EXPECT_NEAR(w.y, 0, 0.01f);
    }
}

TEST_F(TRexTest, PickingTheTRexAgainOnlyCalmsTheFaceAnotherItemGivesTheDollBack) {
    auto controller = make<HXTRexController>();
    // Puts the doll into the condition of a meal: not takeable, its head off and its face very
    // sad.
    grumbo->setIsTakeable(false);
    grumbo->destroyAllJointsForPartAndHidePart(grumbo->head());
    grumbo->face()->setMood(HXGrumboFace::kMoodVerySad);
    const std::string trex = "TRex", other = "Candy";
    controller->controllerWillChangedTo(&trex);
    EXPECT_EQ(grumbo->face()->mood(), HXGrumboFace::kMoodNeutral);
    EXPECT_FALSE(grumbo->isTakeable());
    // Picking the same item again leaves the doll in need of a reset, so the later change to
    // another item still has something to undo.
    EXPECT_TRUE(HXTRexController::isNeedResetGrumbo(grumbo.get()));
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(grumbo->head()));
    controller->controllerWillChangedTo(&other);
    EXPECT_TRUE(grumbo->isTakeable());
    EXPECT_FALSE(grumbo->isJointDestroyedForPart(grumbo->head()));
}

TEST_F(TRexTest, TouchesMakeOneTRexAtATime) {
    const Value defs = plist::readFile(GRUMBO_RESOURCES "/ItemsDefinition.plist");
    ASSERT_TRUE(defs.dictionary());
    // The controller knows its definition only by name, so the shared factory must hold the
    // definitions before a touch makes an item.
    HXObjectFactory::sharedFactory()->initWithDefinitions(Dictionary::create(defs.dictionary()->map()).get());
    auto controller = make<HXTRexController>();
    ASSERT_TRUE(controller->initWithDictionary(Dictionary::create({{"InfoDictionary", Value("TRexDefinition")}}).get()));
    controller->touchesBegin({touchAt(1, Point(100, 100))});
    // The second touch comes with no frame in between, while the first T-Rex is alive, and must
    // add neither to the registry nor to the class's own list of live ones.
    controller->touchesBegin({touchAt(2, Point(300, 200))});
    ASSERT_EQ(registry()->getObjectsMemberOfClass("HXTRex").size(), 1u);
    EXPECT_EQ(HXTRex::liveTRexes().size(), 1u);
}

}  // namespace
