// The guillotine's rules at their edges: only parts within 4 m of their places are pulled (and
// the doll held idle meanwhile); the blade cuts only below its mark, its fall sound runs only
// while it moves, a quick flick lets it run down (or up to its top) and a late release leaves it
// where it is; the finger takes only the blade and only once it is armed; after the cut the
// guillotine catches the doll again only once he is awake; locked in, he stops or starts crying
// 1 or 2 s after every fifth second.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "audio/JQLoopedSoundsPlayerPad.h"
#include "character/HXGrumboFace.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "items/traps/HXGuillotine.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

constexpr const char* kGuillotineRulesFallSound = "guillotine_fall.wav";

struct GuillotineRulesTest : ItemsTest {
    Ptr<HXGuillotine> guillotine;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(10.0);
    void SetUp() override {
        ItemsTest::SetUp();
        Clock::setShared(clock);
        addDoll();
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Guillotine.plist", "Guillotine.png");
        layer->onEnter();
    }
    void TearDown() override {
        if (guillotine) guillotine->objectWillRemoveFromCache();
        guillotine = nullptr;
        layer->onExit();
        ItemsTest::TearDown();
        Clock::setShared(nullptr);
    }
    void bringIn(b2Vec2 dollAt) {
        guillotine = objectWith<HXGuillotine>(nullptr, b2Vec2(0, 0));
        ASSERT_TRUE(guillotine);
        grumbo->setNewPosition(dollAt);
    }
    void frame() {
        physics->step(kDt, 10, 3);  // its update is scheduled, as in the game
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
        clock->advance(kDt);
    }
    bool runUntil(int state, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && guillotine->state() != state; ++i) frame();
        return guillotine->state() == state;
    }
    // The doll as a finger leaves him in the frame once it is there: each part a little off its place.
    void dollOnItsPlaces() {
        const float g = HXGroundHeight();
        const struct {
            b2Body* part;
            b2Vec2 place;
        } places[] = {{grumbo->body(), {10, g + 3}},       {grumbo->head(), {10, g + 5}},
                      {grumbo->rightArm(), {12.5f, g + 4.2f}}, {grumbo->leftArm(), {7.5f, g + 4.2f}},
                      {grumbo->rightLeg(), {12, g + 1.9f}},   {grumbo->leftLeg(), {8, g + 1.9f}}};
        for (const auto& p : places) {
            p.part->SetTransform(p.place + b2Vec2(0.2f, 0.2f), 0);
            p.part->SetLinearVelocity(b2Vec2(0, 0));
        }
    }
    void armed() {
        bringIn(b2Vec2(10, HXGroundHeight() + 3));
        if (HasFatalFailure()) return;
        ASSERT_TRUE(runUntil(HXGuillotine::kCatching, 2));
        dollOnItsPlaces();
        ASSERT_TRUE(runUntil(HXGuillotine::kArmed, 2));
    }
    float h() { return guillotine->mainSprite()->contentSize().height; }
    float bladeShare() { return guillotine->bladeShare(); }
    long bucks() { return HXGlobalStatistic::sharedStatistic()->money(); }
    // The middle of the blade on the stage, in metres.
    b2Vec2 onBlade() {
        QKSprite* blade = guillotine->blade();
        const Size s = blade->contentSize();
        const Point p = layer->convertToNodeSpace(blade->convertToWorldSpace(Point(s.width / 2, s.height / 2)));
        return b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio);
    }
    // A finger on the blade dragging it by `points` (negative: down), one frame's time a move.
    b2Vec2 drag(float points) {
        const b2Vec2 at = onBlade();
        EXPECT_TRUE(guillotine->queryTouchPoint(at));
        guillotine->attachToPoint(at);
        guillotine->moveAttachPointTo(at);
        clock->advance(kDt);
        const b2Vec2 to = at + b2Vec2(0, points / HXPTMRatio);
        guillotine->moveAttachPointTo(to);
        return to;
    }
    bool fallSounds() {
        return guillotine->loopedSoundsPad() && guillotine->loopedSoundsPad()->isPlayingSound(kGuillotineRulesFallSound);
    }
};

TEST_F(GuillotineRulesTest, OnlyPartsWithinFourMetresOfTheirPlacesArePulledAndTheDollIsHeldIdleMeanwhile) {
    // Far from every place: nothing pulls him and nothing holds him idle.
    bringIn(b2Vec2(24, HXGroundHeight() + 3));
    ASSERT_TRUE(runUntil(HXGuillotine::kCatching, 2));
    grumbo->enumerateGrumboPartsUsingBlock([](b2Body* p) { p->SetLinearVelocity(b2Vec2(0, 0)); });
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(guillotine->holdJointsCount(), 0);
    EXPECT_EQ(guillotine->flagsHandler()->flagsCount(), 0u) << "not held idle";
    EXPECT_GT(grumbo->body()->GetPosition().x, 18) << "not pulled from afar";
    // Within reach of his places: pulled into them, every part held, and idle meanwhile.
    grumbo->setNewPosition(b2Vec2(11.5f, HXGroundHeight() + 3));
    frame();
    EXPECT_GT(guillotine->flagsHandler()->flagsCount(), 0u) << "held idle while pulled";
    ASSERT_TRUE(runUntil(HXGuillotine::kLocking, 4));
    EXPECT_EQ(guillotine->holdJointsCount(), 6);
    // Each part on its place: trunk and head on a 0.1 m leash, the arms welded, the legs 1.3 m off.
    struct Held {
        b2Body* part;
        b2Vec2 place;
        float leash;
    } held[6] = {{grumbo->body(), {10, 3}, 0.1f},       {grumbo->head(), {10, 5}, 0.1f},
                 {grumbo->rightArm(), {12.5f, 4.2f}, 0}, {grumbo->leftArm(), {7.5f, 4.2f}, 0},
                 {grumbo->rightLeg(), {12, 1.9f}, 1.3f}, {grumbo->leftLeg(), {8, 1.9f}, 1.3f}};
    for (const Held& p : held) {
        SCOPED_TRACE(p.place.x);
        EXPECT_NEAR((p.part->GetPosition() - (p.place + b2Vec2(0, HXGroundHeight()))).Length(), p.leash, 0.35f);
    }
}

TEST_F(GuillotineRulesTest, TheBladeCutsOnlyBelowItsMarkAndItsFallSoundRunsOnlyWhileItMoves) {
    armed();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(fallSounds());
    const long before = bucks();
    // Dragged down to just above the mark and held there: no cut.
    drag((0.38f - 0.75f) * h());
    EXPECT_NEAR(bladeShare(), 0.38f, 1e-3f);
    frame();
    EXPECT_TRUE(fallSounds()) << "the blade moved this frame";
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(guillotine->state(), HXGuillotine::kArmed);
    EXPECT_FALSE(fallSounds()) << "at rest";
    EXPECT_EQ(bucks(), before) << "nothing paid";
    // A little lower, past the mark: the cut.
    guillotine->deattach();
    drag(-0.01f * h());
    frame();
    EXPECT_EQ(guillotine->state(), HXGuillotine::kCut);
    EXPECT_EQ(bucks() - before, 42);
    EXPECT_FALSE(fallSounds());
}

TEST_F(GuillotineRulesTest, AQuickFlickRunsTheBladeItsWayAndALateReleaseLeavesItWhereItIs) {
    armed();
    ASSERT_FALSE(HasFatalFailure());
    // Up: flicked 20 points up from a little below the top, let go at once: runs up to the top and stays.
    drag(-0.1f * h());
    clock->advance(0.2);
    guillotine->deattach();
    for (int i = 0; i < 20; ++i) frame();
    ASSERT_NEAR(bladeShare(), 0.65f, 1e-3f);
    drag(20);
    guillotine->deattach();
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_NEAR(bladeShare(), 0.75f, 1e-3f) << "up to its top";
    EXPECT_EQ(guillotine->state(), HXGuillotine::kArmed);
    // Down, let go 0.2 s after the last move: stays where it was left.
    drag(-0.2f * h());
    clock->advance(0.2);
    guillotine->deattach();
    const float left = bladeShare();
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_NEAR(bladeShare(), left, 1e-4f);
    EXPECT_EQ(guillotine->state(), HXGuillotine::kArmed);
    // Down, let go at once: it runs on down and cuts.
    drag(-20);
    guillotine->deattach();
    for (int i = 0; i < 60 && guillotine->state() == HXGuillotine::kArmed; ++i) frame();
    EXPECT_EQ(guillotine->state(), HXGuillotine::kCut);
}

TEST_F(GuillotineRulesTest, TheFingerTakesOnlyTheArmedBladeAndOnlyOneFingerAtATime) {
    bringIn(b2Vec2(10, HXGroundHeight() + 3));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(runUntil(HXGuillotine::kCatching, 2));
    EXPECT_FALSE(guillotine->queryTouchPoint(onBlade())) << "not before it is armed";
    dollOnItsPlaces();
    ASSERT_TRUE(runUntil(HXGuillotine::kArmed, 2));
    EXPECT_FALSE(guillotine->queryTouchPoint(onBlade() + b2Vec2(0, 8))) << "above the blade";
    EXPECT_TRUE(guillotine->queryTouchPoint(onBlade()));
    EXPECT_FALSE(guillotine->queryTouchPoint(onBlade())) << "a second finger while one holds it";
    guillotine->deattach();
    EXPECT_TRUE(guillotine->queryTouchPoint(onBlade())) << "free again once let go";
}

TEST_F(GuillotineRulesTest, AfterTheCutItCatchesHimAgainOnlyOnceHeIsAwake) {
    armed();
    ASSERT_FALSE(HasFatalFailure());
    drag(-0.5f * h());
    frame();
    ASSERT_EQ(guillotine->state(), HXGuillotine::kCut);
    // Reloaded at 7 s while he is still out (8 s): it waits.
    for (int i = 0; i < static_cast<int>(7.5f * 60); ++i) frame();
    EXPECT_EQ(guillotine->state(), HXGuillotine::kReloaded);
    ASSERT_TRUE(grumbo->isKnockedOut());
    for (int i = 0; i < 60 && grumbo->isKnockedOut(); ++i) frame();
    ASSERT_FALSE(grumbo->isKnockedOut());
    frame();
    EXPECT_EQ(guillotine->state(), HXGuillotine::kCatching);
}

TEST_F(GuillotineRulesTest, LockedInHeTurnsHisCryingOnOrOffOneOrTwoSecondsAfterEveryFifthSecond) {
    armed();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(grumbo->face());
    EXPECT_TRUE(grumbo->face()->isCrying()) << "he cries as the lunette shuts";
    // Locked in for 31 s: a turn 1 or 2 s after each of the marks at 5, 10, ... 30 s (the
    // engine's repeat may run up to a frame late each round).
    const float f = 1.0f / 60;
    std::vector<std::pair<float, bool>> turns;  // when, and crying after it
    bool was = grumbo->face()->isCrying();
    for (int i = 1; i <= 31 * 60; ++i) {
        frame();
        const bool now = grumbo->face()->isCrying();
        if (now != was) turns.emplace_back(i * f, now);
        was = now;
    }
    ASSERT_EQ(guillotine->state(), HXGuillotine::kArmed) << "still locked in";
    ASSERT_EQ(turns.size(), 5u) << "the turn after the mark at 30 s is still to come";
    for (size_t k = 0; k < turns.size(); ++k) {
        SCOPED_TRACE(k);
        const float late = turns[k].first - 5.0f * static_cast<float>(k + 1);
        EXPECT_TRUE(std::fabs(late - 1) < 8 * f || std::fabs(late - 2) < 8 * f) << late;
        EXPECT_EQ(turns[k].second, k % 2 == 1) << "off, then on again, in turn";
    }
}

}  // namespace
