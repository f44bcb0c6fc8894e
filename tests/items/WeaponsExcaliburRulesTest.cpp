// The sword in the stone as the player meets it: the first tap drops the stone and, a second
// later, the sword (their falls, thuds, shakes and resting states on a time line), the doll
// standing near the middle jumping aside first, the flare's pulse, the finger pulling the sword
// by its handle until it comes free, the stone's burst (every piece, dust, the slide away) and
// the sword's contacts with the stone's kinds and with frozen parts.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"
#include "character/HXGrumboActionJumpToSide.h"
#include "character/HXGrumboActionManager.h"
#include "core/HXShakeObject.h"
#include "engine/QKParticleSystem.h"
#include "items/weapons/HXExcalibur.h"
#include "items/weapons/HXExcaliburController.h"
#include "items/weapons/HXExcaliburStone.h"
#include "items/weapons/HXExcaliburStonePieces.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

constexpr const char* kExcaliburRulesSounds[] = {"Asteroid_drop.wav", "thunder_tomb.wav"};

// One screen shake as the layer got it: the frame it came and its amplitude (points).
struct ExcaliburRulesShake {
    int frame;
    Point amplitude;
};

struct ExcaliburRulesTest : QuietCatalogueItemsTest {
    Ptr<HXGameItemController> held;
    int frameCount = 0;
    std::map<std::string, std::vector<int>> heardAt;  // sound -> frames it started
    std::vector<ExcaliburRulesShake> shakes;
    std::set<Ptr<HXShakeObject>> seenShakes;
    // Left on a sound's record once it is noted: a new start puts the player's own source there
    // (none on a machine without sound).
    Ptr<JQSource> noted = JQSource::source();

    void SetUp() override {
        QuietCatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        openQuietStage("PEPardel", "Blades");
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Grumbo.plist", "Grumbo.png");
        // The player's own clean-up of finished sounds held off: a record stays until noted.
        QKScheduler::sharedScheduler()->pauseTarget(HXAudioPlayer::sharedPlayer());
        note();
        heardAt.clear();
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), held);
        seenShakes.clear();
        for (const char* name : kExcaliburRulesSounds)
            if (HXSoundObject* record = HXAudioPlayer::sharedPlayer()->singleSoundRecord(name); record && record->source() == noted.get())
                record->setSource(nullptr);
        QKScheduler::sharedScheduler()->resumeTarget(HXAudioPlayer::sharedPlayer());
        QuietCatalogueItemsTest::TearDown();
    }
    // The sword picked from the menu: the catalogue's controller on the layer.
    HXExcaliburController* select() {
        const Value all = plist::readFile(GRUMBO_RESOURCES "/ControllersDescription.plist");
        const Dictionary* desc = all.dictionary() ? all.dictionary()->dictionaryForKey("Excalibur") : nullptr;
        EXPECT_TRUE(desc);
        return desc ? putControllerOnLayer<HXExcaliburController>(layer.get(), held, const_cast<Dictionary*>(desc)) : nullptr;
    }
    // Frames of the game scene, noting the one-shot sounds that start and the shakes the layer gets.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frameCount;
            runScene(kDt);
            clock->advance(kDt);
            note();
        }
    }
    // What started since the last look (also after a touch, within the frame it came).
    void note() {
        for (const char* name : kExcaliburRulesSounds)
            if (HXSoundObject* record = HXAudioPlayer::sharedPlayer()->singleSoundRecord(name); record && record->source() != noted.get()) {
                record->setSource(noted.get());
                heardAt[name].push_back(frameCount);
            }
        for (const auto& s : layer->shakeObjects())
            if (seenShakes.insert(s).second) shakes.push_back({frameCount, s->currentAmplitude()});
    }
    // The shakes that came at frames [from, to].
    std::vector<ExcaliburRulesShake> shakesIn(int from, int to) const {
        std::vector<ExcaliburRulesShake> out;
        for (const auto& s : shakes)
            if (s.frame >= from && s.frame <= to) out.push_back(s);
        return out;
    }
    template <class T>
    std::vector<Ptr<T>> live() const {
        return registry()->getObjectsKindOf<T>();
    }
    // Frames until the predicate holds (at most `limit`); the frame it held at, or -1.
    template <class P>
    int framesUntil(P holds, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (holds()) return frameCount;
            frames(1);
        }
        return holds() ? frameCount : -1;
    }
    // One thud of the sound and one shake of (0, 10) points (times the content scale), both
    // 0.2 s after the frame `from`.
    void expectThudAndShake(const char* sound, int from) {
        ASSERT_EQ(heardAt[sound].size(), 1u) << sound;
        EXPECT_NEAR((heardAt[sound][0] - from) / 60.0f, 0.2f, 2.5f / 60) << sound;
        const auto landed = shakesIn(from, frameCount);
        ASSERT_EQ(landed.size(), 1u);
        EXPECT_NEAR((landed[0].frame - from) / 60.0f, 0.2f, 2.5f / 60);
        EXPECT_NEAR(landed[0].amplitude.x, 0, 1e-3f);
        EXPECT_NEAR(landed[0].amplitude.y, 10 * qkContentScaleFactor(), 1e-3f);
    }
    // The first tap and the frames until the sword rests in the stone.
    HXExcalibur* swordResting(HXExcaliburController* c) {
        Ptr<QKTouch> t = down(1, b2Vec2(6, 10));
        up(t);
        framesUntil([&] { return c->excalibur() && c->excalibur()->isResting(); }, 200);
        return c->excalibur();
    }
    // Where the sword's handle is (its touch anchor on the body), metres.
    static b2Vec2 handleOf(HXExcalibur* sword) { return sword->objBody()->GetWorldPoint(sword->touchAnchor()); }
};

}  // namespace

TEST_F(ExcaliburRulesTest, TheFirstTapDropsTheStoneAndASecondLaterTheSwordEachWithItsThudAndShake) {
    HXExcaliburController* c = select();
    ASSERT_TRUE(c);
    const float s = qkContentScaleFactor(), P = HXPTMRatio;
    frames(3);
    Ptr<QKTouch> t = down(1, b2Vec2(6, 10));  // no doll on the stage: nothing to jump aside
    up(t);
    const int tapped = frameCount;
    Ptr<HXExcaliburStone> stone = c->stone();
    ASSERT_TRUE(stone && stone->sprite());
    EXPECT_NEAR(stone->objBody()->GetPosition().x, HXWorldCenter.x, 0.01f);
    EXPECT_NEAR(stone->objBody()->GetPosition().y, HXExcaliburController::kStoneHeight, 0.01f) << "made high above";
    EXPECT_EQ(stone->objBody()->GetType(), b2_staticBody);
    EXPECT_EQ(HXBodyData(stone->objBody())->kind, 127);
    EXPECT_FALSE(HXBodyData(stone->objBody())->sprite) << "the picture falls on its own";

    // The stone lands at 70 points in 0.2 s: the thud and a (0, 10) shake come as it lands,
    // and its body follows its picture then.
    const float stoneRest = 70 * s;
    const int stoneLanded = framesUntil([&] { return std::fabs(stone->sprite()->position().y - stoneRest) < 0.5f; }, 60);
    ASSERT_GT(stoneLanded, 0);
    EXPECT_NEAR((stoneLanded - tapped) / 60.0f, 0.2f, 2.5f / 60);
    EXPECT_NEAR(stone->sprite()->position().x, QKDirector::sharedDirector()->winSize().width / 2, 0.5f);
    frames(3);
    expectThudAndShake("Asteroid_drop.wav", tapped);
    EXPECT_TRUE(stone->isResting());
    EXPECT_EQ(HXBodyData(stone->objBody())->sprite, stone->sprite());
    EXPECT_NEAR(stone->objBody()->GetPosition().y, stoneRest / P, 0.01f);
    EXPECT_FALSE(heardAt.count("thunder_tomb.wav")) << "no sword yet";

    // The sword comes 1 s after the stone, point first, and thuds into it 0.2 s later.
    const int swordMade = framesUntil([&] { return c->excalibur() != nullptr; }, 90);
    ASSERT_GT(swordMade, 0);
    EXPECT_NEAR((swordMade - tapped) / 60.0f, 1.0f, 2.5f / 60);
    HXExcalibur* sword = c->excalibur();
    EXPECT_NEAR(sword->objBody()->GetPosition().x, HXWorldCenter.x, 0.01f);
    EXPECT_NEAR(sword->objBody()->GetPosition().y, HXExcaliburController::kSwordHeight, 0.01f);
    EXPECT_EQ(sword->delegate(), stone.get());
    EXPECT_FALSE(HXBodyData(sword->objBody())->sprite) << "the picture falls on its own";
    EXPECT_NEAR(sword->sprite()->rotation(), 180, 0.01f);
    for (const auto& tail : sword->tails()) EXPECT_FALSE(tail->visible()) << "its tails show once it is free";
    const int swordLanded = framesUntil([&] { return std::fabs(sword->sprite()->position().y - 20 * s) < 0.5f; }, 60);
    ASSERT_GT(swordLanded, 0);
    EXPECT_NEAR((swordLanded - swordMade) / 60.0f, 0.2f, 2.5f / 60);
    frames(2);
    expectThudAndShake("thunder_tomb.wav", swordMade);
    EXPECT_FALSE(sword->isResting()) << "it still settles";

    // It tips by 5 degrees over 0.1 s and then rests: static, of its kind, turned as its picture.
    const int rested = framesUntil([&] { return sword->isResting(); }, 30);
    ASSERT_GT(rested, 0);
    EXPECT_NEAR((rested - swordLanded) / 60.0f, 0.1f, 2.5f / 60);
    EXPECT_NEAR(sword->sprite()->rotation(), 185, 0.01f);
    EXPECT_EQ(sword->objBody()->GetType(), b2_staticBody);
    EXPECT_EQ(HXBodyData(sword->objBody())->kind, 125);
    EXPECT_EQ(HXBodyData(sword->objBody())->sprite, sword->sprite());
    EXPECT_NEAR(sword->objBody()->GetAngle(), -185 * b2_pi / 180, 1e-3f);
    EXPECT_NEAR(sword->objBody()->GetPosition().y, sword->sprite()->position().y / P, 0.01f);
    EXPECT_NEAR(sword->objBody()->GetPosition().x, sword->sprite()->position().x / P, 0.01f);
    EXPECT_EQ(c->phase(), "inStone");

    // Later taps drop nothing more.
    up(down(2, b2Vec2(20, 10)));
    frames(90);
    EXPECT_EQ(live<HXExcaliburStone>().size(), 1u);
    EXPECT_EQ(live<HXExcalibur>().size(), 1u);
}

TEST_F(ExcaliburRulesTest, TheFlareOnTheRestingSwordPulsesFromHalfToNothingAndBackEachSecond) {
    HXExcaliburController* c = select();
    ASSERT_TRUE(c);
    up(down(1, b2Vec2(6, 10)));
    ASSERT_GT(framesUntil([&] { return c->excalibur() != nullptr; }, 90), 0);
    HXExcalibur* sword = c->excalibur();
    QKSprite* flare = sword->flareSprite();
    ASSERT_TRUE(flare);
    EXPECT_EQ(flare->parent(), layer.get());
    EXPECT_EQ(flare->zOrder(), 599);
    EXPECT_EQ(flare->blendType(), QKBlendAdditive);
    EXPECT_EQ(flare->opacity(), 128);
    int faintest = 255, faintestAt = -1, brightestAfter = 0;
    const int made = frameCount;
    for (int f = 1; f <= 130; ++f) {
        frames(1);
        if (f <= 90 && flare->opacity() < faintest) faintest = flare->opacity(), faintestAt = f;
        if (f >= 100) brightestAfter = std::max<int>(brightestAfter, flare->opacity());
    }
    EXPECT_LE(faintest, 3) << "it fades out";
    EXPECT_NEAR(faintestAt / 60.0f, 1.0f, 3.0f / 60) << "over a second";
    EXPECT_GE(brightestAfter, 125) << "and back to half in the next";
    EXPECT_LT(frameCount - made, 200);
}

TEST_F(ExcaliburRulesTest, AFingerOnTheHandlePullsTheSwordByHalfWithGrowingShakesUntilItComesFree) {
    HXExcaliburController* c = select();
    ASSERT_TRUE(c);
    HXExcalibur* sword = swordResting(c);
    ASSERT_TRUE(sword && sword->isResting());
    Ptr<HXExcaliburStone> stone = c->stone();
    ASSERT_TRUE(stone);
    const float s = qkContentScaleFactor();
    const b2Vec2 rest = sword->objBody()->GetPosition();
    const float startY = rest.y - sword->touchAnchor().y;  // where a pull starts counting
    const b2Vec2 handle = handleOf(sword);

    Ptr<QKTouch> finger = down(5, handle);
    frames(1);
    EXPECT_TRUE(sword->isObjectTaken()) << "the finger takes the sword by its handle";
    EXPECT_EQ(sword->objBody()->GetType(), b2_staticBody) << "and it stays in the stone";
    struct Step {
        float fingerY;   // metres above where a pull starts
        float pulled;    // metres the sword is out of the stone afterwards
        size_t shakes;   // shakes of this move
    };
    const Step steps[] = {
        {1.0f, 0.5f, 2},   // half the finger's rise
        {0.4f, 0.5f, 0},   // down: it stays
        {3.0f, 1.5f, 2},   // up again, three times as hard a shake as it is three times as far out
        {3.8f, 1.9f, 2},   // just not free
    };
    // A finger lies on whole points: within half a point of the metres asked for.
    const float fingerStep = 0.5f / HXPTMRatio;
    for (const Step& st : steps) {
        SCOPED_TRACE(st.fingerY);
        const size_t before = shakes.size();
        move(finger, b2Vec2(handle.x, startY + st.fingerY));
        note();
        const float pulled = sword->objBody()->GetPosition().y - rest.y;
        EXPECT_NEAR(pulled, st.pulled, fingerStep);
        EXPECT_NEAR(sword->objBody()->GetPosition().x, rest.x, 1e-4f) << "straight up";
        ASSERT_EQ(shakes.size() - before, st.shakes);
        for (size_t k = before; k < shakes.size(); ++k) {
            EXPECT_NEAR(shakes[k].amplitude.x, s * pulled, 1e-3f) << "as hard as it is far out";
            EXPECT_NEAR(shakes[k].amplitude.y, 0, 1e-3f);
        }
        EXPECT_TRUE(sword->isSwordInStone());
        frames(1);
    }
    EXPECT_EQ(c->phase(), "inStone");

    // Past 2 m out: free. The stone bursts at once; the finger drags an ordinary sword.
    const size_t before = shakes.size();
    heardAt.clear();
    move(finger, b2Vec2(handle.x + 0.5f, startY + 4.2f));
    note();
    const int freed = frameCount;
    EXPECT_FALSE(sword->isSwordInStone());
    EXPECT_EQ(c->phase(), "free");
    EXPECT_EQ(sword->objBody()->GetType(), b2_dynamicBody);
    EXPECT_TRUE(sword->objBody()->IsAwake());
    EXPECT_FALSE(sword->flareSprite());
    EXPECT_FALSE(sword->delegate());
    EXPECT_FALSE(c->stone()) << "the controller lets the stone go";
    EXPECT_TRUE(stone->isBreaking());
    ASSERT_TRUE(sword->mouseJoint()) << "dragged from here";
    EXPECT_NEAR(sword->mouseJoint()->GetTarget().x, handle.x + 0.5f, 2 * fingerStep) << "held where the finger is";
    EXPECT_NEAR(sword->mouseJoint()->GetTarget().y, startY + 4.2f, 2 * fingerStep);
    ASSERT_EQ(shakes.size() - before, 3u) << "the last pull's two shakes, then one as it comes free";
    EXPECT_NEAR(shakes[before].amplitude.x, s * 2.1f, s * fingerStep);
    EXPECT_NEAR(shakes[before + 2].amplitude.x, 3 * s, 1e-3f) << "sideways";
    EXPECT_NEAR(shakes[before + 2].amplitude.y, 0, 1e-3f);
    frames(1);
    ASSERT_EQ(heardAt["thunder_tomb.wav"].size(), 1u) << "the stone breaks with a thunder";

    // Its tails show a second after it came free.
    const int tailsShown = framesUntil([&] {
        for (const auto& tail : sword->tails())
            if (!tail->visible()) return false;
        return !sword->tails().empty();
    }, 90);
    ASSERT_GT(tailsShown, 0);
    EXPECT_NEAR((tailsShown - freed) / 60.0f, 1.0f, 2.5f / 60);
    // The finger moves the free sword wherever it goes, down too.
    move(finger, b2Vec2(handle.x - 3, startY - 2));
    EXPECT_NEAR(sword->mouseJoint()->GetTarget().y, startY - 2, 2 * fingerStep);
    up(finger);
    EXPECT_FALSE(sword->mouseJoint());
}

TEST_F(ExcaliburRulesTest, TheBurstStoneThrowsEveryPieceAndDustThenSlidesAwayAndGoes) {
    HXExcaliburController* c = select();
    ASSERT_TRUE(c);
    HXExcalibur* sword = swordResting(c);
    ASSERT_TRUE(sword);
    Ptr<HXExcaliburStone> stone = c->stone();
    ASSERT_TRUE(stone && stone->sprite());
    const std::vector<std::string> partFrames = {"Excalibur_STONE_1.png", "Excalibur_STONE_2.png", "Excalibur_STONE_3.png"};
    for (const std::string& name : partFrames) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(stone->sprite()->getChildByTag(static_cast<int>(&name - partFrames.data()))) << "its parts show before";
    }
    const b2Vec2 handle = handleOf(sword);
    const float startY = sword->objBody()->GetPosition().y - sword->touchAnchor().y;
    Ptr<QKTouch> finger = down(5, handle);
    move(finger, b2Vec2(handle.x, startY + 5));
    ASSERT_FALSE(sword->isSwordInStone());
    const int burst = frameCount;
    frames(1);

    // Every part flies off as a piece, the last one too, and dust rises over the stone.
    std::vector<Ptr<HXExcaliburStonePieces>> pieces = live<HXExcaliburStonePieces>();
    std::set<std::string> shown;
    for (const auto& p : pieces)
        if (p->sprite()) shown.insert(QKSpriteFrameCache::sharedSpriteFrameCache()->nameOfFrame(p->sprite()->displayedFrame().get()));
    for (const std::string& name : partFrames) EXPECT_TRUE(shown.count(name)) << name << " flies off";
    EXPECT_EQ(pieces.size(), partFrames.size());
    for (size_t i = 0; i < partFrames.size(); ++i)
        EXPECT_FALSE(stone->sprite()->getChildByTag(static_cast<int>(i))) << "part " << i << " left the stone";
    bool dust = false;
    for (const auto& child : layer->children())
        if (auto* system = dynamic_cast<QKParticleSystem*>(child.get()); system && system->zOrder() == 601 && system->active())
            dust = dust || system->position().distance(stone->sprite()->position()) < 1;
    EXPECT_TRUE(dust) << "dust at the stone";

    // 1.5 s on, its body goes and it slides off to the left in 0.5 s; 0.7 s after that starts it is gone.
    const int bodyGone = framesUntil([&] { return stone->objBody() == nullptr; }, 150);
    ASSERT_GT(bodyGone, 0);
    EXPECT_NEAR((bodyGone - burst) / 60.0f, 1.5f, 2.5f / 60);
    frames(33);
    EXPECT_LT(stone->sprite()->position().x, 0) << "it has slid off the left edge";
    const int gone = framesUntil([&] { return !registry()->isRegistered(stone.get()); }, 90);
    ASSERT_GT(gone, 0);
    EXPECT_NEAR((gone - bodyGone) / 60.0f, 0.7f, 2.5f / 60);
    up(finger);
}

TEST_F(ExcaliburRulesTest, ADollNearTheMiddleJumpsAwayFromItAndTheStoneComesASecondLater) {
    struct Case {
        const char* what;
        float dollX;       // metres from the middle
        float jumpX;       // the jump's sideways direction, 0 for none
        float stoneAfter;  // seconds from the tap
    };
    const Case cases[] = {
        {"right of the middle", 2.0f, 5.0f, 1.0f},
        {"left of the middle", -2.0f, -5.0f, 1.0f},
        {"just within 4 m on the left", -3.8f, -5.0f, 1.0f},
        {"more than 4 m away", 6.0f, 0, 0},
        {"more than 4 m away on the left", -6.0f, 0, 0},
    };
    addDoll();
    ASSERT_TRUE(grumbo);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        HXExcaliburController* c = select();
        ASSERT_TRUE(c);
        grumbo->resetPositionAtPoint(b2Vec2(HXWorldCenter.x + k.dollX, grumbo->body()->GetPosition().y));
        grumbo->body()->SetTransform(b2Vec2(HXWorldCenter.x + k.dollX, grumbo->body()->GetPosition().y), 0);
        ASSERT_NEAR(grumbo->body()->GetPosition().x - HXWorldCenter.x, k.dollX, 0.05f);
        const int tapped = frameCount;
        up(down(1, b2Vec2(HXWorldCenter.x + 10, 15)));
        EXPECT_FALSE(grumbo->isTakeable()) << "he may not be dragged while it falls";
        HXGrumboAction* action = grumbo->actionManager()->currentAction();
        auto* jump = dynamic_cast<HXGrumboActionJumpToSide*>(action);
        if (k.jumpX == 0) {
            EXPECT_FALSE(jump) << "he stays";
            EXPECT_TRUE(c->stone()) << "the stone comes at once";
        } else {
            ASSERT_TRUE(jump) << "he jumps aside";
            EXPECT_FLOAT_EQ(jump->direction().x, k.jumpX);
            EXPECT_FLOAT_EQ(jump->direction().y, 2.5f);
            const int stoneAt = framesUntil([&] { return c->stone() != nullptr; }, 90);
            ASSERT_GT(stoneAt, 0);
            EXPECT_NEAR((stoneAt - tapped) / 60.0f, k.stoneAfter, 2.5f / 60);
        }
        EXPECT_EQ(live<HXExcaliburStone>().size(), 1u);
        const int swordAt = framesUntil([&] { return c->excalibur() != nullptr; }, 90);
        ASSERT_GT(swordAt, 0);
        EXPECT_TRUE(grumbo->isTakeable()) << "the falling sword lets him be dragged again";
        c->gameWillResetObjects();
        registry()->removeAllObjects();  // as the game's reset does
        takeControllerOffLayer(layer.get(), held);
        frames(1);
    }
}

TEST_F(ExcaliburRulesTest, AResetWhileTheDollJumpsDropsNothingAndTheNextTapStartsAgain) {
    addDoll();
    ASSERT_TRUE(grumbo);
    HXExcaliburController* c = select();
    ASSERT_TRUE(c);
    grumbo->resetPositionAtPoint(b2Vec2(HXWorldCenter.x + 1, grumbo->body()->GetPosition().y));
    up(down(1, b2Vec2(6, 10)));
    frames(30);
    c->gameWillResetObjects();
    EXPECT_TRUE(c->isFirstTap());
    EXPECT_TRUE(grumbo->isTakeable());
    frames(150);
    EXPECT_TRUE(live<HXExcaliburStone>().empty()) << "the pending stone was called off";
    EXPECT_TRUE(live<HXExcalibur>().empty());
    grumbo->resetPositionAtPoint(b2Vec2(HXWorldCenter.x + 8, grumbo->body()->GetPosition().y));
    up(down(2, b2Vec2(6, 10)));
    EXPECT_TRUE(c->stone()) << "a tap after the reset drops the stone again";
}

TEST_F(ExcaliburRulesTest, AFreeSwordFallsThroughTheStonesKindAndItsPiecesButNotThroughOtherBlocks) {
    HXExcaliburController* c = select();
    ASSERT_TRUE(c);
    HXExcalibur* sword = swordResting(c);
    ASSERT_TRUE(sword);
    const b2Vec2 handle = handleOf(sword);
    Ptr<QKTouch> finger = down(5, handle);
    move(finger, b2Vec2(handle.x, sword->objBody()->GetPosition().y - sword->touchAnchor().y + 5));
    ASSERT_FALSE(sword->isSwordInStone());
    up(finger);
    frames(1);  // the stone bursts
    // Its pieces let it through: none of their contacts with the sword holds.
    std::vector<Ptr<HXExcaliburStonePieces>> pieces = live<HXExcaliburStonePieces>();
    ASSERT_FALSE(pieces.empty());
    for (const auto& p : pieces) {
        p->objBody()->SetTransform(sword->objBody()->GetWorldCenter(), 0);
        p->objBody()->SetLinearVelocity(b2Vec2(0, 0));
    }
    int touching = 0;
    for (int f = 0; f < 10; ++f) {
        frames(1);
        for (b2ContactEdge* e = sword->objBody()->GetContactList(); e; e = e->next)
            if (e->contact->IsTouching() && e->contact->IsEnabled())
                for (const auto& p : pieces) touching += p->objBody() == e->other;
    }
    EXPECT_EQ(touching, 0);
    frames(100);  // the stone's body is gone
    struct Case {
        const char* what;
        int kind;
        bool passes;
    } cases[] = {{"a block of the stone's kind", 127, true}, {"a block of another kind", 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        b2Body* b = sword->objBody();
        b->SetTransform(b2Vec2(8, 14), b2_pi);  // point down
        b->SetLinearVelocity(b2Vec2(0, -5));
        b->SetAngularVelocity(0);
        b2Body* floor = block(kGameObjectDataTypeObject, b2Vec2(8, 7), 1.5f);
        HXBodyData(floor)->kind = k.kind;
        float lowest = 1000;  // the sword's point at its lowest
        for (int f = 0; f < 60; ++f) {
            frames(1);
            for (b2Fixture* fx = b->GetFixtureList(); fx; fx = fx->GetNext()) lowest = std::min(lowest, fx->GetAABB(0).lowerBound.y);
        }
        EXPECT_EQ(lowest < 5.5f, k.passes) << "the sword's point got down to " << lowest << " (the block is 5.5 to 8.5 m)";
        HXDeleteBodyData(floor);
        HXWorld->DestroyBody(floor);
        blocks.pop_back();
    }
}
