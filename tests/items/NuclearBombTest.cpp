// The nuclear bomb: the blast's push on bodies around, the white flash, the gate of one drop
// each five seconds, the fall through everything, and the cloud's course from the blast to
// the bomb's leaving (bones, the doll far above, slow motion, the rebuilt doll).
#include <gtest/gtest.h>

#include "character/HXGrumboFlagsManager.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "damage/HXOldSnowEffect.h"
#include "core/HXModHandler.h"
#include "engine/QKScheduler.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/weapons/HXBones.h"
#include "items/weapons/HXNuclearBobmController.h"
#include "items/weapons/HXNuclearBomb.h"
#include "tests/items/SelectedControllerTestSupport.h"

namespace {
// Drives the real controller and bombs through the layer's touches, and runs time by hand. Three
// sources of time stay apart: the manual clock decides whether a drop is allowed, `fallUntilBlast`
// steps physics and the bomb itself, and `seconds` runs the frames after the blast.
struct NuclearBombTest : SelectedControllerTest {
    void SetUp() override {
        SelectedControllerTest::SetUp();
        // A fatal assertion in the base only leaves the base's own `SetUp`, so it has to be looked
        // for again here before going on.
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Nuclear.plist", "Nuclear.png");
    }
    HXNuclearBobmController* selectBomb() { return select<HXNuclearBobmController>("TestNuclearBombDefinition"); }
    void tap(Point at) {
        // The static id gives each tap a touch of its own, also across the tests of one run, so no
        // tap is taken for an earlier finger.
        static long id = 1;
        auto t = touchAt(++id, at);
        layer->touchesBeganWithEvent({t}, nullptr);
        layer->touchesEndedWithEvent({t}, nullptr);
    }
    std::vector<Ptr<HXNuclearBomb>> bombs() const { return registry()->getObjectsKindOf<HXNuclearBomb>(); }
    unsigned boneObjects() const { return registry()->countMembersOfClass("HXBones"); }
    // Real seconds of both schedulers in steps of 0.02 s.
    void seconds(float s) { frames(static_cast<int>(s / 0.02f + 0.5f), 0.02f); }
    // Frames of the game scene until the bomb has gone off; false when it never did.
    bool fallUntilBlast(HXNuclearBomb* bomb, std::vector<b2Vec2>* velocities = nullptr, float* blastY = nullptr) {
        // The limit of 120 frames turns a bomb that never goes off into a false result instead of
        // an endless loop.
        for (int i = 0; i < 120; ++i) {
            physics->step(kDt, 10, 3);
            // Velocities are kept only while the bomb is above the blast height, so the frame of
            // the blast cannot spoil them. The body is tested for null because an exploded bomb
            // loses it.
            if (bomb->objBody() && velocities && bomb->objBody()->GetPosition().y > HXNuclearBomb::kExplodeBelow)
                velocities->push_back(bomb->objBody()->GetLinearVelocity());
            // Overwritten in each frame before the bomb's own update, so at the return it holds
            // the height the bomb had in the frame it went off.
            if (bomb->objBody() && blastY) *blastY = bomb->objBody()->GetWorldCenter().y;
            bomb->update(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
            if (bomb->isExploded()) return true;
        }
        return false;
    }
};

TEST_F(NuclearBombTest, TheBlastPushesAwayFromTheCentreAndSidewaysNearTheWalls) {
    struct Case {
        b2Vec2 centre, body, force;
        const char* why;
    };
    // Each axis is pushed by a fixed 280000 or not at all, its sign taken from the side of the
    // centre the body is on; distance does not count. Near a wall the horizontal sign is forced
    // towards the middle: the body at x 1 is left of the centre at x 3 and still gets +280000, and
    // the one straight below the centre gets a sideways push it would not have in mid-stage.
    const Case cases[] = {
        {{16, 5}, {17, 5}, {280000, 0}, "1 m to the right"},
        {{16, 5}, {16, 19}, {0, 280000}, "14 m above: the same push"},
        {{16, 5}, {10, 5}, {-280000, 0}, "to the left in the middle"},
        {{3, 5}, {1, 5}, {280000, 0}, "left fifth: everything goes right"},
        {{3, 5}, {3, 4}, {280000, -280000}, "and down below the centre"},
        {{29, 5}, {30, 5}, {-280000, 0}, "right of 27 m: everything goes left"},
        {{16, 5}, {16, 5}, {0, 0}, "at the centre itself: no direction"},
    };
    for (const Case& c : cases) {
        // The case with body and centre at one point also guards against dividing by a zero
        // distance: a NaN would fail both comparisons.
        const b2Vec2 f = HXNuclearBomb::blastForceAt(c.centre, c.body);
        EXPECT_NEAR(f.x, c.force.x, 1) << c.why;
        EXPECT_NEAR(f.y, c.force.y, 1) << c.why;
    }
}

TEST_F(NuclearBombTest, TheWhiteFlashLastsThirtyFrames) {
    float alpha = HXNuclearBobmController::kFlashStart;
    int frames = 0;
    // The limit of 100 keeps a decay that never reaches zero from hanging the test.
    while (alpha > 0 && frames < 100) {
        alpha = HXNuclearBobmController::nextFlashAlpha(alpha);
        ++frames;
    }
    EXPECT_EQ(frames, 30) << "29 of decay and one that ends it";
    auto* c = selectBomb();
    // A null bomb is enough here, since only the flash that the report starts is looked at.
    c->bombExplodedInPosition(nullptr, Point());
    EXPECT_FLOAT_EQ(c->alphaBomb(), 240);
    for (int i = 0; i < 30; ++i) c->updateFlash();
    // Compared exactly: the last step has to land on zero itself and not on a small remainder.
    EXPECT_EQ(c->alphaBomb(), 0);
}

// Both waits must be over. Counted from the first drop, the taps come at 3 s (too early), at 5.5 s
// (the drop is old enough, but the blast at 4 s is only 1.5 s back) and at 9.5 s, which is 5.5 s
// after the blast and makes the second bomb.
TEST_F(NuclearBombTest, OneDropEachFiveSecondsFromTheLastDropAndTheLastBlast) {
    auto* c = selectBomb();
    tap(Point(240, 60));
    ASSERT_EQ(bombs().size(), 1u);
    HXNuclearBomb* first = bombs()[0].get();
    EXPECT_EQ(c->currentBomb(), first);
    EXPECT_EQ(first->delegate(), c);
    EXPECT_NEAR(first->objBody()->GetPosition().y, HXWorldSize.y + 10, 1e-3f) << "10 m above the top, whatever the tap";
    EXPECT_NEAR(first->objBody()->GetLinearVelocity().y, -100, 1e-3f);
    clock->advance(3);
    tap(Point(100, 60));
    EXPECT_EQ(bombs().size(), 1u) << "3 s after the drop";
    clock->advance(1);
    // The blast is only reported, not played: no frames run in this test, so the first bomb stays
    // in the registry and the final count is two.
    c->bombExplodedInPosition(first, Point(240, 40));
    clock->advance(1.5);
    tap(Point(100, 60));
    EXPECT_EQ(bombs().size(), 1u) << "5.5 s after the drop, 1.5 s after the blast";
    clock->advance(4);
    tap(Point(100, 60));
    EXPECT_EQ(bombs().size(), 2u);
}

TEST_F(NuclearBombTest, TheBombFallsThroughEverythingAndTheCloudRunsItsCourse) {
    addDoll();
    auto* c = selectBomb();
    // At 15 points a metre the tap's x of 240 is 16 m, the brick's own column, so the brick lies
    // in the way of the fall.
    auto brick = objectWith(brickDefinition({}, "TestBrickUnder").get(), b2Vec2(16, 9));
    ASSERT_TRUE(brick);
    registry()->addNewObject(brick.get());
    // The doll wears snowman snow on its head: the blast melts it off, with its fall.
    const auto* head = static_cast<const GrumboPartInfo*>(HXBodyData(grumbo->head())->userInfo);
    ASSERT_TRUE(head && head->oldSnow);
    head->oldSnow->addParticles(4);
    ASSERT_EQ(head->oldSnow->getOnGrumboParticles(), 4);
    tap(Point(240, 300));  // above the doll's head: the tap is the bomb's, not a drag
    ASSERT_EQ(bombs().size(), 1u);
    // Held by the test so that its phase can still be read whatever the registry does; `bombs()`
    // asks the registry, so this hold does not hide the bomb's leaving.
    Ptr<HXNuclearBomb> bomb = bombs()[0];
    std::vector<b2Vec2> velocities;
    float blastY = 100;
    ASSERT_TRUE(fallUntilBlast(bomb.get(), &velocities, &blastY));
    // Without enough samples the loop below would pass having checked nothing.
    EXPECT_GT(velocities.size(), 10u);
    for (const b2Vec2& v : velocities) {
        EXPECT_NEAR(v.x, 0, 1e-3f) << "never deflected";
        EXPECT_NEAR(v.y, -100, 1e-3f) << "never slowed by the brick or the doll";
    }
    EXPECT_LT(blastY, HXNuclearBomb::kExplodeBelow);

    EXPECT_EQ(head->oldSnow->getOnGrumboParticles(), 0);
    EXPECT_GT(head->oldSnow->fallingCount(), 0u) << "the snow falls off, animated";
    EXPECT_EQ(boneObjects(), 6u);
    ASSERT_TRUE(bomb->bones());
    EXPECT_GT(grumbo->body()->GetPosition().y, 40) << "the doll is lifted far above the screen";
    EXPECT_TRUE(grumbo->isFlagRaised(kHXFlagOutOfScreen));
    EXPECT_TRUE(grumbo->isKnockedOut());
    EXPECT_TRUE(layer->isNuclearExplosion()) << "touches no longer reach the controller";
    EXPECT_FLOAT_EQ(HXModHandler::sharedHandler()->slowTimeFactor(), 0.05f);
    EXPECT_FLOAT_EQ(c->alphaBomb(), 240) << "the controller heard the blast";
    // The helper returns right after the frame of the blast, when the body is still there; this
    // one extra update lets it go.
    bomb->update(kDt);
    EXPECT_EQ(bomb->objBody(), nullptr) << "the bomb's body goes the frame after";

    // The factor starts at 0.05 and gains 0.08 in this second, hence 0.13. The waits from here on
    // add up from the blast: 1.0, 2.2, 4.6 and 5.7 s, each inside another stage of the cloud.
    seconds(1.0f);
    EXPECT_NEAR(HXModHandler::sharedHandler()->slowTimeFactor(), 0.13f, 0.005f) << "0.08 faster each second";
    EXPECT_GT(bomb->pushesApplied(), 3u);
    EXPECT_EQ(bomb->phase(), HXNuclearBomb::kExploded);
    seconds(1.2f);
    EXPECT_EQ(bomb->phase(), HXNuclearBomb::kSwaying);
    seconds(2.4f);
    EXPECT_EQ(bomb->phase(), HXNuclearBomb::kFading);
    EXPECT_EQ(boneObjects(), 0u);
    EXPECT_NEAR(grumbo->body()->GetPosition().x, grumbo->startPoint().x, 1.0f) << "rebuilt at its start";
    EXPECT_LT(grumbo->body()->GetPosition().y, 20);
    EXPECT_FLOAT_EQ(HXModHandler::sharedHandler()->slowTimeFactor(), 1.0f);
    // The doll is back and time runs normally, yet touches stay blocked until the bomb itself has
    // left.
    EXPECT_TRUE(layer->isNuclearExplosion());
    seconds(1.1f);
    EXPECT_FALSE(layer->isNuclearExplosion());
    EXPECT_FALSE(grumbo->isFlagRaised(kHXFlagOutOfScreen));
    EXPECT_TRUE(bombs().empty()) << "the bomb leaves a second after the cloud";
    EXPECT_EQ(c->currentBomb(), nullptr);
}

TEST_F(NuclearBombTest, ChoosingAnotherItemRebuildsTheDollAtOnceAndTheBombStillLeavesOnTime) {
    addDoll();
    auto* c = selectBomb();
    tap(Point(100, 200));
    ASSERT_EQ(bombs().size(), 1u);
    Ptr<HXNuclearBomb> bomb = bombs()[0];
    ASSERT_TRUE(fallUntilBlast(bomb.get()));
    seconds(0.5f);
    ASSERT_EQ(boneObjects(), 6u);
    // Leaving the item must cut the bomb's link to the controller and bring the doll back at once,
    // without waiting for the cloud.
    c->controllerWillChangedTo(nullptr);
    EXPECT_EQ(bomb->delegate(), nullptr);
    EXPECT_EQ(boneObjects(), 0u);
    EXPECT_LT(grumbo->body()->GetPosition().y, 20) << "the doll is back";
    layer->setSelectedItemController(nullptr);
    controller->removeFromParentWithCleanup();
    // The test drops its own hold as well, so the bomb has to finish with no controller to report
    // to. `c` must not be used after this.
    controller = nullptr;
    // Together with the half second before the switch this makes 4.5 s after the blast, when the
    // bomb is still due to be there; the next wait brings it to 5.7 s, as in the undisturbed
    // course.
    seconds(4.0f);
    EXPECT_FALSE(bombs().empty()) << "the cloud keeps its schedule";
    seconds(1.2f);
    EXPECT_TRUE(bombs().empty());
    EXPECT_FALSE(layer->isNuclearExplosion());
    EXPECT_FLOAT_EQ(HXModHandler::sharedHandler()->slowTimeFactor(), 1.0f);
}
}  // namespace
