// The blades of the player's catalogue: the saw's spin control, teeth, lock and cutting,
// the friction between two saws over many steps, the compact disc's gleam, the chainsaw's
// ray band and once-a-pass rule with its two-finger controller, the scythe's two speeds and
// handle, the ice block's melting count, and the doll's cut wounds.
#include <gtest/gtest.h>

#include <cmath>

#include "character/HXGrumboDamageHandler.h"
#include "core/TzoShapeCache.h"
#include "damage/HXGrumboCutHandler.h"
#include "engine/QKDirector.h"
#include "items/gadgets/HXFreezerBlock.h"
#include "items/weapons/HXBuzzsaw.h"
#include "items/weapons/HXChainsaw.h"
#include "items/weapons/HXChainsawController.h"
#include "items/weapons/HXCompactDisk.h"
#include "items/weapons/HXScythe.h"
#include "platform/PropertyList.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
struct BladesTest : CatalogueItemsTest {
    Ptr<HXGameItemController> controller;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        loadCatalogue("PETovsel", "Blades");
    }
    void TearDown() override {
        if (controller) layer->setSelectedItemController(nullptr);
        controller = nullptr;
        CatalogueItemsTest::TearDown();
    }
    // A saw of the definition, registered (the dump and the registry see it).
    template <class T = HXBuzzsaw>
    Ptr<T> saw(const Dictionary* d, b2Vec2 at) {
        Ptr<T> s = objectWith<T>(d, at);
        if (s) registry()->addNewObject(s.get());
        return s;
    }
    void frames(int n, std::initializer_list<HXSimpleObject*> objects) {
        for (int i = 0; i < n; ++i) frame(objects);
    }
};

Ptr<QKTouch> touch(long id, Point p) { return touchAt(id, p); }

// ---- the saw --------------------------------------------------------------------------------

TEST_F(BladesTest, SawSpinsUpWhileHeldAndBrakesToItsCuttingSpinWhenLetGo) {
    // The defaults: 10 rad/s top, 5 rad/s² up, 2 rad/s cutting, 1 rad/s² braking.
    Ptr<Dictionary> d = definition({{"ClassName", Value("HXBuzzsaw")},
                                    {"itemID", Value("TestSaw")},
                                    {"isCircleShape", Value(true)},
                                    {"CircleRadius", Value(1.0f)}});
    HXWorld->SetGravity(b2Vec2(0, 0));
    Ptr<HXBuzzsaw> s = saw(d.get(), b2Vec2(15, 12));
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->curSpd(), 0);
    s->attachToPoint(b2Vec2(15, 12));
    EXPECT_EQ(s->objBody()->GetType(), b2_kinematicBody);
    // 0.4 s (2 / 5) of holding before it cuts: 23 frames are not enough, 25 are.
    frames(23, {s.get()});
    EXPECT_FALSE(s->isFast());
    frames(2, {s.get()});
    EXPECT_TRUE(s->isFast());
    frames(120, {s.get()});
    EXPECT_FLOAT_EQ(s->curSpd(), 10);  // capped
    s->deattach();
    EXPECT_EQ(s->objBody()->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(s->mainFixture()->GetFriction(), HXBuzzsaw::kFreeFriction);
    frames(60, {s.get()});
    EXPECT_NEAR(s->curSpd(), 9, 0.02f);  // one second at 1 rad/s²
    frames(600, {s.get()});
    EXPECT_LE(s->curSpd(), 2.0f);
    EXPECT_GT(s->curSpd(), 1.9f);
    // Braked down, the physics alone turns it: a spin given now is kept.
    s->objBody()->SetAngularVelocity(-7);
    frames(1, {s.get()});
    EXPECT_NEAR(s->objBody()->GetAngularVelocity(), -7, 0.01f);
    EXPECT_FALSE(s->isFast());  // a negative spin, however fast, never cuts
}

TEST_F(BladesTest, SawGetsThreeTeethItsKindAndOneContinuousLockWhileItLives) {
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    const int locks = world->continuousPhysicsLockCount();
    {
        Ptr<HXBuzzsaw> s = saw(def("BuzzsawDefinition"), b2Vec2(15, 12));
        ASSERT_TRUE(s);
        EXPECT_EQ(world->continuousPhysicsLockCount(), locks + 1);
        EXPECT_EQ(HXBodyData(s->objBody())->kind, HXBuzzsaw::kGameObjectDataKindSaw);
        EXPECT_EQ(s->mainFixture()->GetType(), b2Shape::e_circle);
        const float r = s->shapeRadius();
        EXPECT_FLOAT_EQ(r, 1.55f);
        int teeth = 0;
        for (b2Fixture* f = s->objBody()->GetFixtureList(); f; f = f->GetNext()) {
            if (f == s->mainFixture()) continue;
            ++teeth;
            const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
            EXPECT_NEAR(box->m_centroid.Length(), r, 1e-4f);  // tangent to the rim
            EXPECT_FLOAT_EQ(f->GetDensity(), 1000);
            EXPECT_FLOAT_EQ(f->GetFriction(), 1);
            // Every tooth's long side (1 m) lies along the rim, across its radius.
            const b2Vec2 along = box->m_vertices[1] - box->m_vertices[0];
            const b2Vec2 radial = box->m_centroid;
            EXPECT_NEAR(along.Length(), 1.0f, 1e-4f);
            EXPECT_NEAR(b2Dot(along, radial), 0, 1e-3f);
        }
        EXPECT_EQ(teeth, 3);
        registry()->removeObjectAnimated(s.get(), false);
    }
    EXPECT_EQ(world->continuousPhysicsLockCount(), locks);  // given back when the saw goes
}

TEST_F(BladesTest, SawWithoutAFirstCircleIsMadeSafely) {
    // A box for a disc: its half size stands in for the radius (logged); no fixture at all
    // (a sensor shape) gives a saw with teeth only, which still rolls on the ground.
    Ptr<HXBuzzsaw> box = objectWith<HXBuzzsaw>(
        definition({{"itemID", Value("BoxSaw")}, {"SpriteFrameName", Value("Buzzsaw.png")}}).get(), b2Vec2(12, 12));
    ASSERT_TRUE(box);
    EXPECT_NE(box->mainFixture()->GetType(), b2Shape::e_circle);
    EXPECT_GT(box->shapeRadius(), 0);
    Ptr<HXBuzzsaw> none = objectWith<HXBuzzsaw>(
        definition({{"itemID", Value("NoDisc")}, {"SensorShape", Value(true)}}).get(), b2Vec2(20, 12));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->mainFixture(), nullptr);
    frames(90, {box.get(), none.get()});
    EXPECT_GT(none->objBody()->GetPosition().y, HXPhysicsWorld::owning(HXWorld)->groundHeight() - 0.5f);
}

TEST_F(BladesTest, FrictionBetweenTwoSawsStaysATenthOverManySteps) {
    Ptr<HXBuzzsaw> a = saw(def("BuzzsawDefinition"), b2Vec2(14, 4));
    Ptr<HXBuzzsaw> b = saw(def("BuzzsawDefinition"), b2Vec2(16.8f, 4));
    ASSERT_TRUE(a && b);
    a->objBody()->SetLinearVelocity(b2Vec2(3, 0));
    b->objBody()->SetLinearVelocity(b2Vec2(-3, 0));
    auto sawContact = [&]() -> b2Contact* {
        for (b2ContactEdge* e = a->objBody()->GetContactList(); e; e = e->next)
            if (e->other == b->objBody() && e->contact->IsTouching()) return e->contact;
        return nullptr;
    };
    int touching = 0;
    for (int i = 0; i < 300; ++i) {
        a->objBody()->ApplyForceToCenter(b2Vec2(200 * a->objBody()->GetMass(), 0), true);  // pressed together
        b->objBody()->ApplyForceToCenter(b2Vec2(-200 * b->objBody()->GetMass(), 0), true);
        frame({a.get(), b.get()});
        if (b2Contact* c = sawContact()) {
            ++touching;
            const float mixed = b2MixFriction(c->GetFixtureA()->GetFriction(), c->GetFixtureB()->GetFriction());
            ASSERT_NEAR(c->GetFriction(), mixed / 10, 1e-4f) << "step " << i;
        }
    }
    EXPECT_GT(touching, 100);  // they touched over many steps
}

TEST_F(BladesTest, HeldFastSawHurtsPaysCutsAndSparksAtTheDoll) {
    addDoll();
    b2Body* arm = grumbo->rightArm();
    Ptr<HXBuzzsaw> s = saw(def("BuzzsawDefinition"), arm->GetPosition() + b2Vec2(3.5f, 0));
    ASSERT_TRUE(s);
    s->attachToPoint(arm->GetPosition() + b2Vec2(3.5f, 0));
    frames(30, {s.get()});  // up to speed away from the doll
    ASSERT_TRUE(s->isFast());
    EXPECT_EQ(s->sparksStarted(), 0u);
    const float health = grumbo->health();
    const long bucks = HXGlobalStatistic::sharedStatistic()->money();
    for (int i = 0; i < 40 && s->contactCounter() == 0; ++i) {
        s->moveAttachPointTo(arm->GetPosition() + b2Vec2(1.6f, 0));
        frame({s.get()});
    }
    ASSERT_GT(s->contactCounter(), 0);
    for (int i = 0; i < 60; ++i) {
        s->moveAttachPointTo(arm->GetPosition() + b2Vec2(1.6f, 0));
        frame({s.get()});
    }
    EXPECT_LT(grumbo->health(), health);
    EXPECT_GT(HXGlobalStatistic::sharedStatistic()->money(), bucks);
    EXPECT_GT(s->sparksStarted(), 5u);  // a spark system a frame while it cuts
    EXPECT_TRUE(grumbo->cutHandler()->isCuttedPart(kGrumboPartRightArm) ||
                grumbo->cutHandler()->isCuttedAtLeastOnePiece());
    tick(6);  // the 0.05 s sound check
    EXPECT_TRUE(s->isCutSoundPlaying() || s->contactCounter() == 0);
}

TEST_F(BladesTest, NegativeSpinNeitherCutsNorSoundsNorSparks) {
    addDoll();
    frames(90, {});  // the doll lands first
    // A free saw against the arm: braked down, the physics alone turns it.
    HXWorld->SetGravity(b2Vec2(0, 0));
    Ptr<HXBuzzsaw> s = saw(def("BuzzsawDefinition"), grumbo->rightArm()->GetPosition() + b2Vec2(1.5f, 0));
    ASSERT_TRUE(s);
    int touching = 0;
    for (int i = 0; i < 30; ++i) {
        touching += s->contactCounter() > 0;
        s->objBody()->SetAngularVelocity(-40);
        frame({s.get()});
    }
    tick(6);
    EXPECT_GT(touching, 0);
    EXPECT_FALSE(s->isFast());
    EXPECT_EQ(s->sparksStarted(), 0u);
    EXPECT_FALSE(s->isCutSoundPlaying());
    EXPECT_FALSE(grumbo->cutHandler()->isCuttedAtLeastOnePiece());
}

TEST_F(BladesTest, CompactDiscGleamSwingsOnlyAboveFiftyRadiansASecond) {
    HXWorld->SetGravity(b2Vec2(0, 0));
    Ptr<HXCompactDisk> cd = saw<HXCompactDisk>(def("CompactDiskDefinition"), b2Vec2(15, 12));
    ASSERT_TRUE(cd);
    ASSERT_TRUE(cd->lightSprite() && cd->lightBlick());
    EXPECT_FLOAT_EQ(cd->lightBlick()->rotation(), -45);
    cd->objBody()->SetAngularVelocity(49);
    cd->updateSpecular(kDt);
    EXPECT_FLOAT_EQ(cd->lightSprite()->rotation(), 0);
    float lo = 0, hi = 0;
    for (int i = 0; i < 200; ++i) {
        cd->objBody()->SetAngularVelocity(-70);  // either way round counts
        cd->updateSpecular(kDt);
        lo = std::min(lo, cd->lightSprite()->rotation());
        hi = std::max(hi, cd->lightSprite()->rotation());
    }
    EXPECT_GE(hi, 5);
    EXPECT_LE(lo, -5);
    EXPECT_LT(hi, 5 + 70 * kDt * 0.1f * 57.3f + 1e-3f);  // it turns back within one step past 5°
}

// ---- the chainsaw ----------------------------------------------------------------------------

TEST_F(BladesTest, ChainsawChainAndRaysSpanTheBar) {
    b2Vec2 path[HXChainsaw::kChainPoints];
    HXChainsaw::chainPath(Point(100, 100), Point(300, 100), 20, path);
    EXPECT_NEAR(path[0].x, 100, 1e-3f);  // the lower run
    EXPECT_NEAR(path[0].y, 80, 1e-3f);
    EXPECT_NEAR(path[1].x, 300, 1e-3f);
    EXPECT_NEAR(path[6].x, 320, 1e-3f);  // the far end's half circle, at its tip
    EXPECT_NEAR(path[12].y, 120, 1e-3f);  // the upper run
    EXPECT_NEAR(path[17].x, 80, 1e-3f);   // round the near end, at its tip
    for (const b2Vec2& p : path) {
        const float da = std::hypot(p.x - 100, p.y - 100), db = std::hypot(p.x - 300, p.y - 100);
        EXPECT_TRUE(std::fabs(da - 20) < 1e-3f || std::fabs(db - 20) < 1e-3f || std::fabs(std::fabs(p.y - 100) - 20) < 1e-3f);
    }
    b2Vec2 from[HXChainsaw::kRays], to[HXChainsaw::kRays];
    HXChainsaw::rayEnds(b2Vec2(0, 0), b2Vec2(10, 0), 1, 2, from, to);
    EXPECT_NEAR(from[0].y, -1, 1e-4f);  // offset o below the bar (for a bar to the right)
    EXPECT_NEAR(from[0].x, 0, 1e-4f);
    EXPECT_NEAR(from[3].x, -2, 1e-4f);  // the middle ray a cap's width beyond each end
    EXPECT_NEAR(to[3].x, 12, 1e-4f);
    EXPECT_NEAR(from[3].y, -0.01f, 1e-4f);
    EXPECT_NEAR(from[6].y, 0.98f, 1e-4f);
    EXPECT_NEAR(from[6].x, 0, 1e-4f);
}

TEST_F(BladesTest, ChainsawHandlesEveryBodyOnceAPassAndSparksAtTheFirstPart) {
    addDoll();
    HXWorld->SetGravity(b2Vec2(0, 0));
    // A loose box across the bar: every ray meets it, it is pushed once.
    b2Body* box = block(kGameObjectDataTypeObject, b2Vec2(30, 20), 2, b2_dynamicBody);
    auto saw = make<HXChainsaw>();
    const float P = HXPTMRatio;
    ASSERT_TRUE(saw->initWithFirstPositionSecondPosition(Point(26 * P, 20 * P), Point(31 * P, 20 * P)));
    registry()->addNewObject(saw.get());
    box->SetLinearVelocity(b2Vec2(0, 0));
    saw->useRayCast();
    EXPECT_EQ(saw->lastPassBodies(), 1u);
    EXPECT_EQ(saw->lastPassHits(), 0u);
    EXPECT_FALSE(saw->isContactWithGrumbo());
    const b2Vec2 middle(28.5f, 20);
    const b2Vec2 expected = 10 * (box->GetWorldCenter() - middle);
    EXPECT_NEAR(box->GetLinearVelocity().x, expected.x, 1e-3f);
    EXPECT_NEAR(box->GetLinearVelocity().y, expected.y, 1e-3f);
    // Two parts of the doll across the band (the rays report their closest body): the upper
    // one meets three rays, the lower two; each is paid for and hurt once, sparks fly once.
    b2Body* upper = block(kGameObjectDataTypeCharacterPart, b2Vec2(8, 10.45f), 0.35f);
    b2Body* lower = block(kGameObjectDataTypeCharacterPart, b2Vec2(9, 9.45f), 0.25f);
    HXBodyData(upper)->setHandler(grumbo.get());
    HXBodyData(lower)->setHandler(grumbo.get());
    saw->setFirstPart(Point(6 * P, 10 * P));
    saw->setSecondPart(Point(11 * P, 10 * P));
    const float health = grumbo->health();
    const unsigned sparks = saw->sparksStarted();
    saw->useRayCast();
    EXPECT_EQ(saw->lastPassBodies(), 2u);
    EXPECT_EQ(saw->lastPassHits(), 2u);
    EXPECT_TRUE(saw->isContactWithGrumbo());
    EXPECT_NEAR(health - grumbo->health(), 40, 1e-2f);
    EXPECT_EQ(saw->sparksStarted(), sparks + 1);
    saw->useRayCast();  // the next pass handles them again
    EXPECT_NEAR(health - grumbo->health(), 80, 1e-2f);
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    // Both fingers on one point: rays of no length meet nothing.
    saw->setFirstPart(Point(trunk.x * P, trunk.y * P));
    saw->setSecondPart(Point(trunk.x * P, trunk.y * P));
    saw->useRayCast();
    EXPECT_EQ(saw->lastPassBodies(), 0u);
    EXPECT_FALSE(saw->isContactWithGrumbo());
    saw->update(0.01f);  // the sprites and chain of a bar of no length
}

TEST_F(BladesTest, ChainsawControllerNeedsTwoFingersAndLiftingEitherRemovesIt) {
    auto c = make<HXChainsawController>();
    ASSERT_TRUE(c->initWithDictionary(nullptr));
    controller = c;
    layer->setSelectedItemController(c.get());
    auto chainsaws = [&] { return registry()->getObjectsKindOfClass("HXChainsaw").size(); };
    Ptr<QKTouch> one = touch(1, Point(100, 100)), two = touch(2, Point(300, 150)), three = touch(3, Point(200, 50));
    c->touchesBegin({one});
    EXPECT_EQ(chainsaws(), 0u);  // a single finger never makes one
    EXPECT_EQ(c->labelForTouch(one.get()), "1");
    c->touchesBegin({two, three});  // the third of the same event is ignored
    ASSERT_EQ(chainsaws(), 1u);
    EXPECT_EQ(c->touchCount(), 2u);
    EXPECT_EQ(c->chainsaw()->firstPart(), HXGameLayer::touchLocation(one.get()));
    EXPECT_EQ(c->chainsaw()->secondPart(), HXGameLayer::touchLocation(two.get()));
    EXPECT_FALSE(c->chainsaw()->shouldRemoveOnOverload("Chainsaw"));
    two->moveTo(QKDirector::sharedDirector()->convertToUI(Point(320, 180)), 0.1);
    c->touchesMoved({two});
    EXPECT_EQ(c->chainsaw()->secondPart(), HXGameLayer::touchLocation(two.get()));
    c->touchesEnded({one});
    EXPECT_EQ(chainsaws(), 0u);
    EXPECT_EQ(c->chainsaw(), nullptr);
    // The finger left keeps its label; a new one becomes the first end.
    c->touchesBegin({three});
    ASSERT_EQ(chainsaws(), 1u);
    EXPECT_EQ(c->labelForTouch(two.get()), "2");
    EXPECT_EQ(c->labelForTouch(three.get()), "1");
    c->gameDidResetObjects();
    EXPECT_EQ(c->touchCount(), 0u);
    EXPECT_EQ(c->chainsaw(), nullptr);
}

// ---- the scythe ------------------------------------------------------------------------------

TEST_F(BladesTest, ScytheCutsOnlyHeldFastAndWithItsBlade) {
    addDoll();
    HXWorld->SetGravity(b2Vec2(0, 0));
    Ptr<HXScythe> scythe = objectWith<HXScythe>(def("ScytheDefinition"), b2Vec2(8, 12));
    ASSERT_TRUE(scythe);
    registry()->addNewObject(scythe.get());
    b2Fixture* bladeFixture = nullptr;
    b2Fixture* handle = nullptr;
    for (b2Fixture* f = scythe->objBody()->GetFixtureList(); f; f = f->GetNext())
        (HXScythe::isBladeFixture(f) ? bladeFixture : handle) = f;
    ASSERT_TRUE(bladeFixture && handle);
    b2Body* arm = grumbo->leftArm();
    // Spun about its centre of mass so that the blade's point moves at the case's speed.
    auto spinTo = [&](float speed) {
        b2Body* b = scythe->objBody();
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(speed / (b->GetWorldPoint(b2Vec2(0, 10)) - b->GetWorldCenter()).Length());
    };
    struct Case {
        const char* what;
        bool held;
        float speed;  // m/s of the blade
        bool blade;
        bool cuts;
    } cases[] = {
        {"not held", false, 60, true, false},
        {"held, blade at 45 m/s", true, 45, true, false},
        {"held, handle at 60 m/s", true, 60, false, false},
        {"held, blade at 60 m/s", true, 60, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scythe->setDirectIsObjectTaken(c.held);
        spinTo(c.speed);
        EXPECT_NEAR(scythe->bladeVelocity().Length(), c.speed, 1e-2f);
        const int before = grumbo->cutHandler()->partsCutCount(kGrumboPartLeftArm);
        scythe->hitGrumboWithFixture(arm, c.blade ? bladeFixture : handle);
        EXPECT_EQ(grumbo->cutHandler()->partsCutCount(kGrumboPartLeftArm) > before, c.cuts);
    }
    EXPECT_EQ(scythe->cuts(), 1u);
    // The cut left a heavy cut wound on the arm.
    QKSprite* armSprite = grumbo->getSpriteForPart(arm);
    bool heavy = false;
    for (int tag = HXGrumboDamageHandler::kCutWoundFirstTag; tag <= HXGrumboDamageHandler::kCutWoundLastTag; ++tag)
        heavy |= armSprite->getChildByTag(tag) != nullptr;
    EXPECT_TRUE(heavy);
}

TEST_F(BladesTest, ScytheBladeBetweenFortyAndFiftyPassesThroughAndShoves) {
    addDoll();
    HXWorld->SetGravity(b2Vec2(0, 0));
    b2Body* trunk = grumbo->body();
    struct Case {
        const char* what;
        bool held;
        float speed;  // m/s of the blade
        bool passes;
    } cases[] = {
        {"held, 35 m/s: collides", true, 35, false},
        {"held, 45 m/s: passes and shoves", true, 45, true},
        {"free, 45 m/s: collides", false, 45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grumbo->resetPosition();
        // Lying to the left of the trunk, the blade's point (local (0, 10) m) at the trunk.
        const b2Vec2 at = trunk->GetPosition() - b2Vec2(9.5f, 0.8f);
        Ptr<HXScythe> scythe = objectWith<HXScythe>(def("ScytheDefinition"), at);
        ASSERT_TRUE(scythe);
        b2Body* b = scythe->objBody();
        b->SetTransform(at, -b2_pi / 2);
        scythe->setDirectIsObjectTaken(c.held);
        bool disabled = false;
        for (int i = 0; i < 6; ++i) {
            b->SetLinearVelocity(b2Vec2(0, 0));
            b->SetAngularVelocity(c.speed / (b->GetWorldPoint(b2Vec2(0, 10)) - b->GetWorldCenter()).Length());
            physics->step(kDt, 10, 3);
            for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
                if (e->other == trunk && e->contact->IsTouching() && !e->contact->IsEnabled()) disabled = true;
            scythe->update(kDt);
        }
        EXPECT_EQ(disabled, c.passes);
        scythe->postSuicideNotification();
    }
}

TEST_F(BladesTest, ScytheEmittersRunOnlyHeldAndTurningSlowly) {
    HXWorld->SetGravity(b2Vec2(0, 0));
    Ptr<HXScythe> scythe = objectWith<HXScythe>(def("ScytheDefinition"), b2Vec2(15, 12));
    ASSERT_TRUE(scythe);
    ASSERT_FALSE(scythe->particleExplosionSystems().empty());
    struct Step {
        bool held;
        float spin;
        bool stopped;
    } steps[] = {{false, 0, true}, {true, 0, false}, {true, 9, true}, {true, -9, true}, {true, -7, false}, {false, 0, true}};
    for (const Step& s : steps) {
        scythe->setDirectIsObjectTaken(s.held);
        scythe->objBody()->SetAngularVelocity(s.spin);
        scythe->update(kDt);
        EXPECT_EQ(scythe->isSystemsStopped(), s.stopped) << s.held << " " << s.spin;
        for (const auto& [key, system] : scythe->particleExplosionSystems()) EXPECT_EQ(system->active(), !s.stopped);
        // A clockwise spin is damped, a counter-clockwise one is not.
        EXPECT_FLOAT_EQ(scythe->objBody()->GetAngularDamping(), s.spin < 0 ? 5.0f : 0.0f);
    }
}

// ---- the ice block and the cut wounds ---------------------------------------------------------

TEST_F(BladesTest, IceBlockMeltsAtTheFiftiethHeatHit) {
    Ptr<HXFreezerBlock> ice = objectWith<HXFreezerBlock>(
        definition({{"itemID", Value("Freezer")}, {"SpriteFrameName", Value("TestBrick.png")}}).get(), b2Vec2(15, 10));
    ASSERT_TRUE(ice);
    EXPECT_EQ(HXBodyData(ice->objBody())->kind, HXFreezerBlock::kGameObjectDataKindFreezerBlock);
    for (int i = 0; i < 49; ++i) ice->meltBlock();
    EXPECT_FALSE(ice->isMelting());
    ice->meltBlock();
    EXPECT_TRUE(ice->isMelting());
    ice->meltBlock();  // later hits change nothing
    EXPECT_EQ(ice->meltBlockCount(), 51);
}

TEST_F(BladesTest, CutWoundsAreLightBelowOneHundredFiftyHeavyFromItAndFourAPart) {
    addDoll();
    HXGrumboDamageHandler* wounds = grumbo->grumboDamageHandler();
    ASSERT_TRUE(wounds);
    b2Body* trunk = grumbo->body();
    QKSprite* sprite = grumbo->getSpriteForPart(trunk);
    auto woundsOn = [&] {
        std::vector<QKSprite*> list;
        for (int tag = HXGrumboDamageHandler::kCutWoundFirstTag; tag <= HXGrumboDamageHandler::kCutWoundLastTag; ++tag)
            if (auto* w = dynamic_cast<QKSprite*>(sprite->getChildByTag(tag))) list.push_back(w);
        return list;
    };
    struct Case {
        float damage;
        b2Vec2 normal;
        const char* frame;
    } cases[] = {{149.9f, {1, 0}, HXGrumboDamageHandler::kLightCutWoundFrame},
                 {150, {0, 1}, HXGrumboDamageHandler::kHeavyCutWoundFrame},
                 {400, {0, 0}, HXGrumboDamageHandler::kHeavyCutWoundFrame}};
    for (const Case& c : cases) {
        wounds->applyCutWoundToGrumboPartWithPositionWithNormalWithDamage(trunk, trunk->GetPosition(), c.normal, c.damage);
        auto list = woundsOn();
        ASSERT_FALSE(list.empty());
        QKSprite* made = list.back();
        for (QKSprite* w : list)
            if (w->opacity() == 0 && w->numberOfRunningActions() > 0) made = w;  // the one just made fades in
        EXPECT_TRUE(made->isFrameDisplayed(QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(c.frame))) << c.damage;
    }
    // Off the part's picture, a wound stays on it.
    wounds->applyCutWoundToGrumboPartWithPositionWithNormalWithDamage(trunk, trunk->GetPosition() + b2Vec2(40, 40),
                                                                    b2Vec2(1, 1), 200);
    for (QKSprite* w : woundsOn()) {
        EXPECT_LE(w->position().x, sprite->contentSize().width);
        EXPECT_LE(w->position().y, sprite->contentSize().height);
    }
    for (int i = 0; i < 6; ++i)
        wounds->applyCutWoundToGrumboPartWithPositionWithNormalWithDamage(trunk, trunk->GetPosition(), b2Vec2(1, 0), 100);
    EXPECT_EQ(woundsOn().size(), 4u);
    // Bad input: no part, a body that is not a part.
    wounds->applyCutWoundToGrumboPartWithPositionWithNormalWithDamage(nullptr, b2Vec2(0, 0), b2Vec2(1, 0), 200);
    wounds->applyCutWoundToGrumboPartWithPositionWithNormalWithDamage(block(kGameObjectDataTypeObject, b2Vec2(3, 3)),
                                                                    b2Vec2(3, 3), b2Vec2(1, 0), 200);
}

}  // namespace
