// The salute cannon on the player's catalogue with the doll: its rules (aim, burst point, slow
// motion), its cycle from arrival to reload and its leaving run.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "packs/independence/HXGunSalute.h"
#include "items/framework/HXTrajectoryDrawer.h"
#include "tests/items/GradesTestSupport.h"
#include "tests/items/ItemsTestSupport.h"

namespace {


TEST(SaluteCannonRules, TheAimIsKeptToItsLimitsAndALeftTouchRaisesTheBarrel) {
    const b2Vec2 pivot(10, 8);
    struct Case {
        b2Vec2 target;
        float aim;
    } cases[] = {{{20, 8}, 0}, {{20, 9}, std::atan(0.1f)}, {{20, 30}, 0.35f}, {{20, -10}, -0.25f}, {{2, 8}, 0.35f}};
    // Ten metres on and one up gives atan(1/10), inside the limits. Ten on and 22 up would be
    // about 1.14 rad, so it is cut to 0.35; 18 down is cut to -0.25. A target left of the pivot
    // gives the upper limit, whatever its height.
    for (const Case& c : cases)
        EXPECT_NEAR(HXGunSalute::aimAngleFromPivotToTarget(pivot, c.target), c.aim, 1e-5) << c.target.x << "," << c.target.y;
}

TEST(SaluteCannonRules, TheBurstComesAtEightyPerCentOfTheWayOffTheStage) {
    const b2Vec2 world(32, 21);
    // Straight right: the right edge 20 m on.
    b2Vec2 p = HXGunSalute::burstPointFromTorsoDirection(b2Vec2(12, 8), b2Vec2(1, 0), world, 1.6f);
    // The edge is 32 - 12 = 20 m away, and 80 per cent of that is 16 m, so the burst is at x = 28.
    EXPECT_NEAR(p.x, 12 + 16, 1e-4);
    EXPECT_NEAR(p.y, 8, 1e-4);
    // Steeply up: the top edge comes first.
    const b2Vec2 up(std::cos(1.2f), std::sin(1.2f));
    // At 1.2 rad the top edge is about 14 m along the flight and the right edge about 55 m, so the
    // nearer one decides: y = 8 + 0.8 * 13 = 18.4.
    p = HXGunSalute::burstPointFromTorsoDirection(b2Vec2(12, 8), up, world, 1.6f);
    EXPECT_NEAR(p.y, 8 + 0.8f * 13, 1e-3);
    // Down to the left: the floor line.
    p = HXGunSalute::burstPointFromTorsoDirection(b2Vec2(12, 8), b2Vec2(-0.6f, -0.8f), world, 1.6f);
    // The last argument is the floor's height: 8 - 1.6 = 6.4 m to fall. The floor is 8 m along
    // this direction and the left edge 20 m, so the floor decides and y is 2.88.
    EXPECT_NEAR(p.y, 8 - 0.8f * 6.4f, 1e-3);
}

TEST(SaluteCannonRules, SlowMotionHoldsThenStepsUpAndEndsWithinHalfASecond) {
    struct Case {
        float elapsed, current, next;
    } cases[] = {{0.05f, 0.1f, 0.1f}, {0.15f, 0.1f, 0.12f}, {0.3f, 0.28f, 0.3f}, {0.3f, 0.3f, 1.0f}, {0.51f, 0.12f, 1.0f}};
    // The rows walk the phases: at 0.05 s the factor is held, later it gains 0.02 a call, from 0.3
    // it jumps to full speed, and past half a second it is 1 however low it still was.
    for (const Case& c : cases)
        EXPECT_NEAR(HXGunSalute::slowFactorAfter(c.elapsed, c.current), c.next, 1e-6) << c.elapsed << " " << c.current;
}

struct SaluteCannonTest : CatalogueItemsTest {
    Ptr<HXGunSalute> cannon;
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        enterWithDoll();
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "SaluteCannon");
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Trajectory.plist", "Trajectory.png");
    }
    void TearDown() override {
        // Tests that give up their own pointer leave this null and skip the block. Otherwise the
        // pointer keeps the cannon alive after the registry drops it, so its run can be stepped to
        // the end, 600 steps at most.
        if (cannon) {
            // Taken off the stage, the cannon rolls away by itself before it goes.
            registry()->removeAllObjects();
            for (int i = 0; i < 600 && cannon->cState() == 8; ++i) {
                physics->step(kDt, 10, 3);
                cannon->update(kDt);
            }
        }
        cannon = nullptr;
        registry()->characters().clear();
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
    void rollIn() {
        cannon = make<HXGunSalute>();
        ASSERT_TRUE(cannon->init());
        registry()->addNewObject(cannon.get());
    }
    // Until the state is reached, at most the seconds given.
    bool runUntil(int state, float seconds) {
        // The state is looked at after each frame, so at least one frame passes even if the cannon
        // is already in it, and the scene stops on the very frame that reaches it.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            runScene(kDt);
            if (cannon->cState() == state) return true;
        }
        return cannon->cState() == state;
    }
    void dollAtMuzzle() {
        // The gun's body lies turned by about half a circle when it aims level, so the negative
        // local offset points right and up on the stage. The point is worked out anew at each call
        // because the gun moves.
        const b2Vec2 muzzle = cannon->gun()->GetWorldPoint(b2Vec2(-8, -4));
        grumbo->setNewPosition(muzzle + b2Vec2(2, 0));
    }
};

TEST_F(SaluteCannonTest, ItRollsInNodsSettlesAndLoadsTheDollOnlyWhenReady) {
    rollIn();
    EXPECT_EQ(cannon->cState(), 1);
    EXPECT_FALSE(cannon->isObjectTakeable());
    // The cannon's own parts never touch each other.
    const b2Filter f = cannon->gun()->GetFixtureList()->GetFilterData();
    // In Box2D two fixtures with the same negative group never collide, whatever their masks say;
    // the mask only decides contacts outside the group.
    EXPECT_EQ(f.groupIndex, -16);
    EXPECT_EQ(f.maskBits, 0x80);
    // The doll waits at the muzzle while the cannon is still arriving; states 2 and 3 must come
    // all the same, so he is not taken in early.
    dollAtMuzzle();
    ASSERT_TRUE(runUntil(2, 3));
    EXPECT_EQ(cannon->wheel()->GetType(), b2_staticBody);
    // The nod dips below -0.25, the lower limit of the player's aim, and is back at level by state
    // 3.
    EXPECT_FLOAT_EQ(cannon->targetAngle(), -0.3f);
    ASSERT_TRUE(runUntil(3, 2));
    EXPECT_EQ(cannon->targetAngle(), 0);
    // Ready: the doll dragged near the muzzle is taken in and hidden, and the fuse burns.
    dollAtMuzzle();
    ASSERT_TRUE(runUntil(5, 1));
    runScene(0.1f);
    ASSERT_TRUE(cannon->trajectoryDrawer());
    EXPECT_EQ(cannon->trajectoryDrawer()->placedDotsCount(), 7u) << "the aim shows seven dots";
    EXPECT_TRUE(cannon->isOutOfScreen());
    EXPECT_FALSE(grumbo->getSpriteForPart(grumbo->head())->visible());
    EXPECT_TRUE(cannon->isGrumboPartInGun(grumbo->body()));
    EXPECT_FALSE(grumbo->isTakeable());
    // Aimed high, the barrel holds the aim with the doll in the bore.
    cannon->setTarget(b2Vec2(cannon->gun()->GetPosition().x + 1, 40));
    EXPECT_FLOAT_EQ(cannon->targetAngle(), 0.35f);
    // With the 0.1 s above this makes 1.3 s, short of the 1.8 s fuse, so the doll is still in the
    // bore when the angle is read.
    runScene(1.2f);
    EXPECT_NEAR(cannon->currentGunRef(), -0.35f, 0.05f);
    // The hinge's angle is rebuilt from the two bodies. Half a turn is added for the way the gun's
    // body lies, and the result has the opposite sign to the aim.
    const float held = cannon->base()->GetAngle() - cannon->gun()->GetAngle() + kAnglePi;
    EXPECT_NEAR(held, cannon->currentGunRef(), 0.05f) << "the hinge keeps the barrel at its aim";
}

TEST_F(SaluteCannonTest, TheShotPaysKnocksOutBurstsAndTheCannonReloadsOnceWhenTheDollWakes) {
    upgradeItemToGrade("GunSalute", {"GunSalute"}, 2);
    ASSERT_FALSE(HasFatalFailure());
    rollIn();
    ASSERT_TRUE(runUntil(3, 5));
    dollAtMuzzle();
    ASSERT_TRUE(runUntil(5, 1));
    // Read once the doll is loaded, so the difference after state 6 is the shot's own pay.
    const long money = HXGlobalStatistic::sharedStatistic()->money();
    ASSERT_TRUE(runUntil(6, 2.5f)) << "the fuse burns 1.8 s";
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money(), money + 100);
    EXPECT_EQ(lastMoneyLevel(), 2u) << "paid at the cannon's grade";
    EXPECT_TRUE(grumbo->isKnockedOut());
    EXPECT_FALSE(cannon->isCanSetGrumboInGun());
    EXPECT_TRUE(grumbo->getSpriteForPart(grumbo->head())->visible());
    EXPECT_GT(cannon->fireWorkPos().x, cannon->gun()->GetPosition().x);
    // A target on the left would raise the barrel to 0.35 if it were still accepted, so a zero
    // shows that it was ignored.
    cannon->setTarget(b2Vec2(0, 40));
    EXPECT_EQ(cannon->targetAngle(), 0) << "no aiming after the shot";
    runScene(0.25f);
    EXPECT_LT(HXModHandler::sharedHandler()->slowTimeFactor(), 1.0f) << "the burst slows the world";
    EXPECT_TRUE(cannon->bodyForAdrenalin());
    runScene(1.0f);
    EXPECT_EQ(HXModHandler::sharedHandler()->slowTimeFactor(), 1.0f);
    EXPECT_EQ(cannon->reloads(), 0u);
    grumbo->wakeUp();
    // Two frames, so that a reload repeated in the second one would show as a count of 2.
    runScene(2 * kDt);
    EXPECT_EQ(cannon->reloads(), 1u) << "one reload in the frame the doll is found awake";
    EXPECT_EQ(cannon->cState(), 3);
    EXPECT_TRUE(cannon->isCanSetGrumboInGun());
    EXPECT_FALSE(cannon->bodyForAdrenalin());
}

TEST_F(SaluteCannonTest, PickingAnotherItemWithTheDollInTheBoreShowsItAndRollsTheCannonOff) {
    rollIn();
    ASSERT_TRUE(runUntil(3, 5));
    dollAtMuzzle();
    ASSERT_TRUE(runUntil(5, 1));
    WeakPtr<HXGunSalute> weak(cannon.get());
    HXGunSalute* gun = cannon.get();
    // The test's own reference goes first, so from here on the weak pointer tells whether anything
    // else still holds the cannon.
    cannon = nullptr;
    registry()->removeObjectAnimated(gun, true);
    ASSERT_TRUE(weak.lock());
    EXPECT_EQ(gun->cState(), 8);
    EXPECT_TRUE(grumbo->getSpriteForPart(grumbo->head())->visible());
    EXPECT_FALSE(gun->isOutOfScreen());
    for (int i = 0; i < 600 && weak.lock(); ++i) {
        // The cannon may be let go of during its own update; this reference keeps it alive until
        // the pass ends, and the loop's condition then sees it gone.
        Ptr<HXGunSalute> keep = weak.lock();
        physics->step(kDt, 10, 3);
        keep->update(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        scheduler->tick(kDt);
    }
    EXPECT_FALSE(weak.lock()) << "off the stage, the cannon goes";
}

TEST_F(SaluteCannonTest, TheStageEndingWhileTheCannonRollsOffTakesItAndItsBodies) {
    rollIn();
    ASSERT_TRUE(runUntil(3, 5));
    // Counted while the cannon's bodies are still in the world, so the count must have dropped
    // once they are destroyed.
    const int32 bodiesBefore = physics->world()->GetBodyCount();
    WeakPtr<HXGunSalute> weak(cannon.get());
    HXGunSalute* gun = cannon.get();
    cannon = nullptr;
    registry()->removeObjectAnimated(gun, true);
    ASSERT_TRUE(weak.lock()) << "taken off the stage, it rolls away by itself";
    EXPECT_EQ(gun->cState(), 8);
    // The stage ends before the cannon is off it: the game scene lets go of what the world
    // held for the field before it lets go of the world.
    physics->releaseHeldObjects();
    EXPECT_FALSE(weak.lock()) << "the cannon goes with its stage";
    EXPECT_LT(physics->world()->GetBodyCount(), bodiesBefore) << "and its bodies with it";
}

// Without the shape file: the sheet only.
struct SaluteCannonWithoutShapesTest : ItemsTest {
    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        addDoll();
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("SaluteCannon.plist", "SaluteCannon.png");
    }
};

TEST_F(SaluteCannonWithoutShapesTest, WithoutItsBaseShapeTheCannonStillStands) {
    // The shape cache is shared by the whole test process, so this case can only be checked when
    // no earlier test has filled it.
    if (TzoShapeCache::sharedShapeCache()->shapeNamed("Canon_base")) GTEST_SKIP() << "an earlier test of this run loaded the shapes";
    auto cannon = make<HXGunSalute>();
    ASSERT_TRUE(cannon->init());
    EXPECT_TRUE(cannon->base()->GetFixtureList()) << "a plain box in place of the missing shape";
    // This cannon was not added to the registry, so the test steps the world and updates it by
    // hand.
    for (int i = 0; i < 60; ++i) {
        physics->step(kDt, 10, 3);
        cannon->update(kDt);
    }
    EXPECT_NE(cannon->cState(), 0);
}

}  // namespace
