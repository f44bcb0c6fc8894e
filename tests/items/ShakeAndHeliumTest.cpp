// The whip, cracked by shaking the device, and helium, which inflates the held doll until
// it floats: the whip's shake thresholds, repeat guards and delays, its start at the first
// sample, and the helium's growth, gravity curve, freezing, knock-out and reset.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/JQLoopedSoundsPlayerPad.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboDragablePart.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/HXGrumboSpeech.h"
#include "character/HXGrumboTouchHandler.h"
#include "core/HXModHandler.h"
#include "engine/QKSprite.h"
#include "platform/MainQueue.h"
#include "platform/Motion.h"
#include "items/weapons/HXHeliumController.h"
#include "items/weapons/HXWhipController.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// Runs one item controller at a time against a doll without putting it on a layer, so the fixture
// itself makes the calls a layer would: onEnter in select(), then onExit and cleanup in
// deselect(). Tests feed it through sample() or hold() and let time pass with run() or frames();
// nothing moves between those calls.
struct ShakeAndHeliumTest : ItemsTest {
    Ptr<HXGameItemController> controller;

    void SetUp() override {
        ItemsTest::SetUp();
        // A fatal assertion in a helper returns only from that helper, so SetUp has to ask before
        // it goes on; otherwise the doll could be registered after a failed start.
        if (HasFatalFailure()) return;
        addDoll();
        if (HasFatalFailure()) return;
        registry()->characters().push_back(grumbo);  // as the game scene registers it
    }
    // The controller goes first, while the doll and the registry it works on still exist. The
    // motion handler is shared between tests, so its sample is cleared; a leftover would give the
    // next whip something to compare with before its test sends any.
    void TearDown() override {
        deselect();
        registry()->characters().clear();
        HXModHandler::sharedHandler()->setPreviosAcceleration(nullptr);
        ItemsTest::TearDown();
    }
    // The returned pointer is borrowed from the controller member and is good only until
    // deselect(). A test that selects twice calls deselect() in between, so that the first
    // controller is told it is being replaced.
    template <class C>
    C* select() {
        controller = make<C>();
        EXPECT_TRUE(controller->initWithDictionary(nullptr));
        controller->onEnter();  // its update and delayed calls run on the director's scheduler
        return static_cast<C*>(controller.get());
    }
    void deselect() {
        // Tests may deselect early to check what is left behind; TearDown's later call then ends
        // here.
        if (!controller) return;
        controller->controllerWillChangedTo(nullptr);
        controller->onExit();
        controller->cleanup();  // as when the layer lets it go: nothing scheduled holds it any more
        controller = nullptr;
    }
    // A new accelerometer sample as the device-motion handler keeps it (a new object each time).
    static void sample(float x, float y, float z) {
        HXModHandler::sharedHandler()->setPreviosAcceleration(HXAcceleration::accelerationWithXYZ(x, y, z).get());
    }
    // Marks the doll's first dragable part as attached directly, with no touch involved; it stays
    // held until hold(false).
    void hold(bool on) { grumbo->touchHandler()->grumboDragableParts()[0]->setAttached(on); }
    // Seconds of game frames (1/60 s each), the controller's update and its delayed calls.
    void run(float seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }
    // Time is rounded to whole frames: run(0.07f) is 4.2 frames, so 4 are run, and run(0.05f) is
    // 3. Checks close to a delay depend on these counts.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            QKScheduler::sharedScheduler()->tick(kDt);
            tick(1);
        }
    }
};

// ---- whip -------------------------------------------------------------------------------------

TEST_F(ShakeAndHeliumTest, WhipSwingsAndCracksOnlyWhenTwoAxesChangeEnough) {
    // Each pair is tried against both thresholds, and two axes must pass the same one. With
    // changes of 0.9 and 0.5 both pass 0.3 but only one passes 0.7, so it swings without a crack.
    // The negative changes show that direction does not matter.
    struct Case {
        const char* what;
        float dx, dy, dz;
        bool swing, crack;
    } cases[] = {
        {"one axis far", 2.0f, 0.1f, 0.0f, false, false},
        {"two axes at 0.3 (not beyond)", 0.3f, 0.3f, 0.0f, false, false},
        {"two axes beyond 0.3", 0.35f, -0.4f, 0.0f, true, false},
        {"two axes, one beyond 0.7", 0.9f, 0.5f, 0.0f, true, false},
        {"y and z beyond 0.7", 0.0f, 0.8f, -0.8f, true, true},
        {"all three beyond 0.7", 1.0f, 1.0f, 1.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second sample is the first plus the change, and the first is not zero, so the result
        // has to come from the difference and not from the reading itself.
        const HXAcceleration a(0.1f, -0.9f, 0.2f), b(0.1f + c.dx, -0.9f + c.dy, 0.2f + c.dz);
        EXPECT_EQ(HXWhipController::shaking(a, b, HXWhipController::kSwingThreshold), c.swing);
        EXPECT_EQ(HXWhipController::shaking(a, b, HXWhipController::kWhipThreshold), c.crack);
    }
}

TEST_F(ShakeAndHeliumTest, WhipCracksAfterItsDelaysAndHurtsTheDoll) {
    // Sent before the whip is selected, to give it a starting point; otherwise the next sample
    // would only become that starting point and crack nothing.
    sample(0, -1, 0);
    auto* whip = select<HXWhipController>();
    EXPECT_TRUE(grumbo->flagManger()->isFlagRaised(kHXFlagDisableShake));
    EXPECT_TRUE(grumbo->flagManger()->isFlagRaised(kHXFlagDisableGroundCollisionReaction));
    run(0.5f);  // both guards run out
    const float health = grumbo->health();
    // Whole money and cents are added up so that a reward landing in either one shows as a rise.
    const float money = HXGlobalStatistic::sharedStatistic()->money() + HXGlobalStatistic::sharedStatistic()->cents();
    const b2Vec2 v0 = grumbo->body()->GetLinearVelocity();
    sample(1, 0, 1);  // x and z change by 1
    frames(1);
    EXPECT_EQ(whip->swingsPlayed(), 1u) << "the swing sound at once";
    // With the frame above, 5 frames or about 0.083 s have passed since the sample, just short of
    // the 0.1 s delay. The next 3 make it 8 frames, about 0.133 s, just past it.
    run(0.07f);
    EXPECT_EQ(whip->whipsCracked(), 0u);
    run(0.05f);
    EXPECT_EQ(whip->whipsCracked(), 1u) << "the crack 0.1 s later";
    const b2Vec2 dv = grumbo->body()->GetLinearVelocity() - v0;
    // An impulse changes speed by impulse over mass. The tenth of tolerance leaves room for
    // whatever else changes the trunk's speed during these frames.
    const float expected = HXWhipController::kThrowImpulse / grumbo->body()->GetMass();
    EXPECT_NEAR(dv.Length(), expected, 0.1f * expected)
        << "the trunk is thrown";
    // The crack falls about 7 frames after the sample and the damage 21 frames later, near frame
    // 28. This stops at frame 26, and the next run reaches frame 30.
    run(0.3f);
    EXPECT_EQ(whip->painsDealt(), 0u);
    EXPECT_FLOAT_EQ(grumbo->health(), health);
    run(0.07f);
    EXPECT_EQ(whip->painsDealt(), 1u) << "the damage 0.35 s after the crack";
    EXPECT_NEAR(grumbo->health(), health - HXWhipController::kDamage, 1e-3f);
    EXPECT_GT(HXGlobalStatistic::sharedStatistic()->money() + HXGlobalStatistic::sharedStatistic()->cents(), money);
    deselect();
    EXPECT_FALSE(grumbo->flagManger()->isFlagRaised(kHXFlagDisableShake)) << "the flags go with the whip";
}

TEST_F(ShakeAndHeliumTest, ContinuousShakingIsGuardedByFourTenthsOfASecond) {
    sample(0, 0, 0);
    auto* whip = select<HXWhipController>();
    run(0.5f);
    // A strong sample every 0.1 s for 2 s: cracks at most once per 0.4 s, no swing within 0.4 s of one.
    for (int i = 0; i < 20; ++i) {
        // Alternating between 0 and 1.5 makes every sample differ from the one before by 1.5 on
        // two axes, so only the guard can hold a crack back.
        const float s = (i % 2) ? 0.0f : 1.5f;
        sample(s, s, 0);
        run(0.1f);
    }
    // Lets the last crack's delayed damage arrive before the counts are compared, and the guards
    // run out before the mild shakes start.
    run(0.5f);
    // A guard that ends in time for the fourth sample after a crack gives one every 0.4 s, 5 in 2
    // s. If it ends just after that sample, the next one cracks, every 0.5 s, which gives 4.
    EXPECT_GE(whip->whipsCracked(), 4u);
    EXPECT_LE(whip->whipsCracked(), 5u) << "2 s of shaking, one crack per 0.4 s at most";
    EXPECT_EQ(whip->swingsPlayed(), whip->whipsCracked())
        << "a swing comes with each crack, none between: each crack restarts the swing guard";
    EXPECT_EQ(whip->painsDealt(), whip->whipsCracked());

    // Mild shakes (0.5 on two axes) swing at most once per 0.4 s and never crack.
    const unsigned cracks = whip->whipsCracked(), swings = whip->swingsPlayed();
    // The strong series ended on 0, so the first mild sample is already a change of 0.5. The
    // counters keep running, hence the comparison with the values saved above.
    for (int i = 0; i < 20; ++i) {
        const float s = (i % 2) ? 0.0f : 0.5f;
        sample(s, s, 0);
        run(0.1f);
    }
    EXPECT_EQ(whip->whipsCracked(), cracks);
    EXPECT_GE(whip->swingsPlayed() - swings, 4u);
    EXPECT_LE(whip->swingsPlayed() - swings, 5u);
}

TEST_F(ShakeAndHeliumTest, WhipChosenBeforeAnySampleStartsAtTheFirstOne) {
    auto* whip = select<HXWhipController>();
    EXPECT_EQ(whip->lastAcceleration(), nullptr);
    run(0.5f);  // no sample yet: nothing happens, nothing breaks
    EXPECT_EQ(whip->samplesSeen(), 0u);
    sample(0, -1, 0);
    frames(1);
    ASSERT_NE(whip->lastAcceleration(), nullptr) << "the first sample is where comparing starts";
    EXPECT_EQ(whip->swingsPlayed(), 0u) << "no shake from nothing to the first sample";
    // Changes x and y by 1.2 each. The guards must have run out during the half second without
    // samples, or this shake would be ignored.
    sample(1.2f, 0.2f, 0);
    run(0.2f);
    EXPECT_EQ(whip->swingsPlayed(), 1u);
    EXPECT_EQ(whip->whipsCracked(), 1u) << "the whip works from then on";
    frames(1);
    EXPECT_EQ(whip->samplesSeen(), 2u) << "the same sample object is not counted twice";
}

TEST_F(ShakeAndHeliumTest, TheShakeKeyCracksTheWhip) {
    sample(0.1f, -0.9f, 0.1f);
    auto* whip = select<HXWhipController>();
    run(0.5f);
    MotionService::shared().shake();  // the window's shake key
    // Work posted to the main queue runs only when drained, so this comes before the frames in
    // which the whip looks for a new sample.
    MainQueue::drain();
    run(0.2f);
    EXPECT_EQ(whip->whipsCracked(), 1u) << "the shake leaves a sample two axes away";
}

// ---- helium -----------------------------------------------------------------------------------

TEST_F(ShakeAndHeliumTest, HeliumGravityCurve) {
    // Up to the amount 1 the factor is 1 - 1.2 * amount whatever the current one is: 0.5 gives 0.4
    // from both 0.9 and -0.3. Above 1 it moves from the current factor by 0.0005 a call, down when
    // filling and up when emptying, and -1 is no lower limit.
    struct Case {
        float amount, current;
        bool filling;
        float expected;
    } cases[] = {
        {0.0f, 1.0f, true, 1.0f},      {0.5f, 0.9f, true, 0.4f},          {1.0f, 0.5f, true, -0.2f},
        {0.5f, -0.3f, false, 0.4f},    {2.0f, -0.3f, true, -0.3005f},     {2.0f, -0.3f, false, -0.2995f},
        {4.0f, -1.0f, true, -1.0005f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "amount " << c.amount << (c.filling ? " filling" : " emptying"));
        EXPECT_NEAR(HXHeliumController::gravityFactorFor(c.amount, c.current, c.filling), c.expected, 1e-5f);
    }
}

TEST_F(ShakeAndHeliumTest, HeldDollInflatesFloatsAndEmptiesWhenLetGo) {
    auto* helium = select<HXHeliumController>();
    QKSprite* trunk = grumbo->getSpriteForPartName("GrumboBody");
    ASSERT_TRUE(trunk);
    EXPECT_EQ(grumbo->actionManager()->inactivityWeight(HXHeliumController::kBannedIdleAction), 0)
        << "the idle action 7 is banned";
    run(0.5f);
    EXPECT_EQ(helium->heliumAmount(), 0) << "not held: nothing";
    EXPECT_FALSE(helium->isChatting());

    hold(true);
    run(1.0f);
    // Helium comes in at one unit a second. Each unit adds 0.1 to the trunk's width, 0.05 to its
    // height and 0.03 to the arms' scale, so the amount 4 further down gives 1.4 and 1.2.
    EXPECT_NEAR(helium->heliumAmount(), 1.0f, 1e-3f);
    EXPECT_NEAR(trunk->scaleX(), 1.1f, 1e-3f);
    EXPECT_NEAR(trunk->scaleY(), 1.05f, 1e-3f);
    EXPECT_NEAR(helium->currentArmsScale(), 1.03f, 1e-3f);
    EXPECT_NEAR(grumbo->grumboGravity(), -0.2f, 1e-3f) << "it rises";
    // The doll's own factor and the physics body's are separate values; the doll floats only if
    // the new one reaches the body.
    EXPECT_NEAR(grumbo->body()->GetGravityScale(), -0.2f, 1e-3f);
    EXPECT_TRUE(helium->isChatting());
    EXPECT_GT(grumbo->speech()->heliumEffectTime(), 0) << "the voice is raised";
    ASSERT_TRUE(helium->loopedSoundsPad());
    EXPECT_TRUE(helium->loopedSoundsPad()->isPlayingSound(HXHeliumController::kHissSound));

    run(5.0f);  // far beyond full
    EXPECT_GE(helium->heliumAmount(), 4.0f);
    // Filling goes on while the amount is below 4, so the last step may overshoot by up to one
    // frame's 1/60; the other half frame is slack for rounding.
    EXPECT_LT(helium->heliumAmount(), 4.0f + 1.5f / 60);
    EXPECT_NEAR(trunk->scaleX(), 1.4f, 0.01f);
    EXPECT_NEAR(trunk->scaleY(), 1.2f, 0.01f);
    // From the amount 1 to 4: about 180 frames, 0.0005 less each.
    EXPECT_NEAR(grumbo->grumboGravity(), -0.2f - 180 * HXHeliumController::kFloatStep, 2 * HXHeliumController::kFloatStep);
    EXPECT_FALSE(helium->loopedSoundsPad()->isPlayingSound(HXHeliumController::kHissSound)) << "full: no hiss";

    hold(false);
    const float full = helium->heliumAmount();
    run(1.0f);
    EXPECT_NEAR(helium->heliumAmount(), full - 1.0f, 1e-3f) << "one unit per second";
    // After 3.5 s of emptying about 0.5 is left, where the curve gives a factor near 0.4.
    run(2.5f);
    ASSERT_LT(helium->heliumAmount(), 1.0f);
    EXPECT_NEAR(grumbo->grumboGravity(), 1 - 1.2f * helium->heliumAmount(), 1e-4f) << "below 1 the curve again";
    run(1.0f);
    // An exact comparison: the last step has to end on zero itself, not slightly below or above
    // it.
    EXPECT_EQ(helium->heliumAmount(), 0);
    EXPECT_FLOAT_EQ(grumbo->grumboGravity(), 1);
    EXPECT_NEAR(trunk->scaleX(), 1, 1e-5f);
    EXPECT_FALSE(helium->isChatting()) << "empty: the chatter stops";
    EXPECT_TRUE(helium->forceGrumboSpeech());
}

TEST_F(ShakeAndHeliumTest, FrozenDollKeepsItsHeliumAKnockedOutOneEmpties) {
    auto* helium = select<HXHeliumController>();
    hold(true);
    run(2.0f);
    const float amount = helium->heliumAmount();
    grumbo->setFrozenInBlock(true);
    run(1.0f);
    // The doll is still held, so without the freeze this second would have added a whole unit.
    EXPECT_FLOAT_EQ(helium->heliumAmount(), amount) << "frozen: unchanged";
    grumbo->setFrozenInBlock(false);
    grumbo->setIsKnockedOut(true);
    run(1.0f);
    EXPECT_NEAR(helium->heliumAmount(), amount - 1.0f, 1e-3f) << "knocked out: empties though held";
    grumbo->setIsKnockedOut(false);
}

TEST_F(ShakeAndHeliumTest, ChangingTheItemOrResettingPutsTheFloatingDollBack) {
    // Taken once, before any controller touches the doll. Both passes compare with it, so anything
    // the first leaves behind shows in the second as well.
    const DollLook standing = DollLook::of(grumbo.get());
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset of the objects" : "another item");
        auto* helium = select<HXHeliumController>();
        hold(true);
        run(2.0f);
        ASSERT_LT(grumbo->grumboGravity(), 0);
        if (reset)
            helium->gameWillResetObjects();
        else
            helium->controllerWillChangedTo(nullptr);
        // No frame runs between the call and these checks, and the doll is still held: everything
        // must be put back at once, not by slowly emptying.
        EXPECT_EQ(helium->heliumAmount(), 0);
        EXPECT_FLOAT_EQ(grumbo->grumboGravity(), 1);
        EXPECT_FLOAT_EQ(grumbo->getSpriteForPartName("GrumboBody")->scaleX(), 1);
        EXPECT_FLOAT_EQ(helium->currentArmsScale(), 1);
        expectDrawnAs(grumbo.get(), standing);
        // Checked only for the change of item; after a reset the same controller is still the
        // selected one.
        if (!reset) {
            EXPECT_GT(grumbo->actionManager()->inactivityWeight(HXHeliumController::kBannedIdleAction), 0)
                << "the idle action is given back";
        }
        // Let go before the next pass, so that its controller starts with a doll nobody holds.
        hold(false);
        deselect();
    }
}
}  // namespace
