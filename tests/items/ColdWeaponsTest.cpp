// Thrown and swung cold weapons of the player's catalogue: the dart with and without its
// emitter, tearing out, the dark hatchet breaking, the axe's and the baton's mirroring, the
// baton's bruise, the cactus needle welded into the doll, and the crossbow's and bow's
// pull, shots and volley sound.
#include <gtest/gtest.h>

#include <cmath>

#include "character/HXGrumboFace.h"
#include "core/TzoShapeCache.h"
#include "audio/HXAudioPlayer.h"
#include "engine/QKDirector.h"
#include "items/weapons/HXArbaletArrow.h"
#include "items/weapons/HXArbalets.h"
#include "items/weapons/HXArbaletsController.h"
#include "items/weapons/HXAxe.h"
#include "items/weapons/HXBow.h"
#include "items/weapons/HXBowController.h"
#include "items/weapons/HXDarkHatchet.h"
#include "items/weapons/HXDart.h"
#include "items/weapons/HXKaktusNeedle.h"
#include "items/weapons/HXPoliceBaton.h"
#include "platform/Clock.h"
#include "platform/PropertyList.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// Fixture for the tests below: weapons come from the loaded catalogue, launchers are driven
// through the layer's touch calls, and the shared clock stands at 50 s until a test advances it,
// so sound timing can be checked exactly.
struct ColdWeaponsTest : CatalogueItemsTest {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(50.0);
    Ptr<HXGameItemController> controller;

    // A fatal assertion inside the base SetUp only leaves that function, so the failure is asked
    // for here before the catalogue is loaded onto a stage that may be half built.
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        Clock::setShared(clock);
        loadCatalogue("PEJastro", "ColdWeapons");
    }
    // Runs after a failed SetUp too, hence the check for a controller. The layer lets go of the
    // controller before the fixture's reference is dropped, and the base takes the stage down
    // last.
    void TearDown() override {
        if (controller) layer->setSelectedItemController(nullptr);
        controller = nullptr;
        Clock::setShared(nullptr);
        CatalogueItemsTest::TearDown();
    }
    // Flies the object tip first (+x) into the body from 3.5 m to its left.
    void flyInto(HXSimpleObject* o, b2Body* target, float speed, int frames = 40) {
        // Wherever the object was made, it starts here, level with the target and unturned. At 70
        // m/s the 3.5 m gap takes 0.05 s, so 40 frames leave plenty of room.
        o->objBody()->SetTransform(target->GetPosition() - b2Vec2(3.5f, 0), 0);
        o->objBody()->SetLinearVelocity(b2Vec2(speed, 0));
        o->objBody()->SetAngularVelocity(0);
        // Stops at the first cling or when the frames run out, without reporting which; the caller
        // has to check clingJoint itself.
        for (int i = 0; i < frames && !o->clingJoint(); ++i) frame({o});
    }
    template <class C>
    C* select() {
        // Each call replaces the fixture's controller, so its counters start afresh. The pointer
        // returned is borrowed from that member: don't use it after another select or after
        // TearDown.
        controller = make<C>();
        EXPECT_TRUE(controller->initWithDictionary(nullptr));
        layer->setSelectedItemController(controller.get());
        return static_cast<C*>(controller.get());
    }
    void move(const Ptr<QKTouch>& t, Point to) {
        // The tests give points with y upwards, so a pull down lowers y. The touch holds UI
        // coordinates, which is why the point is converted before the layer reads it.
        t->moveTo(QKDirector::sharedDirector()->convertToUI(to), 0.1);
        layer->touchesMovedWithEvent({t}, nullptr);
    }
    // Asked of the registry at each call, so the result shows the arrows registered at that moment
    // and not those ever shot.
    std::vector<Ptr<HXGameObject>> arrows() const { return registry()->getObjectsKindOfClass("HXArbaletArrow"); }
};

// ---- darts ------------------------------------------------------------------------------

TEST_F(ColdWeaponsTest, DartHoldAndPushDependOnItsEmitter) {
    // One row per definition: extra is laid over the catalogue's entry, and the remaining fields
    // are what the finished dart must report. The first row sets a clingStrength of 7 and still
    // expects 4000, because without an emitter that key isn't used.
    struct Case {
        const char* what;
        Dictionary::Map extra;
        bool emitter;
        float strength, impulse;
        b2Vec2 bind;
        bool removeOnCling;
    } cases[] = {
        {"plain dart, clingStrength ignored", {{"clingStrength", Value(7.0f)}}, false, 4000, 1, {0.5f, 0.5f}, true},
        {"emitter, defaults", {{"startEmmiter", Value("DartSparks.plist")}}, true, 100, 10, {0.5f, 0.5f}, true},
        {"emitter, own values",
         {{"startEmmiter", Value("DartSparks.plist")},
          {"clingStrength", Value(250.0f)},
          {"removeSystemOnCling", Value(false)},
          {"SystemBindVector", Value(point(0.1f, 0.9f))}},
         true, 250, 10, {0.1f, 0.9f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ptr<Dictionary> d = defWith("DartDefinition", c.extra);
        // The plain case must have no emitter even if the catalogue's own definition names one, so
        // the key is taken out after the extras are laid over it.
        if (!c.emitter) d->removeObjectForKey("startEmmiter");
        Ptr<HXDart> dart = objectWith<HXDart>(d.get(), b2Vec2(10, 10));
        ASSERT_TRUE(dart);
        EXPECT_EQ(dart->particleSystem() != nullptr, c.emitter);
        EXPECT_FLOAT_EQ(dart->clingStrength(), c.strength);
        EXPECT_FLOAT_EQ(dart->impulseFactor(), c.impulse);
        EXPECT_FLOAT_EQ(dart->bindVector().x, c.bind.x);
        EXPECT_FLOAT_EQ(dart->bindVector().y, c.bind.y);
        EXPECT_EQ(dart->removeSystemOnCling(), c.removeOnCling);
        if (c.emitter) {
            EXPECT_TRUE(dart->particleSystem()->active());
        }
    }
}

TEST_F(ColdWeaponsTest, TearOutSpeedCapsOnlyLargePositiveComponents) {
    // Worked example: force (-600, -100) over 1 s gives (600, 100). x is above 500, so both
    // components are multiplied by 500/600, giving (500, 83.3) and keeping the direction. For
    // (-100, -1000) it is y that passes the cap, and halving the vector gives (50, 500).
    struct Case {
        b2Vec2 force;
        float interval;
        b2Vec2 v;
    } cases[] = {
        {{-10, -5}, 0.5f, {20, 10}},               // small: −force ÷ interval
        {{-600, -100}, 1.0f, {500, 100 * 500.0f / 600}},  // x over 500: the whole vector scaled
        {{-100, -1000}, 1.0f, {50, 500}},           // then y
        {{5000, 8000}, 1.0f, {-5000, -8000}},       // negative components stay unlimited
        {{-10, -10}, 0.0f, {0, 0}},                 // a frame of 0 s: no speed, no division
        {{-10, -10}, -1.0f, {0, 0}},
    };
    for (const auto& c : cases) {
        const b2Vec2 v = HXDart::tearOutVelocity(c.force, c.interval);
        EXPECT_NEAR(v.x, c.v.x, 1e-3f) << c.force.x << "," << c.force.y << " / " << c.interval;
        EXPECT_NEAR(v.y, c.v.y, 1e-3f) << c.force.x << "," << c.force.y << " / " << c.interval;
    }
}

TEST_F(ColdWeaponsTest, DartSticksInTheGroundAndFliesOffAsASpriteWhenTornOut) {
    Ptr<HXDart> dart = made<HXDart>("DartDefinition", b2Vec2(10, 10));
    ASSERT_TRUE(dart);
    b2Body* ground = block(kGameObjectDataTypeGround, b2Vec2(16, 10));
    flyInto(dart.get(), ground, 70);
    ASSERT_TRUE(dart->clingJoint()) << "a fast dart sticks";
    EXPECT_EQ(dart->piercedBody(), ground);
    // The same sprite is followed from the stuck dart through its flight as a particle to its
    // removal, so it is fetched once, before the body goes.
    QKSprite* sprite = dart->sprite();
    ASSERT_TRUE(sprite && sprite->parent());
    // This one call drops the cling joint, makes the finger's joint and turns the sprite into a
    // particle, but only marks the body for destruction. The body and the new joint last until
    // update, which is why the checks before and after that call differ.
    dart->attachToPoint(dart->objBody()->GetPosition());  // a finger takes it and pulls it out
    EXPECT_FALSE(dart->clingJoint());
    EXPECT_TRUE(dart->mouseJoint());
    ASSERT_TRUE(dart->physicSprite()) << "torn out: the sprite flies as a particle";
    EXPECT_FLOAT_EQ(dart->physicSprite()->lifeTime, 1);
    EXPECT_FLOAT_EQ(dart->physicSprite()->fadeTime, 1);
    EXPECT_TRUE(dart->needDestroyObjBody());
    dart->update(kDt);
    EXPECT_FALSE(dart->objBody()) << "the body goes in the next update";
    EXPECT_FALSE(dart->mouseJoint()) << "and the finger's joint before it";
    dart->deattach();  // the finger lifts afterwards: nothing left to let go
    EXPECT_TRUE(registry()->isRegistered(dart.get())) << "still registered until the registry lets it go";
    const Point start = sprite->position();
    // At 60 frames a second this is half a second, still within the particle's 1 s of life. The
    // 100 ticks further down bring the total to 130, about 2.17 s, just past life and fade
    // together.
    tick(30);
    EXPECT_NE(sprite->position().y, start.y) << "the particle moves the sprite";
    tick(100);
    EXPECT_FALSE(dart->physicSprite()) << "gone after life and fade (2 s)";
    EXPECT_FALSE(sprite->parent()) << "and its sprite with it";
}

TEST_F(ColdWeaponsTest, RemovingAFlyingDartStopsItsEmitterAndFreesItsParticle) {
    Ptr<HXDart> dart = made<HXDart>("DartFireDefinition", b2Vec2(10, 10));
    ASSERT_TRUE(dart && dart->particleSystem());
    // Held weakly so that the test itself doesn't keep the system alive. After the removal it may
    // be gone or still fading out; both are accepted, but one that remains must no longer emit.
    WeakPtr<QKParticleSystem> system = dart->particleSystem();
    // The particle is started by hand, without a cling and a pull first, so the removal meets a
    // dart that has an emitter and a flying sprite at once.
    dart->createParticleWithVelocityAngularVelocity(b2Vec2(100, 0), 30);
    registry()->removeObjectAnimated(dart.get(), false);
    EXPECT_FALSE(dart->particleSystem());
    if (QKParticleSystem* s = system.get()) {
        EXPECT_FALSE(s->active());
    }
    QKSprite* sprite = dart->sprite();
    dart->destroyPhysParticle();
    EXPECT_FALSE(dart->physicSprite());
    EXPECT_FALSE(sprite && sprite->parent());
}

TEST_F(ColdWeaponsTest, DarkHatchetBreaksOnAnyContactButItsBlade) {
    // Against another object: breaks in that step, whichever fixture touches.
    Ptr<HXDarkHatchet> hatchet = made<HXDarkHatchet>("DarkHatchetDefinition", b2Vec2(10, 10));
    ASSERT_TRUE(hatchet);
    EXPECT_FLOAT_EQ(hatchet->clingStrength(), HXDarkHatchet::kHatchetClingStrength);
    EXPECT_EQ(hatchet->hitObjectSound(), "Hatchet_break.wav");
    b2Body* crate = block(kGameObjectDataTypeObject, b2Vec2(16, 10));
    // Only the physics is stepped here, not whole frames: the hatchet's update would carry out the
    // destruction, and the checks below need to see the mark while the body still exists.
    for (int i = 0; i < 40 && !hatchet->needDestroyObjBody(); ++i) {
        if (i == 0) {
            hatchet->objBody()->SetTransform(crate->GetPosition() - b2Vec2(3.5f, 0), 0);
            hatchet->objBody()->SetLinearVelocity(b2Vec2(70, 0));
        }
        physics->step(kDt, 10, 3);
    }
    ASSERT_TRUE(hatchet->needDestroyObjBody()) << "broke on the crate";
    EXPECT_TRUE(hatchet->physicSprite());
    EXPECT_TRUE(HXAudioPlayer::sharedPlayer()->windowForSound("Hatchet_break.wav")) << "the hit sound at once";
    hatchet->update(kDt);
    EXPECT_FALSE(hatchet->objBody());

    // Blade first into the ground fast: it sticks and stays whole.
    Ptr<HXDarkHatchet> stuck = made<HXDarkHatchet>("DarkHatchetDefinition", b2Vec2(10, 20));
    // Each flight has its own height (y 10, 20 and 30), which keeps its target out of the way of
    // the others.
    b2Body* ground = block(kGameObjectDataTypeGround, b2Vec2(16, 20));
    flyInto(stuck.get(), ground, 70);
    EXPECT_TRUE(stuck->clingJoint());
    EXPECT_FALSE(stuck->needDestroyObjBody());
    // Handle first into the ground: breaks.
    Ptr<HXDarkHatchet> backwards = made<HXDarkHatchet>("DarkHatchetDefinition", b2Vec2(10, 30));
    b2Body* wall = block(kGameObjectDataTypeGround, b2Vec2(16, 30));
    // Same approach as flyInto, but turned by half a circle: the velocity still points to +x while
    // the handle now leads. flyInto can't be used because it sets the angle to 0.
    backwards->objBody()->SetTransform(wall->GetPosition() - b2Vec2(3.5f, 0), b2_pi);
    backwards->objBody()->SetLinearVelocity(b2Vec2(70, 0));
    for (int i = 0; i < 40 && !backwards->needDestroyObjBody(); ++i) frame({backwards.get()});
    // A frame may already have carried out the break, so either the mark or the missing body
    // counts as broken.
    EXPECT_TRUE(backwards->needDestroyObjBody() || !backwards->objBody());
    EXPECT_FALSE(backwards->clingJoint());
}

// ---- axe, baton, needle -----------------------------------------------------------------

TEST_F(ColdWeaponsTest, OnlyTheFirstAxeAndBatonOnTheFieldAreMirrored) {
    for (const char* name : {"AxeDefinition", "PoliceBatonDefinition"}) {
        SCOPED_TRACE(name);
        Ptr<Dictionary> mirrored = defWith(name, {{"FlipX", Value(true)}});
        catalogue->setObjectForKey(Value(mirrored), name);
        // made looks a definition up by name in the factory, so the changed entry goes into the
        // catalogue and the factory is loaded again before the first object is made.
        HXObjectFactory::sharedFactory()->initWithDefinitions(catalogue.get());
        Ptr<HXSimpleObject> first = made<HXSimpleObject>(name, b2Vec2(8, 12));
        Ptr<HXSimpleObject> second = made<HXSimpleObject>(name, b2Vec2(20, 12));
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(first->sprite()->flipRelativeX());
        EXPECT_FALSE(second->sprite()->flipRelativeX());
        // The shapes follow: the fixtures of the mirrored one lie on the other side.
        auto side = [](b2Body* b) {
            // Adds up how far each fixture's box centre lies from the body in x. A centre at 8.3
            // on a body at 8 adds 0.3, and its mirror image adds -0.3, so mirroring flips the sign
            // of the whole sum.
            float sum = 0;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) sum += f->GetAABB(0).GetCenter().x - b->GetPosition().x;
            return sum;
        };
        // Without this the next check would prove nothing: a shape balanced about its body sums to
        // nearly 0 and equals its own negative whether mirrored or not.
        EXPECT_GT(std::fabs(side(second->objBody())), 0.5f);
        EXPECT_NEAR(side(first->objBody()), -side(second->objBody()), 0.05f);
        // Both are removed without animation, so the field is empty of this weapon at once and the
        // third one counts as the first again.
        registry()->removeObjectAnimated(first.get(), false);
        registry()->removeObjectAnimated(second.get(), false);
        Ptr<HXSimpleObject> again = made<HXSimpleObject>(name, b2Vec2(8, 12));
        EXPECT_TRUE(again->sprite()->flipRelativeX()) << "once the first has gone, the next is mirrored again";
        registry()->removeObjectAnimated(again.get(), false);
    }
}

TEST_F(ColdWeaponsTest, BatonBruisesAThirdOfItsSpeedAndNeverWounds) {
    addDoll();
    if (HXGrumboFace* face = grumbo->face()) face->setCurrentMood(2);
    b2Body* trunk = grumbo->body();
    // LeavesWounds is on in both rounds. With bruises off the pool must not change at all, which
    // shows that the baton ignores that key.
    for (bool bruises : {false, true}) {
        SCOPED_TRACE(bruises);
        Ptr<HXPoliceBaton> baton = objectWith<HXPoliceBaton>(
            defWith("PoliceBatonDefinition", {{"LeavesBruises", Value(bruises)}, {"LeavesWounds", Value(true)}}).get(),
            b2Vec2(5, 5));
        ASSERT_TRUE(baton);
        baton->objBody()->SetLinearVelocity(b2Vec2(30, 0));
        // Read anew in each round, since the doll and any damage to it carry over from one baton
        // to the next.
        const float pool = grumbo->grumboPartsHealth(kGrumboPartBody);
        // The hit is passed on directly with no physics step in between, so the baton still moves
        // at exactly 30 m/s and a third of it is 10.
        baton->hitGrumboWithFixture(trunk, baton->objBody()->GetFixtureList());
        // A wound would spend the speed (30) from the pool too; the bruise spends a third of it.
        EXPECT_FLOAT_EQ(pool - grumbo->grumboPartsHealth(kGrumboPartBody), bruises ? 10.0f : 0.0f);
    }
}

TEST_F(ColdWeaponsTest, NeedleSitsOnTheHeadsCircleAndWeldsRigidly) {
    addDoll();
    b2Body* head = grumbo->getPartBodyForType(1);
    ASSERT_TRUE(head);
    // Stays 0 if the head has no circle fixture, and the assertion after the loop then stops the
    // test before the radius is used.
    float radius = 0;
    for (b2Fixture* f = head->GetFixtureList(); f; f = f->GetNext())
        if (f->GetShape()->GetType() == b2Shape::e_circle) radius = f->GetShape()->m_radius;
    ASSERT_GT(radius, 0);
    // From the head's centre this point lies in direction (0, 1). The needle must keep that
    // direction but move in from 3 m to the radius, so the offset expected below is (0, radius).
    const b2Vec2 from = head->GetPosition() + b2Vec2(0, 3);  // struck from above
    Ptr<HXKaktusNeedle> needle = made<HXKaktusNeedle>("Needle", from);
    ASSERT_TRUE(needle);
    EXPECT_FALSE(registry()->isRegistered(needle.get())) << "the cactus keeps its needles";
    // One or two twigs are both accepted; what must hold is that each twig counted is a child of
    // the needle's sprite.
    EXPECT_GE(needle->twigCount(), 1u);
    EXPECT_LE(needle->twigCount(), 2u);
    EXPECT_EQ(needle->sprite()->children().size(), needle->twigCount());
    ASSERT_TRUE(needle->connectToGrumboPart(1));
    b2Body* n = needle->objBody();
    const b2Vec2 offset = n->GetPosition() - head->GetPosition();
    EXPECT_NEAR(offset.Length(), radius, 1e-3f) << "at the head's radius";
    EXPECT_NEAR(offset.x, 0, 1e-3f);
    EXPECT_GT(offset.y, 0) << "on the side it came from";
    // Down is -π/2 and the body is set a further quarter turn back, -π in all. The raw angle is
    // compared, so +π would fail although it is the same direction.
    EXPECT_NEAR(n->GetAngle(), -b2_pi / 2 - b2_pi / 2, 1e-3f) << "pointing down into the head";
    ASSERT_TRUE(n->GetJointList());
    const b2Joint* j = n->GetJointList()->joint;
    ASSERT_EQ(j->GetType(), e_weldJoint);
    EXPECT_EQ(static_cast<const b2WeldJoint*>(j)->GetStiffness(), 0) << "rigid";
    // The needle sits right on the head's edge, so contacts between the two would work against the
    // weld.
    EXPECT_FALSE(j->GetCollideConnected());
    EXPECT_FALSE(needle->connectToGrumboPart(9)) << "no such part: refused, logged";
}

// ---- crossbow and bow -------------------------------------------------------------------

TEST_F(ColdWeaponsTest, CrossbowPullIsCappedButTheShotGrowsWithTheRelease) {
    auto* c = select<HXArbaletsController>();
    float speeds[2] = {0, 0};
    // Both drags are past the cap of 48, so the crossbow looks equally drawn in both rounds and
    // only the finger's distance can make the speeds differ.
    const float drags[2] = {100, 200};
    for (int i = 0; i < 2; ++i) {
        const float x = 100.0f + 200.0f * static_cast<float>(i);
        auto finger = touchAt(1 + i, Point(x, 200));
        layer->touchesBeganWithEvent({finger}, nullptr);
        Ptr<HXArbalets> crossbow(static_cast<HXArbalets*>(c->launcherForTouch(finger.get())));  // kept past the release
        ASSERT_TRUE(crossbow);
        EXPECT_EQ(crossbow->parent(), static_cast<QKNode*>(layer.get()));
        EXPECT_EQ(crossbow->zOrder(), 750);
        EXPECT_FLOAT_EQ(crossbow->kOffSet(), 0);
        EXPECT_FLOAT_EQ(crossbow->endPoint().x - crossbow->beginPoint().x, 2 * 47.75f);
        move(finger, Point(x, 200 - drags[i]));
        EXPECT_FLOAT_EQ(crossbow->kOffSet(), 48) << "capped at the limit";
        // The remainder lets a full turn of 360 degrees count as no turn.
        EXPECT_NEAR(std::fmod(crossbow->rotation(), 360.0f), 0, 1e-3f) << "pulled down: points up";
        layer->touchesEndedWithEvent({finger}, nullptr);
        EXPECT_FALSE(crossbow->parent()) << "the launcher goes at the release";
        ASSERT_EQ(arrows().size(), static_cast<size_t>(i + 1));
        const b2Vec2 v = arrows().back()->objBody()->GetLinearVelocity();
        EXPECT_NEAR(v.x, 0, 1e-3f);
        EXPECT_GT(v.y, 0) << "opposite the pull";
        speeds[i] = v.Length();
    }
    // Speed is the finger's distance times the capped pull, divided by 15: 100 × 48 / 15 = 320 for
    // the first shot and 200 × 48 / 15 = 640 for the second.
    EXPECT_NEAR(speeds[0], 100 * 48 / 15.0f, 1e-2f);
    EXPECT_NEAR(speeds[1], 2 * speeds[0], 1e-2f) << "past the cap, speed still grows with the distance";
    for (const auto& a : arrows()) {
        int n = 0;
        // Compares identities over the whole registry, so an arrow added by both the launcher and
        // the controller would count as 2.
        for (const auto& o : registry()->gameObjects()) n += o.get() == a.get();
        EXPECT_EQ(n, 1) << "each arrow registered once";
    }
}

TEST_F(ColdWeaponsTest, CrossbowCreaksEachTimeThePullPassesThirty) {
    auto* c = select<HXArbaletsController>();
    auto finger = touchAt(1, Point(240, 200));
    layer->touchesBeganWithEvent({finger}, nullptr);
    // From the start at y 200 the pulls are 10, 40, 50, 15 and 50. The step from 10 to 40 crosses
    // 30 and creaks, 50 stays above it, 15 arms the creak again, and the last 50 gives the second
    // one.
    move(finger, Point(240, 190));
    move(finger, Point(240, 160));
    EXPECT_EQ(c->creaksPlayed(), 1u);
    move(finger, Point(240, 150));
    EXPECT_EQ(c->creaksPlayed(), 1u) << "once per pull";
    move(finger, Point(240, 185));
    move(finger, Point(240, 150));
    EXPECT_EQ(c->creaksPlayed(), 2u) << "back under and over again";
    // A tap-sized release shoots nothing and plays no shot sound.
    move(finger, Point(240, 180));
    // The pull is back at 20 here. The earlier stretch to 50 doesn't count: the pull at the
    // release decides whether an arrow flies.
    layer->touchesEndedWithEvent({finger}, nullptr);
    EXPECT_TRUE(arrows().empty());
    EXPECT_EQ(c->shotSoundsPlayed(), 0u);
    EXPECT_EQ(c->launcherCount(), 0u);
}

TEST_F(ColdWeaponsTest, CrossbowVolleyPlaysOneShotSound) {
    struct Case {
        const char* what;
        double wait;       // between the touches and the first release
        bool together;     // both fingers lifted in one call
        // When both fingers lift in one call there is no moment between the releases, so only
        // afterSecond is compared in that row.
        unsigned afterFirst, afterSecond;
    } cases[] = {
        {"released together", 1.0, true, 1, 1},
        {"first released after 0.5 s", 0.6, false, 1, 2},
        {"first released within 0.5 s", 0.3, false, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new controller for each case, because the shot and sound counts are compared as totals
        // from 0.
        auto* c = select<HXArbaletsController>();
        auto a = touchAt(1, Point(150, 200)), b = touchAt(2, Point(330, 200));
        layer->touchesBeganWithEvent({a, b}, nullptr);
        EXPECT_EQ(c->countArrow(), 2);
        move(a, Point(150, 120));
        move(b, Point(330, 120));
        // No frames run in this test, so the time from the touches to the first release is exactly
        // this wait. At 0.3 s the first release stays silent and the second one sounds for the
        // volley; at 0.6 s each release sounds.
        clock->advance(k.wait);
        if (k.together) {
            layer->touchesEndedWithEvent({a, b}, nullptr);
            EXPECT_EQ(c->arrowsShot(), 2u);
            EXPECT_EQ(c->shotSoundsPlayed(), k.afterSecond);
        } else {
            layer->touchesEndedWithEvent({a}, nullptr);
            EXPECT_EQ(c->shotSoundsPlayed(), k.afterFirst);
            layer->touchesEndedWithEvent({b}, nullptr);
            EXPECT_EQ(c->shotSoundsPlayed(), k.afterSecond);
        }
        // Both counts must return to 0 once the last finger is up, or the next volley would begin
        // with leftovers from this one.
        EXPECT_EQ(c->countArrow(), 0);
        EXPECT_EQ(c->endTouchCount(), 0);
        registry()->removeAllObjects();
    }
}

TEST_F(ColdWeaponsTest, BowBendsWithThePullAndShootsFiveTimesFaster) {
    auto* c = select<HXBowController>();
    auto finger = touchAt(1, Point(240, 200));
    layer->touchesBeganWithEvent({finger}, nullptr);
    // Not kept in a Ptr as the crossbow is above: the bow, its wood and its strings are used only
    // up to the release, when the launcher goes.
    auto* bow = static_cast<HXBow*>(c->launcherForTouch(finger.get()));
    ASSERT_TRUE(bow && bow->bow());
    EXPECT_EQ(bow->zOrder(), 760);
    HXBowSprite* wood = bow->bow();
    const float restCurve = wood->curve();
    // Copied before the pull, since bending the wood moves these points.
    const Point restBegin = wood->beginPoint(), restEnd = wood->endPoint();
    EXPECT_NEAR(restBegin.y, restEnd.y, 1e-3f) << "the string's ends level";
    EXPECT_NEAR(wood->midPoint().x, (restBegin.x + restEnd.x) / 2, 1e-3f);
    move(finger, Point(240, 120));
    // The finger moved 80 but the pull stops at 50, the bow's own cap. The bend follows the capped
    // value: 50 / 5 = 10.
    EXPECT_FLOAT_EQ(bow->kOffSet(), 50);
    EXPECT_FLOAT_EQ(wood->curve(), 10) << "bend = pull / 5";
    EXPECT_GT(wood->curve(), restCurve);
    // Nothing is drawn in this test, so the strip is worked out by hand. It must come after the
    // move that sets the curve and before setKOffSet below, which places the strings from it.
    wood->updateStrip();
    // The strip's ends rise with the bend: (curve / 2)² at each end.
    EXPECT_NEAR(wood->strip()[0].y, 25, 1e-2f);
    EXPECT_NEAR(wood->strip()[30].y, 25, 1e-2f);
    EXPECT_NEAR(wood->midPoint().y - (wood->beginPoint().y + wood->endPoint().y) / 2, 50, 1e-3f);
    // Both string halves: black, at z 2, from the arrow's nock, centred on their line, each a
    // hundredth longer than the stretch from the bow's middle to its tip.
    bow->setKOffSet(bow->kOffSet());  // placed from the bent wood's last draw
    // The strings are picked out by kind and z, as the bow may have other children; a node that
    // isn't a sprite casts to null and is skipped.
    std::vector<QKSprite*> strings;
    for (const Ptr<QKNode>& n : bow->children())
        if (auto* s = dynamic_cast<QKSprite*>(n.get()); s && n->zOrder() == 2) strings.push_back(s);
    ASSERT_EQ(strings.size(), 2u);
    // One half serves for both strings, because the ends are level and the middle lies midway
    // between them.
    const float half = (wood->midPoint() - wood->beginPoint()).length();
    for (QKSprite* s : strings) {
        EXPECT_EQ(s->color().r, 0);
        EXPECT_NEAR(s->contentSize().width, 1.01f * half, 0.01f);
        EXPECT_EQ(s->anchorPoint(), Point(0, 0.5f));
        EXPECT_FLOAT_EQ(s->scaleY(), 0.7f);
    }
    layer->touchesEndedWithEvent({finger}, nullptr);
    ASSERT_EQ(arrows().size(), 1u);
    // The distance of 80 is not capped, only the pull is: 80 × 50 / 15 is about 266.7, and five
    // times that is about 1333.3.
    EXPECT_NEAR(arrows()[0]->objBody()->GetLinearVelocity().Length(), 5 * 80 * 50 / 15.0f, 0.05f);
    EXPECT_EQ(c->shotSoundsPlayed(), 1u);
}

TEST_F(ColdWeaponsTest, StillTapOnTheDollsCentreIsSafe) {
    addDoll();
    b2Body* trunk = grumbo->getPartBodyForType(0);
    // Body positions are in metres and touches in points, so the ratio puts the tap exactly on the
    // trunk's centre. Finger, start and target then coincide, leaving a pull of length 0 with no
    // direction to aim along.
    const Point centre(trunk->GetPosition().x * HXPTMRatio, trunk->GetPosition().y * HXPTMRatio);
    for (int which = 0; which < 2; ++which) {
        // Both branches are cast to the common base because the conditional operator finds no
        // shared type for pointers to two different controller classes.
        HXLauncherController* c = which == 0 ? static_cast<HXLauncherController*>(select<HXArbaletsController>())
                                             : static_cast<HXLauncherController*>(select<HXBowController>());
        auto tap = touchAt(1, centre);
        layer->touchesBeganWithEvent({tap}, nullptr);
        move(tap, centre);
        layer->touchesEndedWithEvent({tap}, nullptr);
        // The first end has already removed the launcher, so this one finds nothing for its touch
        // and must leave the counts at 0.
        layer->touchesEndedWithEvent({tap}, nullptr);  // a second end of the same touch
        EXPECT_EQ(c->arrowsShot(), 0u);
        EXPECT_EQ(c->launcherCount(), 0u);
    }
    // Checked once after both rounds, so it covers the crossbow and the bow together.
    EXPECT_TRUE(arrows().empty());
}
}  // namespace
