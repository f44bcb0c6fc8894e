// The mushrooms of the mushrooms game and their floor, driven as the game drives them: made by
// the factory, stepped frame by frame, trampled through their contact rule. Values from the
// game's rules: the kinds' odds by difficulty, the landing rule by part and misses, the strong
// kind's cracks and removal, the death kind leaving, the drift bounds and the entry speed-up,
// the eyes that follow the head.
#include <gtest/gtest.h>

#include <cmath>

#include "minigames/HXDeathMushroom.h"
#include "minigames/HXGeneralMushroom.h"
#include "minigames/HXJumperMushroom.h"
#include "minigames/HXMushroomDelegate.h"
#include "minigames/HXMushroomFactory.h"
#include "minigames/HXMashroomBonus.h"
#include "minigames/HXMushroomBonusDelegate.h"
#include "minigames/HXMushroomFloor.h"
#include "minigames/HXMushroomMenu.h"
#include "minigames/HXMushroomMenuDelegate.h"
#include "minigames/HXMushroomsGrumboMarker.h"
#include "minigames/HXStrongMushroom.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Plays the game's side of the mushrooms' contract. It records the calls and gives back the set
// answers, and it takes nothing off the stage: a mushroom that asks to be removed stays alive
// through the test's own Ptr, so the raw pointers in removed can still be compared afterwards.
struct Keeper : Object, HXMushroomDelegate {
    // The answer to a trample. False stands for a landing the game refuses, and the mushroom must
    // then leave its own state alone.
    bool accept = true;
    int falls = 0, tramples = 0, smokes = 0;
    std::vector<HXMushroom*> removed;
    bool mushroomTrampled(HXMushroom*) override {
        ++tramples;
        return accept;
    }
    void mushroomRemoved(HXMushroom* m) override { removed.push_back(m); }
    int getGrumboFallCount() override { return falls; }
    void showSmokeForMushrooms(HXMushroom*) override { ++smokes; }
};

struct MushroomsTest : CatalogueItemsTest {
    Ptr<Keeper> keeper = make<Keeper>();
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the setup would go on with a stage that is not ready.
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("AllGamesAtlas.plist", "AllGamesAtlas.png");
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("MushroomsGame.plist",
                                                                                        "MushroomsGame.png");
    }
    template <class M>
    Ptr<M> mushroom() {
        auto m = make<M>();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a Ptr.
        EXPECT_TRUE(m->init());
        // The delegate is handed over as a plain pointer. The keeper is a member of the fixture,
        // so it outlives the mushrooms held as locals in a test's body.
        m->setDelegate(keeper.get());
        return m;
    }
};

TEST_F(MushroomsTest, TheFactorysOddsMoveTowardsTheHardKindsWithTheDifficulty) {
    HXMushroomFactory factory;
    struct Case { float difficulty; int counts[4]; };
    // Each row adds up to 100. The 1.5 row fits range ends halfway between those of the other two:
    // 65, 75 and 86.5. Whole rolls 75 to 86 then make twelve and 87 to 99 thirteen.
    const Case cases[] = {{0, {80, 7, 7, 6}}, {3, {50, 13, 16, 21}}, {1.5f, {65, 10, 12, 13}}};
    for (const Case& c : cases) {
        factory.setDifficult(c.difficulty);
        int counts[4] = {};
        // Every whole roll from 0 to 99 is tried once, so the counts are exact percentages and no
        // chance is involved. The kind is used as an index here and must stay within 0 to 3.
        for (int r = 0; r < 100; ++r) ++counts[factory.kindFor(static_cast<float>(r))];
        for (int k = 0; k < 4; ++k) EXPECT_EQ(counts[k], c.counts[k]) << c.difficulty << " kind " << k;
    }
    // With all three shifts at 100 the first kind takes the whole range, so what the factory makes
    // no longer depends on the roll.
    const int allRed[] = {100, 100, 100};
    factory.setShifts(allRed);
    // The loop above left the difficulty at 1.5, so it is put back before mushrooms are made.
    factory.setDifficult(0);
    for (int i = 0; i < 8; ++i) {
        Ptr<HXMushroom> m = factory.createMushroom();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->className(), "HXGeneralMushroom");
        EXPECT_EQ(m->price(), 1);
        EXPECT_FALSE(m->isObjectTakeable());
    }
}

TEST_F(MushroomsTest, OnlyAttachedPartsLandArmsUpToOneMissTrunkUpToTwoHeadUpToThree) {
    struct Case { int part; bool at[5]; };  // misses 0 to 4
    // Legs do not land even at 0 misses, while they are still on the doll. The other parts hold up
    // to the last miss they outlast: an arm at 1 lands and at 2 does not. After 4 misses nothing
    // lands, and the part number 7 gets a plain false.
    const Case cases[] = {{kGrumboPartLeftLeg, {false, false, false, false, false}},
                          {kGrumboPartRightLeg, {false, false, false, false, false}},
                          {kGrumboPartLeftArm, {true, true, false, false, false}},
                          {kGrumboPartRightArm, {true, true, false, false, false}},
                          {kGrumboPartBody, {true, true, true, false, false}},
                          {kGrumboPartHead, {true, true, true, true, false}},
                          {7, {false, false, false, false, false}}};
    for (const Case& c : cases)
        for (int n = 0; n < 5; ++n) EXPECT_EQ(HXMushroom::isLandingPart(c.part, n), c.at[n]) << c.part << " after " << n;
}

TEST_F(MushroomsTest, TheStrongKindCracksThreeTimesAndPopsOnTheFourthTrample) {
    Ptr<HXStrongMushroom> m = mushroom<HXStrongMushroom>();
    EXPECT_EQ(m->price(), 5);
    EXPECT_FLOAT_EQ(m->mushroomSpeed().y, 0.08f);
    // Fatal on a wrong size, because the loop below indexes the three sprites.
    ASSERT_EQ(m->hitSprites().size(), 3u);
    keeper->accept = false;
    m->mushroomTrampled();  // the doll rising: refused, nothing happens
    EXPECT_EQ(m->hitCount(), 0);
    keeper->accept = true;
    for (int i = 1; i <= 3; ++i) {
        m->mushroomTrampled();
        EXPECT_EQ(m->hitCount(), i);
        // Cracks add up and stay: after the second hit sprites 0 and 1 show and sprite 2 is still
        // hidden.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(m->hitSprites()[k]->visible(), k < i) << i;
        EXPECT_TRUE(keeper->removed.empty());
    }
    m->mushroomTrampled();
    // One puff for each accepted trample, the popping one included: 3 + 1. The refused trample at
    // the start made none.
    EXPECT_EQ(keeper->smokes, 4);
    ASSERT_EQ(keeper->removed.size(), 1u);
    EXPECT_EQ(keeper->removed[0], m.get());
    // The other kinds pop at once.
    Ptr<HXGeneralMushroom> red = mushroom<HXGeneralMushroom>();
    red->mushroomTrampled();
    EXPECT_EQ(keeper->removed.back(), red.get());
}

TEST_F(MushroomsTest, MushroomsEnterFastDriftBetweenTheirBoundsAndTheDeathKindLeavesBeyondTheFarEdge) {
    const float w = HXWorldSize.x;
    // The speed-up depends on the heading as well as the place. At 1.9 m from an edge a mushroom
    // moving inwards gets 3, and one moving outwards gets 1, so it is not hurried off the stage.
    EXPECT_FLOAT_EQ(HXMushroom::entryFactor(1.9f, 0.05f), 3);
    EXPECT_FLOAT_EQ(HXMushroom::entryFactor(2.1f, 0.05f), 1);
    EXPECT_FLOAT_EQ(HXMushroom::entryFactor(w - 1.9f, -0.05f), 3);
    EXPECT_FLOAT_EQ(HXMushroom::entryFactor(w - 1.9f, 0.05f), 1);
    Ptr<HXGeneralMushroom> red = mushroom<HXGeneralMushroom>();
    // The sign gives the heading and may be either, so the size alone is checked.
    const float step = std::abs(red->mushroomSpeed().x);
    EXPECT_GE(step, 0.030f);
    EXPECT_LE(step, 0.069f);
    const float start = red->objBody()->GetPosition().x;
    // Either side will do: the start is at -1.5 or at w + 1.5, and both lie w / 2 + 1.5 from the
    // middle.
    EXPECT_NEAR(std::abs(start - w / 2), w / 2 + 1.5f, 1e-4);
    // A turning kind turns within its bounds; after a minute it is still on the stage, bobbing low.
    float lowest = 100, highest = -100, minX = 100, maxX = -100;
    for (int i = 0; i < 3600; ++i) {
        physics->step(kDt, 10, 3);
        red->update(kDt);
        const b2Vec2 p = red->objBody()->GetPosition();
        // The first frames are left out because the mushroom begins 1.5 m off the stage, which
        // would break the 0.5 m bounds checked below.
        if (i > 600) {
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
        }
    }
    EXPECT_GT(minX, 0.5f);
    EXPECT_LT(maxX, w - 0.5f);
    EXPECT_GT(lowest, 1.0f);
    EXPECT_LT(highest, 2.6f);
    EXPECT_TRUE(keeper->removed.empty());
    // The death kind crosses once and asks to go 4 m past the far edge.
    Ptr<HXDeathMushroom> green = mushroom<HXDeathMushroom>();
    EXPECT_TRUE(green->shouldLeaveScreen());
    EXPECT_EQ(green->price(), 0);
    // The list is known to be empty here, since the turning kind never asked to go, so the loop
    // ends at the green one's own request. The frame limit keeps a mushroom that never leaves from
    // hanging the test.
    for (int i = 0; i < 3000 && keeper->removed.empty(); ++i) {
        physics->step(kDt, 10, 3);
        green->update(kDt);
    }
    ASSERT_EQ(keeper->removed.size(), 1u);
    const float x = green->objBody()->GetPosition().x;
    // The start, 1.5 m outside, is short of the 4 m limit, so entering does not count as leaving.
    // Both ends are allowed because the side of entry is not fixed.
    EXPECT_TRUE(x > w + 4 || x < -4) << x;
}

TEST_F(MushroomsTest, EyesLookTowardsTheDollsHead) {
    addDoll();
    Ptr<HXJumperMushroom> blue = mushroom<HXJumperMushroom>();
    // Placed 6 m to the left of the head, so that the direction to look in is known.
    blue->objBody()->SetTransform(b2Vec2(grumbo->head()->GetWorldCenter().x - 6, 1.8f), 0);
    physics->step(kDt, 10, 3);
    // The body was moved by hand, so the sprite is brought to the same place, in points, before
    // the update works out the eyes.
    blue->stipeSprite()->setPosition(Point(blue->objBody()->GetPosition().x * HXPTMRatio, 1.8f * HXPTMRatio));
    blue->update(kDt);
    std::vector<QKNode*> eyes;
    // The cap is a child of the stipe too, and what remains once it is skipped is the eyes. Their
    // order matters: the first is measured from the rest place at 0.4 m, the second from the one
    // at 1.37 m.
    for (const auto& c : blue->stipeSprite()->children())
        if (c.get() != blue->mushroomHeadSprite()) eyes.push_back(c.get());
    ASSERT_EQ(eyes.size(), 2u);
    // The head is up and to the right: both eyes move right and up, by 0.133 m at most.
    const Point rest[] = {Point(0.4f * HXPTMRatio, 0.8f * HXPTMRatio), Point(1.37f * HXPTMRatio, 0.8f * HXPTMRatio)};
    for (int i = 0; i < 2; ++i) {
        const float dx = eyes[i]->position().x - rest[i].x, dy = eyes[i]->position().y - rest[i].y;
        EXPECT_GT(dx, 0);
        EXPECT_GT(dy, 0);
        // With the head this far off the shift is at its full length, so the limit itself is
        // checked and not just the direction.
        EXPECT_NEAR(std::hypot(dx, dy), 0.133f * HXPTMRatio, 1e-3);
    }
}

}  // namespace

namespace {

TEST_F(MushroomsTest, TheMarkerFadesInOverTheFirstThreeMetresAboveTheTopEdge) {
    const float h = HXWorldSize.y;
    struct Case { float above; float strength; };
    // The strength is the height above the edge divided by 3 m and held between 0 and 1: 1.5 m
    // gives 0.5, and 9 m still gives 1.
    const Case cases[] = {{-2, 0}, {0, 0}, {1.5f, 0.5f}, {3, 1}, {9, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(HXMushroomsGrumboMarker::strengthFor(h + c.above, h), c.strength) << c.above;
    // NaN fails every ordered comparison, so it could slip through a clamp; it has to come out as
    // no marker at all.
    EXPECT_EQ(HXMushroomsGrumboMarker::strengthFor(std::nanf(""), h), 0);
    addDoll();
    Ptr<HXMushroomsGrumboMarker> marker = HXMushroomsGrumboMarker::markerWithGrumbo(grumbo.get());
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->markerSprite()->opacity(), 0) << "the head is on the screen";
    grumbo->head()->SetTransform(b2Vec2(7, h + 1.5f), 0);
    marker->update(kDt);
    // Half strength of 255 is 127.5, and the fraction is dropped.
    EXPECT_EQ(marker->markerSprite()->opacity(), 127);
    EXPECT_EQ(marker->markerArrow()->opacity(), 64);
    EXPECT_FLOAT_EQ(marker->markerSprite()->position().x, 7 * HXPTMRatio);
    // The marker follows the head sideways but stays on the top edge, although the head is 1.5 m
    // above it.
    EXPECT_FLOAT_EQ(marker->markerSprite()->position().y, h * HXPTMRatio);
    // Its glow pulses, squeezed to 0.6 of its height and back to 0.8 every 0.2 s, 0.8 as wide.
    QKSprite* pulse = marker->markerPulse();
    ASSERT_TRUE(pulse);
    // The pulse needs a running layer. The layer is entered here if it was not running and left
    // again at the end, so the fixture gets it back as it was.
    const bool running = layer->isRunning();
    if (!running) layer->onEnter();
    QKScheduler::sharedScheduler()->tick(kDt);  // the pulse starts
    for (int step = 1; step <= 4; ++step) {
        for (int frame = 0; frame < 12; ++frame) QKScheduler::sharedScheduler()->tick(kDt);
        // Odd steps end a stretch and even ones a squeeze: 0.8 after 0.2 s, 0.6 after 0.4 s. The
        // tolerance covers the part of a frame by which the ticks may miss the turn.
        EXPECT_NEAR(pulse->scaleY(), step % 2 ? 0.8f : 0.6f, 0.01f) << "after " << step * 2 << " tenths of a second";
        EXPECT_FLOAT_EQ(pulse->scaleX(), 0.8f);
    }
    if (!running) layer->onExit();
    marker->objectWillRemoveFromCache();
}

}  // namespace

namespace {

struct Misses : Object, HXMushroomBonusDelegate {
    int falls = 0;
    int getGrumboFallCount() override { return falls; }
};

TEST_F(MushroomsTest, TheBonusFliesOnlyWhilePartsAreLostEveryFifteenUnitsOfItsClock) {
    auto misses = make<Misses>();
    Ptr<HXMashroomBonus> bonus = HXMashroomBonus::bonusWithDelegate(misses.get());
    ASSERT_TRUE(bonus && bonus->objBody());
    const float top = HXWorldSize.y - HXMashroomBonus::kFlightHeightBelowTop;
    for (int i = 0; i < 20; ++i) bonus->update(1);  // nothing lost: no flight, whatever the clock
    EXPECT_FALSE(bonus->isMoving());
    EXPECT_FALSE(bonus->isActive());
    EXPECT_EQ(bonus->bonusSprite()->opacity(), 0);
    misses->falls = 1;
    // Starts the clock afresh, so that the 20 units spent above do not count and the next call
    // lands exactly on the period.
    bonus->restart();
    bonus->update(15);
    EXPECT_FALSE(bonus->isMoving()) << "15 is not past the period";
    bonus->update(0.05f);
    EXPECT_TRUE(bonus->isMoving());
    EXPECT_TRUE(bonus->isActive());
    EXPECT_EQ(bonus->bonusSprite()->opacity(), 255);
    // The call that launches the flight also makes its first step, hence 0 + 0.15.
    EXPECT_NEAR(bonus->objBody()->GetPosition().x, 0.15f, 1e-5) << "the first flight starts where it was made";
    EXPECT_NEAR(bonus->objBody()->GetPosition().y, top, 1e-5);
    // It crosses in steps of 0.15 m a call and stops a metre past the far edge; the next flight
    // starts there and goes back.
    int calls = 0;
    while (bonus->isMoving() && calls < 1000) {
        // The step is per call and does not grow with the time passed in, so a tiny time moves the
        // bonus just as far and hardly advances the clock.
        bonus->update(0.01f);
        ++calls;
    }
    EXPECT_NEAR(calls, (HXWorldSize.x + 1) / 0.15f, 2);
    bonus->update(15.1f);
    EXPECT_TRUE(bonus->isMoving());
    EXPECT_FLOAT_EQ(bonus->speed(), -0.15f);
    // The way back begins at the edge itself, not at the stopping place a metre beyond it, and
    // again the launching call has already taken one step.
    EXPECT_NEAR(bonus->objBody()->GetPosition().x, HXWorldSize.x - 0.15f, 1e-4);
    bonus->bonusWillRemove();
}

}  // namespace

namespace {

struct MenuWatch : Object, HXMushroomMenuDelegate {
    int closes = 0, resumes = 0, hidden = 0, shown = 0;
    void closeGame() override { ++closes; }
    void resumeGame() override { ++resumes; }
    void menuHideActionStopped() override { ++hidden; }
    void menuShowActionStopped() override { ++shown; }
};

TEST_F(MushroomsTest, ThePauseMenuRisesInHalfASecondAndIgnoresItsButtonsWhileMoving) {
    layer->onEnter();
    auto watch = make<MenuWatch>();
    Ptr<HXMushroomMenu> menu = HXMushroomMenu::menuWithDelegate(watch.get());
    ASSERT_TRUE(menu);
    layer->addChild(menu.get());
    EXPECT_EQ(menu->leaderboardButton(), nullptr) << "signed out: no leaderboard button";
    EXPECT_EQ(menu->menu()->children().size(), 2u);
    menu->runShowAnimation();
    auto tick = [&](int frames) {
        for (int i = 0; i < frames; ++i) QKScheduler::sharedScheduler()->tick(kDt);
    };
    // 40 frames are about 0.67 s, just short of the 0.7 s the movement takes. The 14 frames that
    // follow bring it to 0.9 s, well past the end.
    tick(40);  // 0.05 + 0.5 + 0.15 s: still settling
    menu->resume(nullptr);
    menu->quit(nullptr);
    EXPECT_EQ(watch->resumes + watch->closes, 0);
    tick(14);
    EXPECT_EQ(watch->shown, 1);
    EXPECT_FLOAT_EQ(menu->menu()->position().y, HXMiniGameMenu::pauseRowShownPosition().y);
    menu->resume(nullptr);
    // The delegate hears of the press at once, while the end of hiding is reported after the row
    // has moved away.
    EXPECT_EQ(watch->resumes, 1);
    tick(40);
    EXPECT_EQ(watch->hidden, 1);
    EXPECT_FLOAT_EQ(menu->menu()->position().y, HXMiniGameMenu::pauseRowHiddenPosition().y);
    menu->removeFromParentWithCleanup();
    layer->onExit();
}

}  // namespace
