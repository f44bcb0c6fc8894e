// The win presentation over a live slot machine scene: an ordinary card ends by itself, a
// card that completes its element waits for two taps (the change into the prize, then the end).
#include <algorithm>
#include <cmath>

#include "engine/QKDirector.h"
#include "engine/QKScheduler.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTouch.h"
#include "minigames/HXCardLayer.h"
#include "minigames/HXSlotsButtonShine.h"
#include "minigames/HXSlotsGameLayer.h"
#include "minigames/HXSlotsGameScene.h"
#include "minigames/HXSpinsCounterButton.h"
#include "tests/minigames/SlotsStageSupport.h"
#include "tests/support/StageTestSupport.h"

namespace {
struct SlotsPresentationTest : SlotsSceneTest {
    // A tap as the dispatcher hands it to the card layer; whether the layer kept it.
    bool tapCard() {
        HXCardLayer* layer = machine()->cardLayer();
        if (!layer) return false;
        Ptr<QKTouch> touch = make<QKTouch>(9, Point(10, 10), 0.0);
        return layer->touchBeganWithEvent(touch.get(), nullptr);
    }
};
}  // namespace

TEST_F(SlotsPresentationTest, AnOrdinaryCardPaysAndEndsByItselfInTheGrandPrixButton) {
    HXSlotsManager* slots = HXGlobalStatistic::sharedStatistic()->slotsManager();
    const std::string card = slots->elements()[0].cards[0].id;
    const long bucks = HXGlobalStatistic::sharedStatistic()->money();
    machine()->startWinningAnimationWithCardAndElementUnlock(card, false);
    ASSERT_TRUE(machine()->cardLayer());
    EXPECT_TRUE(tapCard()) << "taken and ignored while the card grows";
    run(0.7f);
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money(), bucks + 50);
    EXPECT_FALSE(machine()->cardLayer()->isTouchEnabled()) << "after the burst taps go on to the machine";
    run(1.75f);
    EXPECT_EQ(machine()->presentationsFinished(), 1u) << "ended 2.4 s after the win";
    run(0.7f);
    EXPECT_EQ(machine()->cardLayer(), nullptr);
    EXPECT_TRUE(machine()->grandPrixButtonShine()->isShining());
}

TEST_F(SlotsPresentationTest, ACompletingCardBuysItsItemAndWaitsForTwoTaps) {
    HXSlotsManager* slots = HXGlobalStatistic::sharedStatistic()->slotsManager();
    const HXSlotsManager::Element& e = slots->elements()[2];
    for (int i = 0; i < 4; ++i) slots->fillUpCollectionWithCard(e.cards[static_cast<size_t>(i)].id);
    ASSERT_TRUE(slots->isElementUnlockedWithCard(e.cards[4].id));
    machine()->startWinningAnimationWithCardAndElementUnlock(e.cards[4].id, true);
    EXPECT_TRUE(HXGlobalStatistic::sharedStatistic()->isItemBought(e.itemID)) << "bought at the start";
    run(5);
    ASSERT_TRUE(machine()->cardLayer()) << "a completing card never ends by itself";
    EXPECT_EQ(machine()->presentationsFinished(), 0u);
    EXPECT_TRUE(tapCard());
    EXPECT_FALSE(machine()->cardLayer()->needChangeAnimation());
    EXPECT_TRUE(machine()->isPlayingLoopedSound("gravitation_sound.wav"));
    EXPECT_TRUE(tapCard()) << "ignored while the card shakes";
    run(1.2f);
    EXPECT_FALSE(machine()->isPlayingLoopedSound("gravitation_sound.wav"));
    ASSERT_TRUE(machine()->cardLayer());
    QKSprite* icon = machine()->cardLayer()->card();
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->isFrameDisplayed(QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(e.iconWinFrameName)))
        << "the card became the prize";
    EXPECT_FALSE(tapCard()) << "the second tap ends it and goes on";
    EXPECT_EQ(machine()->presentationsFinished(), 1u);
    run(0.7f);
    EXPECT_EQ(machine()->cardLayer(), nullptr);
}

// The HUD's slot machine icon wiggles: to 5 degrees in 0.05 s, to -5 in 0.1 s, to 5 in 0.1 s and
// back upright in 0.05 s, 0.3 s in all; it rests upright until the next wiggle.
TEST_F(SlotsPresentationTest, TheHudIconWigglesForAThirdOfASecondAndStandsUprightAgain) {
    Ptr<HXSpinsCounterButton> counter = HXSpinsCounterButton::node();
    ASSERT_TRUE(counter && counter->icon());
    scene->addChild(counter.get());
    const unsigned first = counter->wiggles();
    int frames = 0;
    while (counter->wiggles() == first && frames++ < 60 * 5) run(1.0f / 60);
    ASSERT_GT(counter->wiggles(), first) << "a second wiggle within 3.8 s";
    std::vector<float> angles;
    for (int n = 1; n <= 24; ++n) {
        run(1.0f / 60);
        angles.push_back(counter->icon()->rotation());
    }
    EXPECT_NEAR(*std::max_element(angles.begin(), angles.begin() + 5), 5, 0.01f) << "turned to 5 degrees first";
    EXPECT_GT(std::fabs(angles[15]), 1.0f) << "still turned at 0.27 s";
    for (size_t n = 18; n < angles.size(); ++n) EXPECT_NEAR(angles[n], 0, 0.01f) << "upright from 0.3 s, frame " << n + 1;
}
