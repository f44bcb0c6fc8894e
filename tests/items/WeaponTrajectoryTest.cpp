// The dotted flight path (stretch, fading, clean-up) and the off-screen pointer (the side
// chosen by the world's diagonals, the margin, showing and hiding).
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "engine/QKScheduler.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/weapons/HXOutScreenPointer.h"
#include "items/weapons/HXWeaponTrajectory.h"
#include "tests/items/ItemsTestSupport.h"

// Checks a dotted path and an edge-of-screen arrow by advancing time in 0.01 s steps and reading
// opacities, positions and running action counts between steps. The fixture puts both kinds of
// node on a layer that is entered in SetUp and left in TearDown, and ticks() drives the shared
// scheduler first and then the fixture's own. The path tests take dots through stretching, fading
// and emptying. The pointer tests first ask for a spot and angle directly, then let a Box2D body
// cross the margin while the arrow follows it.
struct WeaponTrajectoryTest : ItemsTest {
    static constexpr float kTick = 0.01f;
    void SetUp() override {
        ItemsTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the lines below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Trajectory.plist",
                                                                                         "Trajectory.png");
        layer->onEnter();
    }
    void TearDown() override {
        layer->onExit();
        ItemsTest::TearDown();
    }
    // Ticks of 0.01 s on both schedulers (node timers and actions; delayed calls).
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            QKScheduler::sharedScheduler()->tick(kTick);
            scheduler->tick(kTick);
        }
    }
    Ptr<HXWeaponTrajectory> pathOf(int dots) {
        Ptr<HXWeaponTrajectory> t = HXWeaponTrajectory::node();
        layer->addChildZTag(t.get(), 49, 177);
        for (int i = 0; i < dots; ++i) t->addNewDotAtPosition(Point(10.0f * i, 50));
        return t;
    }
};

TEST_F(WeaponTrajectoryTest, StretchedDotsAppearFromTheLastAndCancelShowsThemAtOnce) {
    Ptr<HXWeaponTrajectory> t = pathOf(3);
    // Inserting at index 0 pushes the earlier dots up. Afterwards indexes 0 to 2 hold x = -30, -20
    // and -10, and the drawn path starts at index 3.
    for (unsigned i = 0; i < 3; ++i) t->addNewDotAtPositionAndIndex(Point(-10.0f * (i + 1), 50), 0);
    t->addNewDotAtPositionAndIndex(Point(500, 50), 99);
    ASSERT_EQ(t->getArrayCount(), 7u);
    EXPECT_FLOAT_EQ(t->getLastSprite()->position().x, 500) << "an index past the end appends";
    EXPECT_EQ(t->getLastSprite()->opacity(), 0);
    EXPECT_EQ(t->currentDotNumber(), 7u);
    EXPECT_EQ(t->getSpriteAtIndex(3)->opacity(), 255) << "the drawn path stays visible";

    t->appearStretchedDots(2);
    ticks(2);
    // A fade that has just begun may still show opacity 0, so either a running action or a raised
    // opacity counts as a start.
    EXPECT_GT(t->getSpriteAtIndex(2)->numberOfRunningActions() + t->getSpriteAtIndex(2)->opacity(), 0u)
        << "dot 2 comes first";
    EXPECT_EQ(t->getSpriteAtIndex(0)->opacity(), 0) << "dot 0 has not had its turn";
    EXPECT_EQ(t->getSpriteAtIndex(0)->numberOfRunningActions(), 0u);
    t->canselStretch();
    for (unsigned i = 0; i <= 2; ++i) {
        EXPECT_EQ(t->getSpriteAtIndex(i)->opacity(), 255) << i;
        EXPECT_EQ(t->getSpriteAtIndex(i)->numberOfRunningActions(), 0u) << i;
    }
    // Another 0.2 s gives any fade or timer left over from the stretch time to show itself.
    ticks(20);
    EXPECT_EQ(t->getSpriteAtIndex(0)->opacity(), 255) << "no fade runs after the cancel";
    EXPECT_EQ(t->getLastSprite()->opacity(), 0) << "dots past the stretch stay hidden";
}

TEST_F(WeaponTrajectoryTest, ThePathFadesFromItsStartAndFadeAllLeavesFadingDotsAlone) {
    Ptr<HXWeaponTrajectory> t = pathOf(30);
    t->fadeOneByOne();
    EXPECT_TRUE(t->isFading());
    t->fadeOneByOne();  // a second call changes nothing
    ticks(10);
    EXPECT_EQ(t->fadeDotNumber(), 10u) << "one dot a tick";
    EXPECT_LT(t->getSpriteAtIndex(0)->opacity(), 255);
    EXPECT_EQ(t->getSpriteAtIndex(15)->opacity(), 255);
    t->fadeAllDots();
    // A second fade added to dot 0 would make this count 2.
    EXPECT_EQ(t->getSpriteAtIndex(0)->numberOfRunningActions(), 1u) << "already fading: left alone";
    EXPECT_EQ(t->getSpriteAtIndex(15)->numberOfRunningActions(), 1u);
    // Had the one-by-one timer kept going, five more ticks would have brought the count to 15.
    ticks(5);
    EXPECT_EQ(t->fadeDotNumber(), 10u) << "fading one by one stopped";
    ticks(30);
    for (unsigned i = 0; i < t->getArrayCount(); ++i) EXPECT_EQ(t->getSpriteAtIndex(i)->opacity(), 0) << i;

    // To the end: the selector stops itself at the last dot.
    Ptr<HXWeaponTrajectory> u = pathOf(4);
    u->fadeOneByOne();
    // Ten ticks for four dots: the count has to stop at 4 instead of running on past the array.
    ticks(10);
    EXPECT_EQ(u->fadeDotNumber(), 4u);

    t->cleanTrajectory();
    // The checks fall at 0.35 s and 0.45 s, one on each side of the 0.4 s delay.
    ticks(35);
    EXPECT_EQ(t->getArrayCount(), 30u) << "emptied 0.4 s later";
    ticks(10);
    EXPECT_EQ(t->getArrayCount(), 0u);
    EXPECT_FALSE(t->isFading());
    EXPECT_EQ(t->currentDotNumber(), 0u);
    EXPECT_TRUE(t->children().empty());
}

TEST_F(WeaponTrajectoryTest, ThePointerTakesTheSideOfTheDiagonals) {
    Ptr<HXOutScreenPointer> p = HXOutScreenPointer::node();
    const float W = HXWorldSize.x, H = HXWorldSize.y;
    // The table writes half the width as a plain 16, so it holds for a world 32 wide.
    ASSERT_FLOAT_EQ(W, 32);
    struct Case {
        const char* what;
        float x, y;
        // The expected spot is in metres and kept 2 m inside the edges on both axes, so (-50, -50)
        // ends at (2, 2). The rotation is in degrees.
        float ax, ay, rotation;
    } cases[] = {
        {"below", 16, -5, 16, 2, 180},
        {"left", -5, 10, 2, 10, -90},
        {"above", 16, 30, 16, H - 2, 0},
        {"right", 40, 10, W - 2, 10, 90},
        {"the centre, on both diagonals", W / 2, H / 2, W / 2, 2, 180},
        {"on the rising diagonal below the falling one", 8, 8 * H / W, 8, 2, 180},
        {"far beyond the lower left corner", -50, -50, 2, 2, 180},
        {"far beyond the upper right corner", 100, 100, W - 2, H - 2, 0},
        {"far beyond the lower right corner", 100, -10, W - 2, 2, 90},
    };
    for (const Case& c : cases) {
        // The diagonals are y = x * H / W and y = H - x * H / W. A point under both belongs to the
        // bottom, and a tie goes there too, as at the centre. The call also turns the arrow's
        // sprite, which is why the rotation is read after it.
        const Point at = p->searchPositionAndAngleFor(c.x, c.y);
        EXPECT_NEAR(at.x, c.ax * HXPTMRatio, 1e-3) << c.what;
        EXPECT_NEAR(at.y, c.ay * HXPTMRatio, 1e-3) << c.what;
        EXPECT_FLOAT_EQ(p->pointerSprite()->rotation(), c.rotation) << c.what;
    }
    EXPECT_TRUE(p->pointerSprite()->flipY());
}

TEST_F(WeaponTrajectoryTest, ThePointerShowsOnlyBeyondTheMarginAndFadesWhenTheBodyIsBack) {
    b2BodyDef def;
    // Gravity does not move a kinematic body, so it stays where SetTransform puts it.
    def.type = b2_kinematicBody;
    def.position.Set(-1.5f, 10);
    b2Body* body = physics->world()->CreateBody(&def);
    Ptr<HXOutScreenPointer> p = HXOutScreenPointer::node();
    layer->addChildZ(p.get(), 101);
    p->addPointerToBody(body);
    p->setObjectWidth(4);  // a margin of 2 m
    p->startPointer();
    // Active means that the body is being watched; the arrow itself may still be hidden, as the
    // checks below show.
    EXPECT_TRUE(p->isActive());
    ticks(30);
    EXPECT_TRUE(p->isBodyInScreenBounds()) << "1.5 m out: inside the margin";
    EXPECT_FALSE(p->wasShown());
    EXPECT_EQ(p->pointerSprite()->opacity(), 0);

    // At x = -6 the body is past the 2 m margin. The arrow stays at x = 2 and takes the body's
    // height of 12.
    body->SetTransform(b2Vec2(-6, 12), 0);
    ticks(30);
    EXPECT_TRUE(p->wasShown());
    EXPECT_EQ(p->pointerSprite()->opacity(), 255);
    EXPECT_NEAR(p->pointerSprite()->position().x, 2 * HXPTMRatio, 1e-3);
    EXPECT_NEAR(p->pointerSprite()->position().y, 12 * HXPTMRatio, 1e-3);
    EXPECT_FLOAT_EQ(p->pointerSprite()->rotation(), -90);

    body->SetTransform(b2Vec2(10, 10), 0);
    ticks(30);
    EXPECT_FALSE(p->wasShown());
    EXPECT_EQ(p->pointerSprite()->opacity(), 0) << "faded in 0.2 s";

    // Out over the top edge, so that the arrow is up again when the pointer is removed.
    body->SetTransform(b2Vec2(10, 40), 0);
    ticks(30);
    p->removePointer();
    EXPECT_FALSE(p->isActive());
    ticks(30);
    EXPECT_EQ(p->pointerSprite()->opacity(), 0) << "removing hides a shown arrow";
    // The pointer was given a raw b2Body, so it leaves the layer before the body is destroyed.
    p->removeFromParentAndCleanup(true);
    physics->world()->DestroyBody(body);
}
