// The bear trap and the freezer, driven as the player does: traps aimed and thrown by touches on
// the layer, then the frames of the game scene (the step, every registered object, both
// schedulers); the freezer charged by a finger held down. Values from the items' own rules:
// the preview's speed, the turn before the flight, the snaps to the four edges, arming, the
// refused kinds, the take-over, loosening and tearing away; the charge, the beam, the welds,
// the thaw, the melt count and the shatter speed.
#include <gtest/gtest.h>

#include <cmath>

#include "character/HXGrumboParticleEffect.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXObjectFactory.h"
#include "engine/QKDirector.h"
#include "items/framework/HXExplosiveObject.h"
#include "items/framework/HXTrajectoryCache.h"
#include "items/gadgets/HXFreezerBlock.h"
#include "items/gadgets/HXFreezerController.h"
#include "items/gadgets/HXSuperGlue.h"
#include "items/gadgets/HXTrap.h"
#include "items/gadgets/HXTrapController.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "platform/StateDump.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Fixture for both gadgets: one doll in the registry, an entered layer and at most one selected
// controller. Tests select a controller, send touches to the layer and advance time with run().
// Traps and blocks are looked up in the registry, so what a test sees is what is really on the
// field.
struct GadgetsTest : CatalogueItemsTest {
    Ptr<HXGameItemController> controller;

    // A fatal assertion inside a called function leaves only that function, hence the
    // HasFatalFailure check after each helper that can fail. Without the second one a missing doll
    // would be pushed into the registry's character list.
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "BearTrap");
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Trajectory.plist",
                                                                                        "Trajectory.png");
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("FreezerGadget.plist",
                                                                                        "FreezerGadget.png");
        addDoll();
        if (HasFatalFailure()) return;
        registry()->characters().push_back(grumbo);
        NewGrumbo::setTesterHoldsFlag("Idle", true);  // the doll does nothing of its own
        layer->onEnter();
    }
    // The held "Idle" flag is set through the class and the registry is shared, so both are put
    // back here or they would reach the next test. The controller comes off while the layer is
    // still entered.
    void TearDown() override {
        NewGrumbo::setTesterHoldsFlag("Idle", false);
        deselect();
        registry()->characters().clear();
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
    // The result is a borrowed pointer to the controller that the fixture holds. It must not be
    // used after deselect(), and a test that swaps items calls deselect() first.
    template <class C>
    C* select() {
        return putControllerOnLayer<C>(layer.get(), controller, nullptr);
    }
    void deselect() { takeControllerOffLayer(layer.get(), controller); }
    // Turns seconds into whole frames at 60 a second, rounded to the nearest and never fewer than
    // one: 0.1 s is 6 frames, 3.95 s is 237, 4.1 s is 246. Loops that call run(kDt) therefore
    // advance a single frame and can stop as soon as their condition holds.
    void run(float seconds) {
        const int n = std::max(1, static_cast<int>(std::lround(seconds * 60)));
        for (int i = 0; i < n; ++i) {
            // Physics goes first, so the updates and then the scheduled callbacks of a frame react
            // to the contacts of that same frame.
            physics->step(kDt, 10, 3);
            // Works on a copy of strong pointers because an update may take objects off the field,
            // as a trap does when it takes over another's catch. Walking the registry's own list
            // would then go wrong, and an object could die inside its own update. Objects added
            // during a frame get their first update in the next one.
            std::vector<Ptr<HXGameObject>> objects(registry()->gameObjects().begin(), registry()->gameObjects().end());
            for (auto& o : objects) o->update(kDt);
            grumbo->updateGrumbo(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
    }
    // Borrowed pointers in registry order, valid only while the traps stay on the field. Fetch the
    // list again after running frames that may remove one.
    std::vector<HXTrap*> traps() const {
        std::vector<HXTrap*> out;
        for (const auto& o : registry()->gameObjects())
            if (auto* t = dynamic_cast<HXTrap*>(o.get())) out.push_back(t);
        return out;
    }
    std::vector<HXFreezerBlock*> blocks() const {
        std::vector<HXFreezerBlock*> out;
        for (const auto& o : registry()->gameObjects())
            if (auto* b = dynamic_cast<HXFreezerBlock*>(o.get())) out.push_back(b);
        return out;
    }
    // Returns the first trajectory of the shared cache that is switched on, or null when none is.
    // With several fingers aiming, the cache's order decides which one comes back.
    HXTrajectoryDrawer* drawingPreview() const {
        for (const auto& d : HXTrajectoryCache::sharedCache()->trajectoriesArray())
            if (d->drawTrajectory()) return d.get();
        return nullptr;
    }
    // A trap dropped by a finger that barely moves, at a point in metres, registered.
    HXTrap* dropTrap(b2Vec2 at) {
        // The finger goes down and up on the same point with no move between, so the trap is given
        // no direction. The new trap is then taken to be the last HXTrap in the registry, which
        // relies on new objects being added at the end.
        auto t = down(1, at);
        up(t);
        auto all = traps();
        return all.empty() ? nullptr : all.back();
    }
    // A dynamic object of the kind, away from everything, registered with the registry.
    Ptr<HXSimpleObject> objectOfKind(int kind, b2Vec2 at) {
        // Each kind gets the same brick shape and sprite, so only the kind can change the outcome.
        // It is written before the object is registered, and so before any frame can see the
        // object. The returned pointer keeps the object and its body alive even after the registry
        // lets go.
        auto o = objectWith(definition({{"itemID", Value("Brick")}, {"SpriteFrameName", Value("TestBrick.png")}}).get(), at);
        if (!o) return nullptr;
        HXBodyData(o->objBody())->kind = kind;
        registry()->addNewObject(o.get());
        return o;
    }
    // Keeps the limbs from springing a trap meant for something else. The speed is cleared part by
    // part because each part is a body of its own.
    void moveDollAway() {
        grumbo->resetPositionAtPoint(b2Vec2(HXWorldSize.x / 2 + 4, 6));
        for (int i = 0; i < kGrumboPartsCount; ++i) grumbo->getPartBodyForType(i)->SetLinearVelocity(b2Vec2(0, 0));
    }
    // Every object off the field, their bodies gone too (as the frame loop's pool drain does).
    void clearField() {
        registry()->removeAllObjects();
        AutoreleasePool::drain();
    }
    // The cents are added unscaled, so they count in the same unit as the money. A payment split
    // between the two still shows as one difference.
    float money() const {
        HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic();
        return static_cast<float>(s->money()) + s->cents();
    }
};

// ---- aiming and throwing ----------------------------------------------------------------------

TEST_F(GadgetsTest, ThePreviewFollowsTheDragAndAFingerBackOnItsStartKeepsIt) {
    select<HXTrapController>();
    const b2Vec2 start(10, 8);
    auto t = down(1, start);
    // Before any move there is no direction to work from, so the preview starts at speed 0 and
    // points straight up (sine 1).
    HXTrajectoryDrawer* drawer = drawingPreview();
    ASSERT_TRUE(drawer);
    EXPECT_FLOAT_EQ(drawer->startSpeed(), 0);
    EXPECT_FLOAT_EQ(drawer->sinA(), 1);
    EXPECT_FLOAT_EQ(drawer->gravityFactor(), 1);
    move(t, start + b2Vec2(3, 4));  // 5 m: 75 points at scale 1
    // A drag of (3, 4) m is 5 m long, 75 points at 15 points a metre, and 75 / 6.245 gives a speed
    // of about 12.01. The direction is the drag divided by its length: 3/5 and 4/5.
    EXPECT_NEAR(drawer->startSpeed(), 75 / 1.0f / 6.245f, 1e-3);
    EXPECT_NEAR(drawer->cosA(), 0.6f, 1e-5);
    EXPECT_NEAR(drawer->sinA(), 0.8f, 1e-5);
    // A drag of zero length cannot be normalised: 0 / 0 would put NaN into the sine and cosine.
    // The earlier speed of about 12.01 must survive, and the finite check below covers the
    // direction.
    move(t, start);  // no direction: the last preview stays
    EXPECT_NEAR(drawer->startSpeed(), 75 / 6.245f, 1e-3);
    EXPECT_TRUE(std::isfinite(drawer->sinA()) && std::isfinite(drawer->cosA()));
    up(t);
    EXPECT_FALSE(drawer->drawTrajectory()) << "the throw stops the preview";
    // The divisor and the impulse per scale.
    EXPECT_FLOAT_EQ(HXTrapController::impulseFactorFor(1), 3);
    EXPECT_FLOAT_EQ(HXTrapController::impulseFactorFor(2), 4);
    EXPECT_FLOAT_EQ(traps().at(0)->trapMass(), 1.0f);
}

TEST_F(GadgetsTest, TouchesTooLowMakeNoTrapAndAimedTrapsGoWithTheController) {
    auto* c = select<HXTrapController>();
    auto low = down(1, b2Vec2(10, 0.9f));
    EXPECT_EQ(c->aimedCount(), 0u);
    up(low);
    EXPECT_TRUE(traps().empty());
    down(2, b2Vec2(10, 8));
    down(3, b2Vec2(20, 8));
    EXPECT_EQ(c->aimedCount(), 2u);
    // The previews belong to a shared cache, so a controller that goes while fingers are down has
    // to release them itself. Otherwise they would go on drawing with no trap to aim.
    deselect();  // both fingers still down
    EXPECT_EQ(drawingPreview(), nullptr) << "their previews are free again";
    EXPECT_TRUE(traps().empty());
}

TEST_F(GadgetsTest, ATrapTurnsBeforeItFliesForTheEdgeItsPreviewHeadsFor) {
    // Heights and end points are in points, and the cases come in pairs just either side of a
    // limit. On a phone 22 m is 330 points: 331 turns the trap upside down, 329 leaves it. A
    // tablet leaves 331 alone and turns at 25.9 m plus one point. To the left, -1.5 does not turn
    // it and -2.5 does; to the right, the limit lies within a point of the world's width.
    const float ptm = HXPTMRatio, W = HXWorldSize.x;
    struct Case {
        float maxY, endX;
        bool tablet;
        float angle;
    } cases[] = {
        {22 * ptm + 1, 100, false, b2_pi},  {22 * ptm - 1, 100, false, 0},       {22 * ptm + 1, 100, true, 0},
        {25.9f * ptm + 1, 100, true, b2_pi}, {100, -2.5f, false, -b2_pi / 2},      {100, -1.5f, false, 0},
        {100, ptm * W + 1, false, b2_pi / 2}, {100, ptm * W - 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxY << " " << c.endX << " " << c.tablet);
        EXPECT_FLOAT_EQ(HXTrapController::flightAngleFor(c.maxY, c.endX, c.tablet), c.angle);
    }
    // A throw straight up flies upside down; a gentle one keeps its angle.
    select<HXTrapController>();
    auto t = down(1, b2Vec2(16, 6));
    move(t, b2Vec2(16, 14));
    up(t);
    ASSERT_EQ(traps().size(), 1u);
    // No frame has run since the finger lifted, so both the half turn and the upward speed have to
    // be set by the lift itself.
    EXPECT_NEAR(traps()[0]->objBody()->GetAngle(), b2_pi, 1e-5);
    EXPECT_GT(traps()[0]->objBody()->GetLinearVelocity().y, 10);
    HXTrap* gentle = dropTrap(b2Vec2(8, 6));
    ASSERT_TRUE(gentle);
    EXPECT_FLOAT_EQ(gentle->objBody()->GetAngle(), 0);
}

// ---- edges and arming -------------------------------------------------------------------------

TEST_F(GadgetsTest, ATrapSnapsFlatAgainstEachEdgeAndArmsWithOneClip) {
    moveDollAway();
    select<HXTrapController>();
    const float W = HXWorldSize.x, H = HXWorldSize.y;
    // setsX tells which coordinate the snap fixes: x at the side walls, y at the floor and
    // ceiling. The floor holds the trap at a height of 2 m, while the other three edges hold it
    // 0.35 m inside the world.
    struct Case {
        const char* edge;
        b2Vec2 at, velocity;
        int code;
        bool setsX;
        float coordinate, angle;
    } cases[] = {
        {"floor", {8, 5}, {0, -20}, HXTrap::kEdgeFloor, false, 2.0f, 0},
        {"right wall", {W - 3, 10}, {40, 0}, HXTrap::kEdgeRight, true, W - 0.35f, b2_pi / 2},
        {"ceiling", {8, H - 3}, {0, 40}, HXTrap::kEdgeCeiling, false, H - 0.35f, b2_pi},
        {"left wall", {3, 10}, {-40, 0}, HXTrap::kEdgeLeft, true, 0.35f, 3 * b2_pi / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        clearField();
        HXTrap* trap = dropTrap(c.at);
        ASSERT_TRUE(trap);
        // The trap was dropped without aim and so lies at angle 0. Sending it off by hand means
        // that the angle found at a wall or the ceiling comes from the snap and not from the turn
        // of a throw.
        trap->objBody()->SetLinearVelocity(c.velocity);
        // Waits at most 120 frames, two seconds, for the edge to be noticed, then one more frame
        // before the body must be static. A trap that never arrives fails the assertion instead of
        // hanging the test.
        for (int i = 0; i < 120 && !trap->trapPositionChecked(); ++i) run(kDt);
        run(kDt);
        ASSERT_TRUE(trap->trapPositionChecked());
        EXPECT_EQ(trap->fixedTrapAngle(), c.code);
        const b2Vec2 p = trap->objBody()->GetPosition();
        // The tolerance is a tenth of a millimetre: the snap writes the position, whereas a body
        // merely resting on a contact would not settle so exactly.
        EXPECT_NEAR(c.setsX ? p.x : p.y, c.coordinate, 1e-4);
        EXPECT_NEAR(trap->objBody()->GetAngle(), c.angle, 1e-5);
        EXPECT_EQ(trap->objBody()->GetType(), b2_staticBody) << "armed";
        EXPECT_TRUE(trap->isArmed());
        EXPECT_EQ(trap->clips(), 1u);
        EXPECT_EQ(trap->lastSound(), "trap_clip.wav");
    }
}

TEST_F(GadgetsTest, ATrapSprungInTheAirSnapsToTheFloorButStaysLooseWithoutAClip) {
    moveDollAway();
    select<HXTrapController>();
    HXTrap* trap = dropTrap(b2Vec2(8, 12));
    ASSERT_TRUE(trap);
    // The brick starts 0.6 m above the trap's centre, so a single frame is enough to spring it in
    // mid-air, long before it reaches an edge.
    Ptr<HXSimpleObject> brick = objectOfKind(3, b2Vec2(8, 12.6f));  // right on the open jaws
    run(kDt);
    ASSERT_TRUE(trap->isTrapSpring());
    EXPECT_EQ(trap->lastSound(), "trap_empty.wav") << "an object bitten, not the doll";
    run(0.2f);
    EXPECT_TRUE(trap->trapJoint()) << "the brick is welded in the jaws";
    EXPECT_TRUE(brick->isObjectTaken());
    for (int i = 0; i < 240 && !trap->trapPositionChecked(); ++i) run(kDt);
    run(0.1f);
    EXPECT_EQ(trap->fixedTrapAngle(), HXTrap::kEdgeFloor);
    // The tolerance is far wider than for an armed trap because this one is still dynamic and has
    // a brick in its jaws, so it may rock after the snap. The missing clip and the dynamic body
    // are what tell it from an armed trap.
    EXPECT_NEAR(trap->objBody()->GetAngle(), 0, 0.2f);
    EXPECT_EQ(trap->objBody()->GetType(), b2_dynamicBody);
    EXPECT_EQ(trap->clips(), 0u);
    EXPECT_TRUE(trap->trapSprite()->isClosed());
    EXPECT_EQ(trap->trapSprite()->trapButton(), nullptr) << "the plate is gone";
}

// ---- what springs it and what it holds ----------------------------------------------------------

TEST_F(GadgetsTest, KindsThatNeverSpringATrapAndKindsItRefusesToHold) {
    moveDollAway();
    select<HXTrapController>();
    // Springing and holding are separate questions. Kinds 14 and 27 leave the trap open; 0, 45, 62
    // and 118 close it but are not welded; 3 and 119 close it and are held.
    struct Case {
        int kind;
        bool springs, holds;
    } cases[] = {{14, false, false}, {27, false, false}, {0, true, false}, {45, true, false},
                 {62, true, false},  {118, true, false}, {3, true, true},  {119, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        clearField();
        HXTrap* trap = dropTrap(b2Vec2(10, 3));
        ASSERT_TRUE(trap);
        run(0.5f);  // armed on the floor
        ASSERT_TRUE(trap->isArmed());
        // Dropped from 2 m above an armed trap, the object has half a second, 30 frames, to fall,
        // touch the jaws and be held or refused.
        Ptr<HXSimpleObject> o = objectOfKind(c.kind, trap->objBody()->GetPosition() + b2Vec2(0, 2.0f));
        run(0.5f);
        EXPECT_EQ(trap->isTrapSpring(), c.springs);
        EXPECT_EQ(trap->trapJoint() != nullptr, c.holds);
        if (c.springs && !c.holds) {
            EXPECT_EQ(trap->objBody()->GetType(), b2_dynamicBody) << "a refused catch leaves it loose";
            // The refused object may go on touching the closed jaws for many frames, yet the
            // refusal counts once.
            EXPECT_EQ(trap->refusals(), 1u);
            EXPECT_FALSE(o->isObjectTaken());
        }
        // True for 27, 45, 62 and 118 alone. Kind 0 springs the trap and is not held although this
        // check does not list it, so its refusal is decided elsewhere; kind 14 is not listed
        // either, as it never gets as far as a catch.
        EXPECT_EQ(HXTrap::isRefusedKind(c.kind), c.kind != 3 && c.kind != 119 && c.kind != 14 && c.kind != 0);
    }
}

TEST_F(GadgetsTest, ALimbOnAnArmedWallTrapIsCaughtPaidForAndAHardHitKnocksTheTrapLoose) {
    select<HXTrapController>();
    HXTrap* trap = dropTrap(b2Vec2(HXWorldSize.x - 3, 8));
    ASSERT_TRUE(trap);
    trap->objBody()->SetLinearVelocity(b2Vec2(40, 0));
    run(0.3f);
    ASSERT_TRUE(trap->isArmed());
    grumbo->resetPositionAtPoint(b2Vec2(HXWorldSize.x - 3.4f, 6.2f));
    // Health and money are read before the arm is sent at the trap, so the differences below, 20
    // health and 2 money, belong to this one catch.
    const float health = grumbo->health();
    const float bucks = money();
    b2Body* arm = grumbo->rightArm();
    arm->SetLinearVelocity(b2Vec2(12, 0));
    for (int i = 0; i < 30 && !trap->isTrapSpring(); ++i) run(kDt);
    ASSERT_TRUE(trap->isTrapSpring());
    run(kDt);
    EXPECT_NEAR(grumbo->health(), health - 20, 1e-3);
    EXPECT_NEAR(money() - bucks, 2, 1e-3);
    EXPECT_EQ(trap->lastSound(), "trap_01.wav");
    ASSERT_TRUE(trap->trapJoint());
    // The trap makes itself body A of the weld and its catch body B. The trapped object is the
    // whole doll, while the joint holds just the arm.
    EXPECT_EQ(trap->trapJoint()->GetBodyB(), arm);
    EXPECT_EQ(trap->trappedObject(), grumbo.get());
    EXPECT_EQ(trap->objBody()->GetType(), b2_staticBody) << "still on its wall";
    // The joint's label.
    const auto* label = b2GetUserData<HXJointLabelRecord>(trap->trapJoint());
    ASSERT_TRUE(label);
    EXPECT_STREQ(label->name, "TrapJoint");
    // A hit faster than 60 m/s knocks it loose; one at 50 does not.
    // A small box dropped onto the closed jaws, clear of the arm: at 50 m/s the trap holds its
    // wall, at 75 m/s it is knocked loose.
    const b2Vec2 above = trap->objBody()->GetPosition() + b2Vec2(-2.4f, 1.3f);
    b2Body* slow = block(kGameObjectDataTypeObject, above, 0.2f, b2_dynamicBody);
    // Without gravity the box meets the trap at the speed it was given, so 50 and 75 m/s fall
    // clearly on either side of the limit of 60.
    slow->SetGravityScale(0);
    slow->SetLinearVelocity(b2Vec2(0, -50));
    run(0.2f);
    EXPECT_EQ(trap->objBody()->GetType(), b2_staticBody);
    // The first box is put in a far corner so that it cannot stand in the way of the second, which
    // starts from the same spot.
    slow->SetTransform(b2Vec2(1, HXWorldSize.y - 2), 0);
    b2Body* fast = block(kGameObjectDataTypeObject, above, 0.2f, b2_dynamicBody);
    fast->SetGravityScale(0);
    fast->SetLinearVelocity(b2Vec2(0, -75));
    run(0.2f);
    EXPECT_EQ(trap->objBody()->GetType(), b2_dynamicBody);
}

TEST_F(GadgetsTest, ABodyHeldByATrapIsTakenOverByTheNextAndAStrongPullTearsAStaticTrapAway) {
    moveDollAway();
    select<HXTrapController>();
    HXTrap* first = dropTrap(b2Vec2(8, 12));
    ASSERT_TRUE(first);
    Ptr<HXSimpleObject> brick = objectOfKind(3, b2Vec2(8, 12.6f));
    run(0.1f);
    ASSERT_TRUE(first->trapJoint());
    // A second trap bites the same brick: the first goes.
    HXTrap* second = dropTrap(b2Vec2(26, 12));
    ASSERT_TRUE(second);
    // At a quarter turn the jaws, which open upwards at angle 0, face left. The trap starts 1.6 m
    // to the right of the brick and moves left at 10 m/s, so it meets it jaws first.
    second->objBody()->SetTransform(brick->objBody()->GetPosition() + b2Vec2(1.6f, 0), b2_pi / 2);
    second->objBody()->SetLinearVelocity(b2Vec2(-10, 0));
    for (int i = 0; i < 30 && !second->trapJoint(); ++i) run(kDt);
    ASSERT_TRUE(second->trapJoint());
    EXPECT_EQ(second->trapJoint()->GetBodyB(), brick->objBody());
    // The registry has let the first trap go, so its raw pointer must not be used from here on.
    EXPECT_EQ(traps().size(), 1u);
    EXPECT_EQ(traps()[0], second) << "the first trap left the field";
    EXPECT_EQ(brick->objBody()->GetJointList()->next, nullptr) << "only the new weld holds the brick";
    // Pinned static, the trap holds; a pull past 180000 N tears it away.
    second->objBody()->SetType(b2_staticBody);
    run(kDt);
    EXPECT_LT(second->jointPull(), HXTrap::kTearForce);
    EXPECT_EQ(traps().size(), 1u);
    // The trap is static and cannot give way, so the weld has to take the pull. Stopping 400000 N
    // s within a frame of 1/60 s needs about 24,000,000 N, far above the limit of 180000.
    brick->objBody()->ApplyLinearImpulse(b2Vec2(0, -400000), brick->objBody()->GetWorldCenter(), true);
    run(kDt);
    run(kDt);
    EXPECT_TRUE(traps().empty());
    EXPECT_FALSE(brick->isObjectTaken()) << "the brick is free to be taken again";
}

TEST_F(GadgetsTest, AnExplosiveIsSetOffNotHeldAndAHeldObjectThatGoesLeavesTheTrapEmpty) {
    moveDollAway();
    select<HXTrapController>();
    HXTrap* trap = dropTrap(b2Vec2(8, 12));
    ASSERT_TRUE(trap);
    // The fuse is set to 100 s and the test runs 0.4 s, so an explosion can only come from the
    // trap's bite. From 5 m above at 30 m/s the bomb arrives in under 0.2 s.
    Ptr<HXExplosiveObject> bomb = objectWith<HXExplosiveObject>(
        definition({{"itemID", Value("Bomb")},
                    {"SpriteFrameName", Value("TestBrick.png")},
                    {"ExplodesFromObjects", Value(Array::create({Value("Trap")}))},
                    {"ExplosionDelay", Value(100.0)}})
            .get(),
        b2Vec2(8, 17));
    ASSERT_TRUE(bomb);
    bomb->objBody()->SetLinearVelocity(b2Vec2(0, -30));
    registry()->addNewObject(bomb.get());
    run(0.4f);
    EXPECT_TRUE(trap->isTrapSpring());
    EXPECT_FALSE(trap->trapJoint());
    EXPECT_TRUE(bomb->isExploded()) << "asked to explode at once, long before its fuse";
    // A trap holding a brick that the registry takes away.
    clearField();
    HXTrap* other = dropTrap(b2Vec2(12, 12));
    Ptr<HXSimpleObject> brick = objectOfKind(3, b2Vec2(12, 12.6f));
    run(0.1f);
    ASSERT_TRUE(other->trapJoint());
    registry()->removeObjectAnimated(brick.get(), false);
    // The test's own reference must go before the pool is drained, or the brick and its body would
    // stay alive. Box2D destroys a body's joints along with it, so the trap has to forget its
    // weld; asking for the pull would otherwise read a freed joint.
    brick = nullptr;
    AutoreleasePool::drain();
    EXPECT_EQ(other->trapJoint(), nullptr) << "the weld went with the brick's body";
    EXPECT_FLOAT_EQ(other->jointPull(), 0);
    // Half a second of updates with closed jaws and no joint, to show that the trap lives on empty
    // before the state dump is read.
    run(0.5f);
    const nlohmann::json dump = StateDump::collect()["bearTraps"];
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump[0]["holds"], "");
}

// ---- the freezer ----------------------------------------------------------------------------------

struct FreezerTest : GadgetsTest {
    // Borrowed from the fixture's controller. It has to be assigned again after another select(),
    // and is not to be used once the freezer has been taken off the layer.
    HXFreezerController* freezer = nullptr;
    void SetUp() override {
        GadgetsTest::SetUp();
        if (HasFatalFailure()) return;
        freezer = select<HXFreezerController>();
    }
    // A finger held for the seconds at the point (metres), then lifted.
    void hold(float seconds, b2Vec2 at = b2Vec2(6, 14)) {
        auto t = down(4, at);
        run(seconds);
        up(t);
    }
};

TEST_F(FreezerTest, FourSecondsOfHoldingFireOnceAndTheRestOfThatTouchIsIgnored) {
    ASSERT_TRUE(freezer->godEmitter());
    EXPECT_FALSE(freezer->godEmitter()->active());
    auto t = down(4, b2Vec2(6, 14));
    EXPECT_TRUE(freezer->godEmitter()->active());
    EXPECT_FLOAT_EQ(freezer->godEmitter()->startRadius(), 100);
    // 3.9 s is 234 frames and 4.1 s is 246, either side of the 240 that make four seconds.
    run(3.9f);
    up(t);
    EXPECT_EQ(freezer->beams(), 0u) << "lifted after 3.9 s";
    EXPECT_TRUE(blocks().empty());
    EXPECT_FALSE(freezer->godEmitter()->active());
    t = down(4, b2Vec2(6, 14));
    run(4.1f);
    EXPECT_EQ(freezer->beams(), 1u);
    ASSERT_EQ(blocks().size(), 1u);
    EXPECT_FALSE(freezer->isCharging());
    // Five more seconds is longer than a whole charge, so a freezer that started again under the
    // same finger would show a second beam.
    run(5.0f);  // still down: nothing more
    up(t);
    EXPECT_EQ(freezer->beams(), 1u);
    EXPECT_TRUE(grumbo->frozenInBlock());
}

TEST_F(FreezerTest, TheBeamPointsAtTheTrunkAndIsLeftOutWithinAMetreOfIt) {
    // The length is the distance in points less 15, which is one metre, and never below 0: (-150,
    // -150) is 212.1 away and gives 197.1, while (9, 12) is exactly 15 away and gives 0. The
    // rotation is the angle of d in degrees with its sign reversed, so (0, 150) gives -90; a zero
    // vector has no angle and gets 90.
    struct Case {
        Point d;
        float rotation, length;
    } cases[] = {{{150, 0}, 0, 135}, {{0, 150}, -90, 135}, {{-150, -150}, 135, 150 * std::sqrt(2.0f) - 15},
                 {{0, 0}, 90, 0},    {{9, 12}, -53.1301f, 0}, {{15, 0}, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d.x << "," << c.d.y);
        EXPECT_NEAR(HXFreezerController::beamRotationFor(c.d), c.rotation, 1e-3);
        EXPECT_NEAR(HXFreezerController::beamLengthFor(c.d), c.length, 1e-3);
    }
    // The doll dragged under the charging finger: it freezes, no beam is drawn.
    auto t = down(4, b2Vec2(6, 14));
    // 237 frames leave the charge three short. The doll is moved only now, so that it has no time
    // to fall away and is still within a metre of the finger when the beam fires.
    run(3.95f);
    grumbo->resetPositionAtPoint(b2Vec2(6.5f, 14));
    run(0.1f);
    up(t);
    EXPECT_EQ(freezer->beams(), 1u);
    EXPECT_FLOAT_EQ(freezer->lastBeamLength(), 0);
    EXPECT_EQ(freezer->beam(), nullptr);
    EXPECT_EQ(blocks().size(), 1u);
}

TEST_F(FreezerTest, TheBlockIsWeldedToTheTrunkTwiceAndToEveryJoinedPart) {
    hold(4.1f);
    ASSERT_EQ(blocks().size(), 1u);
    // One weld to the trunk and one to each of the six parts, the trunk being among them, makes 7.
    // Below, the doll without its left arm joint gives 1 + 5 = 6.
    EXPECT_EQ(blocks()[0]->weldCount(), 7u) << "trunk, then all six parts";
    EXPECT_EQ(grumbo->particleEffect()->currentState(), HXGrumboParticleEffect::kStateLocked);
    // Taking the block away has to unlock the doll and its particle effect, or the second charge
    // below would find it still encased.
    clearField();
    EXPECT_FALSE(grumbo->frozenInBlock());
    EXPECT_EQ(grumbo->particleEffect()->currentState(), HXGrumboParticleEffect::kStateNone);
    // A doll without its left arm: one weld fewer.
    grumbo->destroyLARMJoint();
    hold(4.1f);
    ASSERT_EQ(blocks().size(), 1u);
    EXPECT_EQ(blocks()[0]->weldCount(), 6u);
}

TEST_F(FreezerTest, TheBlockThawsAfterFifteenSecondsAndASecondChargeMakesNoSecondBlock) {
    hold(4.1f);
    ASSERT_EQ(blocks().size(), 1u);
    Ptr<HXFreezerBlock> block(blocks()[0]);  // held: a shattered or melted block leaves the field
    EXPECT_EQ(freezer->block(), block);
    hold(4.1f);  // at the encased doll: a beam, no second block
    EXPECT_EQ(freezer->beams(), 2u);
    EXPECT_EQ(blocks().size(), 1u);
    // The block froze about 0.1 s before the first touch ended, and the second hold took 4.1 s, so
    // 4.2 s have passed. Running 10.6 s more stops at 14.8 s, just before the thaw; the next half
    // second carries it to 15.3 s.
    run(15.0f - 4.2f - 0.2f);
    ASSERT_EQ(blocks().size(), 1u);
    EXPECT_FALSE(blocks()[0]->isMelting());
    run(0.5f);
    ASSERT_EQ(blocks().size(), 1u);
    EXPECT_TRUE(blocks()[0]->isMelting()) << "15 s after it froze";
    run(1.1f);
    EXPECT_TRUE(blocks().empty());
    EXPECT_FALSE(grumbo->frozenInBlock());
    // The test still holds the block, so this null cannot come from the block's destruction. The
    // freezer must have been told when the block left the field.
    EXPECT_EQ(freezer->block(), nullptr) << "the block told the freezer it went";
}

TEST_F(FreezerTest, FiftyMeltRequestsOrOneMeltingBodyMeltTheBlock) {
    hold(4.1f);
    ASSERT_EQ(blocks().size(), 1u);
    Ptr<HXFreezerBlock> block(blocks()[0]);  // held: a shattered or melted block leaves the field
    // 49 requests are one short of the limit; the fiftieth starts the melting.
    for (int i = 0; i < 49; ++i) block->meltBlock();
    EXPECT_FALSE(block->isMelting());
    block->meltBlock();
    EXPECT_TRUE(block->isMelting());
    clearField();
    // A body of kind 61 touching it melts it at once (after the step).
    hold(4.1f);
    ASSERT_EQ(blocks().size(), 1u);
    block = blocks()[0];
    Ptr<HXSimpleObject> hot = objectOfKind(61, block->objBody()->GetPosition() + b2Vec2(0, 5.8f));
    run(0.1f);
    EXPECT_TRUE(block->isMelting());
    // The hot body does not add a single request: its touch brings the count straight to the limit
    // of 50.
    EXPECT_EQ(block->meltBlockCount(), 50);
}

TEST_F(FreezerTest, AContactFasterThanTwentyFiveMetresASecondShattersTheBlock) {
    // The limit itself does not shatter the block: 25 m/s leaves it whole and 26 breaks it.
    for (float speed : {25.0f, 26.0f}) {
        SCOPED_TRACE(speed);
        clearField();
        // The doll was released when the field was cleared and may have moved during the previous
        // round, so it goes back to its place before it is frozen again.
        grumbo->resetPosition();
        hold(4.1f);
        ASSERT_EQ(blocks().size(), 1u);
        Ptr<HXFreezerBlock> block(blocks()[0]);  // held: a shattered or melted block leaves the field
        Ptr<HXSimpleObject> rock = objectOfKind(3, block->objBody()->GetPosition() + b2Vec2(3.5f, 1));
        rock->objBody()->SetGravityScale(0);
        rock->objBody()->SetLinearVelocity(b2Vec2(-speed, 0));
        physics->step(kDt, 10, 3);  // the rock overlaps the block's edge: the contact begins now
        run(0.1f);
        EXPECT_EQ(block->isBroken(), speed > 25) << "speed " << speed;
    }
}

TEST_F(FreezerTest, TheDollInsideAndATrapThatHoldsSomethingPassThroughTheBlock) {
    hold(4.1f);
    ASSERT_EQ(blocks().size(), 1u);
    Ptr<HXFreezerBlock> block(blocks()[0]);  // held: a shattered or melted block leaves the field
    // A trap holding a brick, and an empty armed one, both pushed into the block's side.
    deselect();
    // Only the controller was taken away. The block belongs to the registry and stays on the field
    // with the doll inside.
    select<HXTrapController>();
    HXTrap* holding = dropTrap(b2Vec2(4, 14));
    Ptr<HXSimpleObject> brick = objectOfKind(3, b2Vec2(4, 14.6f));
    run(0.2f);
    ASSERT_TRUE(holding->trapJoint());
    HXTrap* empty = dropTrap(b2Vec2(8, 14));
    ASSERT_TRUE(empty && !empty->isTrapSpring());
    // Looks for the pair in either order, since Box2D does not promise which fixture comes first.
    // A pair that is refused can still be listed as touching but disabled, so both flags are
    // needed. Box2D enables contacts afresh when it updates them in a step, so the answer
    // describes the latest step.
    auto touchingEnabled = [&](const b2Body* one) {
        bool any = false;
        for (b2Contact* c = HXWorld->GetContactList(); c; c = c->GetNext()) {
            const b2Body* a = c->GetFixtureA()->GetBody();
            const b2Body* b = c->GetFixtureB()->GetBody();
            if (((a == block->objBody() && b == one) || (b == block->objBody() && a == one)) && c->IsTouching() &&
                c->IsEnabled())
                any = true;
        }
        return any;
    };
    const b2Vec2 side = block->objBody()->GetPosition() + b2Vec2(3.0f, 3.0f);
    holding->objBody()->SetTransform(side, b2_pi / 2);
    // Steps the physics alone: a full frame would also run the updates and schedulers, which could
    // move or change the traps before the contacts are read.
    physics->step(kDt, 10, 3);
    EXPECT_FALSE(touchingEnabled(holding->objBody())) << "a holding trap passes through";
    holding->objBody()->SetTransform(b2Vec2(4, 14), 0);
    empty->objBody()->SetTransform(side, b2_pi / 2);
    empty->objBody()->SetLinearVelocity(b2Vec2(0, 0));
    physics->step(kDt, 10, 3);
    EXPECT_TRUE(touchingEnabled(empty->objBody())) << "an empty trap meets the ice";
    // The doll never collides with it.
    for (int i = 0; i < kGrumboPartsCount; ++i) EXPECT_FALSE(touchingEnabled(grumbo->getPartBodyForType(i))) << i;
}

TEST_F(FreezerTest, SelectingTheFreezerClearsTheGlueAndWithoutItsDefinitionNoBlockIsMade) {
    deselect();
    Ptr<HXSuperGlue> glue = objectWith<HXSuperGlue>(
        definition({{"itemID", Value("SuperGlue")}, {"SpriteFrameName", Value("TestBrick.png")}}).get(), b2Vec2(5, 5));
    ASSERT_TRUE(glue);
    registry()->addNewObject(glue.get());
    Ptr<HXSimpleObject> brick = objectOfKind(3, b2Vec2(9, 5));
    freezer = select<HXFreezerController>();
    run(0.5f);
    // Only the glue is cleared. The brick was registered just after it and stays, so selecting the
    // freezer does not simply empty the field.
    ASSERT_EQ(registry()->gameObjects().size(), 1u);
    EXPECT_EQ(registry()->gameObjects()[0].get(), brick.get());
    // No "Freezer" definition: the beam flies, no block, a log line.
    auto defs = Dictionary::create(catalogue->map());
    // The key is removed from a new dictionary built from the catalogue's map, and the factory is
    // then set up again from that one. The freezer itself is already selected, so only the making
    // of the block meets the gap.
    defs->removeObjectForKey("Freezer");
    HXObjectFactory::sharedFactory()->initWithDefinitions(defs.get());
    // Has to exist before the charge ends, as the message is written when the block cannot be
    // made.
    LogCapture log;
    hold(4.1f);
    EXPECT_EQ(freezer->beams(), 1u);
    EXPECT_TRUE(blocks().empty());
    EXPECT_FALSE(grumbo->frozenInBlock());
    EXPECT_NE(log.text().find("Freezer"), std::string::npos);
}

TEST_F(FreezerTest, ADollOffTheLeftEdgeGetsNoBeam) {
    auto t = down(4, b2Vec2(4, 14));
    run(3.95f);
    // Flung out through the left wall as the charge ends: every part 25 m further left.
    for (int i = 0; i < kGrumboPartsCount; ++i) {
        // Each part moves by the same vector, so the joints are not stretched. Moving the trunk
        // alone would let the limbs pull it back.
        b2Body* part = grumbo->getPartBodyForType(i);
        part->SetTransform(part->GetPosition() + b2Vec2(-25, 0), part->GetAngle());
    }
    // Confirms that the trunk really is left of x = 0; otherwise the missing beam would prove
    // nothing.
    ASSERT_LT(grumbo->body()->GetPosition().x, 0);
    run(0.1f);
    // Checked while the finger is still down: the charge is used up even though nothing was fired,
    // so holding on does not try again.
    EXPECT_FALSE(freezer->isCharging()) << "the charge is spent";
    up(t);
    EXPECT_EQ(freezer->beams(), 0u);
    EXPECT_TRUE(blocks().empty());
    run(0.3f);
    EXPECT_FALSE(freezer->godEmitter()->active());
}

}  // namespace
