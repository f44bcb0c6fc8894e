// The currency labels: where the bucks icon stands, the bump of a gain written straight in,
// and the animated labels coming into view for a count-up and going after it.
#include "economy/HXCurrencyCounter.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKSprite.h"
#include "minigames/HXSlotsManager.h"
#include "tests/economy/EconomyTestSupport.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXGoldLabel.h"
#include "ui/HXSpinsLabel.h"

namespace {
using CurrencyLabelTest = EconomyTest;

TEST_F(CurrencyLabelTest, StillBucksNumberEndsAtTheOriginWithTheIcon6PointsLeftOfIt) {
    Ptr<HXBucksLabel> label = HXBucksLabel::labelAnimated(false);
    ASSERT_TRUE(label && label->moneyIcon());
    for (long amount : {5L, 12345L}) {
        label->setAmount(amount);
        const float n = static_cast<float>(std::to_string(amount).size());
        // Cells of 11 points at scale 1: the number's right end at 0, its left end at -11 n.
        EXPECT_FLOAT_EQ(label->labelAtlas()->position().x, -5.5f * n) << amount;
        EXPECT_FLOAT_EQ(label->moneyIcon()->position().x, -11 * n - 6) << amount;
        EXPECT_FLOAT_EQ(label->moneyIcon()->anchorPoint().x, 1) << "the icon's right edge is placed";
        EXPECT_EQ(label->text(), std::to_string(amount));
    }
}

TEST_F(CurrencyLabelTest, GainsWrittenInBumpTheNumberOncePerFrame) {
    struct Case {
        std::vector<long> writes;  // values written in one frame, from 100
        float bump;                // the scale before the random 0.025 either way; 1 for none
    } cases[] = {
        {{90}, 1},             // smaller: no bump
        {{130}, 1.08f},        // under 40 bucks
        {{130, 150}, 1.3f},    // 30 and 20 in the same frame: 50 div 40 is 1, times 1.3
        {{300}, 1.3f},         // clamped
    };
    for (const Case& c : cases) {
        Ptr<HXBucksLabel> label = HXBucksLabel::labelAnimated(false);
        scene->addChild(label.get());
        label->setAmount(100);
        frames(20);
        for (long v : c.writes) label->setAmount(v);
        frames(1);
        const float scale = label->labelAtlas()->scale();
        if (c.bump == 1) {
            EXPECT_FLOAT_EQ(scale, 1) << c.writes.back();
        } else {
            EXPECT_NEAR(scale, c.bump, 0.026f + 0.02f) << c.writes.back();
            EXPECT_GT(scale, 1.0f);
        }
        frames(12);
        EXPECT_FLOAT_EQ(label->labelAtlas()->scale(), 1) << "back in 0.1 s";
        label->removeFromParentAndCleanup(true);
    }
}

TEST_F(CurrencyLabelTest, AnimatedLabelSlidesInCountsAndSlidesOutHalfASecondAfterTheFinish) {
    const Point shown(240, 290), hidden(240, 350);
    Ptr<HXGoldLabel> gold = HXGoldLabel::labelAnimatedPositionOffscreenPosition(true, shown, hidden);
    gold->setPosition(hidden);
    scene->addChild(gold.get());
    gold->runHideAnimation();
    EXPECT_EQ(gold->getActionByTag(HXCurrencyLabel::kHideActionTag), nullptr) << "a hide before any show does nothing";

    HXGlobalStatistic::sharedStatistic()->addCoinsAnimated(320);  // from 0 to 320
    seconds(0.55f);
    EXPECT_NEAR(gold->position().y, shown.y, 0.5f) << "down in 0.5 s";
    EXPECT_TRUE(gold->isCounting());
    const int midway = std::stoi(gold->text());
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 320);
    seconds(0.9f);  // the count ends 1.4 s after it was asked for
    EXPECT_FALSE(gold->isCounting());
    EXPECT_EQ(gold->text(), "320");
    seconds(0.4f);
    EXPECT_NEAR(gold->position().y, shown.y, 0.5f) << "it waits 0.5 s";
    seconds(0.7f);
    EXPECT_NEAR(gold->position().y, hidden.y, 0.5f) << "and goes back up";
}

TEST_F(CurrencyLabelTest, AnimatedSpinsLabelPopsInAndShrinksAway) {
    Ptr<HXSpinsLabel> spins = HXSpinsLabel::labelAnimated(true);
    scene->addChild(spins.get());
    EXPECT_FLOAT_EQ(spins->scale(), 0);
    EXPECT_EQ(spins->opacity(), 0);
    const unsigned before = HXGlobalStatistic::sharedStatistic()->slotsManager()->getSpinsCount();
    HXGlobalStatistic::sharedStatistic()->addSpinsAnimated(90);
    seconds(0.35f);
    EXPECT_FLOAT_EQ(spins->scale(), 1);
    EXPECT_EQ(spins->opacity(), 255);
    seconds(1.2f);
    EXPECT_EQ(spins->text(), std::to_string(before + 90));
    seconds(0.3f);
    EXPECT_FLOAT_EQ(spins->scale(), 0) << "gone 0.2 s after the finish";
}
}  // namespace
