// Sprayed liquids: each pushes what it hits by its own share of the particle's velocity,
// hot water pays and hurts through its accumulators once a step, acid goes only on the
// ground, shampoo lathers a warm doll and puts its gasoline fire out, an energy drink
// wakes a knocked-out doll, the hose puts gasoline fire out, and the controller sprays
// with two fingers at most and stops the doll's vomiting when it goes.
#include <gtest/gtest.h>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionVomit.h"
#include "character/HXGrumboParticleEffect.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXSnowEffect.h"
#include "items/framework/HXFireParticleSystem.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXGasolineSystem.h"
#include "items/framework/HXWaterController.h"
#include "items/framework/HXWaterParticleAcid.h"
#include "items/framework/HXWaterParticleBoilingWater.h"
#include "items/framework/HXWaterParticleChampagne.h"
#include "items/framework/HXWaterParticleEnergyDrink.h"
#include "items/framework/HXWaterParticleFireHose.h"
#include "items/framework/HXWaterParticleShampoo.h"
#include "items/framework/HXWaterParticleWideHose.h"
#include "items/gadgets/HXFreezerBlock.h"
#include "tests/items/StreamsTestSupport.h"

namespace {
// Builds on the doll, layer and physics world that StreamTest sets up. Most tests make a liquid,
// then pass a fixture and a hand-made particle straight to handleCollidedFixtureWithParticle, so
// the effect of a single hit can be read at once without running a spray through the scene.
// Results show up on the struck body, on the doll and its effects, or in the shared
// HXGasolineHelper. The controller test instead drives touches and looks at the sprays they
// create.
struct LiquidsTest : StreamTest {
    void TearDown() override {
        // The hit count is static and outlives every spray, so a test that stops halfway would
        // otherwise hand its hits to the next one.
        HXWaterParticleEnergyDrink::setKnockedOutHits(0);
        StreamTest::TearDown();
    }
    template <class T>
    Ptr<T> liquid(unsigned particles = 50) {
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns one; a failed init is reported, but the system is still returned.
        Ptr<T> s = make<T>();
        EXPECT_TRUE(s->initWithTotalParticles(particles));
        return s;
    }
    b2Fixture* groundFixture() const { return physics->groundBody()->GetFixtureList(); }
};
}  // namespace

TEST_F(LiquidsTest, EachLiquidPushesByItsShareOfTheParticleVelocity) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(20, 10);
    def.gravityScale = 0;
    b2Body* box = physics->world()->CreateBody(&def);
    b2PolygonShape shape;
    shape.SetAsBox(0.5f, 0.5f);
    // The box is 1 m by 1 m at density 2, so its mass is 2. The expected speeds below contain no
    // mass, which pins the share as a change of velocity: the same number applied as a bare
    // impulse would give half of it.
    box->CreateFixture(&shape, 2.0f);
    struct Case {
        Ptr<HXLiquidParticleSystem> system;
        float share;
    };
    // For the particle velocity (1500, -300) the wide hose gives the box (1, -0.2) m/s, the fire
    // hose about (8.33, -1.67), and champagne leaves it at rest.
    const Case cases[] = {{liquid<HXWaterParticleWideHose>(), 1.0f / 1500},
                          {liquid<HXWaterParticleFireHose>(), 1.0f / 180},
                          {liquid<HXWaterParticleChampagne>(), 0}};
    for (const Case& c : cases) {
        // The same box serves every case, so the speed left by the previous liquid has to be
        // cleared or the pushes would add up.
        box->SetLinearVelocity(b2Vec2(0, 0));
        sQKParticle* p = particleOf(c.system.get(), Point(300, 150), Point(1500, -300));
        c.system->handleCollidedFixtureWithParticle(box->GetFixtureList(), p);
        EXPECT_NEAR(box->GetLinearVelocity().x, 1500 * c.share, 1e-4f) << c.system->className();
        EXPECT_NEAR(box->GetLinearVelocity().y, -300 * c.share, 1e-4f) << c.system->className();
    }
    physics->world()->DestroyBody(box);
}

TEST_F(LiquidsTest, BoilingWaterPaysOnceThenScaldsThroughItsAccumulatorOnceAStep) {
    Ptr<HXWaterParticleBoilingWater> water = liquid<HXWaterParticleBoilingWater>();
    ASSERT_TRUE(water->fume()) << "its steam comes with it";
    HXGrumboParticleEffect* effect = grumbo->particleEffect();
    // The payment of 1 depends on the doll not steaming yet, so the starting state is checked
    // before the first touch.
    ASSERT_EQ(effect->currentState(), HXGrumboParticleEffect::kStateNone);
    water->handleCollidedFixtureWithParticle(fixtureOf(0), particleOf(water.get(), centre(0), Point(0, 0)));
    EXPECT_FLOAT_EQ(water->moneyAccum(), 1.0f) << "the first touch of a doll that is not steaming pays 1";
    EXPECT_FLOAT_EQ(water->damageAccum(), 0.0f);
    EXPECT_EQ(effect->currentState(), HXGrumboParticleEffect::kStateFume);
    // Four more touches on the now steaming doll add 4 x 0.05 = 0.2 damage and 4 x 0.006 = 0.024
    // money on top of the first 1.
    for (int i = 0; i < 4; ++i)
        water->handleCollidedFixtureWithParticle(fixtureOf(0), particleOf(water.get(), centre(0), Point(0, 0)));
    EXPECT_NEAR(water->damageAccum(), 0.2f, 1e-5f) << "0.05 a particle while it steams";
    EXPECT_NEAR(water->moneyAccum(), 1.024f, 1e-5f);

    const float health = grumbo->health();
    // Touches only fill the accumulators; health changes here, when postStep books the sum and
    // sets both back to zero. It is called by hand because no scene runs in this test.
    water->postStep();
    EXPECT_NEAR(grumbo->health(), health - 0.2f, 1e-3f) << "booked once after the step";
    EXPECT_EQ(water->damageAccum(), 0.0f);
    EXPECT_EQ(water->moneyAccum(), 0.0f);
    water->postStep();
    EXPECT_NEAR(grumbo->health(), health - 0.2f, 1e-3f) << "and not again";
}

TEST_F(LiquidsTest, AcidGoesOnlyOnTheGround) {
    Ptr<HXWaterParticleAcid> acid = liquid<HXWaterParticleAcid>();
    // The flag is set against the expected answer both times, so neither result can come from it:
    // the ground removes the particle with the flag off, the doll keeps it with the flag on.
    acid->setShouldRemove(false);  // whatever the particle file says
    EXPECT_TRUE(acid->shouldRemoveOnCollision(groundFixture()));
    acid->setShouldRemove(true);
    EXPECT_FALSE(acid->shouldRemoveOnCollision(fixtureOf(1)));
    Ptr<HXWaterParticleAcid> made = make<HXWaterParticleAcid>();
    ASSERT_TRUE(made->init());
    EXPECT_EQ(made->totalParticles(), HXWaterParticleAcid::kDefaultParticles);
}

TEST_F(LiquidsTest, ShampooBubblesRiseFromALiveParticleEvenWhenOnlyOneIsLeft) {
    struct Case {
        unsigned count, random;
        int index;
    };
    // With no live particle the result is -1; otherwise it stays below the count. It is not a
    // plain remainder: 7 % 2 would be 1 and 7 % 300 would be 7, yet the table wants 0 and 100.
    const Case cases[] = {{0, 7, -1}, {1, 7, 0}, {2, 7, 0}, {50, 7, 7}, {300, 7, 100}, {300, 250, 250}, {900, 1234, 234}};
    for (const Case& c : cases)
        EXPECT_EQ(HXWaterParticleShampoo::bubbleParticleIndex(c.count, c.random), c.index)
            << c.count << " live particles, random " << c.random;
}

TEST_F(LiquidsTest, ShampooLathersAWarmDollPutsItsFireOutAndOnlyWashesAFrozenOne) {
    Ptr<HXWaterParticleShampoo> shampoo = liquid<HXWaterParticleShampoo>();
    HXGasolineHelper* gas = HXGasolineHelper::sharedHelper();
    // The gasoline has to be on the part before the doll is set on fire, since the burning spot
    // counted below is this one.
    gas->placeGasolineOnBodyInPosition(grumbo->getPartBodyForType(0), centre(0));
    gas->setGrumboOnFire(true);
    ASSERT_EQ(gas->burningSpotCount(), 1u);
    // Each doll part reaches its own foam through the user info of its body. The cast is unchecked
    // and holds only for bodies that belong to the doll.
    HXSnowEffect* foam = static_cast<const GrumboPartInfo*>(HXBodyData(grumbo->getPartBodyForType(0))->userInfo)->snow;
    ASSERT_TRUE(foam);
    const int before = foam->getOnGrumboParticles();
    shampoo->handleCollidedFixtureWithParticle(fixtureOf(0), particleOf(shampoo.get(), centre(0), Point(0, 0)));
    EXPECT_EQ(gas->burningSpotCount(), 0u) << "the gasoline fire on the doll is out";
    EXPECT_EQ(foam->getOnGrumboParticles(), before + 1) << "a bit of foam on the part";

    // Part 3 is frozen while the shampoo hits part 0: one frozen part is enough to change how the
    // whole doll takes it.
    grumbo->freezeEffect()->addEffectOnGrumboPartWithDuration(grumbo->getPartBodyForType(3), 0);
    ASSERT_TRUE(grumbo->freezeEffect()->isGrumboHasEffectedParts());
    // Clears the particle of the first hit, so that a count of zero afterwards can only mean the
    // new one was removed.
    shampoo->removeAllParticles();
    shampoo->handleCollidedFixtureWithParticle(fixtureOf(0), particleOf(shampoo.get(), centre(0), Point(0, 0)));
    EXPECT_EQ(shampoo->particleCount(), 0u) << "on a frozen doll the particle just goes";
    EXPECT_EQ(foam->getOnGrumboParticles(), before + 1) << "without foam";
}

TEST_F(LiquidsTest, SixteenEnergyDrinkHitsWakeAKnockedOutDollFromAnySpray) {
    Ptr<HXWaterParticleEnergyDrink> one = liquid<HXWaterParticleEnergyDrink>();
    Ptr<HXWaterParticleEnergyDrink> two = liquid<HXWaterParticleEnergyDrink>();
    grumbo->knockOut(NewGrumbo::kKnockOutTime);
    ASSERT_TRUE(grumbo->isKnockedOut());
    for (int i = 0; i < 15; ++i) {
        // The hits alternate, eight from one spray and seven from the other. The sixteenth below
        // brings each to just eight, so the doll wakes only if both feed one common count.
        HXWaterParticleEnergyDrink* s = i % 2 ? one.get() : two.get();
        s->handleCollidedFixtureWithParticle(fixtureOf(1), particleOf(s, centre(1), Point(0, 0)));
    }
    EXPECT_TRUE(grumbo->isKnockedOut()) << "fifteen hits are not enough";
    one->handleCollidedFixtureWithParticle(fixtureOf(1), particleOf(one.get(), centre(1), Point(0, 0)));
    EXPECT_FALSE(grumbo->isKnockedOut());
    // Waking the doll also clears the count, so the next knock-out needs its full sixteen hits
    // again.
    EXPECT_EQ(HXWaterParticleEnergyDrink::knockedOutHits(), 0);
}

TEST_F(LiquidsTest, HoseWaterOnAWallPutsOutGasolineFireThereAndGasolineLeavesSpots) {
    HXGasolineHelper* gas = HXGasolineHelper::sharedHelper();
    Ptr<HXGasolineSystem> can = liquid<HXGasolineSystem>();
    const Point wet(200, 40);
    can->handleCollidedFixtureWithParticle(groundFixture(), particleOf(can.get(), wet, Point(0, -100)));
    ASSERT_EQ(gas->spotCount(), 1u) << "gasoline on the ground leaves a spot";
    can->handleCollidedFixtureWithParticle(fixtureOf(2), particleOf(can.get(), centre(2), Point(0, -100)));
    EXPECT_EQ(gas->getGasCountForPart(grumbo->getPartBodyForType(2)), 1u) << "and one on the doll's arm";
    // The height is raised to at least HXPTMRatio, one metre in pixels, and the check below
    // confirms that the ground spot catches fire from there. The spot on the arm stays unlit.
    gas->setFireInPosition(Point(wet.x, std::max(wet.y, HXPTMRatio)));
    ASSERT_EQ(gas->burningSpotCount(), 1u);

    Ptr<HXWaterParticleFireHose> hose = liquid<HXWaterParticleFireHose>();
    // The water lands 3 pixels beside the spot, so an exact hit is not needed. The burning spot
    // disappears altogether, taking the total from two to one.
    hose->handleCollidedFixtureWithParticle(groundFixture(), particleOf(hose.get(), Point(wet.x + 3, wet.y), Point(0, -100)));
    EXPECT_EQ(gas->burningSpotCount(), 0u);
    EXPECT_EQ(gas->spotCount(), 1u) << "only the spot on the arm is left";
}

TEST_F(LiquidsTest, TheControllerSpraysWithTwoFingersAtMostAndStopsVomitingWhenItGoes) {
    Ptr<HXWaterController> hose = make<HXWaterController>();
    Ptr<Dictionary> desc = definition({{"className", Value("HXWaterParticleWideHose")}, {"maxParticles", Value(100)}});
    ASSERT_TRUE(hose->initWithDictionary(desc.get()));
    Ptr<QKTouch> a = touchAt(1, Point(100, 100)), b = touchAt(2, Point(200, 100)), c = touchAt(3, Point(300, 100));
    hose->touchesBegin({a, b});
    hose->touchesBegin({c});
    EXPECT_EQ(hose->sprayCount(), 2u) << "a third finger sprays nothing";
    // The spray's class is picked at run time from the className string in the dictionary, hence
    // the check by cast.
    ASSERT_TRUE(dynamic_cast<HXWaterParticleWideHose*>(hose->systemForTouch(a.get())));
    EXPECT_EQ(hose->systemForTouch(c.get()), nullptr);
    QKParticleSystem* sprayed = hose->systemForTouch(a.get());
    EXPECT_EQ(sprayed->parent(), layer.get());
    // Touches carry UI coordinates, so the layer point is converted first. Going from (100, 100)
    // to (100, 200) is straight up, which is the 90 degrees expected.
    a->moveTo(QKDirector::sharedDirector()->convertToUI(Point(100, 200)), 0.1);
    hose->touchesMoved({a});
    EXPECT_NEAR(sprayed->angle(), 90.0f, 1e-3f) << "aimed away from where the finger went down";
    hose->touchesEnded({a});
    EXPECT_EQ(hose->sprayCount(), 1u);

    Ptr<Dictionary> bad = definition({{"className", Value("HXSimpleObject")}});
    EXPECT_FALSE(make<HXWaterController>()->initWithDictionary(bad.get())) << "not a liquid class: refused";

    Ptr<HXGrumboActionVomit> vomit = make<HXGrumboActionVomit>();
    ASSERT_TRUE(vomit->initDefaultWithGrumbo(grumbo.get()));
    grumbo->actionManager()->replaceCurrentAction(vomit.get());
    ASSERT_TRUE(grumbo->actionManager()->isCurrentAction<HXGrumboActionVomit>());
    hose->touchesEnded({b});
    // Dropping the pointer is all it takes: the vomiting ends as the controller is destroyed, with
    // no separate call.
    hose = nullptr;
    EXPECT_FALSE(grumbo->actionManager()->isCurrentAction<HXGrumboActionVomit>()) << "choosing another item stops it";
}

TEST_F(LiquidsTest, FlamesHotLiquidsAndGasolineWearTheIceBlockDownAndLeaveNoSpotOnIt) {
    Ptr<HXFreezerBlock> ice = objectWith<HXFreezerBlock>(
        definition({{"itemID", Value("Freezer")}, {"SpriteFrameName", Value("TestBrick.png")}}).get(), b2Vec2(15, 10));
    ASSERT_TRUE(ice);
    Ptr<HXFireParticleSystem> flame = make<HXFireParticleSystem>();
    ASSERT_TRUE(flame->init());
    // The common base HXPhysicParticleSystem lets the flame share one table with the liquids.
    struct Case {
        Ptr<HXPhysicParticleSystem> system;
        int melts;
    };
    const Case cases[] = {{flame, 1},
                          {liquid<HXWaterParticleBoilingWater>(), 1},
                          {liquid<HXWaterParticleAcid>(), 1},
                          {liquid<HXGasolineSystem>(), 1},
                          {liquid<HXWaterParticleChampagne>(), 0},
                          {liquid<HXWaterParticleWideHose>(), 0}};
    const b2Vec2 at = ice->objBody()->GetPosition();
    for (const Case& c : cases) {
        // The block keeps its count from case to case, so each one is measured as a difference; by
        // the end four of the six have worn it down.
        const int before = ice->meltBlockCount();
        sQKParticle* p = particleOf(c.system.get(), Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
        c.system->handleCollidedFixtureWithParticle(ice->objBody()->GetFixtureList(), p);
        EXPECT_EQ(ice->meltBlockCount() - before, c.melts) << c.system->className();
    }
    // The gasoline case wore the block down by one, yet unlike gasoline on the ground or the doll
    // it left no spot behind.
    EXPECT_EQ(HXGasolineHelper::sharedHelper()->spotCount(), 0u) << "the ice takes no gasoline";
}
