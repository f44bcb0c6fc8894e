// The banana bombs (the wobbling fruit and its jump sounds, the big one's cigar puffs and its
// blast at six seconds, the extra emission, the throw blocked by small ones) and the stink
// bomb (the fuse burning down in 3.8 s, the gas 0.2 s later or never, the gas on the doll,
// the running doll passing through, the run started once by its controller, a gas file of an
// unknown class).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboSpeech.h"
#include "character/HXGrumboActionRunningAroundTheScreen.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "damage/HXPoisonEffect.h"
#include "damage/HXStinkyGasEffect.h"
#include "items/weapons/HXBananaBomb.h"
#include "items/weapons/HXBananaBombController.h"
#include "items/weapons/HXBananaBombSmall.h"
#include "items/weapons/HXStinkyBomb.h"
#include "items/weapons/HXStinkyBombController.h"
#include "items/weapons/HXStinkyGasSystem.h"
#include "platform/Log.h"
#include "tests/items/ExplosivesTestSupport.h"

namespace {
// Builds banana and stink bombs from small inline definitions, registers them as live objects and
// steps the stage a set number of frames, checking state on either side of a moment. The fixture
// supplies the definitions, the doll and a per-frame hook that can keep the doll silent. Times are
// counted in frames at 60 a second, so frames(12) is 0.2 s. Several tests ask the registry what is
// on the stage, so objects must be registered before stepping, and bodies are often made static so
// that they stay where they were put.
struct BananaStinkTest : RunningExplosivesTest {
    bool quietDoll = false;

    void eachFrame() override {
        if (grumbo && quietDoll) {  // nothing it said keeps it from talking
            grumbo->speech()->stop();
            grumbo->speech()->update(3.0f);
        }
    }
    // Returns null when the object could not be built, so callers assert on the result.
    // Registering is what lets getObjectsOfType and the banana controller's throw check find the
    // object.
    template <class T>
    Ptr<T> registered(Dictionary::Map keys, const char* item, b2Vec2 at) {
        auto o = objectWith<T>(brickDefinition(std::move(keys), item).get(), at);
        if (o) registry()->addNewObject(o.get());
        return o;
    }
    static Value names(std::initializer_list<const char*> list) {
        std::vector<Value> v;
        for (const char* s : list) v.emplace_back(s);
        return Value(Array::create(std::move(v)));
    }
    // The definition goes in as a list of one name, since "Objects" holds an array. Objects made
    // from "TestBananaBitDefinition" are later counted in the registry under the type
    // "TestBananaBit", without the suffix.
    static Ptr<Dictionary> emission(const char* definition, int count) {
        return Dictionary::create({{"Objects", names({definition})},
                                   {"ObjectsCount", Value(count)},
                                   {"ObjectsClass", Value("HXBananaBombSmall")},
                                   {"EmissionVelocity", Value(point(0, 10).get())}});
    }
    // The doll on the stage, its voice on (a run around the screen lasts as long as its scream).
    void doll() {
        // The doll is added to the characters only if that list is still empty, so it can't be
        // entered twice.
        addDoll();
        if (registry()->characters().empty()) registry()->characters().push_back(grumbo);
        HXAudioPlayer::sharedPlayer()->setVoiceIsPlayng(true);
        grumbo->speech()->stop();
        grumbo->speech()->update(3.0f);
    }
};
}  // namespace

TEST_F(BananaStinkTest, TheFruitWobblesAndEveryHitPlaysOneOfItsJumpSounds) {
    auto bit = registered<HXBananaBombSmall>({{"BatchNodeFrameName", Value("TestBrick.png")},
                                              {"JumpSounds", names({"TestJumpA.wav", "TestJumpB.wav"})}},
                                             "TestBananaBit", b2Vec2(10, 10));
    ASSERT_TRUE(bit && bit->banan());
    EXPECT_EQ(bit->banan()->parent(), bit->sprite());
    // The wobble swaps its stretch every 0.2 s: wide and flat (1.1 by 0.9) after 12 frames, then
    // narrow after 24. The tolerance of 0.02 allows for the frame on which a half ends.
    frames(12);  // 0.2 s: the first half of the wobble
    EXPECT_NEAR(bit->banan()->scaleX(), 1.1f, 0.02f);
    EXPECT_NEAR(bit->banan()->scaleY(), 0.9f, 0.02f);
    frames(12);
    EXPECT_NEAR(bit->banan()->scaleX(), 0.9f, 0.02f);
    EXPECT_GT(bit->banan()->numberOfRunningActions(), 0u) << "for ever";
    // Sixty hits, half on the ground and half on the doll, are gathered in a set. Repeats
    // collapse, so equality demands that both sounds turn up and that no other name, not even an
    // empty one, is ever chosen.
    std::set<std::string> heard;
    for (int i = 0; i < 30; ++i) {
        bit->groundWasHit();
        heard.insert(bit->hitGroundSound());
        bit->grumboWasHit();
        heard.insert(bit->hitGrumboSound());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"TestJumpA.wav", "TestJumpB.wav"}));
}

TEST_F(BananaStinkTest, TheBigBananaPuffsThreeTimesAndBlowsAtSixSecondsWithItsSmallOnes) {
    auto big = registered<HXBananaBomb>(
        {{"BatchNodeFrameName", Value("TestBrick.png")},
         {"SmokeArray", names({"TestBrick.png", "TestBrick.png", "TestBrick.png"})},
         {"EmittedOnExplosionObjects", Value(emission("TestBananaBitDefinition", 3).get())},
         {"ExplosionRadius", Value(3.0f)}},
        "BananaBomb", b2Vec2(14, 6));
    ASSERT_TRUE(big);
    ASSERT_TRUE(big->cigara() && big->glasses());
    EXPECT_EQ(big->cigara()->parent(), big->sprite());
    // A negative order draws the cigar behind the fruit's sprite, a positive one draws the glasses
    // in front of it.
    EXPECT_EQ(big->cigara()->zOrder(), -1);
    EXPECT_EQ(big->glasses()->zOrder(), 1);
    EXPECT_EQ(big->cigara()->anchorPoint(), Point(1, 0.5f));
    EXPECT_FLOAT_EQ(big->cigara()->rotation(), -30);
    const Size fruit = big->banan()->contentSize();
    EXPECT_NEAR(big->glasses()->position().x, 0.14f * fruit.width, 1e-4f);
    EXPECT_NEAR(big->glasses()->position().y, 0.3f * fruit.height, 1e-4f);
    auto controller = make<HXBananaBombController>();
    // The big banana is registered at this point, so this also shows that it does not block a
    // throw as the small ones do.
    EXPECT_TRUE(controller->canAddNewTrajectoryInPosition(Point(100, 100)));

    big->objBody()->SetType(b2_staticBody);  // nothing on the stage sets it off early
    frames(354);  // 5.9 s
    EXPECT_FALSE(big->isExploded());
    EXPECT_EQ(big->cyclesStarted(), 3u);
    EXPECT_GE(big->puffsBlown(), 6u) << "two or three puffs a cycle";
    EXPECT_LE(big->puffsBlown(), 9u);
    // Three cycles shift the anchor from 1 to 1 - 0.36 = 0.64, and at 5.9 s the last shift is
    // already within 0.02 of its end.
    EXPECT_NEAR(big->cigara()->anchorPoint().x, 1 - 3 * 0.12f, 0.02f) << "each cycle ends 0.12 further left";
    // This reaches frame 366, or 6.1 s. The bomb counts as exploded here, but its small ones are
    // counted only after 12 more frames, once the blast has happened.
    frames(12);
    EXPECT_TRUE(big->isExploded()) << "the cigar's three cycles are over";
    frames(12);  // the swell, then the blast
    EXPECT_EQ(registry()->getObjectsOfType("TestBananaBit").size(), 3u)
        << "without \"EmittedOnExplosionParticle\" only the definition's own emission";
}

TEST_F(BananaStinkTest, ASmallBananaMakesItsExtraEmissionAndBlocksTheNextThrow) {
    // Only the extra emission is given here, with no "EmittedOnExplosionObjects", so the two bits
    // counted below must come from it.
    auto bit = registered<HXBananaBombSmall>(
        {{"BatchNodeFrameName", Value("TestBrick.png")},
         {"EmittedOnExplosionParticle", Value(emission("TestBananaBitDefinition", 2).get())},
         {"ExplosionDelay", Value(0.5f)}},
        "BananaBombSmall", b2Vec2(10, 8));
    ASSERT_TRUE(bit && bit->emittedOnExplosionParticleComponent());
    auto controller = make<HXBananaBombController>();
    EXPECT_FALSE(controller->canAddNewTrajectoryInPosition(Point(100, 100))) << "a small one is still registered";
    // The delay of 0.5 s is 30 frames; the other 15 leave time for the blast and its emission.
    frames(45);
    ASSERT_TRUE(bit->isExploded());
    EXPECT_EQ(registry()->getObjectsOfType("TestBananaBit").size(), 2u) << "the extra emission";
    auto tiny = registered<HXBananaBombSmall>({{"BatchNodeFrameName", Value("TestBrick.png")}}, "BananaBombTiny",
                                              b2Vec2(20, 8));
    frames(30);  // the small one is gone
    EXPECT_FALSE(controller->canAddNewTrajectoryInPosition(Point(100, 100))) << "a tiny one blocks as well";
    // The same controller refuses and then allows a throw once the registry is emptied, so the
    // answer follows what is registered at that moment and is not remembered from an earlier call.
    registry()->removeAllObjects();
    EXPECT_TRUE(controller->canAddNewTrajectoryInPosition(Point(100, 100)));
}

TEST_F(BananaStinkTest, TheFuseBurnsToItsRootIn3_8SecondsAndTheGasStartsAFifthLater) {
    // The fuse itself: the flame eats it from its end (point 19) to its root (point 0).
    b2Vec2 points[HXStinkyBomb::kFuseSegments], tip;
    // The bomb's position goes in as metres and the points come out scaled by HXPTMRatio. With no
    // rotation, the fuse's end is (10 + 1, 10 + 2.2) = (11, 12.2) m.
    HXStinkyBomb::fusePoints(b2Vec2(10, 10), 0, 0, points, &tip);
    EXPECT_NEAR(tip.x, 11 * HXPTMRatio, 1e-3f) << "at first the flame sits on the fuse's end (1, 2.2) m";
    EXPECT_NEAR(tip.y, 12.2f * HXPTMRatio, 1e-3f);
    // Half of 3.8 s leaves half of the twenty points, so point 9 is the last unburnt one and
    // points 10 to 19 all share one place.
    HXStinkyBomb::fusePoints(b2Vec2(10, 10), 0, 1.9f, points, &tip);
    EXPECT_EQ(points[9], tip);
    EXPECT_EQ(points[19], points[10]) << "the burnt part is gathered at the tip";
    HXStinkyBomb::fusePoints(b2Vec2(10, 10), 0, 3.8f, points, &tip);
    EXPECT_NEAR(tip.x, 10 * HXPTMRatio, 1e-3f);
    EXPECT_NEAR(tip.y, 11.2f * HXPTMRatio, 1e-3f) << "the root (0, 1.2) m";

    auto bomb = registered<HXStinkyBomb>({}, "TestStinkBomb", b2Vec2(10, 8));
    ASSERT_TRUE(bomb && bomb->flameWick() && bomb->fitil() && bomb->centerStinkyBombSystem());
    bomb->objBody()->SetType(b2_staticBody);
    // 227 frames are 3.78 s and 229 are 3.82 s, which brackets the burn-out at 3.8 s. The 13 after
    // that reach 4.03 s, just past the gas's start at 4.0 s.
    frames(227);
    EXPECT_TRUE(bomb->flameWick()->active()) << "3.78 s: still burning";
    frames(2);
    EXPECT_FALSE(bomb->flameWick()->active()) << "the flame reached the root";
    EXPECT_FALSE(bomb->smoking());
    frames(13);
    EXPECT_TRUE(bomb->smoking()) << "0.2 s later the gas";
    for (QKParticleSystem* s : {bomb->leftStinkyBombSystem(), bomb->centerStinkyBombSystem(), bomb->rightStinkyBombSystem()})
        EXPECT_TRUE(s->active());
    EXPECT_FALSE(bomb->isExploded()) << "the bomb never explodes by itself";

    auto doused = registered<HXStinkyBomb>({}, "TestStinkBomb", b2Vec2(20, 8));
    doused->objBody()->SetType(b2_staticBody);
    frames(30);
    // The wick is stopped directly at 0.5 s, without telling the bomb. The flame is also inactive
    // after a full burn, so an inactive flame alone must not be enough to start the gas. The 300
    // frames run well past 4 s.
    doused->flameWick()->stopSystem();  // put out early
    frames(300);
    EXPECT_FALSE(doused->smoking()) << "a wick put out early never starts the gas";
}

TEST_F(BananaStinkTest, GasOnTheDollAddsGasAndPoisonPerParticleAndIsGone) {
    doll();
    ASSERT_TRUE(grumbo);
    Ptr<QKParticleSystem> system = QKParticleSystem::systemWithFile(HXStinkyBomb::kGasFile);
    // The cast gives a plain pointer into what `system` owns, so `system` has to outlive every use
    // of `gas`.
    auto* gas = dynamic_cast<HXStinkyGasSystem*>(system.get());
    ASSERT_TRUE(gas) << "the file names the gas class";
    layer->addChild(gas);
    const b2Vec2 head = grumbo->head()->GetPosition();
    gas->setPosition(Point(head.x * HXPTMRatio, head.y * HXPTMRatio));
    gas->resetSystem();
    // The head is put back and stopped before every frame, otherwise it would fall out of the gas
    // before enough particles reached it.
    for (int i = 0; i < 40; ++i) {
        grumbo->head()->SetTransform(head, 0);
        grumbo->head()->SetLinearVelocity(b2Vec2(0, 0));
        frames(1);
    }
    const unsigned breathed = gas->particlesBreathed();
    EXPECT_GT(breathed, 0u);
    // Each particle adds 10 gas and 50 poison; both counters drain on their own meanwhile.
    const float gasAmount = grumbo->stinkyGasEffect()->gasAmount();
    const int poisonAmount = grumbo->poisonEffect()->poisonAmount();
    EXPECT_GT(gasAmount, 0.0f);
    // The counters drain between particles, so the products are upper limits and not exact values:
    // 3 particles allow at most 30 gas and 150 poison.
    EXPECT_LE(gasAmount, 10.0f * breathed);
    EXPECT_GT(poisonAmount, 0);
    EXPECT_LE(poisonAmount, 50 * static_cast<int>(breathed));
    EXPECT_GT(poisonAmount, gasAmount) << "five times the poison of the gas, less what drained";
    gas->stopSystem();
    gas->removeFromParentAndCleanup(true);
}

TEST_F(BananaStinkTest, ARunningDollPassesThroughStinkBombsAndOnlyThen) {
    doll();
    ASSERT_TRUE(grumbo);
    auto bomb = registered<HXStinkyBomb>({}, "TestStinkBomb", grumbo->body()->GetPosition());
    ASSERT_TRUE(bomb);
    bomb->objBody()->SetType(b2_staticBody);
    // Tells whether a doll part touches the bomb and, through `enabled`, whether that contact is
    // solved. A disabled contact still counts as touching, which is how passing through is told
    // from not meeting at all. `enabled` is left unchanged when nothing is found, so the result
    // must be checked first.
    auto contactWithDoll = [&](bool* enabled) {
        for (b2ContactEdge* e = bomb->objBody()->GetContactList(); e; e = e->next) {
            const GameObjectData* d = HXBodyData(e->other);
            if (d && d->type == kGameObjectDataTypeCharacterPart && e->contact->IsTouching()) {
                *enabled = e->contact->IsEnabled();
                return true;
            }
        }
        return false;
    };
    bool enabled = false;
    // The running case comes first because its contacts push nothing apart. Once contacts are
    // solved, the doll starts being pushed off the static bomb and the overlap could be lost.
    auto run = make<HXGrumboActionRunningAroundTheScreen>();
    ASSERT_TRUE(run->initDefaultWithGrumbo(grumbo.get()));
    grumbo->actionManager()->replaceCurrentAction(run.get());
    ASSERT_TRUE(grumbo->actionManager()->isCurrentAction<HXGrumboActionRunningAroundTheScreen>());
    frames(1);
    ASSERT_TRUE(contactWithDoll(&enabled));
    EXPECT_FALSE(enabled) << "running around the screen it passes through";

    grumbo->actionManager()->stopCurrentAction();
    // Box2D enables each contact again at every step, so one frame is needed before the contact
    // shows the doll's new state.
    frames(1);
    ASSERT_TRUE(contactWithDoll(&enabled));
    EXPECT_TRUE(enabled) << "not running, it bumps into it";
}

TEST_F(BananaStinkTest, TheFirstThrowStartsTheRunOnceAndADollThatCannotTalkWaitsForTheNext) {
    doll();
    ASSERT_TRUE(grumbo);
    // Speech is cleared on every frame, so that setCanSpeak alone decides whether the doll can
    // talk.
    quietDoll = true;
    auto c = make<HXStinkyBombController>();
    ASSERT_TRUE(c->initWithDictionary(Dictionary::create({{"InfoDictionary", Value("TestStinkBombDefinition")}}).get()));
    layer->addChild(c.get());
    grumbo->setCanSpeak(false);
    EXPECT_TRUE(c->createObjectAtPosAngleWithVelocity(Point(150, 150), 0, Point(0, 0)));
    // 125 frames are 2.08 s, just past the two-second wait. The refused try still counts, which is
    // why runAttempts is 2 after the second throw.
    frames(125);
    EXPECT_FALSE(c->startActionWasRunning()) << "a doll that cannot talk does not start running";
    EXPECT_FALSE(grumbo->actionManager()->isCurrentAction<HXGrumboActionRunningAroundTheScreen>());
    grumbo->setCanSpeak(true);
    c->createObjectAtPosAngleWithVelocity(Point(250, 150), 0, Point(0, 0));
    frames(60);
    EXPECT_FALSE(c->startActionWasRunning()) << "two seconds after the throw";
    frames(65);
    EXPECT_TRUE(c->startActionWasRunning());
    const size_t queued = grumbo->actionManager()->queuedCount();
    const bool running = grumbo->actionManager()->isCurrentAction<HXGrumboActionRunningAroundTheScreen>();
    // The run may still be waiting behind another action, so a queued action is accepted as well.
    EXPECT_TRUE(running || queued > 0) << "the run is the doll's next action";
    EXPECT_EQ(c->runAttempts(), 2u);
    c->createObjectAtPosAngleWithVelocity(Point(350, 150), 0, Point(0, 0));
    frames(130);
    EXPECT_EQ(c->runAttempts(), 2u) << "once started, later throws leave it be";
    c->removeFromParentAndCleanup(true);
}

TEST_F(BananaStinkTest, AGasFileOfAnUnknownClassGivesABombWithoutGas) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path(itemsResourceFolder()) / HXStinkyBomb::kGasFile;
    // The entry is a link to the game's own gas file. It must be removed first, because writing
    // through the link would overwrite that resource.
    fs::remove(file);
    {
        std::ofstream out(file);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>ClassName</key><string>HXNoSuchGas</string><key>maxParticles</key><integer>10</integer>"
               "</dict></plist>\n";
    }
    // Drops any cached copy of the gas file, so that the bomb reads the one just written.
    QKFileCache::sharedFileCache()->removeAllObjects();
    LogCapture log;
    auto bomb = registered<HXStinkyBomb>({}, "TestStinkBomb", b2Vec2(10, 8));
    // The link and the cache are restored before the first assertion, since a failed ASSERT
    // returns at once and would leave the stub for later tests. The bomb has already loaded its
    // systems by now.
    fs::remove(file);
    fs::create_symlink(fs::path(GRUMBO_RESOURCES) / HXStinkyBomb::kGasFile, file);
    QKFileCache::sharedFileCache()->removeAllObjects();
    ASSERT_TRUE(bomb);
    EXPECT_TRUE(log.contains("HXNoSuchGas"));
    EXPECT_TRUE(log.contains("no gas"));
    EXPECT_FALSE(bomb->centerStinkyBombSystem());
    bomb->objBody()->SetType(b2_staticBody);
    frames(250);
    // 250 frames are 4.17 s, past the gas's start. The smoking state is set by the bomb's own
    // timing and does not need a particle system to exist.
    EXPECT_TRUE(bomb->smoking()) << "the fuse still burns down and the bomb puffs nothing";
}
