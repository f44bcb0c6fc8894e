// The household things of the player's catalogue: the cactus's arms and needles, the
// fruit's two circles and the seed spray, the angel's flight and waking, the TV set's
// crash, the box's stack and the milk's fire fighting.
#include <gtest/gtest.h>

#include <cmath>

#include "character/HXGrumboParticleEffect.h"
#include "core/HXGameLayer.h"
#include "core/TzoShapeCache.h"
#include "engine/QKDirector.h"
#include "engine/QKTexture2D.h"
#include "engine/QKTextureCache.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/gadgets/HXAngel.h"
#include "items/framework/HXObjectCreateController.h"
#include "items/gadgets/HXBoxController.h"
#include "items/gadgets/HXCocos.h"
#include "items/gadgets/HXKaktus.h"
#include "items/gadgets/HXMadMilk.h"
#include "items/gadgets/HXSeedSystem.h"
#include "items/gadgets/HXTVSet.h"
#include "items/gadgets/HXWatermelon.h"
#include "items/weapons/HXKaktusNeedle.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/StateDump.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// Stage shared by the tests below. Time moves in two ways: frames() runs the physics, both
// schedulers and the clock together, while a direct update() call on an item runs that item's own
// logic. Neither stands in for the other, so a test that mixes them has to choose which one drives
// the behaviour it checks.
struct HouseholdTest : QuietCatalogueItemsTest {
    void SetUp() override {
        QuietCatalogueItemsTest::SetUp();
        // A fatal failure inside the base SetUp ends that function alone, so it is checked here
        // before the stage is opened on a half-built fixture.
        if (HasFatalFailure()) return;
        openQuietStage("HXShapes", "Household");
        const Value needle = plist::readFile(GRUMBO_RESOURCES "/PEJastro.plist");
        ASSERT_TRUE(TzoShapeCache::sharedShapeCache()->addShapesWithDictionary(needle.dictionary(), "PEJastro"));
    }
    // Frames of the stage without the body walk: the step, the schedulers and the clock.
    void frames(int n) {
        // The clock moves last, so whatever runs within a frame still reads the time at which the
        // frame began. The count is an int: a call such as frames(2.2 * 60) runs 132 frames.
        for (int i = 0; i < n; ++i) {
            physics->step(kDt, 10, 3);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
            clock->advance(kDt);
        }
    }
    // A frame of `w` x `h` points under the name.
    static void addFrame(const char* name, int w, int h) {
        // Four bytes a pixel, all 255, give an opaque white picture; 60 x 40 points take 9600
        // bytes.
        std::vector<uint8_t> px(static_cast<size_t>(w * h * 4), 255);
        Ptr<QKTexture2D> t = QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(w, h), true);
        QKTextureCache::sharedTextureCache()->setTextureObjectForKey(t.get(), name);
        // The frame covers the whole texture, so an item's sprite made by this name has exactly
        // the w x h content size the test asked for.
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrameName(
            QKSpriteFrame::frameWithTextureRect(t.get(), Rect(0, 0, w, h)).get(), name);
    }
    static int fixtureCount(b2Body* b) {
        int n = 0;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
        return n;
    }
    // Throws the cactus from 4 m left of the body at the speed (m/s) until it touches.
    void hurl(HXKaktus* k, b2Body* target, float speed) {
        // Position, speed, spin and gravity are all set anew, so a cactus that has already bounced
        // off can be thrown again in the same way. Without gravity it flies level at the target's
        // height.
        k->objBody()->SetTransform(target->GetPosition() - b2Vec2(4.5f, 0), 0);
        k->objBody()->SetLinearVelocity(b2Vec2(speed, 0));
        k->objBody()->SetAngularVelocity(0);
        k->objBody()->SetGravityScale(0);
        // Twenty frames are ample to arrive: even at 45 m/s the cactus covers 0.75 m a frame, 15 m
        // in all. The clock is not advanced here, so the time between two throws is just what the
        // test itself adds.
        for (int i = 0; i < 20; ++i) {
            physics->step(kDt, 10, 3);
            k->update(kDt);
            scheduler->tick(kDt);
        }
    }
    // Counts what the registry holds, which differs from the cactus's own needlesMade(): a needle
    // that was made does not show up here.
    size_t needles() const { return registry()->getObjectsKindOfClass("HXKaktusNeedle").size(); }
};

// ---- cactus -------------------------------------------------------------------------------

TEST_F(HouseholdTest, CactusArmBreaksOnItsEleventhStrikeAndFliesOffOnce) {
    addDoll();
    Ptr<HXKaktus> k = made<HXKaktus>("Cactus", b2Vec2(8, 10));
    ASSERT_TRUE(k);
    ASSERT_TRUE(k->leftFixture() && k->rightFixture());
    // The arms' fixtures are known by their friction, 1.05 for the left and 1.1 for the right.
    // Changing these values in the shape data would leave the cactus without breakable arms.
    EXPECT_FLOAT_EQ(k->leftFixture()->GetFriction(), 1.05f);
    EXPECT_FLOAT_EQ(k->rightFixture()->GetFriction(), 1.1f);
    ASSERT_TRUE(k->leftArm() && k->rightArm());
    EXPECT_EQ(k->leftArm()->parent(), k->sprite());
    EXPECT_EQ(k->leftArm()->zOrder(), -1);
    EXPECT_EQ(k->rightArm()->zOrder(), 0);
    b2Body* head = grumbo->getPartBodyForType(1);
    // Fixture count and mass are taken while the cactus is whole, to be compared after each arm
    // has gone.
    const int whole = fixtureCount(k->objBody());
    const float mass = k->objBody()->GetMass();
    b2Fixture* pot = nullptr;
    // Any fixture that is neither arm will do as the pot; the loop keeps the last one it meets.
    for (b2Fixture* f = k->objBody()->GetFixtureList(); f; f = f->GetNext())
        if (f != k->leftFixture() && f != k->rightFixture()) pot = f;
    for (int i = 0; i < 50; ++i) k->hitGrumboWithFixture(head, pot);
    // A strike costs 10 health, so ten of them bring the arm from 100 to exactly 0. An arm breaks
    // below 0, which is why it takes the eleventh.
    for (int i = 0; i < 10; ++i) k->hitGrumboWithFixture(head, k->leftFixture());
    k->update(kDt);
    EXPECT_FLOAT_EQ(k->leftHealth(), 0);
    EXPECT_FLOAT_EQ(k->rightHealth(), 100) << "the pot and the other arm are untouched";
    EXPECT_FALSE(k->leftBroken()) << "health 0 is still whole";
    // The velocity is set just before the breaking strike because the loose arm takes over the
    // body's motion: (3, 4) here turns up as the particle's direction below.
    k->objBody()->SetLinearVelocity(b2Vec2(3, 4));
    k->hitGrumboWithFixture(head, k->leftFixture());
    // The sprite is fetched before the update that breaks the arm off, since that update moves it
    // from the cactus to the game layer.
    QKSprite* arm = k->leftArm();
    k->update(kDt);
    EXPECT_TRUE(k->leftBroken());
    EXPECT_FALSE(k->leftFixture());
    EXPECT_EQ(fixtureCount(k->objBody()), whole - 1);
    EXPECT_LT(k->objBody()->GetMass(), mass) << "the library resets the mass";
    ASSERT_EQ(k->particleCount(), 1u);
    const PhysicParticle& p = k->part(0);
    EXPECT_EQ(p.sprite.get(), static_cast<QKNode*>(arm));
    EXPECT_EQ(arm->parent(), static_cast<QKNode*>(layer.get()));
    EXPECT_EQ(arm->zOrder(), 100);
    EXPECT_FLOAT_EQ(p.dir.x, 3) << "metres per second taken as points per second";
    EXPECT_FLOAT_EQ(p.dir.y, 4);
    EXPECT_FLOAT_EQ(p.lifeTime, 1.0f);
    EXPECT_FLOAT_EQ(p.fadeTime, 1.0f);
    EXPECT_TRUE(p.isCollidableOnlyWithGround);
    // The broken arm's fixture pointer is now null, so a strike that carries no fixture must not
    // be mistaken for another hit on that arm.
    for (int i = 0; i < 5; ++i) k->hitGrumboWithFixture(head, nullptr);
    k->update(kDt);
    EXPECT_EQ(k->particleCount(), 1u) << "an arm breaks once";
    for (int i = 0; i < 10; ++i) k->hitGrumboWithFixture(head, k->rightFixture());
    k->update(kDt);
    EXPECT_FLOAT_EQ(k->rightHealth(), 0);
    EXPECT_FALSE(k->rightBroken()) << "the right arm too is whole at health 0";
    EXPECT_EQ(k->particleCount(), 1u);
    k->hitGrumboWithFixture(head, k->rightFixture());
    k->update(kDt);
    EXPECT_TRUE(k->rightBroken()) << "and breaks on its 11th strike";
    EXPECT_EQ(fixtureCount(k->objBody()), whole - 2);
    EXPECT_EQ(k->particleCount(), 2u);
    // Holding a reference keeps the sprite alive after the layer lets it go, so that its parent
    // can still be asked. One second of life and one of fading end at 2 s; the 132 frames run to
    // 2.2 s.
    Ptr<QKNode> flying(arm);
    frames(2.2 * 60);
    EXPECT_FALSE(flying->parent()) << "the arm fades out and goes within 2 s";
}

TEST_F(HouseholdTest, FastHitsStickOneNeedleASecondAndSlowOnesNone) {
    addDoll();
    b2Body* body = grumbo->getPartBodyForType(0);
    Ptr<HXKaktus> k = made<HXKaktus>("Cactus", body->GetPosition() - b2Vec2(5, 0));
    ASSERT_TRUE(k);
    // Moves well past the one-second pause between needles, so that the pause cannot be the reason
    // why the slow throw sticks nothing.
    clock->advance(2);
    hurl(k.get(), body, 45);
    EXPECT_EQ(needles(), 0u) << "50 m/s or less sticks nothing";
    EXPECT_EQ(k->needlesMade(), 0u);
    hurl(k.get(), body, 80);
    ASSERT_EQ(k->needlesMade(), 1u);
    ASSERT_EQ(needles(), 0u) << "needles are not the registry's";
    // With the throws taking no clock time, the second fast hit comes 0.5 s after the first needle
    // and is refused. The third comes 1.7 s after that needle, and 1.2 s after the refused hit, so
    // it is past the pause by either count.
    clock->advance(0.5);
    hurl(k.get(), body, 80);
    EXPECT_EQ(k->needlesMade(), 1u) << "a second needle within 1 s is refused";
    clock->advance(1.2);
    hurl(k.get(), body, 80);
    EXPECT_EQ(k->needlesMade(), 2u);
}

TEST_F(HouseholdTest, CactusBadInputIsSafe) {
    addDoll();
    {  // a shape without the arms' frictions: the arms never break
        Ptr<HXKaktus> k = objectWith<HXKaktus>(defWith("Cactus", {{"ShapeName", Value("TVSet")}}).get(), b2Vec2(8, 10));
        ASSERT_TRUE(k);
        EXPECT_FALSE(k->leftFixture());
        // Twenty strikes on each fixture are more than the eleven that break a real arm, so health
        // still at 100 shows that no fixture was taken for an arm.
        for (b2Fixture* f = k->objBody()->GetFixtureList(); f; f = f->GetNext())
            for (int i = 0; i < 20; ++i) k->hitGrumboWithFixture(grumbo->getPartBodyForType(0), f);
        k->update(kDt);
        EXPECT_FALSE(k->leftBroken() || k->rightBroken());
        EXPECT_FLOAT_EQ(k->leftHealth(), 100);
    }
    // no "Needle" definition: fast hits make no needle and nothing breaks
    auto defs = Dictionary::create(catalogue->map());
    defs->removeObjectForKey("Needle");
    // The factory has to get the reduced definitions before the cactus is made and thrown. The 80
    // m/s throw is the one that sticks a needle in the test above, so the missing definition alone
    // accounts for none being made.
    HXObjectFactory::sharedFactory()->initWithDefinitions(defs.get());
    b2Body* body = grumbo->getPartBodyForType(0);
    Ptr<HXKaktus> k = made<HXKaktus>("Cactus", body->GetPosition() - b2Vec2(5, 0));
    ASSERT_TRUE(k);
    clock->advance(2);
    hurl(k.get(), body, 80);
    EXPECT_EQ(k->needlesMade(), 0u);
}

// ---- fruit and seeds ----------------------------------------------------------------------

TEST_F(HouseholdTest, FruitIsTwoCirclesSizedFromItsPicture) {
    // Width and height differ on purpose. The radius follows from the 40: (4 + 40/15) * 0.25 is
    // about 1.667 for the watermelon and, with 0.21, 1.4 for the coconut. Had the width been used,
    // the watermelon would come out at 2.0.
    addFrame("Fruit60x40.png", 60, 40);
    struct Case {
        const char* definition;
        float radius;
    } cases[] = {{"Watermelon", (4 + 40.0f / 15) * 0.25f}, {"Coconut", (4 + 40.0f / 15) * 0.21f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        // Without "PhysicalBody": the defaults.
        auto d = defWith(c.definition, {{"SpriteFrameName", Value("Fruit60x40.png")}}, {"PhysicalBody"});
        Ptr<HXSimpleObject> fruit;
        if (std::string(c.definition) == "Watermelon") fruit = objectWith<HXWatermelon>(d.get(), b2Vec2(10, 10));
        else fruit = objectWith<HXCocos>(d.get(), b2Vec2(10, 10));
        ASSERT_TRUE(fruit);
        std::vector<b2Vec2> centres;
        for (b2Fixture* f = fruit->objBody()->GetFixtureList(); f; f = f->GetNext()) {
            ASSERT_EQ(f->GetShape()->GetType(), b2Shape::e_circle);
            EXPECT_NEAR(f->GetShape()->m_radius, c.radius, 1e-4f);
            EXPECT_FLOAT_EQ(f->GetDensity(), 70);
            EXPECT_FLOAT_EQ(f->GetFriction(), 0.7f);
            EXPECT_FLOAT_EQ(f->GetRestitution(), 0);
            EXPECT_FALSE(f->IsSensor());
            centres.push_back(static_cast<b2CircleShape*>(f->GetShape())->m_p);
        }
        ASSERT_EQ(centres.size(), 2u);
        // One circle sits 0.2 m above the body's origin and the other 0.2 m below. The order of
        // the fixture list is not relied on, so the first may be either one and the second must be
        // its opposite.
        EXPECT_NEAR(std::fabs(centres[0].y), 0.2f, 1e-6f);
        EXPECT_FLOAT_EQ(centres[0].y, -centres[1].y);
        EXPECT_FLOAT_EQ(centres[0].x, 0);
    }
    // The shipped material is read.
    Ptr<HXWatermelon> melon = made<HXWatermelon>("Watermelon", b2Vec2(20, 10));
    ASSERT_TRUE(melon);
    // Compared with the catalogue's own entry and not with a fixed number, so the fruit's density
    // can be retuned without touching this test.
    EXPECT_FLOAT_EQ(melon->objBody()->GetFixtureList()->GetDensity(),
                    def("Watermelon")->dictionaryForKey("PhysicalBody")->floatValueForKeyDefaultValue("Density", 0));
}

TEST_F(HouseholdTest, ARowOfTapsWithTheFruitMakesWatermelonAndCoconutInTurn) {
    // The shipped item: its controller names both fruits, and never picks the last one again.
    const Value controllers = plist::readFile(GRUMBO_RESOURCES "/ControllersDescription.plist");
    const Dictionary* fruit = controllers.dictionary()->dictionaryForKey("Watermelon");
    ASSERT_TRUE(fruit);
    Ptr<HXGameItemController> held;
    ASSERT_TRUE(putControllerOnLayer<HXObjectCreateController>(layer.get(), held, const_cast<Dictionary*>(fruit)));
    std::vector<std::string> kinds;
    for (int i = 0; i < 4; ++i) {
        // The taps fall at 6, 13, 20 and 27 m along the stage, each with its own touch number, so
        // every fruit gets a place of its own.
        auto t = touchAt(i + 1, Point((6 + 7 * i) * HXPTMRatio, 12 * HXPTMRatio));
        layer->touchesBeganWithEvent({t}, nullptr);
        layer->touchesEndedWithEvent({t}, nullptr);
        // Exactly one object more after each tap is what makes the registry's last entry the fruit
        // of this tap.
        ASSERT_EQ(registry()->gameObjects().size(), static_cast<size_t>(i + 1)) << "one fruit a tap";
        auto made = ptr_cast<HXSimpleObject>(registry()->gameObjects().back());
        ASSERT_TRUE(made);
        kinds.push_back(made->getItemID());
        EXPECT_EQ(made->objectDefinitionName(), kinds.back()) << "made by the name it was picked by";
    }
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(kinds[i] == "Watermelon" || kinds[i] == "Coconut") << kinds[i];
        if (i > 0) {
            // With two names to choose from, no repeat in a row means strict alternation. Which
            // fruit comes first is left open.
            EXPECT_NE(kinds[i], kinds[i - 1]) << "the fruits come in turn";
        }
    }
    takeControllerOffLayer(layer.get(), held);
}

TEST_F(HouseholdTest, SeedsSlideAlongBodiesAndBounceOffTheEdgesAtHalfSpeed) {
    addDoll();
    auto seeds = make<HXSeedSystem>();
    ASSERT_TRUE(seeds->initWithTotalParticles(40));
    EXPECT_FLOAT_EQ(seeds->emissionRate(), 40);
    // With the base's reflection off, a change of direction seen below comes from the seed
    // system's own rule for the fixture that was hit.
    seeds->setReflectionType(ReflectionNone);  // the base leaves the motion alone
    sQKParticle p{};
    // Feeds one collision straight to the system, with the position in points, and returns the
    // direction it leaves behind. No physics step runs, and the same particle is refilled for each
    // call.
    auto hit = [&](b2Fixture* f, Point at, Point v) {
        p.position = at;
        p.mode.A.direction = v;
        seeds->handleCollidedFixtureWithParticle(f, &p);
        return p.mode.A.direction;
    };
    // The ground body's edges are looked up by the side stored with each fixture, so the order in
    // which they were created does not matter.
    std::map<int, b2Fixture*> edges;
    for (b2Fixture* f = physics->groundBody()->GetFixtureList(); f; f = f->GetNext())
        if (const EdgeFixtureData* e = HXEdgeData(f)) edges[e->side] = f;
    ASSERT_EQ(edges.size(), 4u);
    // Both parts of the motion are halved and the one that runs into the edge is also turned
    // round: at the bottom (3, -8) becomes (1.5, 4), at the left (-6, 2) becomes (3, 1).
    struct Edge {
        int side;
        Point in, out;
    } table[] = {{kEdgeSideBottom, Point(3, -8), Point(1.5f, 4)},
                 {kEdgeSideTop, Point(3, 8), Point(1.5f, -4)},
                 {kEdgeSideLeft, Point(-6, 2), Point(3, 1)},
                 {kEdgeSideRight, Point(6, 2), Point(-3, 1)}};
    for (const Edge& e : table) {
        const Point v = hit(edges[e.side], Point(100, 100), e.in);
        EXPECT_FLOAT_EQ(v.x, e.out.x) << e.side;
        EXPECT_FLOAT_EQ(v.y, e.out.y) << e.side;
    }
    b2Body* trunk = grumbo->getPartBodyForType(0);
    const Point c(trunk->GetWorldCenter().x * HXPTMRatio, trunk->GetWorldCenter().y * HXPTMRatio);
    // The seed lies 10 points right of the trunk's centre, so the direction away from the doll is
    // (1, 0). Of (-5, 3) the part into the doll, -5, is taken out and (0, 3) is left.
    Point v = hit(trunk->GetFixtureList(), Point(c.x + 10, c.y), Point(-5, 3));
    EXPECT_NEAR(v.x, 0, 1e-5f) << "head-on: no more motion into the doll";
    EXPECT_FLOAT_EQ(v.y, 3) << "the sideways motion is kept";
    v = hit(trunk->GetFixtureList(), Point(c.x + 10, c.y), Point(5, 3));
    EXPECT_FLOAT_EQ(v.x, 5) << "moving away it is left alone";
    // Here the line from centre to seed has no length and so gives no direction; the motion must
    // come through unchanged and not as NaN.
    v = hit(trunk->GetFixtureList(), c, Point(-5, 3));
    EXPECT_FLOAT_EQ(v.x, -5) << "at the very centre the seed keeps its motion";
    EXPECT_FLOAT_EQ(v.y, 3);
    b2Body* object = block(kGameObjectDataTypeObject, b2Vec2(20, 10), 1, b2_dynamicBody);
    v = hit(object->GetFixtureList(), Point(20 * HXPTMRatio + 10, 10 * HXPTMRatio), Point(-5, 3));
    EXPECT_FLOAT_EQ(v.x, -5) << "game objects are left to the base";
    b2Body* ignored = block(kGameObjectDataTypeCharacterPart, b2Vec2(25, 10), 1, b2_dynamicBody);
    HXBodyData(ignored)->kind = HXSeedSystem::kIgnoredKind;
    v = hit(ignored->GetFixtureList(), Point(25 * HXPTMRatio + 10, 10 * HXPTMRatio), Point(-5, 3));
    EXPECT_FLOAT_EQ(v.x, -5) << "kind 35 is left to the base";
}

// ---- angel --------------------------------------------------------------------------------

TEST_F(HouseholdTest, AngelGlidesDownThenFliesToTheTrunkAndWakesTheDoll) {
    addDoll();
    grumbo->knockOut(100);
    ASSERT_TRUE(grumbo->isKnockedOut());
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    // The statistics are shared, so the count is read first and the test looks at its growth and
    // not at its absolute value.
    const long count = stats->getStatistcsForKey(HXAngel::kCounter);
    Ptr<HXAngel> angel = made<HXAngel>("Angel", b2Vec2(0, 0));
    ASSERT_TRUE(angel);
    EXPECT_FALSE(angel->shouldRemoveOnOverload(""));
    EXPECT_TRUE(angel->shouldReleaseOnSwitchItem());
    ASSERT_TRUE(angel->angel() && angel->light() && angel->stars());
    const float ptm = HXPTMRatio;
    EXPECT_EQ(angel->angel()->parent(), static_cast<QKNode*>(layer.get()));
    EXPECT_EQ(angel->angel()->zOrder(), 751);
    EXPECT_EQ(angel->angel()->tag(), 49);
    EXPECT_EQ(angel->light()->zOrder(), 750);
    EXPECT_FLOAT_EQ(angel->angel()->position().y, (HXWorldSize.y + 3) * ptm);
    EXPECT_FLOAT_EQ(angel->light()->scale(), 0);
    EXPECT_EQ(angel->sound(), "AngelArrive.wav");
    // 115 frames are about 1.92 s, just short of the 2 s descent; the 8 frames further down bring
    // it to 2.05 s, just past it. The phase is thus checked on both sides of the change.
    frames(115);
    EXPECT_EQ(angel->phase(), HXAngel::Descending);
    EXPECT_FLOAT_EQ(angel->light()->scale(), 1);
    // The beam hangs from the top of the stage, down its middle.
    const Rect beam = angel->light()->boundingBox();  // in the game layer
    EXPECT_NEAR(beam.midX(), HXWorldCenter.x * ptm, 1) << "centred on the stage";
    EXPECT_NEAR(beam.maxY(), HXWorldSize.y * ptm, 1) << "from the top";
    frames(8);
    // The descent starts 3 m above the stage and ends 6 m below its top. The tolerance leaves room
    // for a 5-point step of the flight that may already have been taken.
    EXPECT_NEAR(angel->angel()->position().y, (HXWorldSize.y - 6) * ptm, 5.5f) << "9 m down in 2 s";
    ASSERT_EQ(angel->phase(), HXAngel::Flying);
    // 5 points each 0.01 s towards the trunk.
    const Point a0 = angel->angel()->position();
    frames(1);
    const Point a1 = angel->angel()->position();
    const float stepped = std::hypot(a1.x - a0.x, a1.y - a0.y);
    EXPECT_GE(stepped, 5.0f - 1e-3f);
    EXPECT_LE(stepped, 10.0f + 1e-3f) << "one or two 0.01 s steps in a 1/60 s frame";
    // Bounded at 600 frames, 10 s, so that an angel that never reaches the trunk fails the next
    // check and does not hang the test.
    for (int i = 0; i < 600 && angel->phase() == HXAngel::Flying; ++i) frames(1);
    ASSERT_EQ(angel->phase(), HXAngel::Arrived);
    const b2Vec2 t = grumbo->body()->GetPosition();
    EXPECT_LT(std::hypot(a1.x - t.x * ptm, a1.y - t.y * ptm), 1e4f);
    EXPECT_FALSE(angel->stars()) << "the stars stop on arrival";
    EXPECT_EQ(stats->getStatistcsForKey(HXAngel::kCounter), count + 1);
    EXPECT_TRUE(grumbo->isKnockedOut()) << "woken only after the 0.2 s shrink";
    // 15 frames are 0.25 s, enough for the 0.2 s shrink that comes between arriving and waking the
    // doll.
    frames(15);
    EXPECT_FALSE(grumbo->isKnockedOut());
    frames(30);
    EXPECT_EQ(angel->phase(), HXAngel::Idle);
    EXPECT_NEAR(angel->light()->scale(), 0, 1e-3f) << "the light has faded";
    // An angel for an awake doll flies and vanishes; nothing is counted.
    Ptr<HXAngel> second = made<HXAngel>("Angel", b2Vec2(0, 0));
    ASSERT_TRUE(second);
    for (int i = 0; i < 900 && second->phase() != HXAngel::Idle; ++i) frames(1);
    EXPECT_EQ(second->phase(), HXAngel::Idle);
    EXPECT_EQ(stats->getStatistcsForKey(HXAngel::kCounter), count + 1);
}

TEST_F(HouseholdTest, AngelRebuildsATornDollAtOnceAndArrivesWhenMadeOnTheTrunk) {
    addDoll();
    grumbo->destroyGrumboJoints();
    ASSERT_TRUE(grumbo->isGrumboHasDisassembledParts());
    Ptr<HXAngel> angel = made<HXAngel>("Angel", b2Vec2(0, 0));
    ASSERT_TRUE(angel);
    // No frame has run since the angel was made, so the rebuilding belongs to its creation and not
    // to its flight or arrival.
    EXPECT_FALSE(grumbo->isGrumboHasDisassembledParts()) << "put together before it flies";
    // Right on the trunk: no distance to divide by, the angel has arrived.
    const b2Vec2 t = grumbo->body()->GetPosition();
    // The descent has to be stopped first, or it would go on moving the angel away from the place
    // set here. The flight is then started by hand, as the descent no longer ends by itself.
    angel->angel()->stopAllActions();
    angel->angel()->setPosition(Point(t.x * HXPTMRatio, t.y * HXPTMRatio));
    angel->startAngelMoving();
    angel->update(0.01f);
    EXPECT_EQ(angel->phase(), HXAngel::Arrived);
    EXPECT_FALSE(std::isnan(angel->angel()->position().x));
    // Without "Sound" the angel is silent.
    Ptr<HXAngel> silent = objectWith<HXAngel>(defWith("Angel", {}, {"Sound"}).get(), b2Vec2(0, 0));
    ASSERT_TRUE(silent);
    EXPECT_EQ(silent->sound(), "");
}

// ---- TV set -------------------------------------------------------------------------------

TEST_F(HouseholdTest, TVSetFlickersThenCrashesOnceIntoTenPieces) {
    addDoll();
    // The capture has to be in place before the set is made, since a complaint about its
    // definition would be logged while it is being created.
    LogCapture log;
    Ptr<HXTVSet> tv = made<HXTVSet>("TVSet", b2Vec2(10, 10));
    ASSERT_TRUE(tv);
    EXPECT_FALSE(log.contains("neither a list nor a dictionary")) << "it emits nothing on breaking, and says nothing of it";
    ASSERT_GE(tv->frames().size(), 2u);
    QKSprite* noize = tv->noizeSprite();
    ASSERT_TRUE(noize);
    EXPECT_EQ(noize->parent(), static_cast<QKNode*>(tv->sprite()));
    EXPECT_EQ(noize->zOrder(), -1);
    const Size s = tv->sprite()->contentSize();
    EXPECT_FLOAT_EQ(noize->position().x, 0.5f * s.width);
    EXPECT_FLOAT_EQ(noize->position().y, 0.56f * s.height);
    EXPECT_EQ(tv->currentNoizeRect(), 0);
    // Three frames are one flicker of the noise picture, which swaps between rectangles 0 and 1.
    // It runs from frames() alone, whereas the breaking below is driven by direct update() calls.
    frames(3);  // 0.05 s
    EXPECT_EQ(tv->currentNoizeRect(), 1);
    frames(3);
    EXPECT_EQ(tv->currentNoizeRect(), 0);
    // The set starts on its first picture, so one hit fewer than there are pictures reaches the
    // last one: with three pictures, two hits. No crash may have happened before any of them.
    for (size_t i = 1; i < tv->frames().size(); ++i) {  // one counted hit a stage
        EXPECT_EQ(tv->crashes(), 0u);
        tv->hitGrumbo(grumbo.get());
        tv->update(kDt);
    }
    EXPECT_EQ(tv->currentFrame() + 1, tv->frames().size()) << "the last stage shows";
    tv->update(kDt);  // the next frame sees it
    EXPECT_FALSE(tv->noizeSprite());
    EXPECT_EQ(tv->crashes(), 1u);
    for (int i = 0; i < 30; ++i) tv->update(kDt);
    EXPECT_EQ(tv->crashes(), 1u) << "the crash happens once";
    // Fallen apart, it shows in the dump as broken, on its last picture.
    registry()->addNewObject(tv.get());
    // The set was put into the registry by hand just before, and it is the single breakable the
    // dump is expected to list.
    const nlohmann::json dump = StateDump::collect();
    ASSERT_EQ(dump["breakables"].size(), 1u);
    EXPECT_EQ(dump["breakables"][0]["frameName"], tv->frames().back());
    EXPECT_EQ(dump["breakables"][0]["broken"], true);
    // There are four pictures for ten pieces, dealt out in turn: piece i shows picture i % 4, so
    // pieces 8 and 9 are back at 0 and 1.
    const int images[10] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1};
    const b2Vec2 at = tv->objBody()->GetPosition();
    for (unsigned i = 0; i < HXTVSet::kPieces; ++i) {
        EXPECT_EQ(tv->pieceImage(i), images[i]);
        const PhysicParticle& p = tv->part(i);
        ASSERT_TRUE(p.sprite.get());
        EXPECT_EQ(p.sprite->parent(), static_cast<QKNode*>(layer.get()));
        EXPECT_EQ(p.sprite->zOrder(), 5);
        EXPECT_FLOAT_EQ(p.lifeTime, 5);
        EXPECT_LE(std::fabs(p.position.x - at.x * HXPTMRatio), 1.5f * HXPTMRatio);
        // The bound is the diagonal of a square: up to 200 points per second along each axis gives
        // at most 200 * sqrt(2), about 283.
        EXPECT_LE(std::hypot(p.dir.x, p.dir.y), 200 * std::sqrt(2.0f) + 1e-3f);
        EXPECT_EQ(p.grumbo.get(), grumbo.get()) << "each piece knows the doll";
    }
    // The pictures' rectangles: each value times half the content scale.
    struct Rc {
        unsigned piece;
        float scale;
        Rect rect;
    } rects[] = {{0, 2, Rect(0, 0, 57, 57)}, {1, 2, Rect(58, 0, 57, 57)}, {3, 1, Rect(86, 0, 28.5f, 28.5f)},
                 {6, 2, Rect(115, 0, 57, 57)}};
    for (const Rc& r : rects) {
        // Scale 2 makes the factor 1 and leaves the values as they are, 57 wide; scale 1 halves
        // them, so picture 3 starts at 86 and is 28.5 wide. Piece 6 shows picture 2 and so starts
        // at 115.
        const Rect got = HXTVSet::pieceRect(r.piece, r.scale);
        EXPECT_FLOAT_EQ(got.origin.x, r.rect.origin.x) << r.piece;
        EXPECT_FLOAT_EQ(got.size.width, r.rect.size.width) << r.piece;
        EXPECT_FLOAT_EQ(got.size.height, r.rect.size.height) << r.piece;
    }
    Ptr<QKNode> piece(tv->part(0).sprite.get());
    frames(6.2 * 60);
    EXPECT_FALSE(piece->parent()) << "pieces fade out after 5 s and a 1 s fade";
    // A set without break frames never falls apart.
    Ptr<HXTVSet> plain = objectWith<HXTVSet>(defWith("TVSet", {{"SpriteFrameName", Value("TV1.png")}}).get(), b2Vec2(20, 10));
    ASSERT_TRUE(plain);
    for (int i = 0; i < 10; ++i) plain->update(kDt);
    EXPECT_EQ(plain->crashes(), 0u);
    EXPECT_TRUE(plain->noizeSprite());
}

// ---- box and milk -------------------------------------------------------------------------

TEST_F(HouseholdTest, BoxDropsItsGridOnceSelectedAndTheFactoryMayRefuse) {
    const Value controllers = plist::readFile(GRUMBO_RESOURCES "/ControllersDescription.plist");
    const Dictionary* box = controllers.dictionary()->dictionaryForKey("BabyBox");
    ASSERT_TRUE(box);
    auto c = make<HXBoxController>();
    ASSERT_TRUE(c->initWithDictionary(box));
    // The stack is dropped while the controller is being initialised. As no physics step has run
    // since, the boxes still stand exactly at their grid places.
    ASSERT_EQ(c->dropped().size(), 12u);
    const float x0 = 1.5f * HXWorldCenter.x - 0.375f;
    for (size_t i = 0; i < 12; ++i) {
        Ptr<HXGameObject> o = c->dropped()[i].lock();
        ASSERT_TRUE(o && o->objBody());
        const b2Vec2 p = o->objBody()->GetPosition();
        // Three columns 2 m apart and four rows 3 m apart, filled row by row: box 7 is in column 1
        // of row 2, at x0 + 2 and a height of 13.
        EXPECT_NEAR(p.x, x0 + 2.0f * static_cast<float>(i % 3), 1e-4f) << i;
        EXPECT_NEAR(p.y, 7.0f + 3.0f * static_cast<float>(i / 3), 1e-4f) << i;
    }
    // The first stack must go, or its boxes would be counted against the limit and in the total
    // below.
    registry()->removeAllObjects();
    // With a limit of five the stack keeps five (the registry makes room by taking older ones).
    auto defs = Dictionary::create(catalogue->map());
    auto duck = Dictionary::create(def("BabyBoxDuck")->map());
    duck->setObjectForKey(Value(5), "maxObjects");
    defs->setObjectForKey(Value(duck), "BabyBoxDuck");
    HXObjectFactory::sharedFactory()->initWithDefinitions(defs.get());
    auto limited = make<HXBoxController>();
    ASSERT_TRUE(limited->initWithDictionary(box));
    EXPECT_EQ(registry()->getObjectsKindOfClass("HXSimpleObject").size(), 5u) << "never more than the limit";
}

TEST_F(HouseholdTest, MilkOnTheDollStopsItsBurningAndRunningEffects) {
    addDoll();
    b2Body* trunk = grumbo->getPartBodyForType(0);
    HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper();
    HXGrumboParticleEffect* effect = grumbo->particleEffect();
    ASSERT_TRUE(gasoline && effect);
    // The bottle strikes the doll in both cases and the one-second delay is set in both; what
    // differs is whether there is a fire to count as put out.
    struct Case {
        const char* what;
        bool burning;
        unsigned stopped;
    } cases[] = {{"nothing burns: only the delay", false, 0}, {"burning: put out", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.burning) effect->setCurrentState(2);  // burning
        const bool running = effect->currentState() != 0;
        EXPECT_EQ(running, c.burning);
        Ptr<HXMadMilk> milk = made<HXMadMilk>("MilkBottle", trunk->GetPosition() - b2Vec2(4, 0));
        ASSERT_TRUE(milk);
        milk->objBody()->SetGravityScale(0);
        milk->objBody()->SetLinearVelocity(b2Vec2(40, 0));
        // At 40 m/s the bottle needs only a few of the 20 frames for its 4 m. The loop also ends
        // once the bottle has no body left, which matters in the first case, where nothing is ever
        // counted as put out.
        for (int i = 0; i < 20 && milk->extinguished() == 0 && milk->objBody(); ++i) {
            physics->step(kDt, 10, 3);
            milk->update(kDt);
        }
        EXPECT_EQ(milk->extinguished(), c.stopped);
        EXPECT_EQ(effect->currentState(), 0);
        EXPECT_FLOAT_EQ(effect->effectDelay(), 1.0f);
        // Clears the stage for the next case, so that its bottle meets nothing left over from this
        // one.
        registry()->removeAllObjects();
    }
}
}  // namespace
