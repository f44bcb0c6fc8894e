// Poison, stinky gas and alcohol on the doll: the counts at which it cries, vomits,
// coughs, convulses and gets drunk, how each drains by itself, what blocks them, the
// poison's green tint, and the tears that start at the head and grow.
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "character/HXGrumboActionConvulsions.h"
#include "character/HXGrumboActionCough.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionVomit.h"
#include "character/HXGrumboFace.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXAlcoholEffect.h"
#include "damage/HXCryingSystem.h"
#include "damage/HXElectroShockEffect.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXGrumboBubbleEffect.h"
#include "damage/HXLaserEffect.h"
#include "damage/HXPoisonEffect.h"
#include "damage/HXStinkyGasEffect.h"
#include "engine/QKSprite.h"
#include "tests/character/CharacterTestSupport.h"

namespace {
struct SicknessTest : CharacterTest {
    HXGrumboFace* face() const { return grumbo->face(); }
    HXGrumboActionManager* manager() const { return grumbo->actionManager(); }
    // Ticks only the object scheduler: the effects' own updates, no physics.
    void effectTicks(int n) {
        for (int i = 0; i < n; ++i) scheduler->tick(kDt);
    }
    // A poison that a spray feeds: it makes the doll cry and vomit.
    HXPoisonEffect* sprayedPoison() {
        HXPoisonEffect* poison = grumbo->poisonEffect();
        poison->isSourceIsParticleSystem(true);
        return poison;
    }
};
}  // namespace

TEST_F(SicknessTest, PoisonFromASprayMakesTheDollCryThenVomitAndStopsAtItsCeiling) {
    HXPoisonEffect* poison = sprayedPoison();
    EXPECT_TRUE(poison->needCrying() && poison->needVomit());

    poison->addPoisonAmount(299);
    EXPECT_FALSE(face()->isCrying()) << "crying starts with the step from 299";
    poison->addPoison();
    EXPECT_TRUE(face()->isCrying());

    poison->addPoisonAmount(2200 - 300);
    EXPECT_EQ(poison->poisonAmount(), 2200);
    EXPECT_FALSE(face()->isCrying());
    EXPECT_TRUE(manager()->isCurrentAction<HXGrumboActionVomit>());

    // 50 units (one gas particle's worth) at 2480 stop at the ceiling; more add nothing.
    poison->addPoisonAmount(280);
    poison->addPoisonAmount(50);
    EXPECT_EQ(poison->poisonAmount(), 2500);
    poison->addPoison();
    EXPECT_EQ(poison->poisonAmount(), 2500);

    // Falling back to 2200 ends the vomiting and makes the doll merely sad.
    poison->decreasePoisonAmount(300);
    EXPECT_EQ(face()->mood(), HXGrumboFace::kMoodSad);
    EXPECT_FALSE(manager()->isCurrentAction<HXGrumboActionVomit>());
}

TEST_F(SicknessTest, PoisonFromABiteNeitherMakesCryingNorVomitingAndIsBlockedByKnockOutAndFrost) {
    HXPoisonEffect* poison = grumbo->poisonEffect();
    poison->addPoisonSource();
    poison->addPoisonAmount(2300);
    EXPECT_FALSE(face()->isCrying());
    EXPECT_FALSE(manager()->isCurrentAction<HXGrumboActionVomit>());
    EXPECT_EQ(face()->mood(), HXGrumboFace::kMoodVerySad) << "2200 saddens whatever the source";
    poison->resetPoisonEffect();

    grumbo->knockOut(5);
    poison->addPoisonAmount(10);
    EXPECT_EQ(poison->poisonAmount(), 0);
    grumbo->wakeUp();

    grumbo->freezeEffect()->addEffectOnGrumboPartWithDuration(part(kGrumboPartLeftArm), 0);
    ASSERT_TRUE(grumbo->freezeEffect()->isGrumboHasEffectedParts());
    poison->addPoisonAmount(10);
    EXPECT_EQ(poison->poisonAmount(), 0) << "a frozen doll takes no poison";
}

TEST_F(SicknessTest, PoisonDrainsByItsSourceAndResetsTheDollAtZero) {
    struct Case {
        const char* source;
        bool spray;
        int perFrame;
    };
    for (const Case& c : {Case{"spray", true, 1}, Case{"bite", false, 10}}) {
        SCOPED_TRACE(c.source);
        HXPoisonEffect* poison = grumbo->poisonEffect();
        poison->resetPoisonEffect();
        if (c.spray) poison->isSourceIsParticleSystem(true);
        poison->addPoisonSource();  // a source attached: nothing drains
        if (c.spray) poison->isSourceIsParticleSystem(true);
        poison->addPoisonAmount(200);
        effectTicks(3);
        EXPECT_EQ(poison->poisonAmount(), 200);
        poison->removePoisonSource();
        effectTicks(3);
        EXPECT_EQ(poison->poisonAmount(), 200 - 3 * c.perFrame);
    }

    // An unpaired removal does not make the effect believe a source is attached for ever.
    HXPoisonEffect* poison = grumbo->poisonEffect();
    poison->removePoisonSource();
    EXPECT_EQ(poison->poisonSources(), 0u);

    // Drained to 0 the doll is itself again: no tint, a neutral face.
    poison->resetPoisonEffect();
    poison->addPoisonAmount(30);
    effectTicks(1);
    EXPECT_NE(grumbo->getSpriteForPart(part(kGrumboPartLeftArm))->color().r, 255);
    effectTicks(5);
    EXPECT_EQ(poison->poisonAmount(), 0);
    EXPECT_EQ(face()->mood(), HXGrumboFace::kMoodNeutral);
    const qkColor3B arm = grumbo->getSpriteForPart(part(kGrumboPartLeftArm))->color();
    EXPECT_TRUE(arm.r == 255 && arm.g == 255 && arm.b == 255);
}

TEST_F(SicknessTest, PoisonTintsEveryPartTowardsGreenFromItsOwnColour) {
    grumbo->setHeadColor(qkColor3B{100, 100, 100});
    HXPoisonEffect* poison = grumbo->poisonEffect();
    struct Case {
        int amount;
        qkColor3B limb, head;
    };
    // e = min(amount, 1100) / 1100; each channel floor((1 - e) base) + floor(e target).
    for (const Case& c : {Case{550, {227, 254, 227}, {150, 177, 150}}, Case{1100, {200, 255, 200}, {200, 255, 200}},
                          Case{2000, {200, 255, 200}, {200, 255, 200}}}) {
        poison->resetPoisonEffect();
        poison->addPoisonSource();
        poison->addPoisonAmount(c.amount);
        poison->setGrumboColor();
        const qkColor3B limb = grumbo->getSpriteForPart(part(kGrumboPartRightLeg))->color();
        const qkColor3B head = grumbo->getSpriteForPart(part(kGrumboPartHead))->color();
        EXPECT_EQ((std::array<int, 3>{limb.r, limb.g, limb.b}), (std::array<int, 3>{c.limb.r, c.limb.g, c.limb.b})) << c.amount;
        EXPECT_EQ((std::array<int, 3>{head.r, head.g, head.b}), (std::array<int, 3>{c.head.r, c.head.g, c.head.b})) << c.amount;
        poison->removePoisonSource();
    }
}

TEST_F(SicknessTest, StinkyGasMakesTheDollCoughOrAWeakDollConvulseAndDrainsAway) {
    HXStinkyGasEffect* gas = grumbo->stinkyGasEffect();
    gas->addStinkyGas(29);
    EXPECT_FALSE(gas->coughAction());
    gas->addStinkyGas(1);
    ASSERT_TRUE(gas->coughAction());
    EXPECT_TRUE(manager()->isCurrentAction<HXGrumboActionCough>());
    HXGrumboAction* cough = gas->coughAction();
    gas->addStinkyGas(10);
    EXPECT_EQ(gas->coughAction(), cough) << "one cough at a time";

    // Weak: the cough goes and convulsions replace it.
    grumbo->setHealth(420);
    gas->addStinkyGas(10);
    EXPECT_FALSE(gas->coughAction());
    ASSERT_TRUE(gas->convulsionsAction());
    EXPECT_TRUE(manager()->isCurrentAction<HXGrumboActionConvulsions>());

    // While the doll convulses the gas stays; once the convulsions are not running it
    // drains 1 every 0.01 s and at 0 the effect lets its actions go.
    const float held = gas->stinkyGasAmount();
    gas->decreaceStinkyGas();
    EXPECT_EQ(gas->stinkyGasAmount(), held);
    manager()->stopCurrentAction();
    for (int i = 0; i < 60; ++i) gas->decreaceStinkyGas();
    EXPECT_LE(gas->stinkyGasAmount(), 0.0f);
    EXPECT_FALSE(gas->convulsionsAction());
    EXPECT_FALSE(gas->coughAction());
}

TEST_F(SicknessTest, StinkyGasIsBlockedByKnockOutAndDrainsOnTheObjectScheduler) {
    HXStinkyGasEffect* gas = grumbo->stinkyGasEffect();
    grumbo->knockOut(5);
    gas->addStinkyGas(40);
    EXPECT_EQ(gas->stinkyGasAmount(), 0.0f);
    grumbo->wakeUp();
    gas->addStinkyGas(20);
    scheduler->tick(0.1f);  // an interval of 0.01 s: at least one drain
    EXPECT_LT(gas->stinkyGasAmount(), 20.0f);
    gas->addStinkyGas(40);
    gas->resetGasAmount();
    EXPECT_EQ(gas->stinkyGasAmount(), 0.0f);
    EXPECT_FALSE(gas->coughAction());
}

TEST_F(SicknessTest, AlcoholChangesMoodEyesAndTheDrunkenFlagOnTheWayUpAndDown) {
    HXAlcoholEffect* alcohol = grumbo->alcoholEffect();
    for (int i = 0; i < 10; ++i) alcohol->addAlcohol();
    EXPECT_EQ(face()->mood(), HXGrumboFace::kMoodHappy);
    for (int i = 10; i < 100; ++i) alcohol->addAlcohol();
    EXPECT_EQ(face()->mood(), HXGrumboFace::kMoodVeryHappy);
    EXPECT_TRUE(face()->isCrazyEyesTurnOn());
    EXPECT_TRUE(raised(kHXFlagDrunken));

    // One frame's drain leaves 99: sober enough to drop the flag, still happy-eyed.
    effectTicks(1);
    EXPECT_EQ(alcohol->alcoholAmount(), 99);
    EXPECT_FALSE(raised(kHXFlagDrunken));
    effectTicks(99);
    EXPECT_EQ(alcohol->alcoholAmount(), 0);
    EXPECT_FALSE(face()->isCrazyEyesTurnOn());
    EXPECT_EQ(face()->mood(), HXGrumboFace::kMoodNeutral);

    // Resetting leaves one unit: the next frame sobers the doll with its face reset.
    for (int i = 0; i < 50; ++i) alcohol->addAlcohol();
    alcohol->resetAlcoholAmount();
    EXPECT_EQ(alcohol->alcoholAmount(), 1);
    effectTicks(1);
    EXPECT_EQ(alcohol->alcoholAmount(), 0);
}

TEST_F(SicknessTest, AGreatDealOfAlcoholMakesTheDollVomitAndAVomitingDollNeitherDrinksNorSobers) {
    HXAlcoholEffect* alcohol = grumbo->alcoholEffect();
    alcohol->setAlcoholAmount(1999);
    alcohol->addAlcohol();
    EXPECT_EQ(alcohol->alcoholAmount(), 0);
    EXPECT_TRUE(manager()->isCurrentAction<HXGrumboActionVomit>());
    EXPECT_FALSE(raised(kHXFlagDrunken));

    alcohol->setAlcoholAmount(50);
    alcohol->addAlcohol();
    effectTicks(5);
    EXPECT_EQ(alcohol->alcoholAmount(), 50);

    manager()->stopCurrentAction();
    grumbo->knockOut(5);
    const int knockedOut = alcohol->alcoholAmount();
    alcohol->addAlcohol();
    EXPECT_EQ(alcohol->alcoholAmount(), knockedOut) << "a knocked-out doll does not drink";
}

TEST_F(SicknessTest, TearsStartAtTheHeadWhereverTheSystemIsAndGrowUpToTheirEndSize) {
    auto tears = make<HXCryingSystem>();
    ASSERT_TRUE(tears->initWithTotalParticles(20));
    tears->setPositionType(kQKPositionTypeFree);
    tears->setEmissionRate(200);
    tears->setLife(5);
    tears->setPosition(Point{400, 300});
    tears->setStartSize(2);
    tears->setEndSize(6);
    tears->setEndSizeVar(0);
    tears->setStartSizeVar(0);
    tears->setPosVar(Point{0, 0});
    tears->setCenterOfGravity(Point{0, 0});
    tears->setSpeed(0);
    tears->setGravity(Point{0, 0});
    layer->addChildZ(tears.get(), 750);
    tears->update(0.05f);
    ASSERT_GT(tears->particleCount(), 0u);
    const b2Vec2 head = part(kGrumboPartHead)->GetPosition();
    const sQKParticle& first = tears->particles()[0];
    EXPECT_NEAR(first.position.x, head.x * HXPTMRatio, 0.5f);
    EXPECT_NEAR(first.position.y, head.y * HXPTMRatio, 0.5f);

    // The base grows 4 points over 5 s; the tears grow 15 times as fast, and stop at 6.
    tears->update(0.1f);
    EXPECT_GT(tears->particles()[0].size, 2.5f);
    for (int i = 0; i < 20; ++i) tears->update(0.1f);
    for (unsigned i = 0; i < tears->particleCount(); ++i) EXPECT_LE(tears->particles()[i].size, 6.0f);
    EXPECT_FLOAT_EQ(tears->particles()[0].size, 6.0f);
    tears->removeFromParentAndCleanup(true);
}

TEST_F(SicknessTest, EffectsThatRunOnSchedulesGoWithTheDoll) {
    // Each is scheduled from its first use on; the schedule would keep it alive and ticking.
    grumbo->electroShock()->switchOn();
    grumbo->bubbleEffect()->refreshBubbleEffect();
    ASSERT_TRUE(grumbo->bubbleEffect()->isScheduled());
    std::vector<std::pair<const char*, WeakPtr<Object>>> effects{
        {"shock", WeakPtr<Object>(grumbo->electroShock())},     {"bubbles", WeakPtr<Object>(grumbo->bubbleEffect())},
        {"laser", WeakPtr<Object>(grumbo->laserEffect())},      {"poison", WeakPtr<Object>(grumbo->poisonEffect())},
        {"alcohol", WeakPtr<Object>(grumbo->alcoholEffect())},  {"gas", WeakPtr<Object>(grumbo->stinkyGasEffect())}};
    frames(2);
    removeDoll(grumbo);
    scheduler->tick(kDt);
    QKScheduler::sharedScheduler()->tick(kDt);
    for (const auto& [name, weak] : effects) EXPECT_FALSE(weak.get()) << name << " outlived the doll";
}
