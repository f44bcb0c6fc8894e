// The flooded stage: the water picture (colours, ripple, the explosion ring, caustics and what
// is drawn into it), the naval mine controller's water level and background cut, the floating
// mine, and the doll in the water (buoyancy, swimming conditions, lying flat).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <filesystem>
#include <map>

#include "character/HXGrumboFlagsManager.h"
#include "core/ControllerRemoveDelegate.h"
#include "damage/HXFreezeEffect.h"
#include "engine/QKScheduler.h"
#include "items/weapons/HXNavalMine.h"
#include "items/weapons/HXNavalMineController.h"
#include "items/weapons/HXNavalMineGrumboController.h"
#include "items/weapons/HXWaterScreenSprite.h"
#include "items/weapons/QKMoveOffSet.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "wardrobe/HXFonLoader.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Counts the removal requests a controller sends to its delegate. The moment the count leaves 0
// tells a controller that goes at once from one that drains first, and a count still at 1 some
// frames later shows that the request is not repeated.
struct RemoveCounter : ControllerRemoveDelegate {
    int calls = 0;
    void controllerShouldRemove(HXGameItemController*) override { ++calls; }
};

// Keeps the position of each explosion ring it is told of. The list is not emptied, so a test that
// shares one listener between several mines compares its size before and after each blast.
struct RingListener : Object, navalMineProtocol {
    std::vector<Point> points;
    void explosionPosition(Point p) override { points.push_back(p); }
};

// Counts how often it is drawn.
struct CountingNode : QKNode {
    int draws = 0;
    void draw() override { ++draws; }
};

// The fixture holds the controller in a counted pointer but hands out a plain pointer to its own
// remover, so the controller has to be let go in TearDown(), while the remover still exists.
struct WaterTest : ItemsTest {
    Ptr<HXNavalMineController> controller;
    RemoveCounter remover;

    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        // A fixed seed makes the random draws below, such as the caustics' directions and the
        // swimming strides, the same on each run.
        Random::seed(7);
    }
    void TearDown() override {
        // The controller goes first, while the layer and the shared objects it works with are
        // still there. The registry's list and the background's cut belong to shared objects, so
        // they are emptied here or the next test would start with this one's doll and cut.
        deselect();
        registry()->characters().clear();
        HXFonLoader::sharedFonLoader()->setScissorRect(Rect());
        ItemsTest::TearDown();
    }
    // A fatal assertion in a helper returns only from that helper, so the tests that call this
    // look at HasFatalFailure() straight afterwards.
    void doll() {
        addDoll();
        registry()->characters().push_back(grumbo);  // as the game scene registers it
    }
    // Brings a controller up as the current one: dictionary, delegate, then onEnter(). It checks
    // with EXPECT because a gtest ASSERT cannot be used in a function that returns a value. The
    // returned pointer is owned by the fixture and is good only until deselect().
    HXNavalMineController* select() {
        controller = make<HXNavalMineController>();
        EXPECT_TRUE(controller->initWithDictionary(Dictionary::create({}).get()));
        controller->setRemoveDelegate(&remover);
        controller->onEnter();
        return controller.get();
    }
    // Takes the controller down in the order of a change of controller: told of the change, left,
    // cleaned up, released. With none selected it does nothing, so a test may call it itself and
    // TearDown() may call it again.
    void deselect() {
        if (!controller) return;
        controller->controllerWillChangedTo(nullptr);
        controller->onExit();
        controller->cleanup();
        controller = nullptr;
    }
    // Game frames: the director's scheduler (nodes, controllers), the step, the private scheduler.
    void frames(int n, std::initializer_list<HXSimpleObject*> objects = {}) {
        for (int i = 0; i < n; ++i) {
            QKScheduler::sharedScheduler()->tick(kDt);
            frame(objects);
        }
    }
    static float s() { return qkContentScaleFactor(); }
    // The mine has to be a circle: its radius is compared with the shape's m_radius below, and for
    // a polygon Box2D keeps only a thin skin in that field.
    static Ptr<Dictionary> mineDefinition() {
        return definition({{"SpriteFrameName", Value("TestBrick.png")},
                           {"itemID", Value("NavalMine")},
                           {"isCircleShape", Value(true)},
                           {"ExplosionSpriteScale", Value(1.0f)},
                           {"ExplosionRadius", Value(2.0f)},
                           {"PhysicalBody", Value(Dictionary::create({{"Density", Value(20.0f)}}))}});
    }
    // A drop of the doll's body part, put `depth` metres under the water line, upright and still.
    void placeBody(float depthMetres, float water) {
        b2Body* body = grumbo->body();
        const b2Vec2 at(body->GetPosition().x, water / HXPTMRatio - depthMetres);
        // The shift is worked out once, before the loop, because the loop moves the trunk too. All
        // the parts get the same shift and so keep their distances. The water line comes in points
        // and is turned into metres, while a negative depth puts the trunk above the line.
        const b2Vec2 shift = at - body->GetPosition();
        for (int i = 0; i < kGrumboPartsCount; ++i) {
            b2Body* b = grumbo->getPartBodyForType(i);
            b->SetTransform(b->GetPosition() + shift, 0);
            b->SetLinearVelocity(b2Vec2(0, 0));
            b->SetAngularVelocity(0);
        }
    }
};

// ---- the water picture --------------------------------------------------------------------------

TEST_F(WaterTest, SubmergedShareOfACircleFollowsItsSegment) {
    const float r = 2.0f, whole = std::numbers::pi_v<float> * r * r;
    // A segment's area is r² / 2 × (θ − sin θ). A chord half a radius off the centre has θ = 2 ×
    // acos(0.5) = 2π/3, so with r = 2 the cap is about 2.457 of the whole 12.566, roughly a fifth
    // of the circle.
    const float third = r * r / 2 * (2 * std::numbers::pi_v<float> / 3 - std::sin(2 * std::numbers::pi_v<float> / 3));  // the cap below a chord half a radius off the centre
    struct Case {
        // The depth here counts upwards: it is the height of the centre over the water line. At +r
        // the circle only touches the water and at -r it is just covered; further out either way
        // the area stays at 0 or at the whole circle.
        float depth, area;
    } cases[] = {{r, 0}, {3 * r, 0}, {0.5f * r, third}, {0, whole / 2}, {-0.5f * r, whole - third}, {-r, whole}, {-5 * r, whole}};
    for (const Case& c : cases) EXPECT_NEAR(HXNavalMine::submergedArea(c.depth, r), c.area, 1e-4f) << "depth " << c.depth;
    EXPECT_EQ(HXNavalMine::submergedArea(-1, 0), 0) << "a part without a circle has nothing under water";
}

TEST_F(WaterTest, WaterIsTintedByRowsAndOnlyItsInsideRipples) {
    // A row has nine vertices. Red grows by 19 a row, so vertex 9 in row 1 has 10 + 19 = 29 and
    // vertex 45 in row 5 has 10 + 5 × 19 = 105. The surface row, 54 to 62, has a colour of its
    // own.
    struct Case {
        unsigned vertex;
        qkColor4B colour;
    } cases[] = {{0, {10, 130, 255, 255}},  {8, {10, 130, 255, 255}},  {9, {29, 130, 255, 255}},
                 {45, {105, 130, 255, 255}}, {53, {105, 130, 255, 255}}, {54, {170, 220, 255, 255}}, {62, {170, 220, 255, 255}}};
    for (const Case& c : cases) {
        const qkColor4B got = HXWaterScreenSprite::waterColorForVertex(c.vertex);
        EXPECT_TRUE(got.r == c.colour.r && got.g == c.colour.g && got.b == c.colour.b && got.a == c.colour.a) << c.vertex;
    }
    // These lie on the border of the mesh: 0, 4 and 8 in the bottom row, 9 and 17 in the side
    // columns, 54 and 62 in the surface row. They stay put at any phase, so the picture's outline
    // keeps its shape.
    for (unsigned i : {0u, 4u, 8u, 9u, 17u, 54u, 62u}) EXPECT_EQ(HXWaterScreenSprite::waveOffsetForVertex(i, 37), 0) << i;
    // Vertex 10 is the first one inside the border. At phase 0 the sine's angle is 150π / 60 =
    // 2.5π, where the sine is 1, so the ripple is at its full 1.4 × s.
    EXPECT_NEAR(HXWaterScreenSprite::waveOffsetForVertex(10, 0), 1.4f * s() * std::sin(150 * std::numbers::pi_v<float> / 60), 1e-5f);

    Ptr<HXWaterScreenSprite> water = HXWaterScreenSprite::node();
    ASSERT_TRUE(water);
    water->generateWireFrameWithWidthHeight(HXWaterScreenSprite::kColumns, HXWaterScreenSprite::kRows);
    water->updateStartVertexPosition();
    water->setWaterHeight(100);
    water->setTextureRect(Rect(0, 0, 480, 100));
    // The base mesh keeps y as a share of the water's height, so it is multiplied by the 100 set
    // above to get the resting place in points.
    const float restY = water->wireFrameBase()[10].vertices.y * 100;
    water->createWave();
    EXPECT_NEAR(water->positionOfVertexAtIndex(10).y - restY, HXWaterScreenSprite::waveOffsetForVertex(10, 0), 1e-3f);
    EXPECT_NEAR(water->positionOfVertexAtIndex(9).y, restY, 1e-3f) << "the side column stays put";
    // createWave() uses the phase and then moves it on. The call above used phase 0 and these use
    // 1 to 360, so the last offset is that of phase 360 while the counter has already gone back to
    // 0.
    for (int i = 1; i <= 360; ++i) water->createWave();
    EXPECT_EQ(water->waveCount(), 0) << "the phase wraps from above 360 to 0";
    EXPECT_NEAR(water->positionOfVertexAtIndex(10).y - restY, HXWaterScreenSprite::waveOffsetForVertex(10, 360), 1e-3f)
        << "the ripple follows the phase, not the sum of the frames";
}

TEST_F(WaterTest, ExplosionRingSweepsOutAndEndsWhereverItStarts) {
    Ptr<HXWaterScreenSprite> water = HXWaterScreenSprite::node();
    ASSERT_TRUE(water);
    layer->addChildZ(water.get(), HXNavalMineController::kWaterZ);
    water->onEnter();
    water->generateWireFrameWithWidthHeight(HXWaterScreenSprite::kColumns, HXWaterScreenSprite::kRows);
    water->setTextureRect(Rect(0, 0, 480, 160));
    water->setWaterHeight(160);
    // The largest displacement of any vertex at this moment; 0 means that no vertex is pushed out
    // by the ring.
    auto maxDepth = [&] {
        float m = 0;
        for (unsigned i = 0; i < water->vertexCount(); ++i) m = std::max(m, water->vertexDepth(i));
        return m;
    };
    // One ring starts in the middle of the 480 × 160 water, the other far outside it. The second
    // has to come to its end as well, though its centre is thousands of points away from the
    // vertices.
    for (Point centre : {Point(240, 80), Point(5000, -3000)}) {
        water->createExplosionWaveWithPosition(centre);
        // The depth is read before the first tick too, because creating the ring already takes its
        // first step.
        float deepest = maxDepth();
        int steps = 0;
        // The limit on the steps turns a ring that never ends into a failed check instead of a
        // test that hangs.
        while (water->isExplosionWaveRunning() && steps < 2000) {
            QKScheduler::sharedScheduler()->tick(HXWaterScreenSprite::kWaveStepTime);
            deepest = std::max(deepest, maxDepth());
            ++steps;
        }
        EXPECT_FALSE(water->isExplosionWaveRunning()) << "the ring from " << centre.x << " ends";
        // The distance is back at its starting value of -150 × s, ready for the next ring.
        EXPECT_FLOAT_EQ(water->curDistance(), -150 * s());
        EXPECT_EQ(maxDepth(), 0) << "every vertex is back at rest";
        if (centre.x == 240) {
            EXPECT_GT(deepest, 20 * s());
            EXPECT_LE(deepest, 35 * s() + 1e-3f);
        }
    }
    // A second explosion restarts the ring from its own centre.
    water->createExplosionWaveWithPosition(Point(240, 80));
    for (int i = 0; i < 10; ++i) QKScheduler::sharedScheduler()->tick(HXWaterScreenSprite::kWaveStepTime);
    const float before = water->curDistance();
    water->createExplosionWaveWithPosition(Point(20, 20));
    EXPECT_LT(water->curDistance(), before);
    // A ring starts at -150 × s and its first step adds 20 × s, which gives -130 × s. Any other
    // value would mean that the second ring went on from where the first had got to.
    EXPECT_FLOAT_EQ(water->curDistance(), -130 * s()) << "the new ring took its first step from the start";
    EXPECT_EQ(water->expPosition(), Point(20, 20));
    water->onExit();
    water->removeFromParentAndCleanup(true);
}

TEST_F(WaterTest, MoveOffSetSlidesTheTextureRectAlongATurningDirection) {
    Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrameName("TestBrick.png");
    ASSERT_TRUE(sprite);
    // Smoothness 0 from no direction: the first update stays, then a plain linear move.
    auto plain = QKMoveOffSet::actionWithDurationPosition(1, Point(40, -20));
    plain->startWithTarget(sprite.get());
    // An update moves by the direction it holds and only then turns that direction towards the
    // target. Here it holds none, so the rectangle stays at (0, 0); with smoothness 0 the
    // direction then becomes the whole move (40, -20), and the same time of 0.5 gives (20, -10) at
    // the next update.
    plain->update(0.5f);
    EXPECT_EQ(sprite->textureRect().origin, Point(0, 0));
    plain->update(0.5f);
    EXPECT_EQ(sprite->textureRect().origin, Point(20, -10));
    plain->update(1);
    EXPECT_EQ(sprite->textureRect().origin, Point(40, -20));
    EXPECT_FLOAT_EQ(sprite->textureRect().size.width, 30) << "the rectangle keeps its size";

    // A previous direction keeps its heading, takes the move's length, and turns slowly.
    sprite->setTextureRect(Rect(0, 0, 30, 20));
    // The old direction (2, 0) is stretched to the move's length of 30, giving (30, 0). Half the
    // time moves the rectangle by 15 along it, and then the direction becomes 0.99 × (30, 0) +
    // 0.01 × (0, 30) = (29.7, 0.3).
    auto smooth = QKMoveOffSet::actionWithDurationPositionPrevDirectSmoothness(1, Point(0, 30), Point(2, 0), 0.99f);
    smooth->startWithTarget(sprite.get());
    EXPECT_NEAR(smooth->prevDirect().x, 30, 1e-4f);
    EXPECT_NEAR(smooth->prevDirect().y, 0, 1e-4f);
    smooth->update(0.5f);
    EXPECT_NEAR(sprite->textureRect().origin.x, 15, 1e-4f) << "it first goes the old way";
    EXPECT_NEAR(smooth->prevDirect().y, 0.3f, 1e-4f) << "and turns 1 % towards the target";
}

TEST_F(WaterTest, CausticsNeverMoveIntoOneOfTheLastTwoQuadrants) {
    Ptr<HXWaterScreenDrawer> drawer = make<HXWaterScreenDrawer>();
    ASSERT_TRUE(drawer->init());
    ASSERT_TRUE(drawer->hotspot()) << "the caustics picture is among the resources";
    EXPECT_EQ(drawer->hotspot()->zOrder(), HXWaterScreenDrawer::kHotspotZ);
    EXPECT_FALSE(drawer->hotspot()->visible());
    std::vector<int> quadrants{drawer->lastQuadrant()};
    for (int i = 0; i < 40; ++i) {
        // The origin is read before the new move is chosen, since prevDirect() gives the move
        // relative to it.
        const Point origin = drawer->hotspot()->textureRect().origin;
        drawer->moveOffSetFotHotspot();
        quadrants.push_back(drawer->lastQuadrant());
        const Point target = origin + drawer->prevDirect();
        const int q = drawer->lastQuadrant();
        // The two checks fix the numbering by the signs of the target: 0 is right and up, 1 left
        // and up, 2 left and down, 3 right and down, with up meaning a positive y.
        EXPECT_EQ(target.x < 0, q == 1 || q == 2) << "quadrant " << q;
        EXPECT_EQ(target.y > 0, q == 0 || q == 1) << "quadrant " << q;
    }
    // The loop starts at the third entry, the first one with two quadrants before it.
    for (size_t i = 2; i < quadrants.size(); ++i) {
        EXPECT_NE(quadrants[i], quadrants[i - 1]);
        EXPECT_NE(quadrants[i], quadrants[i - 2]);
    }
    drawer->stopHotspotAction();
}

TEST_F(WaterTest, WaterPictureHoldsOnlyWhatLiesBelowTheWaterSprite) {
    // A known cut of the background, so that the check further down can tell whether drawing the
    // water's picture puts it back.
    HXFonLoader::sharedFonLoader()->setScissorRect(Rect(0, 50, 480, 270));
    Ptr<HXWaterScreenSprite> water = HXWaterScreenSprite::node();
    ASSERT_TRUE(water);
    ASSERT_TRUE(water->textureDrawer()->renderTextureForWater());
    std::map<int, Ptr<CountingNode>> nodes;
    // 694 and 695 lie on either side of the limit: the first is still drawn into the water, the
    // second is not.
    for (int z : {HXFonLoader::kFonZ, 300, 694, 695, 700, 1000}) {
        nodes[z] = make<CountingNode>();
        layer->addChildZ(nodes[z].get(), z);
    }
    layer->addChildZ(water.get(), HXNavalMineController::kWaterZ);
    water->setWaterHeight(0);
    {
        LogCapture log;
        water->visit();
        EXPECT_EQ(log.text(), "") << "no water is no fault";
    }
    for (auto& [z, n] : nodes) EXPECT_EQ(n->draws, 0) << "no water, no picture: z " << z;
    water->setWaterHeight(120);
    // Only the water sprite is visited, not the layer, so each draw counted here was made for the
    // water's picture.
    water->visit();
    for (auto& [z, n] : nodes) EXPECT_EQ(n->draws, z <= 694 ? 1 : 0) << "z " << z;
    EXPECT_EQ(water->textureDrawer()->rendersCount(), 1u);
    EXPECT_FALSE(water->textureDrawer()->hotspot()->visible()) << "the caustics show only inside the water";
    EXPECT_EQ(HXFonLoader::sharedFonLoader()->scissorRect(), Rect(0, 50, 480, 270)) << "the background's cut is restored";
    EXPECT_EQ(water->textureRect(), Rect(0, 0, 480, 120));
    // The sprite sits at the middle of its 480 × 120 rectangle, so its lower edge lies on the
    // bottom of the screen.
    EXPECT_EQ(water->position(), Point(240, 60));
    for (auto& [z, n] : nodes) n->removeFromParentAndCleanup(true);
    water->removeFromParentAndCleanup(true);
}

TEST_F(WaterTest, WaterWithoutItsLightPatternStillShowsTheField) {
    namespace fs = std::filesystem;
    const TempDir made("grumbo-water-empty");
    const fs::path empty = made.path();
    const std::string resources = QKBundle::resourceDirectory();
    // With the resources pointing at an empty directory the light pattern cannot be found when the
    // sprite is created.
    QKBundle::setResourceDirectory(empty.string());
    Ptr<HXWaterScreenSprite> water;
    {
        LogCapture log;
        water = HXWaterScreenSprite::node();
        size_t lines = 0;
        for (size_t at = log.text().find("NavalMine_WATER_tiled.png"); at != std::string::npos;
             at = log.text().find("NavalMine_WATER_tiled.png", at + 1))
            ++lines;
        EXPECT_GE(lines, 1u);
        EXPECT_LE(lines, 2u) << "the missing picture is told once (the loader's line and ours at most)";
    }
    // The real directory comes back before the ASSERT below, which would leave the test on failure
    // and keep the tests after it without their pictures.
    QKBundle::setResourceDirectory(resources);
    ASSERT_TRUE(water);
    EXPECT_EQ(water->textureDrawer()->hotspot(), nullptr);
    auto body = make<CountingNode>();
    layer->addChildZ(body.get(), 400);
    layer->addChildZ(water.get(), HXNavalMineController::kWaterZ);
    water->setWaterHeight(90);
    water->visit();
    EXPECT_EQ(body->draws, 1) << "the field is still drawn into the water";
    water->textureDrawer()->moveOffSetFotHotspot();  // nothing to move, nothing breaks
    body->removeFromParentAndCleanup(true);
    water->removeFromParentAndCleanup(true);
}

// ---- the flooded stage ----------------------------------------------------------------------------

TEST_F(WaterTest, FloodRisesToHalfTheScreenThenDrainsBeforeTheControllerGoes) {
    HXNavalMineController* c = select();
    // The target is half of the 320 points of screen height. The other two are changes per frame:
    // the water rises by 0.5 × s and drains four times as fast.
    const float target = 160, fill = 0.5f * s(), drain = 2 * s();
    EXPECT_TRUE(c->isFilling());
    frames(10);
    EXPECT_NEAR(c->curWaterHeight(), 10 * fill, 1e-3f);
    EXPECT_NEAR(c->waterSprite()->waterHeight(), c->curWaterHeight(), 1e-3f);
    // The background is cut below the water line by several margins, one of which shrinks as the
    // flood rises. With s = 1 the height after 10 frames is 5, so the line is 5 - 1.4 - 3 - 35 ×
    // (1 - 5 / 160) - 25, about -58.3; at the full 160 the shrinking term is gone and the line is
    // 130.6.
    const float line = c->curWaterHeight() - 1.4f * s() - 3 * s() - 35 * s() * (1 - c->curWaterHeight() / target) - 25 * s();
    EXPECT_EQ(HXFonLoader::sharedFonLoader()->scissorRect(), Rect(0, line, 480, 320 - line));
    // The ten frames above come on top of the full count, so the height would pass the target if
    // it were not held there.
    frames(static_cast<int>(target / fill));
    EXPECT_FLOAT_EQ(c->curWaterHeight(), target);
    frames(1);
    EXPECT_FALSE(c->isFilling()) << "the filling sound is let go at the top";
    EXPECT_NEAR(c->bubbles()->position().y, -12 * s(), 1e-3f) << "the bubbles rise from just below the screen";

    // With water on the stage the request only starts the draining. The delegate hears of it when
    // the level has come down to 0.
    c->removeRequested();
    EXPECT_EQ(remover.calls, 0) << "the water drains first";
    EXPECT_FALSE(c->canCreateNewObjectInPosition(b2Vec2(10, 10))) << "no mines while it drains";
    int drained = 0;
    while (remover.calls == 0 && drained < 1000) {
        frames(1);
        ++drained;
    }
    // With s = 1 that is 160 / 2 = 80 frames of draining and one more in which the removal is
    // asked for, 81 in all.
    EXPECT_EQ(drained, static_cast<int>(target / drain) + 1) << "hw / (4 s) frames of draining, then the removal";
    EXPECT_EQ(c->curWaterHeight(), 0);
    // The controller is still selected and ticking here, and it must not ask a second time.
    frames(5);
    EXPECT_EQ(remover.calls, 1);
    deselect();
    EXPECT_EQ(HXFonLoader::sharedFonLoader()->scissorRect(), Rect(0, 0, 0, 0)) << "the whole background shows again";
    EXPECT_EQ(HXNavalMineController::currentController(), nullptr);
}

TEST_F(WaterTest, DryControllerGoesAtOnceAndANewBackgroundIsCutToo) {
    HXNavalMineController* c = select();
    c->removeRequested();
    EXPECT_EQ(remover.calls, 1) << "without water nothing waits";
    deselect();
    select();
    frames(50);
    const Rect cut = HXFonLoader::sharedFonLoader()->scissorRect();
    EXPECT_GT(cut.size.height, 0);
    // The empty cut plays the part of a freshly loaded background. No frame passes before the
    // check, so the cut can only come back through the notification, and it has to be the same one
    // since the water has not moved.
    HXFonLoader::sharedFonLoader()->setScissorRect(Rect());
    NotificationCenter::defaultCenter().postNotificationName(HXFonLoader::kNewFonNotification);
    EXPECT_EQ(HXFonLoader::sharedFonLoader()->scissorRect(), cut);
}

TEST_F(WaterTest, MineFloatsAtTheSurfaceAndSplashesOnceWhenDropped) {
    const float water = 120;
    Ptr<HXNavalMine> mine = objectWith<HXNavalMine>(mineDefinition().get(), b2Vec2(10, 14));
    ASSERT_TRUE(mine);
    mine->setWaterHeight(water);
    b2Body* b = mine->objBody();
    // The mine reckons its water with nine tenths of its shape's radius, so the heights below are
    // given in radius() and not in the shape's own.
    EXPECT_NEAR(mine->radius(), 0.9f * b->GetFixtureList()->GetShape()->m_radius, 1e-5f);

    // Deep under water it is pushed up with more than its weight.
    b->SetTransform(b2Vec2(10, water / HXPTMRatio - 3), 0);
    b->SetLinearVelocity(b2Vec2(0, 0));
    frames(30, {mine.get()});
    EXPECT_GT(b->GetLinearVelocity().y, 0);
    EXPECT_FLOAT_EQ(mine->submerged(), mine->totalArea());
    EXPECT_NEAR(b->GetLinearDamping(), 4, 1e-5f);

    // Dropped fast from above it splashes once, and again only after rising above the water.
    auto drop = [&] {
        // The mine is put just above the line at 15 m/s downwards and updated without a step of
        // the world, so it is judged by exactly this place and speed. This height does not arm the
        // splash again, which is why a second drop in a row adds none.
        b->SetTransform(b2Vec2(10, (water + 8 * s()) / HXPTMRatio), 0);
        b->SetLinearVelocity(b2Vec2(0, -15));
        mine->update(kDt);
    };
    drop();
    EXPECT_EQ(mine->fallInSplashes(), 1u);
    drop();
    EXPECT_EQ(mine->fallInSplashes(), 1u) << "still armed off";
    // Two radii over the line the mine is clear of the water, and an update there arms the splash
    // again.
    b->SetTransform(b2Vec2(10, water / HXPTMRatio + 2 * mine->radius()), 0);
    b->SetLinearVelocity(b2Vec2(0, 0));
    mine->update(kDt);
    drop();
    EXPECT_EQ(mine->fallInSplashes(), 2u);
    b->SetTransform(b2Vec2(10, water / HXPTMRatio + 2 * mine->radius()), 0);
    b->SetLinearVelocity(b2Vec2(0, 0));
    mine->update(kDt);
    b->SetTransform(b2Vec2(10, (water + 8 * s()) / HXPTMRatio), 0);
    // The same place as in drop(), with the splash armed, but at 9 m/s instead of 15: only the
    // speed keeps the splash away.
    b->SetLinearVelocity(b2Vec2(0, -9));
    mine->update(kDt);
    EXPECT_EQ(mine->fallInSplashes(), 2u) << "a slow fall makes no splash";

    // At the surface it floats: the splash follows and the spin is kept up.
    b->SetTransform(b2Vec2(10, water / HXPTMRatio), 0);
    b->SetLinearVelocity(b2Vec2(0, 0));
    b->SetAngularVelocity(0);
    mine->update(kDt);
    EXPECT_TRUE(mine->isUseSplash());
    EXPECT_GT(b->GetAngularVelocity(), 0) << "floating keeps it turning one way";
    EXPECT_NEAR(mine->submerged(), mine->totalArea() / 2, 1e-4f) << "half under at the line";
    b->SetTransform(b2Vec2(10, water / HXPTMRatio + 3 * mine->radius()), 0);
    mine->update(kDt);
    EXPECT_FALSE(mine->isUseSplash());
    EXPECT_EQ(b->GetLinearDamping(), 0) << "no drag out of the water";
}

TEST_F(WaterTest, MineRingsTheWaterOnlyWhenItExplodesUnderIt) {
    const float water = 120;
    auto listener = make<RingListener>();
    struct Case {
        const char* what;
        float height;  // of the mine's centre over the water line, metres
        bool ring;
    } cases[] = {{"above the water", 3, false}, {"under the water", -2, true}};
    for (const Case& c : cases) {
        Ptr<HXNavalMine> mine = objectWith<HXNavalMine>(mineDefinition().get(), b2Vec2(12, water / HXPTMRatio + c.height));
        ASSERT_TRUE(mine);
        mine->setWaterHeight(water);
        mine->setDelegate(listener.get());
        // The listener serves both cases, so only the rings added by this blast are counted.
        const size_t rings = listener->points.size();
        mine->explode();
        EXPECT_EQ(mine->blastsCount(), 1u) << c.what;
        EXPECT_EQ(mine->explodedUnderWater(), c.ring) << c.what;
        EXPECT_EQ(listener->points.size() - rings, c.ring ? 1u : 0u) << c.what;
        EXPECT_EQ(mine->explosionSound() == "underwater_explosion.wav", c.ring) << c.what;
        EXPECT_EQ(mine->isMineExplode(), c.ring) << c.what;
        if (c.ring) {
            EXPECT_FALSE(mine->isObjectTakeable());
            EXPECT_FALSE(mine->sprite()->visible());
            // The ring is reported in points, while the mine's height was given in metres.
            EXPECT_NEAR(listener->points.back().y, (water / HXPTMRatio + c.height) * HXPTMRatio, 1e-3f);
        }
        tick(12);  // the second burst after 0.15 s, and the mine goes
        mine->destroyObjBody();
    }
}

// ---- the doll in the water ------------------------------------------------------------------------

TEST_F(WaterTest, DollSwimsOnlyAwakeDeepEnoughAndInHighWater) {
    doll();
    if (HasFatalFailure()) return;
    Ptr<HXNavalMineGrumboController> swim = make<HXNavalMineGrumboController>();
    ASSERT_TRUE(swim->init());
    // One level lies above the swimming depth and one below it, so the same 3 m of water over the
    // trunk gives swimming in one case and floating in the other.
    const float high = 160, low = 100;  // the swimming depth is 115 × s
    struct Case {
        const char* what;
        float water, depth;  // depth of the body part under the line, metres
        bool knocked, taken;
        HXNavalMineGrumboController::Regime regime;
    } cases[] = {
        {"deep in high water", high, 3, false, false, HXNavalMineGrumboController::kSwimming},
        {"deep in low water", low, 3, false, false, HXNavalMineGrumboController::kFloating},
        {"knocked out", high, 3, true, false, HXNavalMineGrumboController::kFloating},
        {"held by a finger", high, 3, false, true, HXNavalMineGrumboController::kFloating},
        {"barely wet (under 80 %)", high, -0.5f * swim->partRadius(1), false, false, HXNavalMineGrumboController::kFloating},
        {"out of the water", high, -10, false, false, HXNavalMineGrumboController::kOutOfWater},
    };
    for (const Case& c : cases) {
        // Both flags are set for each case, so nothing is left over from the case before.
        grumbo->setIsKnockedOut(c.knocked);
        grumbo->setIsTakenByUser(c.taken);
        swim->setWaterHeight(c.water);
        placeBody(c.depth, c.water);
        // The second update works with the share of water the first one measured; after a single
        // one the doll could still be in the state of the case before.
        swim->update(kDt);  // measures the water
        swim->update(kDt);
        EXPECT_EQ(swim->regime(), c.regime) << c.what;
        const bool swims = c.regime == HXNavalMineGrumboController::kSwimming;
        // Swimming uses one mouse joint for each of the four limbs. In any other regime they have
        // to be gone, or they would go on pulling at the limbs.
        EXPECT_EQ(swim->mouseJointsCount(), swims ? 4 : 0) << c.what;
        EXPECT_EQ(swim->holdsReturnTorqueFlag(), swims) << c.what;
        b2Body* body = grumbo->body();
        if (c.regime == HXNavalMineGrumboController::kOutOfWater) {
            EXPECT_EQ(body->GetLinearDamping(), 0) << c.what;
            EXPECT_FLOAT_EQ(body->GetAngularDamping(), 2.4f) << c.what;
        } else if (c.depth > 2) {
            // Only the cases with the trunk 3 m down are held to the full damping of 5; the barely
            // wet one, whose centre is half a radius over the line with about a fifth of its
            // circle under it, is left out.
            EXPECT_FLOAT_EQ(body->GetLinearDamping(), 5) << c.what;
            EXPECT_FLOAT_EQ(body->GetAngularDamping(), 5) << c.what;
        }
    }
    grumbo->setIsKnockedOut(false);
    grumbo->setIsTakenByUser(false);
    // The last case has already left the doll out of the water and without joints, so this also
    // shows that stopping a doll that is not swimming does no harm.
    swim->stopSwimming();
    EXPECT_EQ(swim->mouseJointsCount(), 0);
    EXPECT_FALSE(swim->holdsReturnTorqueFlag());
}

TEST_F(WaterTest, BuoyancyOfTheAwakeDollBeatsTheHeldOne) {
    doll();
    if (HasFatalFailure()) return;
    Ptr<HXNavalMineGrumboController> swim = make<HXNavalMineGrumboController>();
    ASSERT_TRUE(swim->init());
    // In water too low to swim, so that only the lift differs.
    const float water = 110;
    auto lift = [&](bool taken) {
        grumbo->setIsTakenByUser(taken);
        swim->setWaterHeight(water);
        placeBody(2.5f, water);
        swim->update(kDt);  // measures the water
        // Whatever the measuring update pushed with is thrown away and the doll is set back at
        // rest, so the speed read at the end comes from a single push and a single step, the same
        // for both calls.
        physics->world()->ClearForces();
        placeBody(2.5f, water);
        swim->update(kDt);  // one push, then one step of the world
        physics->step(kDt, 10, 3);
        return grumbo->head()->GetLinearVelocity().y;
    };
    // Fully under water, a lift of 1.55 times the weight leaves 0.55 of it pointing up and one of
    // 1.2 leaves 0.2, before damping. The awake doll's head is therefore the faster one after the
    // step.
    const float awake = lift(false), held = lift(true);
    EXPECT_GT(held, 0) << "even a held doll floats up";
    EXPECT_GT(awake, held) << "1.55 times the weight against 1.2";
    grumbo->setIsTakenByUser(false);
    swim->stopSwimming();
}

TEST_F(WaterTest, SwimmingLimbsCircleTheirEllipsesAndChangeStride) {
    doll();
    if (HasFatalFailure()) return;
    Ptr<HXNavalMineGrumboController> swim = make<HXNavalMineGrumboController>();
    ASSERT_TRUE(swim->init());
    swim->setWaterHeight(160);
    placeBody(3, 160);
    swim->update(kDt);
    swim->update(kDt);
    ASSERT_EQ(swim->mouseJointsCount(), 4);
    b2MouseJoint* arm = swim->mouseJoint(0);
    EXPECT_FLOAT_EQ(arm->GetMaxForce(), 350 * grumbo->leftArm()->GetMass());
    // The left arm's target after step 1: (-2.6 + 0.5 × 1.7 cos φ, 1.8 + 0.5 × 1.5 sin φ) about the body.
    const float phi = 2 * std::numbers::pi_v<float> * 1 / 48;
    b2Body* body = grumbo->body();
    // The ellipse is fixed to the trunk and turns with it, hence the trunk's transform. In the
    // trunk's own coordinates the point is about (-1.757, 1.898).
    const b2Vec2 expected = b2Mul(body->GetTransform(), b2Vec2(-2.6f + 0.85f * std::cos(phi), 1.8f + 0.75f * std::sin(phi)));
    swim->runGrumboAnimation(0);
    EXPECT_NEAR(arm->GetTarget().x, expected.x, 1e-3f);
    EXPECT_NEAR(arm->GetTarget().y, expected.y, 1e-3f);
    while (swim->stepRotation(0) != 0) swim->runGrumboAnimation(0);
    // Coming round to step 0 draws a new stride: 43 to 52 steps, and each radius from 0.8 up to
    // 1.25 times its base, so 1.36 to 2.125 across and 1.2 to 1.875 up.
    EXPECT_GE(swim->maxRotation(0), 43);
    EXPECT_LE(swim->maxRotation(0), 52);
    const b2Vec2 radii = swim->ellipseParametrs(0);
    EXPECT_GE(radii.x, 1.7f * 0.8f);
    EXPECT_LT(radii.x, 1.7f * 1.25f);
    EXPECT_GE(radii.y, 1.5f * 0.8f);
    EXPECT_LT(radii.y, 1.5f * 1.25f);
    swim->stopSwimming();
}

TEST_F(WaterTest, FrozenLegFloatsWithoutReturnTorqueButDoesNotSwim) {
    doll();
    if (HasFatalFailure()) return;
    Ptr<HXNavalMineGrumboController> swim = make<HXNavalMineGrumboController>();
    ASSERT_TRUE(swim->init());
    grumbo->freezeEffect()->setPartEffected(kGrumboPartLeftLeg, true);
    swim->setWaterHeight(160);
    placeBody(3, 160);
    swim->update(kDt);
    swim->update(kDt);
    EXPECT_EQ(swim->regime(), HXNavalMineGrumboController::kFloating);
    // This floating differs from that of a knocked-out or held doll, which does not hold the flag:
    // the frozen leg keeps the doll from swimming, but it still floats with the flag held.
    EXPECT_TRUE(swim->holdsReturnTorqueFlag());
    EXPECT_EQ(swim->mouseJointsCount(), 0);
    // 100 is under the swimming depth, so the flag has to be given back though the leg is still
    // frozen.
    swim->setWaterHeight(100);
    swim->update(kDt);
    EXPECT_FALSE(swim->holdsReturnTorqueFlag()) << "in low water the doll stands up again";
    grumbo->freezeEffect()->setPartEffected(kGrumboPartLeftLeg, false);
    swim->stopSwimming();
}
TEST_F(WaterTest, AKnockedOutDollsTrunkAndHeadAreTurnedToLieFlatOnTheWater) {
    doll();
    if (HasFatalFailure()) return;
    Ptr<HXNavalMineGrumboController> swim = make<HXNavalMineGrumboController>();
    ASSERT_TRUE(swim->init());
    const float water = 160, flat = std::numbers::pi_v<float> / 2;
    // Each case turns one of the two, the other held still, both under water and their joints
    // gone so that nothing but the water turns them; the flat angle is on the side of the trunk
    // (+90 degrees with the trunk right of the head). Tilts of 0.1 rad (trunk) and 0.3 rad (head)
    // leave the rocking out.
    struct Case {
        const char* what;
        bool headAbove, turnTrunk;
        // The torque is the angle still missing to the flat one times a factor, 10000 for the
        // trunk and 3000 for the head. With the head above, the flat angle is -90 degrees, so the
        // trunk at 0.1 rad gets (-1.571 - 0.1) × 10000, about -16708; with the head below it is
        // +90 degrees and the trunk gets about 14708.
        float torque;  // N·m, what the float rule gives for the case
    } cases[] = {
        {"head above, the trunk turns", true, true, (-flat - 0.1f) * 10000},
        {"head above, the head turns", true, false, (-flat - 0.3f) * 3000},
        {"head below, the trunk turns", false, true, (flat - 0.1f) * 10000},
        {"head below, the head turns", false, false, (flat - 0.3f) * 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts over from a reset doll, because the one before took the joints away and
        // moved the head.
        grumbo->resetGrumbo();
        grumbo->knockOut(30);
        placeBody(3, water);
        grumbo->destroyGrumboJoints();
        b2Body* trunk = grumbo->body();
        b2Body* head = grumbo->head();
        // The head 2.5 m above or below the trunk and 0.5 m right of it.
        head->SetTransform(trunk->GetPosition() + b2Vec2(0.5f, c.headAbove ? 2.5f : -2.5f), 0.3f);
        trunk->SetTransform(trunk->GetPosition(), 0.1f);
        b2Body* turned = c.turnTrunk ? trunk : head;
        b2Body* held = c.turnTrunk ? head : trunk;
        // A static body is not turned by any torque, so the held part keeps its angle and its
        // place and the other one's target does not shift.
        held->SetType(b2_staticBody);
        for (b2Body* b : {trunk, head}) {
            b->SetLinearVelocity(b2Vec2(0, 0));
            b->SetAngularVelocity(0);
        }
        swim->setWaterHeight(water);
        swim->update(kDt);
        // Just one step, since a second would add more torque and damping and the formula below
        // would no longer fit.
        physics->step(kDt, 10, 3);
        ASSERT_FLOAT_EQ(swim->percentBodyInWater(), 1);
        // One frame of the torque against the water's angular damping of 5.
        const float expected = c.torque * kDt / turned->GetInertia() / (1 + 5 * kDt);
        EXPECT_NEAR(turned->GetAngularVelocity(), expected, 0.05f * std::fabs(expected));
        // The held part becomes dynamic again before the next case, which may be the one that
        // turns it.
        held->SetType(b2_dynamicBody);
    }
    swim->stopSwimming();
}
}  // namespace
