// The hail storm's rules as the player meets them: chosen, it starts at once with its looped
// storm sound, its falling particles and the doll running with a very sad face; every half
// second one or two stones drop, so sixteen of them end it between 4.5 s and 8.5 s after the
// start; a tap during a storm changes nothing, a tap after it starts the next one; the end stops
// the sound, the particles and the running and calms his face, unless a part of him is frozen.
// The apple pie too keeps the doll running while it is the chosen item. The air strike's
// timeline after a tap: the jet 1.5 s after the pilot's line has ended, the strike 4 s after it, five missiles a fifth of a second apart, the jet gone 2.5 s later.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/JQLoopedSoundsPlayerPad.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "damage/HXFreezeEffect.h"
#include "audio/HXAudioPlayer.h"
#include "items/gadgets/HXAirStrikeController.h"
#include "items/gadgets/HXApplePieController.h"
#include "items/gadgets/HXBoulder.h"
#include "items/gadgets/HXHailController.h"
#include "items/gadgets/HXHailParticleSystem.h"
#include "items/gadgets/HXHailStone.h"
#include "platform/Clock.h"
#include "tests/items/ExplosivesTestSupport.h"
#include "tests/items/GadgetsRulesTestSupport.h"

namespace {

struct StormsRulesTest : ClockedItemsTest {
    Ptr<HXGameItemController> controller;
    Ptr<Dictionary> catalogue;

    void SetUp() override {
        ClockedItemsTest::SetUp();
        if (HasFatalFailure()) return;
        catalogue = openDisastersCatalogue();
        ASSERT_TRUE(catalogue);
        Random::seed(11);
        layer->onEnter();
    }
    void TearDown() override {
        if (controller) controller->controllerWillChangedTo(nullptr);
        takeControllerOffLayer(layer.get(), controller);
        layer->onExit();
        ClockedItemsTest::TearDown();
    }
    // The item chosen from the menu, its stones or missiles named as the catalogue's entry does.
    template <class C>
    C* stormsChoose(const char* info) {
        Ptr<Dictionary> d = Dictionary::create({{"InfoDictionary", Value(info)}});
        return putControllerOnLayer<C>(layer.get(), controller, d.get());
    }
    // The hail chosen from the menu, as the catalogue's entry names its stone.
    HXHailController* chooseHail() {
        Ptr<Dictionary> d = Dictionary::create({{"InfoDictionary", Value("HailStone")}});
        return putControllerOnLayer<HXHailController>(layer.get(), controller, d.get());
    }
    // Seconds of the scene (the step, the registered objects, the doll, both schedulers), the
    // clock on with every frame.
    void run(float seconds) {
        const int n = std::max(1, static_cast<int>(std::lround(seconds * 60)));
        for (int i = 0; i < n; ++i) {
            runScene(kDt);
            clock->advance(kDt);
        }
    }
    bool hailStormRoars(HXHailController* c) const {
        return c->loopedSoundsPad() && c->loopedSoundsPad()->isPlayingSound(HXHailController::kSound);
    }
    // The doll on the stage as the game has him: the registry's main character.
    void hailDoll() {
        addDoll();
        if (HasFatalFailure()) return;
        registry()->characters().push_back(grumbo);
    }
    // Whether the doll's actions hold the running, queued or current.
    bool hailDollRuns(HXGrumboAction* running) const {
        if (!grumbo || !grumbo->actionManager() || !running) return false;
        const auto& q = grumbo->actionManager()->queue();
        return grumbo->actionManager()->currentAction() == running ||
               std::any_of(q.begin(), q.end(), [running](const Ptr<HXGrumboAction>& a) { return a.get() == running; });
    }
};

TEST_F(StormsRulesTest, AStormRunsWithItsSoundParticlesAndRunningDollAndSixteenStonesEndItInTime) {
    hailDoll();
    HXHailController* c = chooseHail();
    ASSERT_TRUE(c && c->isLaunched()) << "the storm starts when the hail is chosen";
    ASSERT_TRUE(c->hailSystem());
    EXPECT_EQ(c->hailSystem()->parent(), static_cast<QKNode*>(c));
    EXPECT_EQ(c->hailSystem()->zOrder(), 2);
    EXPECT_NEAR(c->hailSystem()->position().y, (HXWorldSize.y + 0.5f) * HXPTMRatio, 1);
    EXPECT_NEAR(c->hailSystem()->position().x, HXWorldCenter.x * HXPTMRatio, 1);
    EXPECT_TRUE(c->hailSystem()->active());
    EXPECT_TRUE(hailStormRoars(c));
    Ptr<HXGrumboAction> running(c->runningAction());
    EXPECT_TRUE(hailDollRuns(running.get()));
    // Whatever his face was, the next tenth-of-a-second check makes it very sad.
    grumbo->face()->setMood(HXGrumboFace::kMoodHappy);
    run(0.15f);
    EXPECT_EQ(grumbo->face()->mood(), HXGrumboFace::kMoodVerySad);
    // Ticks of one or two stones: sixteen take more than 4.5 s, and a fair draw has some of two.
    run(4.35f);
    EXPECT_TRUE(c->isLaunched()) << "sixteen stones take at least eight ticks after the first";
    EXPECT_GE(c->stonesMade(), 9u);
    EXPECT_LE(c->stonesMade(), 16u);
    run(3.4f);  // 7.9 s after the start: not all ticks made one stone
    EXPECT_FALSE(c->isLaunched());
    run(0.5f);  // the delayed second stones have come
    EXPECT_EQ(c->stonesMade(), HXHailController::kStonesPerStorm);
    EXPECT_EQ(c->hailSystem()->parent(), static_cast<QKNode*>(c));
    EXPECT_FALSE(c->hailSystem()->active()) << "the particles stop";
    EXPECT_FALSE(hailStormRoars(c));
    EXPECT_FALSE(c->runningAction());
    EXPECT_FALSE(hailDollRuns(running.get())) << "he stops running";
    EXPECT_EQ(grumbo->face()->mood(), HXGrumboFace::kMoodNeutral) << "the storm's end calms him";
    grumbo->face()->setMood(HXGrumboFace::kMoodHappy);
    run(0.5f);
    EXPECT_EQ(grumbo->face()->mood(), HXGrumboFace::kMoodHappy) << "no check runs after the end";
    EXPECT_EQ(c->stonesMade(), HXHailController::kStonesPerStorm) << "no stone after the end";
}

TEST_F(StormsRulesTest, ATapDuringAStormChangesNothingAndATapAfterItStartsTheNextOne) {
    HXHailController* c = chooseHail();
    ASSERT_TRUE(c);
    run(2.1f);
    const unsigned before = c->hailStoneCount();
    ASSERT_GT(before, 0u);
    up(down(1, b2Vec2(10, 5)));
    EXPECT_EQ(c->hailStoneCount(), before) << "the running storm keeps its count";
    run(8.0f);
    ASSERT_FALSE(c->isLaunched());
    EXPECT_EQ(c->stonesMade(), HXHailController::kStonesPerStorm) << "one storm of sixteen, the tap notwithstanding";
    up(down(2, b2Vec2(10, 5)));
    EXPECT_TRUE(c->isLaunched());
    EXPECT_TRUE(c->hailSystem()->active());
    EXPECT_TRUE(hailStormRoars(c));
    run(9.0f);
    EXPECT_FALSE(c->isLaunched());
    EXPECT_EQ(c->stonesMade(), 2 * HXHailController::kStonesPerStorm) << "the next storm makes sixteen more";
}

TEST_F(StormsRulesTest, ADollWithAFrozenPartKeepsHisFaceAndChoosingAnotherItemEndsTheStorm) {
    hailDoll();
    HXHailController* c = chooseHail();
    ASSERT_TRUE(c);
    run(0.2f);
    // A frozen leg: his face can still change, but the storm leaves it be.
    grumbo->face()->setMood(HXGrumboFace::kMoodHappy);
    freezePart(grumbo->leftLeg(), 10);
    ASSERT_TRUE(grumbo->freezeEffect()->isGrumboHasEffectedParts());
    ASSERT_FALSE(grumbo->freezeEffect()->isPartFrozen(kGrumboPartHead));
    run(0.3f);
    EXPECT_EQ(grumbo->face()->mood(), HXGrumboFace::kMoodHappy) << "the checks leave a frozen doll's face alone";
    Ptr<HXGrumboAction> running(c->runningAction());
    ASSERT_TRUE(hailDollRuns(running.get()));
    Ptr<JQLoopedSoundsPlayerPad> pad(c->loopedSoundsPad());
    controller->controllerWillChangedTo(nullptr);
    takeControllerOffLayer(layer.get(), controller);
    EXPECT_FALSE(controller);
    EXPECT_FALSE(pad && pad->isPlayingSound(HXHailController::kSound)) << "the storm's sound goes with it";
    EXPECT_FALSE(hailDollRuns(running.get())) << "and so does his running";
    EXPECT_EQ(grumbo->face()->mood(), HXGrumboFace::kMoodHappy) << "nor does the storm's end";
}

TEST_F(StormsRulesTest, TheDollRunsWhileTheApplePieIsChosenAndStopsWhenItGoes) {
    hailDoll();
    Ptr<Dictionary> d = Dictionary::create({{"InfoDictionary", Value("ApplePie")}});
    auto* pie = putControllerOnLayer<HXApplePieController>(layer.get(), controller, d.get());
    ASSERT_TRUE(pie);
    const auto& queue = grumbo->actionManager()->queue();
    ASSERT_FALSE(queue.empty());
    Ptr<HXGrumboAction> running(queue.back());
    EXPECT_TRUE(dynamic_cast<HXGrumboActionRunning*>(running.get())) << "the pie sends him running";
    run(0.5f);
    EXPECT_TRUE(hailDollRuns(running.get()));
    controller->controllerWillChangedTo(nullptr);
    takeControllerOffLayer(layer.get(), controller);
    EXPECT_FALSE(hailDollRuns(running.get())) << "he stops when another item is chosen";
}

TEST_F(StormsRulesTest, AfterATapTheJetComesTheMissilesFallAFifthOfASecondApartAndTheJetLeaves) {
    hailDoll();
    run(0.5f);
    auto* c = stormsChoose<HXAirStrikeController>("AirStrikeMissile");
    ASSERT_TRUE(c);
    up(down(1, b2Vec2(12, 18)));
    ASSERT_TRUE(c->isTargetSet());
    ASSERT_EQ(c->lastRandomSounds().size(), 1u);
    const std::string line = "before_airstrike_" + std::to_string(c->lastRandomSounds().back()) + ".wav";
    const float L = static_cast<float>(std::max(0.0, HXAudioPlayer::sharedPlayer()->getSoundLength(line)));
    auto jet = [c] { return c->loopedSoundsPad() && c->loopedSoundsPad()->isPlayingSound(HXAirStrikeController::kJetSound); };
    // Frame by frame, the moments things begin.
    float jetFrom = -1, struck = -1, jetTo = -1;
    std::vector<float> fired;
    for (int frame = 1; frame <= 60 * 12; ++frame) {
        run(kDt);
        const float t = frame * kDt;
        if (jetFrom < 0 && jet()) jetFrom = t;
        if (struck < 0 && c->isAirstrikeStarted()) struck = t;
        while (fired.size() < c->missilesFired()) fired.push_back(t);
        if (jetFrom >= 0 && jetTo < 0 && !jet()) jetTo = t;
    }
    const float frameOrTwo = 2.5f * kDt;
    EXPECT_NEAR(jetFrom, L + HXAirStrikeController::kJetAfterLine, frameOrTwo) << "the jet after the line";
    EXPECT_NEAR(struck, L + HXAirStrikeController::kStrikeAfterLine, frameOrTwo) << "the strike";
    ASSERT_EQ(fired.size(), 5u);
    for (size_t i = 0; i < fired.size(); ++i) EXPECT_NEAR(fired[i], struck + 0.2f * i, frameOrTwo) << "missile " << i;
    EXPECT_NEAR(jetTo, struck + 2.5f, frameOrTwo) << "the jet leaves a second after the strike's end";
    EXPECT_FALSE(c->isAirstrikeStarted());
}

TEST_F(StormsRulesTest, ABoulderIsTintedByItsDefinitionsColourWhicheverWayItIsWritten) {
    const Dictionary* base = HXObjectFactory::sharedFactory()->itemDefinitionWithName("Boulder1");
    ASSERT_TRUE(base);
    auto three = [](int r, int g, int b) { return Value(Array::create({Value(r), Value(g), Value(b)})); };
    struct Case {
        const char* what;
        Value colour;
        qkColor3B want;
    } cases[] = {
        {"a dictionary", Value(Dictionary::create({{"r", Value(150)}, {"g", Value(130)}, {"b", Value(110)}})), {150, 130, 110}},
        {"a list of three", three(90, 60, 30), {90, 60, 30}},
        {"a list of two: black", Value(Array::create({Value(90), Value(60)})), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = Dictionary::create(base->map());
        d->setObjectForKey(Value(Array::create({c.colour})), "SpriteColor");
        auto boulder = make<HXBoulder>();
        ASSERT_TRUE(boulder->initWithDictionaryPosition(d.get(), b2Vec2(10, 12)));
        ASSERT_TRUE(boulder->sprite());
        EXPECT_EQ(boulder->sprite()->color().r, c.want.r);
        EXPECT_EQ(boulder->sprite()->color().g, c.want.g);
        EXPECT_EQ(boulder->sprite()->color().b, c.want.b);
        boulder = nullptr;
    }
}

}  // namespace
