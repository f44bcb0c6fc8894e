// Gasoline on the field: spots merge within half a metre and never lie below a metre, fire
// spreads one spot a half second over gaps under 2 m, a flame under the doll sets it
// burning, spots on a burning doll hurt it every step, water puts burning spots out, and
// the burning loop plays while anything burns. Timers are driven by hand at their
// intervals, as the private scheduler would.
#include <gtest/gtest.h>

#include "audio/JQSource.h"
#include "character/HXGrumboParticleEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/HXBurningPaper.h"
#include "items/framework/HXGasolineFire.h"
#include "items/framework/HXGasolineHelper.h"
#include "core/HXObjectFactory.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// Gives each test a shared helper of its own. The helper is one object reached through
// sharedHelper(), and its spots would otherwise outlive a test, so it is purged both before the
// base set-up and before the base tear-down.
struct GasolineTest : ItemsTest {
    HXGasolineHelper* gas = nullptr;
    void SetUp() override {
        HXGasolineHelper::purgeSharedHelper();
        ItemsTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the failure has
        // to be checked here. On failure gas stays null, and GoogleTest does not run the test
        // body.
        if (HasFatalFailure()) return;
        gas = HXGasolineHelper::sharedHelper();
    }
    void TearDown() override {
        HXGasolineHelper::purgeSharedHelper();
        ItemsTest::TearDown();
    }
    // A point on the field, in metres, as the helper's points.
    static Point at(float x, float y) { return Point(x * HXPTMRatio, y * HXPTMRatio); }
    // Finds a spot by its place in metres, allowing half a point of difference on each axis
    // because the positions are scaled floats. Gives null when no spot lies there. The pointer is
    // borrowed from the helper's list, so look the spot up again after a call that may remove
    // spots.
    HXGas* spotAt(float x, float y) const {
        for (const Ptr<HXGas>& s : gas->gasoline())
            if (std::abs(s->worldPoint().x - x * HXPTMRatio) < 0.5f && std::abs(s->worldPoint().y - y * HXPTMRatio) < 0.5f)
                return s.get();
        return nullptr;
    }
    b2Body* trunk() const { return grumbo->getPartBodyForType(0); }
    // Box2D keeps positions in metres while the helper takes points, hence the scaling.
    Point centreOf(b2Body* b) const { return Point(b->GetPosition().x * HXPTMRatio, b->GetPosition().y * HXPTMRatio); }
};
}  // namespace

TEST_F(GasolineTest, GroundSpotsMergeWithinHalfAMetreAndLieAtLeastAMetreUp) {
    struct Case {
        float gap;
        size_t spots;
    };
    // The drops land at 5 and 5.4 m in the first case and count as one spot; at 5 and 5.6 m they
    // stay two.
    for (const Case c : {Case{0.4f, 1}, Case{0.6f, 2}}) {
        gas->removeGasoline();
        gas->placeGasolineOnStaticBodyInPosition(at(5, 3));
        gas->placeGasolineOnStaticBodyInPosition(at(5 + c.gap, 3));
        EXPECT_EQ(gas->spotCount(), c.spots) << "two drops " << c.gap << " m apart";
    }
    gas->removeGasoline();
    gas->placeGasolineOnStaticBodyInPositionWithLifeTime(at(8, 0.2f), 5);
    ASSERT_EQ(gas->spotCount(), 1u);
    EXPECT_FLOAT_EQ(gas->gasoline()[0]->worldPoint().y, HXPTMRatio) << "lifted to one metre";
    EXPECT_TRUE(gas->gasoline()[0]->isStatic());
    EXPECT_EQ(gas->gasoline()[0]->parent(), layer.get()) << "a ground spot lies on the game layer";

    // Its life runs out at the sprite updates, half a second each.
    for (int i = 0; i < 10; ++i) gas->updateSprites();
    // Ten updates of 0.5 s use up exactly the 5 s, yet the spot is still listed after the tenth;
    // it goes at the eleventh.
    EXPECT_EQ(gas->spotCount(), 1u) << "5 s of life: still there after ten updates";
    gas->updateSprites();
    EXPECT_EQ(gas->spotCount(), 0u);
}

TEST_F(GasolineTest, FireSpreadsOneSpotAHalfSecondAcrossGapsUnderTwoMetres) {
    struct Case {
        float gap;
        bool catches;
    };
    for (const Case c : {Case{1.9f, true}, Case{2.1f, false}}) {
        gas->removeGasoline();
        gas->placeGasolineOnStaticBodyInPosition(at(4, 3));
        gas->placeGasolineOnStaticBodyInPosition(at(4 + c.gap, 3));
        // 4.3 m is 0.3 m from the first spot, but 1.6 m or 1.8 m from the second, so the second
        // can only catch by spreading.
        gas->setFireInPosition(at(4.3f, 3));  // within half a metre of the first only
        ASSERT_TRUE(spotAt(4, 3)->isFlaming());
        ASSERT_FALSE(spotAt(4 + c.gap, 3)->isFlaming());
        // Four updates make 2 s, several chances to spread, so a spot 2.1 m away that stays unlit
        // is out of reach and not merely late.
        for (int i = 0; i < 4; ++i) gas->updateSprites();
        EXPECT_EQ(spotAt(4 + c.gap, 3)->isFlaming(), c.catches) << c.gap << " m away";
    }

    // A row 1.5 m apart: one more spot catches at each update.
    gas->removeGasoline();
    // The spots lie at 3, 4.5, 6, 7.5 and 9 m. A neighbour is within 2 m but the next one along is
    // 3 m off, so the fire must pass down the row in order.
    for (int i = 0; i < 5; ++i) gas->placeGasolineOnStaticBodyInPosition(at(3 + 1.5f * static_cast<float>(i), 3));
    gas->setFireInPosition(at(3, 3));
    // The first spot already burns, so update 1 makes two flames and update 4 makes all five.
    for (int step = 1; step <= 4; ++step) {
        gas->updateSprites();
        EXPECT_EQ(gas->burningSpotCount(), static_cast<size_t>(step + 1)) << "after update " << step;
    }
}

TEST_F(GasolineTest, FiveHundredFlamesAreDrawnAtMostAndTheEmissionIsCapped) {
    // A grid of spots 0.6 m apart (closer ones would merge).
    for (int i = 0; i < 600; ++i)
        gas->placeGasolineOnStaticBodyInPosition(at(0.6f * static_cast<float>(i % 50), 1 + 0.6f * static_cast<float>(i / 50)));
    // The grid is 50 columns by 12 rows, with the lowest row at 1 m so that none is lifted into
    // another. A full 600 shows that no spots merged.
    ASSERT_EQ(gas->spotCount(), 600u);
    // The radius is in points, and large enough to light the whole grid at once.
    gas->setFireInPositionForRadius(at(15, 5), 1e6f);
    gas->updateFire();
    EXPECT_EQ(gas->burningSpotCount(), 600u);
    // The cap limits the fire points, not the spots: all 600 still count as burning.
    EXPECT_EQ(gas->fireCount(), HXGasolineHelper::kMaxFirePoints);

    Ptr<HXGasolineFire> fire = make<HXGasolineFire>();
    ASSERT_TRUE(fire->initWithTotalParticles(300));
    fire->setLife(0.5f);
    fire->preStep(1.0f / 60);
    // 300 particles living 0.5 s each give 600 a second, the rate at which births just replace
    // deaths in a full system.
    EXPECT_FLOAT_EQ(fire->emissionRate(), 300 / 0.5f) << "capped by the system's particles";
    // The fire system is handed no spots by the test; its rate follows the shared helper, so
    // emptying that and updating it brings the rate to zero.
    gas->removeGasoline();
    gas->updateFire();
    fire->preStep(1.0f / 60);
    EXPECT_FLOAT_EQ(fire->emissionRate(), 0.0f);
    EXPECT_EQ(gas->getRandomPos(), Point(-100, -100)) << "nothing burns: flames are born off the field";
}

TEST_F(GasolineTest, TheBurningLoopPlaysWhileASpotBurns) {
    gas->placeGasolineOnStaticBodyInPosition(at(4, 3));
    // The state and the sound are read after updateFire() throughout this test, since that is the
    // step expected to bring them in line with the spots.
    gas->updateFire();
    EXPECT_EQ(gas->currentState(), HXGasolineHelper::kStateNotBurning);
    EXPECT_FALSE(gas->heroBurnsSound());
    gas->setFireInPosition(at(4, 3));
    gas->updateFire();
    EXPECT_EQ(gas->currentState(), HXGasolineHelper::kStateBurning);
    EXPECT_TRUE(gas->heroBurnsSound()) << "the loop is held while anything burns";
    gas->removeFireInPosition(at(4, 3));
    gas->updateFire();
    EXPECT_EQ(gas->currentState(), HXGasolineHelper::kStateNotBurning);
    EXPECT_FALSE(gas->heroBurnsSound()) << "and let go when the last flame is out";
}

TEST_F(GasolineTest, WaterPutsOutBurningSpotsAndLeavesTheOthers) {
    gas->placeGasolineOnStaticBodyInPosition(at(4, 3));
    gas->placeGasolineOnStaticBodyInPosition(at(4.6f, 3));
    gas->placeGasolineOnStaticBodyInPosition(at(9, 3));
    // The radius of 0.1 m keeps the spot 0.6 m away from catching. No sprite update runs in this
    // test, so the fire does not spread to it either.
    gas->setFireInPositionForRadius(at(4, 3), 0.1f * HXPTMRatio);
    gas->setFireInPosition(at(9, 3));
    // The water falls 0.3 m from both the spot at 4 m and the one at 4.6 m, so only burning, not
    // distance, can decide which one goes.
    gas->removeFireInPosition(at(4.3f, 3));
    EXPECT_FALSE(spotAt(4, 3)) << "the burning spot near the water is used up";
    ASSERT_TRUE(spotAt(4.6f, 3)) << "the spot that did not burn stays";
    EXPECT_FALSE(spotAt(4.6f, 3)->isFlaming());
    EXPECT_TRUE(spotAt(9, 3)->isFlaming()) << "fire away from the water burns on";

    // Rising water puts out what burns below its surface.
    gas->placeGasolineOnStaticBodyInPosition(at(9, 6));
    gas->setFireInPosition(at(9, 6));
    // The surface at 4 m lies between the flames at 3 m and 6 m.
    gas->removeFireByWaterHeight(4 * HXPTMRatio);
    EXPECT_FALSE(spotAt(9, 3));
    EXPECT_TRUE(spotAt(9, 6) && spotAt(9, 6)->isFlaming());
}

TEST_F(GasolineTest, AFlameUnderTheDollSetsItBurningAndSpotsOnItHurtIt) {
    addDoll();
    HXGrumboParticleEffect* effect = grumbo->particleEffect();
    ASSERT_TRUE(effect);
    // A flame far off does nothing; one under a foot sets the doll burning at the next check.
    b2Body* leg = grumbo->getPartBodyForType(4);
    const Point foot = centreOf(leg);
    gas->placeGasolineOnStaticBodyInPosition(Point(foot.x + 6 * HXPTMRatio, foot.y - 0.6f * HXPTMRatio));
    // The fire is aimed at foot height, above the spot, so it gets a whole metre of radius to
    // reach down to it.
    gas->setFireInPositionForRadius(Point(foot.x + 6 * HXPTMRatio, foot.y), HXPTMRatio);
    gas->checkGrumboPosition();
    EXPECT_NE(effect->currentState(), HXGrumboParticleEffect::kStateBurning);
    gas->placeGasolineOnStaticBodyInPosition(Point(foot.x, foot.y - 0.6f * HXPTMRatio));
    // The helper lifts low spots to one metre, so the flame is aimed with the same limit. With the
    // foot at 1.2 m, the spot asked for at 0.6 m lies at 1 m.
    gas->setFireInPosition(Point(foot.x, std::max(foot.y - 0.6f * HXPTMRatio, HXPTMRatio)));
    gas->checkGrumboPosition();
    EXPECT_EQ(effect->currentState(), HXGrumboParticleEffect::kStateBurning);

    // Gasoline poured onto the burning doll burns at once, smears the part, and every
    // step it burns costs health and pays.
    gas->placeGasolineOnBodyInPosition(trunk(), centreOf(trunk()));
    ASSERT_EQ(gas->getGasCountForPart(trunk()), 1u);
    HXGas* onTrunk = nullptr;
    for (const Ptr<HXGas>& s : gas->gasoline())
        if (s->body() == trunk()) onTrunk = s.get();
    ASSERT_TRUE(onTrunk);
    EXPECT_TRUE(onTrunk->isGrumboPart());
    EXPECT_TRUE(onTrunk->isFlaming()) << "gasoline on a burning doll ignites at once";
    EXPECT_TRUE(grumbo->getSpriteForPart(trunk())->getChildByTag(HXGasolineHelper::kGasolineOverlayTag))
        << "the gasoline smear on the part";
    gas->placeGasolineOnBodyInPosition(trunk(), Point(centreOf(trunk()).x + 3, centreOf(trunk()).y));
    EXPECT_EQ(gas->getGasCountForPart(trunk()), 1u) << "a second drop within half a metre merges";

    // Read after the doll has caught fire and the drops have merged, so the difference covers just
    // the ten steps below.
    const float health = grumbo->health();
    for (int i = 0; i < 10; ++i) gas->updateFire();
    EXPECT_TRUE(gas->isGrumboFlaming());
    EXPECT_NEAR(grumbo->health(), health - 0.1f, 1e-3f) << "0.01 a step for ten steps";

    // Putting the doll out ends its spots at the next sprite update, and the smear fades.
    gas->updateSprites();
    EXPECT_EQ(gas->partHas(0), 1u);
    gas->setGrumboOnFire(false);
    // Checked before the next sprite update, because that update drops the spot and onTrunk is
    // only a borrowed pointer.
    EXPECT_FALSE(onTrunk->isFlaming());
    gas->updateSprites();
    EXPECT_EQ(gas->getGasCountForPart(trunk()), 0u);
    EXPECT_EQ(gas->partHas(0), 0u);
    QKNode* smear = grumbo->getSpriteForPart(trunk())->getChildByTag(HXGasolineHelper::kGasolineOverlayTag);
    ASSERT_TRUE(smear);
    EXPECT_EQ(smear->numberOfRunningActions(), 1u) << "the smear fades out and goes";
    gas->placeGasolineOnBodyInPosition(trunk(), centreOf(trunk()));
    EXPECT_EQ(grumbo->getSpriteForPart(trunk())->getChildByTag(HXGasolineHelper::kGasolineOverlayTag), smear)
        << "new gasoline brings the same smear back";
    // A single action shows that the fade-out was stopped; had it gone on beside the new fade-in,
    // there would be two.
    EXPECT_EQ(smear->numberOfRunningActions(), 1u) << "fading in, no longer on its way out";
    // Static bodies take no body spots.
    gas->placeGasolineOnBodyInPosition(physics->groundBody(), at(5, 3));
    EXPECT_EQ(gas->getGasCountForPart(physics->groundBody()), 0u);
}

TEST_F(GasolineTest, WaterWithinTwoMetresPutsOutBurningPaper) {
    const Dictionary* def = HXObjectFactory::sharedFactory()->itemDefinitionWithName("TestBrickDefinition");
    ASSERT_TRUE(def);
    struct Case {
        float distance;
        bool out;
    };
    for (const Case c : {Case{1.5f, true}, Case{2.5f, false}}) {
        Ptr<HXBurningPaper> paper = objectWith<HXBurningPaper>(def, b2Vec2(10, 8));
        ASSERT_TRUE(paper);
        ASSERT_TRUE(paper->sprite());
        // No frame runs in this test, so the sprite is put at the body's place by hand.
        paper->sprite()->setPosition(at(10, 8));
        ASSERT_TRUE(paper->fireSystem());
        EXPECT_EQ(HXBodyData(paper->objBody())->kind, HXBurningPaper::kBurningPaperKind);
        gas->removeFireInPosition(at(10 + c.distance, 8));
        EXPECT_EQ(paper->fireSystem() == nullptr, c.out) << "water " << c.distance << " m away";
        // Ends this round's paper before the next is made. In the first case the water has already
        // taken the fire system away, so stopFire() is called without one.
        paper->stopFire();
        paper->postSuicideNotification();
    }
}

TEST_F(GasolineTest, BurningPaperPaysTwoForSettingTheDollAlightAndLittleOnceItBurns) {
    addDoll();
    ASSERT_TRUE(grumbo);
    // Without gravity the paper flies level at the trunk and the doll does not drop out of its
    // path.
    HXWorld->SetGravity(b2Vec2(0, 0));
    const Dictionary* def = HXObjectFactory::sharedFactory()->itemDefinitionWithName("TestBrickDefinition");
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    auto bucks = [stats] { return static_cast<float>(stats->money()) + stats->cents(); };
    struct Case {
        bool burningAlready;
        float pays;
    } cases[] = {{false, 2.0f}, {true, 0.006f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.burningAlready ? "burning already" : "not burning");
        // Set on each round, because the first round leaves the doll burning.
        grumbo->particleEffect()->setFireGrumbo(c.burningAlready);
        // The paper starts 2.5 m to the left at trunk height; at 20 m/s it covers that in 0.125 s.
        Ptr<HXBurningPaper> paper = objectWith<HXBurningPaper>(def, trunk()->GetPosition() - b2Vec2(2.5f, 0));
        ASSERT_TRUE(paper);
        paper->objBody()->SetLinearVelocity(b2Vec2(20, 0));
        const float before = bucks();
        bool touched = false;
        // Stops at the first frame that changes the money, so that later touches do not add to the
        // sum.
        for (int i = 0; i < 20 && !touched; ++i) {
            frame({paper.get()});
            touched = bucks() != before;
        }
        // The tolerance of 0.001 is well under the small pay of 0.006, so paying nothing would
        // fail too.
        EXPECT_NEAR(bucks() - before, c.pays, 1e-3f);
        EXPECT_EQ(grumbo->particleEffect()->currentState(), HXGrumboParticleEffect::kStateBurning);
        paper->stopFire();
        paper->postSuicideNotification();
        frame({});
    }
}
