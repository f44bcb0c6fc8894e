// The disasters and the hail storm, driven as the player does: the item selected on the
// layer, touches on the layer, then the frames of the scene (step, objects, both
// schedulers), on the shipped definitions. Values from the items' own rules: the quake's
// 37 ticks, shove and amplitude; the rain's impulses, single explosion, top edge, contact
// lock and tap rule; the field's whirl, pulls, kicks and 0.3 s gates; the hail's sixteen
// stones, 5 m spacing, freeze count and floor bounce; the strike's ring, timeline, cutting
// order, walls and walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboTouchHandler.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXMenuNotifications.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXShakeObject.h"
#include "damage/HXElectroShockEffect.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXGrumboCutHandler.h"
#include "engine/QKDirector.h"
#include "items/gadgets/HXAirStrikeController.h"
#include "items/gadgets/HXAirStrikeMissile.h"
#include "items/gadgets/HXAsteroid.h"
#include "items/gadgets/HXAsteroidsController.h"
#include "items/gadgets/HXBoulder.h"
#include "items/gadgets/HXEarthquakeController.h"
#include "items/gadgets/HXHailController.h"
#include "items/gadgets/HXHailParticleSystem.h"
#include "items/gadgets/HXHailStone.h"
#include "items/gadgets/HXMainOrbitalStrikeBeam.h"
#include "items/gadgets/HXNewGravityController.h"
#include "items/gadgets/HXOrbitalStrikeController.h"
#include "platform/SystemSound.h"
#include "tests/items/ExplosivesTestSupport.h"
#include "tests/items/GadgetsRulesTestSupport.h"

namespace {

// Shared fixture for the tests below. A test selects one item, touches the layer, and lets run()
// push every clock forward together, so the times asserted are counted in frames and never in real
// time. Whatever a test selects is let go in TearDown, so a test may end with a storm or a strike
// still under way.
struct DisastersTest : ClockedItemsTest {
    // Filled by select() and emptied through deselect(); the raw pointers that select() returns
    // are meant for use while this item is on the layer.
    Ptr<HXGameItemController> controller;
    Ptr<Dictionary> catalogue;

    void SetUp() override {
        ClockedItemsTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would go on with a half-built scene.
        if (HasFatalFailure()) return;
        catalogue = openDisastersCatalogue();
        ASSERT_TRUE(catalogue);
        // Several tests compare the vibration count with a plain number, such as 37 for the quake,
        // so each test has to begin with a fresh counter.
        SystemSound::reset();
        HXAudioPlayer::sharedPlayer()->setSoundIsPlayng(true);
        layer->onEnter();
    }
    // The item goes first, while the layer is still entered and the base fixture still stands. The
    // sound flag and the time scale live in shared objects that outlast the test, so they are put
    // back here for the next one.
    void TearDown() override {
        deselect();
        layer->onExit();
        HXAudioPlayer::sharedPlayer()->setSoundIsPlayng(true);
        QKScheduler::sharedScheduler()->setTimeScale(1);  // a cut slows the game down
        ClockedItemsTest::TearDown();
    }
    const Dictionary* def(const char* name) { return HXObjectFactory::sharedFactory()->itemDefinitionWithName(name); }
    // Puts an item of class C on the layer, as choosing it in the menu would. The info string
    // names the object the item works with, for example "HailStone"; without one the controller
    // gets a null dictionary. Callers check the result before they use it.
    template <class C>
    C* select(const char* info = nullptr) {
        Ptr<Dictionary> d = info ? Dictionary::create({{"InfoDictionary", Value(info)}}) : nullptr;
        return putControllerOnLayer<C>(layer.get(), controller, d.get());
    }
    // The controller hears that it is being replaced before it is taken off the layer, which is
    // when it has to drop its walls, joints and flags. The check for null serves tests that never
    // selected an item, since TearDown always comes through here.
    void deselect() {
        if (controller) controller->controllerWillChangedTo(nullptr);
        takeControllerOffLayer(layer.get(), controller);
    }
    // Seconds of the scene: the step, the registered objects, the doll, both schedulers, the
    // clock. As in the game, the private scheduler runs in the shared one's (slowed) time.
    void run(float seconds) {
        // Seconds become whole frames at 60 a second, rounded to the nearest: 0.45 s is 27 frames
        // and 0.35 s is 21. At least one frame runs, so a very small time still moves the scene.
        const int n = std::max(1, static_cast<int>(std::lround(seconds * 60)));
        for (int i = 0; i < n; ++i) {
            physics->step(kDt, 10, 3);
            // The loop works on a copy because an update may add or remove objects, which would
            // upset an iteration over the registry itself. The copied Ptrs keep a removed object
            // alive until the frame's loop is over, and an object made during the loop gets its
            // first update in the next frame.
            std::vector<Ptr<HXGameObject>> objects(registry()->gameObjects().begin(), registry()->gameObjects().end());
            for (auto& o : objects) o->update(kDt);
            if (grumbo) grumbo->updateGrumbo(kDt);
            // Read before the shared tick, since a callback in that tick may change the scale.
            // Physics and updates take the full kDt, while the private scheduler and the clock
            // take the scaled one: at a scale of 0.5, run(1) moves the clock by only half a
            // second.
            const float scaled = kDt * QKScheduler::sharedScheduler()->timeScale();
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(scaled);
            clock->advance(scaled);
        }
    }
    // Frames until the strike is that many seconds old.
    void runUntilAge(HXOrbitalStrike* s, double age) {
        while (s->age() < age) run(kDt);
    }
    // Registered objects of class T or derived from it. The list owns what it holds, so a caller
    // can go on inspecting an object that leaves the registry in the meantime.
    template <class T>
    std::vector<Ptr<T>> live() const {
        std::vector<Ptr<T>> out;
        for (const auto& o : registry()->gameObjects())
            if (auto* t = dynamic_cast<T*>(o.get())) out.emplace_back(t);
        return out;
    }
    // Counts the endless shakes still at work. A stopped one can still be in the layer's list,
    // hence the check of stopped() and not just of the type.
    size_t liveInfiniteShakes() const {
        size_t n = 0;
        for (const auto& s : layer->shakeObjects())
            if (auto* i = dynamic_cast<HXInfiniteShakeObject*>(s.get()); i && !i->stopped()) ++n;
        return n;
    }
    // A static ground body with the edge record of the side, as the world's edges carry.
    b2Body* groundWithEdge(int side, b2Vec2 at, EdgeFixtureData& record) {
        // A b2BodyDef describes a static body unless told otherwise, so the slab stays where it is
        // put.
        b2BodyDef bd;
        bd.position = at;
        b2Body* b = HXWorld->CreateBody(&bd);
        HXSetBodyData(b, new GameObjectData(kGameObjectDataTypeGround));
        b2PolygonShape box;
        // Half sizes: the slab is 8 m wide and 1 m high. Placed at (10, 14) it covers x from 6 to
        // 14 and its upper face lies at 14.5.
        box.SetAsBox(4, 0.5f);
        b2FixtureDef fd;
        fd.shape = &box;
        record.side = side;
        // The fixture keeps the address of the caller's record, not a copy. The records are locals
        // of the test, so dropGrounds() has to run before the test returns.
        b2SetUserData(fd, &record);
        // Box2D clones the shape here, which is why a local box is enough.
        b->CreateFixture(&fd);
        grounds.push_back(b);
        return b;
    }
    std::vector<b2Body*> grounds;
    // Call it at the end of a test that used groundWithEdge, while the edge records still exist;
    // with no slabs it does nothing. The body data is deleted first because it is reached through
    // the body.
    void dropGrounds() {
        for (b2Body* b : grounds) {
            HXDeleteBodyData(b);
            HXWorld->DestroyBody(b);
        }
        grounds.clear();
    }
};

// ---- the earthquake -------------------------------------------------------------------------

TEST_F(DisastersTest, TheQuakeWaitsHalfASecondThenShakesThirtySevenTicksAndPutsTheLayerBack) {
    addDoll();
    auto* c = select<HXEarthquakeController>();
    ASSERT_TRUE(c);
    // 27 frames, three short of the half second after which the quake begins.
    run(0.45f);
    EXPECT_FALSE(c->isQuaking());
    // A tap during the wait must not start the wait over: if it did, the quake could not be
    // running 0.1 s from now.
    down(1, b2Vec2(10, 5));
    run(0.1f);
    ASSERT_TRUE(c->isQuaking());
    EXPECT_EQ(liveInfiniteShakes(), 1u);
    // The first tick shoves to the left, the next to the right.
    run(0.1f);
    EXPECT_EQ(c->ticks(), 1);
    EXPECT_FLOAT_EQ(c->direction(), -1);
    EXPECT_LT(grumbo->body()->GetLinearVelocity().x, 0);
    down(2, b2Vec2(10, 5));
    // This brings the total to 4.25 s since the selection. Half a second of waiting and 37 ticks a
    // tenth of a second apart end at about 4.2 s, so the quake is just over.
    run(3.6f);
    EXPECT_EQ(c->ticks(), HXEarthquakeController::kTicks) << "a tap during the quake starts nothing";
    EXPECT_FALSE(c->isQuaking());
    EXPECT_TRUE(c->earthQuakeAvaliable());
    EXPECT_EQ(liveInfiniteShakes(), 0u);
    // The shake moves the layer about, so its position must come back to the exact origin and not
    // stay at the last offset.
    EXPECT_EQ(layer->position(), Point(0, 0));
    EXPECT_EQ(SystemSound::vibrationCount(), 37u);
    EXPECT_GT(c->stonesMade(), 0u);
    down(3, b2Vec2(10, 5));
    run(0.6f);
    EXPECT_TRUE(c->isQuaking()) << "idle: a tap starts the next quake";
}

// The expected values fit a draw r spread over 32 times the scale, centred on zero, with the
// fraction dropped. At scale 1, 0.7 gives 22.4 - 16 = 6.4, so 6; at scale 2, 0.999 gives about
// 31.9, so 31. As r stays below 1, the top value of 32 is not reached while -32 is.
TEST_F(DisastersTest, TheQuakeAmplitudeIsOneWholeNumberWithinSixteenTimesTheScale) {
    struct Case { float r, scale; int a; };
    for (Case k : {Case{0, 2, -32}, Case{0.999f, 2, 31}, Case{0.5f, 2, 0}, Case{0.52f, 1, 0}, Case{0.7f, 1, 6}})
        EXPECT_EQ(HXEarthquakeController::shakeAmplitude(k.r, k.scale), k.a) << k.r << " at scale " << k.scale;
}

TEST_F(DisastersTest, TicksWhoseStoneTheFactoryRefusesStillVibrateAndShove) {
    addDoll();
    // The empty definitions go in before the item is selected, so each tick of the quake finds no
    // stone to make.
    HXObjectFactory::sharedFactory()->initWithDefinitions(Dictionary::create({}).get());  // no "EarthquakeStone"
    auto* c = select<HXEarthquakeController>();
    // Time for the ticks at about 0.6 s and 0.7 s, and not for a third.
    run(0.75f);
    EXPECT_EQ(c->stonesMade(), 0u);
    EXPECT_EQ(c->ticks(), 2);
    EXPECT_EQ(SystemSound::vibrationCount(), 2u);
    EXPECT_FLOAT_EQ(c->direction(), 1) << "shoved left, then right";
}

TEST_F(DisastersTest, WithTheSoundOffNothingVibrates) {
    HXAudioPlayer::sharedPlayer()->setSoundIsPlayng(false);
    select<HXEarthquakeController>();
    // Half a second of waiting and then about a second of quake, in which each tick would vibrate
    // if the sound were on.
    run(1.5f);
    EXPECT_EQ(SystemSound::vibrationCount(), 0u);
}

// ---- the hail storm -------------------------------------------------------------------------

TEST_F(DisastersTest, AStormMakesSixteenStonesAtLeastFiveMetresApartThenStops) {
    // Selecting the item launches the first storm by itself; a tap is only needed for the ones
    // after it.
    auto* c = select<HXHailController>("HailStone");
    ASSERT_TRUE(c && c->isLaunched());
    run(10.0f);
    EXPECT_FALSE(c->isLaunched());
    EXPECT_EQ(c->hailStoneCount(), HXHailController::kStonesPerStorm);
    EXPECT_EQ(c->runningAction(), nullptr);
    // Every stone after the first falls at least 5 whole metres from the one before.
    b2Vec2 last = c->newHailStonePosition();
    // The places are drawn at random, so the rule is checked over many draws in a row, each
    // against the one just before it. Two stones further apart in the order may fall close
    // together.
    for (int i = 0; i < 200; ++i) {
        const b2Vec2 p = c->newHailStonePosition();
        // The distance is cut to whole metres before it is compared: 5.9 counts as 5 and passes,
        // 4.99 counts as 4 and would fail.
        EXPECT_GE(static_cast<int>(std::fabs(p.x - last.x)), 5);
        EXPECT_GE(p.x, 3);
        EXPECT_LE(p.x, HXWorldSize.x - 3);
        EXPECT_FLOAT_EQ(p.y, HXWorldSize.y + 1);
        last = p;
    }
    // 4.9 m is cut to 4 and refused, while exactly 5 m is enough.
    EXPECT_FALSE(HXHailController::farEnough(10, 14.9f));
    EXPECT_TRUE(HXHailController::farEnough(10, 15.0f));
    down(1, b2Vec2(10, 5));
    EXPECT_TRUE(c->isLaunched()) << "a tap starts the next storm";
    EXPECT_EQ(c->hailStoneCount(), 0u);
}

// The count lives in the doll's custom data, not in the stone, so hits from different stones add
// up. Here one stone calls freezeGrumbo() directly, without contacts: calls one to five raise the
// count, the sixth freezes the doll and sets it back to 0.
TEST_F(DisastersTest, EverySixthHailHitOnADollThatIsNotFrozenFreezesIt) {
    addDoll();
    auto stone = objectWith<HXHailStone>(def("HailStone"), b2Vec2(5, 20));
    ASSERT_TRUE(stone);
    HXFreezeEffect* freeze = grumbo->freezeEffect();
    for (int hit = 1; hit <= 5; ++hit) {
        stone->freezeGrumbo();
        EXPECT_FALSE(freeze->isGrumboHasEffectedParts()) << "hit " << hit;
    }
    EXPECT_EQ(grumbo->customData()->unsignedIntegerValueForKeyDefaultValue("HailHitCount", 0), 5u);
    stone->freezeGrumbo();
    EXPECT_TRUE(freeze->isGrumboHasEffectedParts()) << "the sixth hit freezes";
    // The default is 9 on purpose: if the key had been removed and not set to zero, this would
    // read 9 and fail.
    EXPECT_EQ(grumbo->customData()->unsignedIntegerValueForKeyDefaultValue("HailHitCount", 9), 0u);
    stone->freezeGrumbo();
    EXPECT_EQ(grumbo->customData()->unsignedIntegerValueForKeyDefaultValue("HailHitCount", 9), 0u)
        << "hits on a frozen doll are not counted";
}

TEST_F(DisastersTest, StonesFallingOnTheDollShatterOnItAndTheSixthFreezesIt) {
    addDoll();
    // This flag is held through a static call and not on this doll, so the test has to release it
    // again at its end.
    NewGrumbo::setTesterHoldsFlag("Idle", true);
    run(1.0f);
    HXFreezeEffect* freeze = grumbo->freezeEffect();
    for (int stone = 1; stone <= 6; ++stone) {
        SCOPED_TRACE(testing::Message() << "stone " << stone);
        // The head's place is read afresh for every stone, because the earlier hits may have moved
        // the doll.
        Ptr<HXGameObject> o =
            HXObjectFactory::sharedFactory()->createNewObjectInPosition("HailStone", grumbo->head()->GetPosition() + b2Vec2(0, 3));
        ASSERT_TRUE(o);
        // Taken anew for each stone, so the check below is for exactly one vibration per stone.
        const size_t vibrations = SystemSound::vibrationCount();
        bool frozen = false;
        for (int frame = 0; frame < 30; ++frame) {
            run(kDt);
            // Once seen, the freeze is remembered, so the result does not depend on the doll still
            // being frozen in the last of the 30 frames.
            frozen = frozen || freeze->isGrumboHasEffectedParts();
        }
        // The Ptr o still owns the stone, so its address is valid for the lookup even after it has
        // left the registry.
        EXPECT_FALSE(registry()->isRegistered(o.get())) << "it shatters at its first hit";
        EXPECT_EQ(SystemSound::vibrationCount(), vibrations + 1);
        EXPECT_EQ(frozen, stone == 6) << "the sixth hit freezes the doll";
    }
    NewGrumbo::setTesterHoldsFlag("Idle", false);
}

TEST_F(DisastersTest, AHailstoneShattersOnTheFloorButNotOnTheTopEdge) {
    // Only the top record is tied to a slab. The floor record is handed straight to hitGround(),
    // so the shattering below needs no real contact with a floor.
    EdgeFixtureData top, floor;
    groundWithEdge(kEdgeSideTop, b2Vec2(10, 10), top);
    auto stone = objectWith<HXHailStone>(def("HailStone"), b2Vec2(10, 12));
    ASSERT_TRUE(stone);
    // Registered by hand, so that the checks can tell a stone that is still in play from one that
    // has shattered.
    registry()->addNewObject(stone.get());
    stone->hitGround(nullptr);
    stone->hitGround(&top);
    run(0.1f);
    EXPECT_TRUE(registry()->isRegistered(stone.get())) << "a fixture without a record, or the top edge, is passed by";
    const size_t before = SystemSound::vibrationCount();
    floor.name = "bottomEdge";
    floor.side = kEdgeSideBottom;
    stone->hitGround(&floor);
    run(0.1f);
    EXPECT_FALSE(registry()->isRegistered(stone.get()));
    EXPECT_EQ(SystemSound::vibrationCount(), before + 1);
    dropGrounds();
}

TEST_F(DisastersTest, HailParticlesBounceOnceNearTheFloorAndGoWhenTheySinkAgain) {
    Ptr<HXHailParticleSystem> s = HXHailParticleSystem::systemWithFile("Hail.plist");
    ASSERT_TRUE(s);
    // With total / life particles born each second, one lifetime brings forth exactly the total,
    // so births make up for deaths.
    EXPECT_FLOAT_EQ(s->emissionRate(), s->totalParticles() / s->life()) << "kept full";
    sQKParticle p{};
    // The particle came from high above and is now inside the floor band, which makes this a fall
    // into the floor.
    p.previousPosition = Point(100, 500);
    p.position = Point(100, 1);  // inside the floor band whatever the draw
    p.mode.A.direction = Point(40, -300);
    p.deltaRotation = 10;
    p.timeToLive = 1;
    s->collideFloor(&p);
    EXPECT_EQ(s->bounces(), 1u);
    EXPECT_FLOAT_EQ(p.deltaRotation, 30) << "the spin triples";
    EXPECT_GE(p.mode.A.direction.y, 0) << "thrown back up";
    // At most three tenths of the sideways speed is left, here 12 of 40, in either direction.
    EXPECT_LE(std::fabs(p.mode.A.direction.x), 40 * 0.3f + 1e-4f);
    // The lowest draw still puts the floor at half the ground's height or more, measured in
    // points.
    EXPECT_GE(HXHailParticleSystem::floorHeight(0), 0.5f * HXGroundHeight() * HXPTMRatio);
}

// ---- the asteroid rain ----------------------------------------------------------------------

TEST_F(DisastersTest, TheRainDropsOneAsteroidASecondForSixSecondsAndATapRestartsItOnlyAfterEight) {
    addDoll();
    auto* c = select<HXAsteroidsController>("Asteroid");
    ASSERT_TRUE(c && c->isRaining());
    // Long enough for six drops one second apart, with 0.2 s to spare for rounding of frames.
    run(6.2f);
    EXPECT_EQ(c->asteroidsMade(), 6u);
    EXPECT_FALSE(c->isRaining());
    up(down(1, b2Vec2(10, 18)));
    EXPECT_EQ(c->starts(), 1u) << "a tap before eight seconds does nothing";
    // The rain is now 8.2 s old, so the same tap that was ignored at 6.2 s is taken.
    run(2.0f);
    up(down(2, b2Vec2(10, 18)));
    EXPECT_EQ(c->starts(), 2u);
    EXPECT_TRUE(c->isFirstAsteroid());
    // An upper bound only, since rocks of the first rain may already have burnt out.
    EXPECT_LE(live<HXAsteroid>().size(), 6u);
}

TEST_F(DisastersTest, TheFirstImpulseAndTheShakeFollowTheDraws) {
    // Draws 0 and 9 are the two ends; they fit steps of 50000 from -250000, as -250000 + 9 x 50000
    // = 200000.
    EXPECT_FLOAT_EQ(HXAsteroid::impulseXFor(0), -250000);
    EXPECT_FLOAT_EQ(HXAsteroid::impulseXFor(9), 200000);
    // The sixty draws at scale 2 fit the draw minus 15 times the scale: 0 - 30 = -30 and 59 - 30 =
    // 29.
    EXPECT_EQ(HXAsteroid::shakeAmplitudeFor(0, 2), -30);
    EXPECT_EQ(HXAsteroid::shakeAmplitudeFor(59, 2), 29);
    // Fragments fly 0 to 39 or 111 to 150 degrees.
    const b2Vec2 right = HXAsteroidPart::impulseFor(0, false, 0, 0);
    EXPECT_FLOAT_EQ(right.x, 800);
    EXPECT_FLOAT_EQ(right.y, 200);
    const b2Vec2 left = HXAsteroidPart::impulseFor(0, true, 0, 0);
    EXPECT_LT(left.x, 0);
    // Put out within sqrt(4 x HXPTMRatio) points, kept as the game has it.
    EXPECT_TRUE(HXAsteroid::putsOut(Point(0, 0), Point(7.7f, 0)));
    // The two distances close in on the limit: 7.7 squared is 59.29 and 7.8 squared is 60.84, with
    // 4 x HXPTMRatio between them.
    EXPECT_FALSE(HXAsteroid::putsOut(Point(0, 0), Point(7.8f, 0)));
}

TEST_F(DisastersTest, AnAsteroidExplodesOnceOnTheFloorNeverOnTheTopEdgeAndItsFragmentsPassThrough) {
    // The counter is static and carries over from other tests, so only the difference from here on
    // means anything.
    const unsigned before = HXAsteroid::explosions();
    EdgeFixtureData top, floor;
    // Two slabs far enough apart that the rock meets one at a time: the top edge spans x 6 to 14,
    // the floor x 18 to 26.
    groundWithEdge(kEdgeSideTop, b2Vec2(10, 14), top);
    groundWithEdge(kEdgeSideBottom, b2Vec2(22, 2), floor);
    Ptr<HXGameObject> made = HXObjectFactory::sharedFactory()->createNewObjectInPosition("Asteroid", b2Vec2(10, 16));
    auto* a = dynamic_cast<HXAsteroid*>(made.get());
    ASSERT_TRUE(a && a->isBurning());
    EXPECT_EQ(a->tailEmitters(), 4u);
    // At 40 m/s the 0.3 s below are worth up to 12 m, so the rock, starting at y 16, has ample
    // time to reach the slab's face at 14.5.
    a->objBody()->SetLinearVelocity(b2Vec2(0, -40));
    run(0.3f);
    EXPECT_FALSE(a->isExploded()) << "the top edge does not count";
    // Moved over to the other slab, whose face is at 2.5, so the next contact is with a bottom
    // edge.
    a->objBody()->SetTransform(b2Vec2(22, 5), 0);
    a->objBody()->SetLinearVelocity(b2Vec2(0, -60));
    // Stops at the frame of the explosion, so the times that follow are counted from it.
    for (int i = 0; i < 40 && !a->isExploded(); ++i) run(kDt);
    ASSERT_TRUE(a->isExploded());
    EXPECT_EQ(a->tailEmitters(), 0u);
    EXPECT_EQ(SystemSound::vibrationCount(), 1u);
    run(0.1f);
    EXPECT_GE(a->fragments(), 3u);
    EXPECT_LE(a->fragments(), 5u);
    // The rock is thrown at the floor again after it has exploded; the count below must not rise a
    // second time.
    a->objBody()->SetLinearVelocity(b2Vec2(0, -60));
    run(0.5f);
    EXPECT_EQ(HXAsteroid::explosions(), before + 1) << "one explosion";
    // With the 0.1 s and 0.5 s before, 1.8 s have passed since the explosion, more than the
    // fragments' 1.5 s.
    run(1.2f);
    EXPECT_EQ(a->fragments(), 0u) << "fragments go 1.5 s after the explosion";
    run(5.5f);
    EXPECT_FALSE(a->isBurning()) << "out 7 s after it was made";
    // The remaining objects leave before the slabs do, and both while the edge records on the
    // stack are still there.
    registry()->removeAllObjects();
    dropGrounds();
}

TEST_F(DisastersTest, AnAsteroidBurnsWithFlamesThinnedToItsSize) {
    auto* c = select<HXAsteroidsController>("Asteroid");
    ASSERT_TRUE(c);
    Ptr<QKParticleSystem> file = HXParticleSystemsCache::systemWithFile("Asteroid.plist");
    ASSERT_TRUE(file);
    // The particle total as the file gives it, the measure against which each rock's share is
    // worked out.
    const unsigned full = file->totalParticles();
    run(6.2f);  // a whole rain, each rock with its own size
    const auto rocks = live<HXAsteroid>();
    ASSERT_GE(rocks.size(), 5u);
    std::set<unsigned> totals;
    for (const auto& a : rocks) {
        ASSERT_TRUE(a->fireSystem());
        const float scale = a->sprite()->scale();
        // Half the file's total times the rock's scale, with the fraction dropped: a total of 100
        // and a scale of 0.75 would give 37.5, so 37.
        EXPECT_EQ(a->fireSystem()->totalParticles(), static_cast<unsigned>(scale * static_cast<float>(full) * 0.5f)) << scale;
        EXPECT_LE(a->fireSystem()->particleCount(), a->fireSystem()->totalParticles());
        totals.insert(a->fireSystem()->totalParticles());
    }
    EXPECT_GT(totals.size(), 1u) << "rocks of different sizes, flames of different sizes";
    registry()->removeAllObjects();
}

TEST_F(DisastersTest, AFastAsteroidPaysAndSetsTheDollAlightOnceWithTheFlameHelp) {
    addDoll();
    std::vector<std::string> helps;
    // The observer writes into the local list by reference, so its token has to be removed before
    // the test returns.
    const size_t token = NotificationCenter::defaultCenter().addObserver(
        nullptr, kShowHelpMessageNotification, [&](Notification* n) { helps.push_back(n->object().asString()); });
    Ptr<HXGameObject> made = HXObjectFactory::sharedFactory()->createNewObjectInPosition("Asteroid", b2Vec2(16, 25));
    auto* a = dynamic_cast<HXAsteroid*>(made.get());
    ASSERT_TRUE(a);
    auto* stats = HXGlobalStatistic::sharedStatistic();
    // Money and cents are summed before comparing, so it makes no difference how a payment is
    // split between the two.
    const float money0 = stats->money() + stats->cents();
    a->hitGrumbo(grumbo.get());
    EXPECT_EQ(grumbo->particleEffect()->currentState(), 2) << "burning";
    EXPECT_TRUE(a->isExploded());
    // The second hit finds the rock exploded and the doll burning. It still pays, hence twice the
    // money below, but shows no second help message.
    a->hitGrumbo(grumbo.get());
    EXPECT_EQ(std::count(helps.begin(), helps.end(), "FlameHelp"), 1) << "only while the doll is not burning yet";
    EXPECT_NEAR(stats->money() + stats->cents() - money0, 2 * a->money(), 1e-3f);
    NotificationCenter::defaultCenter().removeObserverToken(token);
    registry()->removeAllObjects();
}

// ---- the gravity field ----------------------------------------------------------------------

TEST_F(DisastersTest, AHeldFieldTiesTheTrunkWhirlsItAndPullsTheOtherParts) {
    addDoll();
    run(0.5f);
    auto* c = select<HXNewGravityController>();
    ASSERT_TRUE(c);
    up(down(1, b2Vec2(5, 18)));
    EXPECT_FALSE(c->isHeld()) << "within 0.3 s of the creation a touch does nothing";
    // Only the clock moves, without any frames: the 0.3 s gate is measured on the clock, and the
    // doll stays as it was.
    clock->advance(0.31);
    // Kept, because ending the field later needs this very touch and not the second finger's.
    auto t = down(2, b2Vec2(8, 17));
    ASSERT_TRUE(c->isHeld());
    down(3, b2Vec2(24, 17));
    EXPECT_FLOAT_EQ(c->touchVec().x, 8) << "a second finger makes no second field";
    // The anchor body does not come with the touch itself, so the field is given some frames
    // before it is looked at.
    run(0.35f);
    ASSERT_TRUE(c->anchorBody());
    EXPECT_TRUE(grumbo->isFlagRaised("DisableGroundCollision"));
    const b2JointEdge* edge = c->anchorBody()->GetJointList();
    ASSERT_TRUE(edge);
    auto* joint = static_cast<b2DistanceJoint*>(edge->joint);
    EXPECT_EQ(joint->GetBodyB(), grumbo->body());
    EXPECT_FLOAT_EQ(joint->GetLength(), 1);
    EXPECT_GT(joint->GetStiffness(), 0) << "a spring";
    // In Box2D a distance joint also has a greatest length. Were it near the rest length of 1, the
    // joint would hold the trunk as stiffly as a rod in spite of the spring.
    EXPECT_GT(joint->GetMaxLength(), 100) << "not a rod";
    // Every part but the trunk takes the pull: ten times its offset from the trunk.
    const float angle = c->currentAngle();
    const b2Vec2 trunkVelocity = grumbo->body()->GetLinearVelocity();
    // Worked out before update(), from the same positions it will use. No physics step lies
    // between, so the speeds below can be compared directly.
    const b2Vec2 d = 10.0f * (grumbo->body()->GetPosition() - grumbo->leftLeg()->GetPosition());
    c->update(kDt);
    EXPECT_FLOAT_EQ(grumbo->leftLeg()->GetLinearVelocity().x, d.x);
    EXPECT_FLOAT_EQ(grumbo->leftLeg()->GetLinearVelocity().y, d.y);
    EXPECT_EQ(grumbo->body()->GetLinearVelocity(), trunkVelocity) << "the trunk is held by the spring and whirled";
    // Adding a full turn before fmod covers an angle that wraps. From 6.2 the next angle is about
    // 0.231: the difference of -5.969 becomes 0.314, the expected tenth of pi.
    EXPECT_NEAR(std::fmod(c->currentAngle() - angle + 2 * static_cast<float>(M_PI), 2 * static_cast<float>(M_PI)),
                static_cast<float>(M_PI) / 10, 1e-4f)
        << "a twentieth of a turn a frame";
    up(t);
    EXPECT_FALSE(c->anchorBody());
    EXPECT_FALSE(grumbo->isFlagRaised("DisableGroundCollision"));
    // The clock has not moved since the finger was lifted, so the gate that follows the end of a
    // field is still shut.
    down(4, b2Vec2(8, 17));
    EXPECT_FALSE(c->isHeld()) << "within 0.3 s of the last end";
}

TEST_F(DisastersTest, BouldersSpiralInUntilTheyHitThenAreKickedAtMostEveryThreeTenths) {
    // The offset plus the same offset turned a quarter clockwise: (10, 0) + (0, -10) draws the
    // boulder in and round at once.
    EXPECT_FLOAT_EQ(HXNewGravityController::spiralVelocity(b2Vec2(10, 0)).x, 10);
    EXPECT_FLOAT_EQ(HXNewGravityController::spiralVelocity(b2Vec2(10, 0)).y, -10);
    // The kick is all sideways: at right angles to the offset, with a speed of 15 whatever part of
    // the offset's length of 10 might be expected in it. The tolerance on x allows for rounding.
    const b2Vec2 kick = HXNewGravityController::kickVelocity(b2Vec2(10, 0), 0);
    EXPECT_NEAR(kick.x, 0, 1e-4f);
    EXPECT_NEAR(kick.y, -15, 1e-4f);
    addDoll();
    clock->advance(1);
    auto* c = select<HXNewGravityController>();
    clock->advance(1);
    down(1, b2Vec2(16, 14));
    run(0.35f);
    ASSERT_TRUE(c->anchorBody());
    run(0.6f);
    auto boulders = live<HXBoulder>();
    ASSERT_FALSE(boulders.empty());
    HXBoulder* b = boulders.front().get();
    b->grumboWasHit();
    EXPECT_FALSE(b->contactReseted());
    // In Box2D, fixtures that share the same negative group never collide with each other,
    // whatever their masks say.
    EXPECT_EQ(b->objBody()->GetFixtureList()->GetFilterData().groupIndex, -1);
    // Close to the trunk: kicked once, then not again for 0.3 s.
    b->objBody()->SetTransform(grumbo->body()->GetPosition() + b2Vec2(1, 0), 0);
    run(kDt);
    EXPECT_EQ(b->kicks(), 1u);
    EXPECT_FALSE(b->avaliableChangeDirection());
    // Twelve more frames are 0.2 s, inside the gate. The boulder is set back beside the trunk each
    // time, so that its distance cannot be the reason why no further kick comes.
    for (int i = 0; i < 12; ++i) {
        b->objBody()->SetTransform(grumbo->body()->GetPosition() + b2Vec2(1, 0), 0);
        run(kDt);
    }
    EXPECT_EQ(b->kicks(), 1u) << "the 0.3 s gate";
}

TEST_F(DisastersTest, AFieldStillHeldWhenTheItemGoesLetsTheDollGo) {
    addDoll();
    clock->advance(1);
    auto* c = select<HXNewGravityController>();
    ASSERT_TRUE(c);
    clock->advance(1);
    down(1, b2Vec2(16, 14));
    run(0.35f);
    ASSERT_TRUE(c->anchorBody());
    // The finger is still down, so no end of touch comes to release the doll; the controller has
    // to do it as it leaves.
    deselect();
    EXPECT_FALSE(grumbo->isFlagRaised("DisableGroundCollision"));
    int tied = 0;
    // The doll has joints of its own, so only a distance joint that leads to a kinematic body is
    // counted as the field's.
    for (const b2JointEdge* e = grumbo->body()->GetJointList(); e; e = e->next)
        if (e->joint->GetType() == e_distanceJoint && e->other->GetType() == b2_kinematicBody) ++tied;
    EXPECT_EQ(tied, 0) << "the trunk stays tied to the field's anchor";
    EXPECT_EQ(liveInfiniteShakes(), 0u);
}

// ---- the orbital strike ---------------------------------------------------------------------

TEST_F(DisastersTest, TheAimingRingStartsAt135DegreesAndStepsFifteenClockwiseFlattened) {
    const cppArray<Point> ring = HXOrbitalStrike::ringPoints();
    // 24 steps of 15 degrees make one full turn.
    ASSERT_EQ(ring.count, 24u);
    EXPECT_NEAR(ring[0].x, 10 * std::cos(2.356194f), 1e-4f);
    EXPECT_NEAR(ring[0].y, 1.5f * std::sin(2.356194f), 1e-4f);
    // Six steps of 15 degrees are a quarter turn, so this point lies at 135 - 90 = 45 degrees.
    EXPECT_NEAR(ring[6].x, 10 * std::cos(2.356194f - static_cast<float>(M_PI) / 2), 1e-4f);
    EXPECT_FLOAT_EQ(HXOrbitalStrike::perspectiveWidth(0, false), 1.3f);
    EXPECT_FLOAT_EQ(HXOrbitalStrike::perspectiveWidth(0, true), 0.7f);
    // The beam's place is given in points and the other in metres, hence the division; the next
    // check moves one metre aside and is out of reach.
    EXPECT_TRUE(HXMainOrbitalStrikeBeam::covers(100, 100 / HXPTMRatio, 1, 10));
    EXPECT_FALSE(HXMainOrbitalStrikeBeam::covers(100, 100 / HXPTMRatio + 1, 1, 10));
}

TEST_F(DisastersTest, TheStrikeAimsWalksPensBurnsCutsInOrderAndRetracts) {
    addDoll();
    run(0.5f);
    auto* c = select<HXOrbitalStrikeController>("OrbitalStrikeBeam");
    ASSERT_TRUE(c);
    // Three metres beside the doll, so that it has somewhere to walk before the beam comes down.
    const float target = grumbo->body()->GetPosition().x + 3;
    up(down(1, b2Vec2(target, 18)));
    up(down(2, b2Vec2(target - 6, 18)));
    run(0.25f);
    HXOrbitalStrike* s = c->orbitalBeam();
    ASSERT_TRUE(s);
    EXPECT_EQ(c->strikes(), 1u) << "a second tap while one runs is ignored";
    EXPECT_EQ(s->minorBeams().size(), 6u);
    EXPECT_FALSE(grumbo->isTakeable());
    EXPECT_NEAR(s->beamsCenter().y, (HXWorldSize.y + 2) * HXPTMRatio, 1e-3f) << "the tap's height is not used";
    run(6.0f);
    ASSERT_EQ(s->walls().count, 2u);
    // Half the distance between the walls' centres, less 1 m: centres 10 m apart leave 4 m free on
    // each side of the middle.
    const float inner = std::fabs(s->walls()[0]->GetPosition().x - s->walls()[1]->GetPosition().x) / 2 - 1;
    EXPECT_NEAR(inner, 4, 1e-3f);
    EXPECT_TRUE(grumbo->isFlagRaised("DisableAccelerometr"));
    run(0.4f);  // 6.65 s of the strike
    HXMainOrbitalStrikeBeam* beam = s->mainBeam();
    ASSERT_TRUE(beam);
    EXPECT_TRUE(s->minorBeams().empty());
    // Hold the doll under the beam.
    grumbo->setNewPosition(b2Vec2(s->beamsCenter().x / HXPTMRatio, grumbo->body()->GetPosition().y));
    run(0.3f);
    EXPECT_TRUE(beam->electroshokWasStarted());
    EXPECT_LE(beam->burns(), 3u) << "head and arms burn once each; the trunk never";
    EXPECT_EQ(beam->hittedParts()[0], 0);
    EXPECT_EQ(beam->numberOfPartToCut(), 0u);
    // Waits on the strike's own age and not on a number of seconds, because a cut slows the game
    // and a frame is then worth less than kDt to the clock.
    runUntilAge(s, 10.45);
    EXPECT_EQ(beam->numberOfPartToCut(), 0u) << "the cuts begin four seconds after the beam's flash";
    runUntilAge(s, 10.98);
    EXPECT_EQ(beam->numberOfPartToCut(), 5u);
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(grumbo->head()));
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(grumbo->leftLeg()));
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(grumbo->rightLeg()));
    run(0.5f);  // past 11.22 s: retracted and gone
    // The strike has ended, so s and beam must not be used from here on; only the controller and
    // the doll are asked.
    EXPECT_FALSE(c->orbitalBeam());
    EXPECT_TRUE(grumbo->isTakeable());
    EXPECT_FALSE(grumbo->isFlagRaised("DisableAccelerometr"));
    EXPECT_FALSE(grumbo->isFlagRaised("Idle"));
}

TEST_F(DisastersTest, TheMainBeamsTwoFlaresFlashTogetherForEightHundredthsAtTheirLargestWhenBrightest) {
    addDoll();
    run(0.5f);
    auto* c = select<HXOrbitalStrikeController>("OrbitalStrikeBeam");
    ASSERT_TRUE(c);
    up(down(1, b2Vec2(grumbo->body()->GetPosition().x + 3, 18)));
    HXOrbitalStrike* s = nullptr;
    // One frame at a time, up to 12 s, to stop at the very frame in which the main beam appears.
    // The pointer is read again each time, as the strike is not there at once.
    for (int i = 0; i < 12 * 60 && !(s && s->mainBeam()); ++i) {
        run(kDt);
        s = c->orbitalBeam();
    }
    ASSERT_TRUE(s && s->mainBeam());
    HXMainOrbitalStrikeBeam* beam = s->mainBeam();
    // Each flare: its frame, the scale it swells to, the turn it starts with.
    struct Flare {
        const char* frame;
        float peak, turn;
        // What was seen so far; -1 marks a rotation or a time not yet seen, which a real one
        // cannot be mistaken for here.
        float largest = 0, brightest = 0, scaleWhenBrightest = 0, firstRotation = -1, lastSeen = -1;
    };
    Flare flares[] = {{"SatelliteStrike_blast_FX_1.png", 5.0f, 20}, {"SatelliteStrike_blast_FX_0.png", 3.0f, 0}};
    // Thirteen looks, at 0 to 0.2 s, each taken before its frame runs, so the first one sees the
    // flare as it was made.
    for (int frame = 0; frame <= 12; ++frame) {
        const float t = frame * kDt;
        for (Flare& f : flares)
            for (const Ptr<QKNode>& n : beam->children()) {
                auto* sprite = dynamic_cast<QKSprite*>(n.get());
                if (!showsFrame(sprite, f.frame)) continue;
                if (f.firstRotation < 0) f.firstRotation = sprite->rotation();
                f.lastSeen = t;
                f.largest = std::max(f.largest, sprite->scale());
                // Strictly greater, so among equally bright frames the scale of the first one is
                // kept.
                if (sprite->opacity() > f.brightest) {
                    f.brightest = sprite->opacity();
                    f.scaleWhenBrightest = sprite->scale();
                }
            }
        run(kDt);
    }
    for (const Flare& f : flares) {
        SCOPED_TRACE(f.frame);
        EXPECT_FLOAT_EQ(f.firstRotation, f.turn);
        EXPECT_LE(f.largest, f.peak + 1e-3f);
        // A flare lasts only about five frames, so the looks may miss its exact peak; four fifths
        // of the size is asked for.
        EXPECT_GE(f.largest, 0.8f * f.peak) << "it swells to its size";
        EXPECT_GE(f.brightest, 200) << "it fades in";
        EXPECT_GE(f.scaleWhenBrightest, 0.8f * f.peak) << "it is at its largest as it is brightest";
        EXPECT_GE(f.lastSeen, 0.06f);
        // One and a half frames of slack: a flare seen later than about 0.105 s has outstayed its
        // time.
        EXPECT_LE(f.lastSeen, 0.08f + 1.5f * kDt) << "gone after eight hundredths of a second";
    }
}

TEST_F(DisastersTest, ABeamThatNeverCoversTheDollCutsNothing) {
    addDoll();
    run(0.5f);
    grumbo->knockOut(30);  // it neither walks nor is penned
    auto* c = select<HXOrbitalStrikeController>("OrbitalStrikeBeam");
    // Takes the side away from the doll, which leaves at least 12 m between them: a doll at 17
    // gets the beam at 4, one at 15 gets it at 28.
    up(down(1, b2Vec2(grumbo->body()->GetPosition().x > 16 ? 4 : 28, 18)));
    // Late enough for the cuts to be due, but before the strike retracts at about 11.2 s, so its
    // beam can still be asked.
    run(11.0f);
    HXOrbitalStrike* s = c->orbitalBeam();
    ASSERT_TRUE(s && s->mainBeam());
    EXPECT_FALSE(s->mainBeam()->electroshokWasStarted());
    EXPECT_EQ(s->mainBeam()->numberOfPartToCut(), 0u);
    EXPECT_EQ(s->walls().count, 0u);
    EXPECT_FALSE(grumbo->isJointDestroyedForPart(grumbo->head()));
}

TEST_F(DisastersTest, AnotherItemChosenMidStrikeTakesTheWallsFlagsAndShockLookAway) {
    addDoll();
    run(0.5f);
    auto* c = select<HXOrbitalStrikeController>("OrbitalStrikeBeam");
    up(down(1, b2Vec2(grumbo->body()->GetPosition().x, 18)));
    // The beam is already burning, but the cuts, due from about 10.5 s, have not begun: the walls,
    // the flags and the shock are all in place.
    run(7.0f);
    HXOrbitalStrike* s = c->orbitalBeam();
    ASSERT_TRUE(s && s->mainBeam());
    ASSERT_EQ(s->walls().count, 2u);
    const int bodies = HXWorld->GetBodyCount();
    deselect();
    // One frame is allowed for the clearing up before the bodies are counted.
    run(kDt);
    EXPECT_EQ(HXWorld->GetBodyCount(), bodies - 2) << "the walls go";
    EXPECT_FALSE(grumbo->isFlagRaised("DisableAccelerometr"));
    EXPECT_FALSE(grumbo->isFlagRaised("Idle"));
    EXPECT_TRUE(grumbo->isTakeable());
    EXPECT_FALSE(grumbo->electroShock()->isOn());
    EXPECT_EQ(liveInfiniteShakes(), 0u);
}

// ---- the air strike -------------------------------------------------------------------------

TEST_F(DisastersTest, TheStrikesVoiceLinesNeverRepeatANumberAmongTheLastEightDrawn) {
    auto* c = select<HXAirStrikeController>("AirStrikeMissile");
    ASSERT_TRUE(c);
    std::vector<int> drawn;
    // The two ranges take turns, as they share one memory of past numbers. With eight barred, a
    // range of ten still leaves at least two to draw from.
    for (int i = 0; i < 40; ++i) drawn.push_back(c->getRandomSoundWithMax(i % 2 ? 10 : 11));
    for (size_t i = 0; i < drawn.size(); ++i)
        for (size_t j = i + 1; j < std::min(drawn.size(), i + 9); ++j)
            EXPECT_NE(drawn[i], drawn[j]) << "draws " << i << " and " << j;
    EXPECT_EQ(c->lastRandomSounds().size(), 8u);
}

TEST_F(DisastersTest, MissilesFallInARowFromNineMetresLeftOfTheTargetNoseFirst) {
    // The target is at 15 m: the first missile starts at 15 - 9 = 6 and the fifth at 6 + 4 x 3 =
    // 18, so they stand 3 m apart.
    const b2Vec2 first = HXAirStrikeController::missileStart(15 * HXPTMRatio, 0);
    const b2Vec2 last = HXAirStrikeController::missileStart(15 * HXPTMRatio, 4);
    EXPECT_FLOAT_EQ(first.x, 6);
    EXPECT_FLOAT_EQ(last.x, 18);
    EXPECT_FLOAT_EQ(first.y, 25);
    EXPECT_NEAR(HXAirStrikeController::missileAngle(), -2.678f, 1e-3f);
    GameObjectData ground(kGameObjectDataTypeGround), thing(kGameObjectDataTypeObject);
    struct Case { bool isStatic; const GameObjectData* d; int side; bool boom; };
    // A body that moves sets the missile off whatever it is. Of static ground only the bottom edge
    // does, while a static object, or a static body without a record, does so with no regard to
    // the side.
    for (Case k : {Case{false, &thing, 0, true}, Case{true, &ground, kEdgeSideBottom, true}, Case{true, &ground, kEdgeSideTop, false},
                   Case{true, &ground, kEdgeSideLeft, false}, Case{true, &ground, kEdgeSideRight, false},
                   Case{true, &thing, 0, true}, Case{true, nullptr, 0, true}})
        EXPECT_EQ(HXAirStrikeMissile::explodesOn(k.isStatic, k.d, k.side), k.boom) << "side " << k.side;
}

TEST_F(DisastersTest, ATapSetsTheTargetAndFiveMissilesFollowTheLineThenTheStrikeEnds) {
    addDoll();
    run(0.5f);
    auto* c = select<HXAirStrikeController>("AirStrikeMissile");
    up(down(1, b2Vec2(10, 18)));
    ASSERT_TRUE(c->isTargetSet());
    ASSERT_TRUE(c->aim());
    up(down(2, b2Vec2(20, 18)));
    EXPECT_FLOAT_EQ(c->aim()->position().x, 10 * HXPTMRatio) << "a tap while a strike is pending is ignored";
    // The strike waits for the spoken line, so the test watches for the start, for up to 12 s, and
    // does not count on a fixed delay.
    for (int i = 0; i < 60 * 12 && !c->isAirstrikeStarted(); ++i) run(kDt);
    ASSERT_TRUE(c->isAirstrikeStarted());
    EXPECT_FALSE(c->aim());
    EXPECT_FLOAT_EQ(c->strikePosition().x, 10 * HXPTMRatio);
    // Each missile trails a fire tail of 50 flames at most, full in flight.
    unsigned fullest = 0;
    // 54 frames are 0.9 s, by which time all five missiles have been fired. The tails are looked
    // at every frame, since a missile may be gone by the end.
    for (int i = 0; i < 54; ++i) {
        run(kDt);
        for (const auto& m : live<HXAirStrikeMissile>()) {
            ASSERT_TRUE(m->smokeSystem());
            fullest = std::max(fullest, m->smokeSystem()->particleCount());
        }
    }
    EXPECT_EQ(fullest, 50u);
    EXPECT_EQ(c->missilesFired(), 5u);
    // Together with the 0.9 s above this makes 2.2 s, just past the strike's 2.1 s.
    run(1.3f);
    EXPECT_FALSE(c->isAirstrikeStarted()) << "idle again 2.1 s after the strike began";
    EXPECT_EQ(c->lastRandomSounds().size(), 2u) << "an opening and a closing line";
}

TEST_F(DisastersTest, HoldingTheDollAimsAtItsTorsoAndAnotherItemCancelsThePendingLine) {
    addDoll();
    run(0.5f);
    auto* c = select<HXAirStrikeController>("AirStrikeMissile");
    // The part is marked as held directly, with no touch on the layer, so the target can only come
    // from the doll being held.
    grumbo->touchHandler()->grumboDragableParts()[0]->setAttached(true);  // a finger holds a part
    run(0.15f);
    ASSERT_TRUE(c->isTargetSet());
    ASSERT_TRUE(c->aim());
    EXPECT_TRUE(c->aim()->binder()) << "the crosshair rides the torso";
    EXPECT_TRUE(isSelectorRun(c, callfuncO_selector(HXAirStrikeController::playLine)));
    // The pending call has to be taken off the scheduler here, or the line would play after the
    // item has been given up. TearDown sends the same message once more, so the controller has to
    // accept it twice.
    c->controllerWillChangedTo(nullptr);
    EXPECT_FALSE(isSelectorRun(c, callfuncO_selector(HXAirStrikeController::playLine)));
    grumbo->touchHandler()->grumboDragableParts()[0]->setAttached(false);
}

}  // namespace
