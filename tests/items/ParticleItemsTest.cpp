// Items that are streams of particles: a flame sets the doll burning (paying for the
// first touch, then hurting), marks it and lights gasoline wherever it lands; insect
// spray poisons only a doll that can take it; a trail puffs once per distance covered;
// the vomit stream stops on its stoppers; the controller holds its systems per finger.
#include <gtest/gtest.h>

#include <memory>

#include "character/HXGrumboActionVomit.h"
#include "character/HXGrumboDamageHandler.h"
#include "character/HXGrumboParticleEffect.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXPoisonEffect.h"
#include "engine/QKDirector.h"
#include "items/framework/HXFireParticleSystem.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXParticleSystemController.h"
#include "items/framework/HXRoachKillerSystem.h"
#include "items/framework/HXTailParticleSystem.h"
#include "items/framework/HXVomitSystem.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "tests/items/StreamsTestSupport.h"

namespace {
using ParticleItemsTest = StreamTest;
}  // namespace

// The collision handler is called directly, with a fixture of a doll's part and a particle placed
// at that part, so each call is exactly one hit and the sums can be followed without running the
// stream.
TEST_F(ParticleItemsTest, AFlamePaysForTheFirstTouchOfFireThenBurnsAndMarksTheDoll) {
    Ptr<HXFireParticleSystem> flame = make<HXFireParticleSystem>();
    ASSERT_TRUE(flame->init());
    EXPECT_EQ(flame->totalParticles(), HXFireParticleSystem::kDefaultParticles);
    HXGrumboParticleEffect* effect = grumbo->particleEffect();
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    HXGrumboDamageHandler* wounds = grumbo->grumboDamageHandler();

    // The statistics are shared, so money is compared with its value before the first hit and not
    // with a fixed sum.
    const long money = stats->money();
    const float health = grumbo->health();
    flame->handleCollidedFixtureWithParticle(body(1)->GetFixtureList(), particleOf(flame.get(), centre(1)));
    EXPECT_EQ(stats->money(), money + 2) << "the first touch of fire pays 2";
    EXPECT_FLOAT_EQ(grumbo->health(), health) << "and costs nothing";
    EXPECT_EQ(effect->currentState(), HXGrumboParticleEffect::kStateBurning);
    EXPECT_EQ(wounds->burnMarkCount(body(1)), 1);
    EXPECT_EQ(flame->particleCount(), 0u) << "the particle is used up";

    // Four more hits cost 4 x 0.1 = 0.4 of health and earn 4 x 0.012 = 0.048, too little to show
    // in the whole number that `money` returns. With the first one that is five hits on one part,
    // more than its marks may number.
    for (int i = 0; i < 4; ++i)
        flame->handleCollidedFixtureWithParticle(body(1)->GetFixtureList(), particleOf(flame.get(), centre(1)));
    EXPECT_NEAR(grumbo->health(), health - 0.4f, 1e-3f) << "0.1 a particle while it burns";
    EXPECT_EQ(stats->money(), money + 2) << "paying only 0.012 a particle";
    EXPECT_EQ(wounds->burnMarkCount(body(1)), HXGrumboDamageHandler::kBurnMarksPerPart) << "three marks a part at most";

    // The marks fade out 15 s after they were made; the doll's reset takes them at once.
    flame->handleCollidedFixtureWithParticle(body(0)->GetFixtureList(), particleOf(flame.get(), centre(0)));
    EXPECT_EQ(wounds->burnMarkCount(body(0)), 1);
    // No time has run since the hits, so it is the reset that clears the marks and not their
    // fading.
    wounds->removeAllGrumboDamages();
    EXPECT_EQ(wounds->burnMarkCount(body(0)), 0);
    EXPECT_EQ(wounds->burnMarkCount(body(1)), 0);
}

TEST_F(ParticleItemsTest, AFlameOnAStaticBodyStillLightsGasolineThere) {
    HXGasolineHelper* gas = HXGasolineHelper::sharedHelper();
    // One point serves for both the gasoline and the flame's particle, so the flame lands just
    // where there is something to light.
    const Point floor(300, HXPTMRatio);
    gas->placeGasolineOnStaticBodyInPosition(floor);
    Ptr<HXFireParticleSystem> flame = make<HXFireParticleSystem>();
    ASSERT_TRUE(flame->init());
    flame->setShouldRemove(true);  // the base removes it first: only one particle may go
    // A bystander particle: if the base and the flame each removed one for the same hit, none
    // would be left and the count below would be 0 instead of 1.
    particleOf(flame.get(), Point(0, 0));
    // The ground is no part of the doll, so this hit has to reach the gasoline without setting the
    // doll burning.
    flame->handleCollidedFixtureWithParticle(physics->groundBody()->GetFixtureList(), particleOf(flame.get(), floor));
    EXPECT_EQ(gas->burningSpotCount(), 1u);
    EXPECT_EQ(flame->particleCount(), 1u) << "the hit particle went, the other stays";
    EXPECT_NE(grumbo->particleEffect()->currentState(), HXGrumboParticleEffect::kStateBurning);

    // A flame system without particles after a step takes itself off the field.
    layer->addChild(flame.get());
    flame->removeAllParticles();
    // The test's own `flame` pointer keeps the system alive after it leaves the layer, so its
    // parent can still be read.
    flame->postStep();
    EXPECT_EQ(flame->parent(), nullptr);
}

// One doll goes through all three states, so each round first undoes what the round before left
// and only then sets its own state. The spray is the same each time; only the doll's state decides
// whether it poisons.
TEST_F(ParticleItemsTest, SprayPoisonsOnlyADollThatIsAwakeAndWarm) {
    Ptr<HXRoachKillerSystem> spray = make<HXRoachKillerSystem>();
    ASSERT_TRUE(spray->initWithTotalParticles(20));
    HXPoisonEffect* poison = grumbo->poisonEffect();
    struct Case {
        const char* state;
        bool poisoned;
    };
    for (const Case c : {Case{"awake", true}, Case{"knocked out", false}, Case{"frozen", false}}) {
        grumbo->wakeUp();
        grumbo->freezeEffect()->removeGlazeWithAnimationDuration(0.1f);
        // Emptied so that a positive amount after the hit can only come from this round.
        poison->resetPoisonEffect();
        // Set to zero so that the delay of 1 below has to be this hit's doing. It is expected in
        // each round, also where the doll takes no poison.
        grumbo->particleEffect()->setEffectDelay(0);
        if (std::string(c.state) == "knocked out") grumbo->knockOut(NewGrumbo::kKnockOutTime);
        // Glaze on one part is enough: the particle hits body 1 while only body 3 is frozen, and
        // the doll must still not be poisoned.
        if (std::string(c.state) == "frozen") grumbo->freezeEffect()->addEffectOnGrumboPartWithDuration(body(3), 0);
        spray->handleCollidedFixtureWithParticle(body(1)->GetFixtureList(), particleOf(spray.get(), centre(1)));
        EXPECT_EQ(poison->poisonAmount() > 0, c.poisoned) << c.state;
        EXPECT_FLOAT_EQ(grumbo->particleEffect()->effectDelay(), 1.0f) << c.state << ": its effects are held back";
        EXPECT_EQ(spray->particleCount(), 0u);
    }
}

// Puffs depend on distance and not on time, so the test moves the system by hand between updates
// and counts particles in whole puffs.
TEST_F(ParticleItemsTest, ATrailPuffsOncePerDistanceAndStartsAgainAfterAStop) {
    Ptr<HXTailParticleSystem> trail = make<HXTailParticleSystem>();
    ASSERT_TRUE(trail->initWithTotalParticles(64));
    trail->setLife(1.0f);
    trail->resetSystem();
    trail->setPosition(Point(100, 100));
    trail->update(kDt);
    // The first puff needs no distance covered: it comes with the first update after the start.
    EXPECT_EQ(trail->particleCount(), HXTailParticleSystem::kPuffParticles) << "the first puff";
    const Point first = trail->particles()[0].position;
    for (int i = 0; i < 10; ++i) trail->update(kDt);
    EXPECT_EQ(trail->particleCount(), HXTailParticleSystem::kPuffParticles) << "standing still: nothing more";
    EXPECT_EQ(trail->particles()[0].position, first) << "puffs never move";
    // Moved by exactly one step, the shortest way that has to bring a new puff.
    trail->setPosition(Point(100 + trail->emittionStep(), 100));
    trail->update(kDt);
    EXPECT_EQ(trail->particleCount(), 2 * HXTailParticleSystem::kPuffParticles) << "one step further: a second puff";

    trail->stopSystem();
    EXPECT_EQ(trail->lastPosition(), Point(0, 0));
    // At 60 frames a second the first puff is now 41 updates old, about 0.68 s, and the second 30,
    // so both are inside their life of 1 s. The 40 updates that follow make them 81 and 70 updates
    // old, past it.
    for (int i = 0; i < 30; ++i) trail->update(kDt);
    EXPECT_EQ(trail->particleCount(), 2 * HXTailParticleSystem::kPuffParticles) << "stopped: they age, still there";
    for (int i = 0; i < 40; ++i) trail->update(kDt);
    EXPECT_EQ(trail->particleCount(), 0u) << "and are gone after their life";
    trail->resetSystem();
    // The system has not moved since its second puff, so this one comes from the new start and not
    // from distance.
    trail->update(kDt);
    EXPECT_EQ(trail->particleCount(), HXTailParticleSystem::kPuffParticles) << "a new start puffs at once";
}

// The same body is hit twice and only its kind changes in between, which shows that the kind alone
// decides whether the particle is stopped.
TEST_F(ParticleItemsTest, TheVomitStreamStopsOnItsStoppers) {
    Ptr<HXVomitSystem> vomit = make<HXVomitSystem>();
    ASSERT_TRUE(vomit->initWithTotalParticles(10));
    b2BodyDef def;
    def.position.Set(20, 5);
    b2Body* bowl = physics->world()->CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(1, 1);
    bowl->CreateFixture(&shape, 1);
    // The pointer is kept so that the kind can be changed later while the data hangs on the body.
    auto* data = new GameObjectData(kGameObjectDataTypeObject, HXVomitSystem::kStopperKind);
    HXSetBodyData(bowl, data);
    // The point (300, 75) is the body's place, (20, 5) in metres at 15 points each.
    vomit->handleCollidedFixtureWithParticle(bowl->GetFixtureList(), particleOf(vomit.get(), Point(300, 75)));
    EXPECT_EQ(vomit->particleCount(), 0u);
    data->kind = 0;
    vomit->handleCollidedFixtureWithParticle(bowl->GetFixtureList(), particleOf(vomit.get(), Point(300, 75)));
    EXPECT_EQ(vomit->particleCount(), 1u) << "any other body lets it run on";
    // The data is reached through the body, so it has to go before the body is destroyed.
    HXDeleteBodyData(bowl);
    physics->world()->DestroyBody(bowl);

    // It is the stream of the doll's vomiting.
    Ptr<HXGrumboActionVomit> action = make<HXGrumboActionVomit>();
    ASSERT_TRUE(action->initDefaultWithGrumbo(grumbo.get()));
    // The cast gives null for any other kind of system, so this checks the type as well as that
    // there is a stream.
    EXPECT_TRUE(dynamic_cast<HXVomitSystem*>(action->vomitSys()));
}

// The limit counts fingers and not particle systems: with `maxSystems` 1 and three files, one
// finger gets three systems, a main one and two followers, and a second finger gets none.
TEST_F(ParticleItemsTest, TheControllerHoldsItsSystemsPerFingerUpToItsLimit) {
    Ptr<HXParticleSystemController> controller = make<HXParticleSystemController>();
    Ptr<Array> names = Array::create();
    for (int i = 0; i < 3; ++i) names->add(Value("GrumboFireEffect.plist"));
    Ptr<Dictionary> desc = definition({{"systemName", Value(names.get())},
                                       {"maxSystems", Value(1)},
                                       {"StatisticsKey", Value("TestFlameSeconds")}});
    ASSERT_TRUE(controller->initWithDictionary(desc.get()));
    Ptr<QKTouch> a = touchAt(1, Point(100, 100)), b = touchAt(2, Point(300, 100));
    controller->touchesBegin({a});
    controller->touchesBegin({b});
    EXPECT_EQ(controller->systemCount(), 1u) << "one finger at a time, however many files";
    const _sHXParticleTouchInfo* info = controller->infoForTouch(a.get());
    ASSERT_TRUE(info && info->system);
    ASSERT_EQ(info->followers.size(), 2u) << "the other two ride on the first";
    EXPECT_EQ(info->system->position(), Point(100, 100));
    // The touch takes screen coordinates, so the wanted layer point is converted back first. The
    // finger goes straight down, from y 100 to y 50, which makes the angle -90.
    a->moveTo(QKDirector::sharedDirector()->convertToUI(Point(100, 50)), 0.1);
    controller->touchesMoved({a});
    EXPECT_NEAR(info->system->angle(), -90.0f, 1e-3f);
    for (const Ptr<QKParticleSystem>& f : info->followers) EXPECT_NEAR(f->angle(), -90.0f, 1e-3f) << "turning with it";
    // With one finger held the average is just that finger's point; followers do not shift it.
    EXPECT_EQ(controller->getAverageEmittersPosition(), Point(100, 50));

    // Held before the touch ends, because the controller then drops its entry; `info` must not be
    // read after that.
    Ptr<QKParticleSystem> main(info->system.get());
    controller->touchesEnded({a});
    EXPECT_EQ(controller->systemCount(), 0u);
    EXPECT_FALSE(main->active()) << "stopped: it finishes its particles and goes";
    EXPECT_TRUE(main->autoRemoveOnFinish());

    // The whole seconds of use add up in the statistics counter.
    auto clock = std::make_shared<ManualClock>(100.0);
    Clock::setShared(clock);
    struct Use {
        double seconds;
        int64_t total;
    };
    UserDefaults* defaults = UserDefaults::standardUserDefaults();
    // The counter lives in the user defaults and may already hold something, so only the growth is
    // compared.
    const int64_t before = defaults->integerForKey("TestFlameSeconds");
    // Each touch is cut to whole seconds by itself and the fractions are lost: 0.9 s adds 0 and
    // 2.7 s adds 2, although together they make 3.6 s. The last touch of 1.0 s then brings the
    // total to 3.
    for (const Use u : {Use{0.9, 0}, Use{2.7, 2}, Use{1.0, 3}}) {
        Ptr<QKTouch> t = touchAt(3, Point(200, 200));
        controller->touchesBegin({t});
        clock->advance(u.seconds);
        controller->touchesEnded({t});
        EXPECT_EQ(defaults->integerForKey("TestFlameSeconds") - before, u.total)
            << "after a touch of " << u.seconds << " s";
    }
    // The shared clock outlives this test, so the manual one is taken out again.
    Clock::setShared(nullptr);

    // The description has a limit but no `systemName`, and that is enough for the controller to
    // refuse it.
    Ptr<Dictionary> none = definition({{"maxSystems", Value(1)}});
    EXPECT_FALSE(make<HXParticleSystemController>()->initWithDictionary(none.get())) << "no systems: refused";
}
