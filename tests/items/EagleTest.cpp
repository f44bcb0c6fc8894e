// The bald eagle, its controller put on the layer as the item loader does and started by a
// touch, with the frames of the game scene running (the step, the doll, both schedulers).
#include <gtest/gtest.h>

#include <cmath>

#include "core/HXGameItemController.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "packs/independence/HXEagleController.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Fixture that puts the eagle's controller on the layer and then drives it by touches and scene
// frames alone. The eagle member is a plain pointer that stays null when the set-up fails, so
// TearDown tests it before use.
struct EagleTest : CatalogueDollTest {
    HXEagleController* eagle = nullptr;
    void SetUp() override {
        setUpWithSheet("BaldEagle");
        // A fatal failure inside a called function only returns from that function, so it has to
        // be asked for here before the layer is used.
        if (HasFatalFailure()) return;
        eagle = putControllerOnLayer<HXEagleController>(
            layer, controller, Dictionary::create({{"InfoDictionary", Value("BaldEagleDefinition")}}).get());
    }
    void TearDown() override {
        // Idle, the eagle lets go of its controller when the item is left.
        if (eagle) eagle->controllerWillChangedTo(nullptr);
        // Runs last, because the call above still needs the layer and the doll. A test that has
        // already left the item makes that call a second time here.
        CatalogueDollTest::TearDown();
    }
    void frame() { sceneFrame(); }
    // Frames until the pass in flight ends (at most 4 s); whether it ended.
    bool finishPass() {
        // The count of passes only grows, so it is compared with its value at entry. That also
        // works when the next pass starts soon after.
        const unsigned passes = eagle->passes();
        for (int i = 0; i < 240; ++i) {
            frame();
            if (eagle->passes() > passes) return true;
        }
        // Nothing fails in here; the caller has to assert the result.
        return false;
    }
    void waitForNextPass() {
        // Returns at once if a pass is already in flight. After 30 frames it gives up silently, so
        // the checks that follow must notice a missing pass.
        for (int i = 0; i < 30 && !eagle->eagle()->isChasing(); ++i) frame();
    }
    void touch() { up(down(1, b2Vec2(10, 12))); }
};

TEST_F(EagleTest, OneTouchFliesTenPassesFromAlternateSidesSeizingTheHeadAndThrowingTheDollAtTheEdge) {
    ASSERT_TRUE(eagle && eagle->eagle());
    HXEagle* bird = eagle->eagle();
    // The statistics are shared, so use and money are compared with their values before the touch.
    const long usedBefore = HXGlobalStatistic::sharedStatistic()->getStatistcsForKey(HXEagleController::kCounter);
    const long moneyBefore = HXGlobalStatistic::sharedStatistic()->money();
    const float healthBefore = grumbo->health();
    touch();
    EXPECT_FALSE(eagle->isEagleReady());
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->getStatistcsForKey(HXEagleController::kCounter), usedBefore + 1);
    EXPECT_TRUE(bird->isEagleFlipped()) << "the first pass comes from the left";
    EXPECT_FLOAT_EQ(bird->position().x, -HXPTMRatio);
    EXPECT_FLOAT_EQ(bird->position().y, (grumbo->body()->GetPosition().y + 2) * HXPTMRatio);
    touch();  // ignored during a series
    bool caught = false;
    float heldSpeed = 0;
    b2Vec2 thrownSpeed(0, 0);
    // The joint is looked at after each frame, so heldSpeed ends as the speed in the last carried
    // frame and thrownSpeed is the one in the frame of the throw.
    for (int i = 0; i < 240 && !bird->throws(); ++i) {
        frame();
        if (bird->grumboHoldJoint()) {
            caught = true;
            EXPECT_EQ(bird->grumboHoldJoint()->GetBodyB(), grumbo->head());
            EXPECT_FLOAT_EQ(bird->grumboHoldJoint()->GetMaxForce(), 30000 * grumbo->body()->GetMass());
            heldSpeed = grumbo->body()->GetLinearVelocity().Length();
        }
        if (bird->throws()) thrownSpeed = grumbo->body()->GetLinearVelocity();
    }
    ASSERT_TRUE(caught) << "the head is seized on the way across";
    EXPECT_FLOAT_EQ(grumbo->health(), healthBefore - HXEagle::kDamage);
    EXPECT_GT(HXGlobalStatistic::sharedStatistic()->money(), moneyBefore);
    ASSERT_EQ(bird->throws(), 1u) << "let go at the edge";
    EXPECT_EQ(bird->grumboHoldJoint(), nullptr);
    // The factor is 1.5 and not 2 because the two speeds come from different frames.
    EXPECT_GT(thrownSpeed.Length(), 1.5f * heldSpeed) << "thrown with doubled speed";
    EXPECT_GT(thrownSpeed.x, 0) << "forward, the way the eagle flew";
    ASSERT_TRUE(finishPass());
    EXPECT_EQ(eagle->pokeCount(), 1);
    waitForNextPass();
    // Side and start position can be compared exactly because waitForNextPass stops in the frame
    // where the pass begins. The start is one metre beyond the edge on either side.
    EXPECT_FALSE(bird->isEagleFlipped()) << "the second pass comes from the right";
    EXPECT_FLOAT_EQ(bird->position().x, HXPTMRatio * (HXWorldSize.x + 1));
    for (int pass = 2; pass <= 10; ++pass) {
        ASSERT_TRUE(finishPass()) << "pass " << pass;
        // No pass follows the tenth, so there is nothing to wait for after it.
        if (pass < 10) waitForNextPass();
    }
    EXPECT_EQ(eagle->passes(), 10u);
    EXPECT_TRUE(eagle->isEagleReady()) << "ten passes make the series";
    EXPECT_EQ(eagle->pokeCount(), 0);
    // As many frames as waitForNextPass allows for a start, so an eleventh pass would show up
    // here.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FALSE(bird->isChasing());
}

TEST_F(EagleTest, ClearingTheScreenEndsTheSeriesAfterThePassInFlightAndLeavingTheItemStopsSeizing) {
    ASSERT_TRUE(eagle);
    HXEagle* bird = eagle->eagle();
    touch();
    // Called with the first pass in flight: the bird finishes that pass, and the nine that would
    // have followed are dropped.
    eagle->gameWillResetObjects();
    ASSERT_TRUE(finishPass());
    EXPECT_TRUE(eagle->isEagleReady()) << "the series ends after the pass in flight";
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FALSE(bird->isChasing());
    touch();
    EXPECT_TRUE(bird->isChasing()) << "the next touch starts a new series";
    // Left while carrying the doll: it is still let go at the edge, and nobody is seized after.
    for (int i = 0; i < 240 && !bird->grumboHoldJoint(); ++i) frame();
    ASSERT_TRUE(bird->grumboHoldJoint());
    eagle->controllerWillChangedTo(nullptr);
    ASSERT_TRUE(finishPass());
    // One throw belongs to the pass before the reset and one to this pass.
    EXPECT_EQ(bird->throws(), 2u);
    EXPECT_EQ(bird->delegate(), nullptr) << "the released eagle lets go of its controller at the end of the pass";
    const unsigned catches = bird->catches();
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(bird->catches(), catches);
}

TEST_F(EagleTest, TheHomingStepIsEighteenPointsAFrameAndNoneRightOnTheHead) {
    const Point E(0, 0);
    // The result is a new position, not an offset. The head is 500 points away with 400 of them
    // upwards, so y is 18 x 0.8 = 14.4, while x is 1000 x 0.5 = 500.
    const Point far = HXEagle::chasingStep(E, Point(300, 400), 0.5f, 1, false, 1);
    EXPECT_FLOAT_EQ(far.x, 500) << "1000 points a second across";
    EXPECT_FLOAT_EQ(far.y, 18 * 400.0f / 500) << "18 points a frame towards the head, whatever dt";
    // The last argument multiplies the speed across: -1 x 1000 x 2 / 60. The head is straight
    // below, so the whole 18 points go downwards.
    const Point left = HXEagle::chasingStep(E, Point(0, -900), 1.0f / 60, -1, false, 2);
    EXPECT_FLOAT_EQ(left.x, -2000.0f / 60);
    EXPECT_FLOAT_EQ(left.y, -18);
    const Point carried = HXEagle::chasingStep(E, Point(5, 5), 0.5f, -1, true, 1);
    EXPECT_FLOAT_EQ(carried.x, -400);
    EXPECT_FLOAT_EQ(carried.y, 200) << "up and forward while carrying";
    // The distance to the head is zero here, and dividing by it would give a y that is not finite.
    // Only x moves on, from 40 to 540.
    const Point on = HXEagle::chasingStep(Point(40, 70), Point(40, 70), 0.5f, 1, false, 1);
    EXPECT_TRUE(std::isfinite(on.y)) << "exactly on the head: no vertical step";
    EXPECT_FLOAT_EQ(on.y, 70);
    EXPECT_FLOAT_EQ(on.x, 540);
}

}  // namespace
