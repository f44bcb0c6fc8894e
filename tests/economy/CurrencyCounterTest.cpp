// The count-ups of the currency counter: when the show, start and finish notifications come,
// the values shown, the ticks, and a count-up replaced or stopped.
#include "economy/HXCurrencyCounter.h"
#include "tests/economy/EconomyTestSupport.h"

namespace {
// Runs count-ups on the currency counter with the manual clock and compares the number shown, the
// ticks played and the notifications posted. Each test starts listening before it asks for a
// count-up, because the show notification is posted within the call itself. The counter is reached
// through the shared statistic, which TearDown purges, so values and ticks do not carry over
// between tests.
struct CurrencyCounterTest : EconomyTest {
    HXCurrencyCounter* counter() { return HXGlobalStatistic::sharedStatistic()->currencyCounter(); }
    HXCurrency* bucks() { return counter()->currencyForKey(HXCurrencyCounter::kBucks); }
};

TEST_F(CurrencyCounterTest, CountUpShowsAtOnceStartsAfterItsDelayRisesAndTicksEvery006s) {
    Ptr<NotificationLog> log = make<NotificationLog>();
    log->listen({kShowMoneyLabelNotification, kStartMoneyAnimationNotification, kFinishMoneyAnimationNotification});
    // Kept so that only the ticks of this count-up are compared below.
    const unsigned ticksBefore = bucks()->ticksPlayed();
    counter()->startCurrencyAnimationFromToDelay(HXCurrencyCounter::kBucks, 1000, 1100, 0.2f);
    EXPECT_EQ(log->names, std::vector<std::string>{kShowMoneyLabelNotification}) << "show comes before the delay";
    seconds(0.15f);
    EXPECT_EQ(log->names.size(), 1u) << "nothing starts within the delay";
    // Six frames more make 0.25 s, past the 0.2 s delay.
    seconds(0.1f);
    ASSERT_EQ(log->names.size(), 2u);
    EXPECT_EQ(log->names[1], kStartMoneyAnimationNotification);
    // Now 0.85 s after the call, which is 0.65 s into a rise of 1.2 s, so the value must lie
    // strictly between the two ends.
    seconds(0.6f);
    const uint32_t mid = counter()->getCurrencyCount(HXCurrencyCounter::kBucks);
    EXPECT_GT(mid, 1000u);
    EXPECT_LT(mid, 1100u);
    // This reaches 1.55 s, past the end at 0.2 + 1.2 = 1.4 s.
    seconds(0.7f);
    ASSERT_EQ(log->names.size(), 3u);
    EXPECT_EQ(log->names[2], kFinishMoneyAnimationNotification);
    EXPECT_EQ(counter()->getCurrencyCount(HXCurrencyCounter::kBucks), 1100u);
    // 1.2 / 0.06 = 20, and the gain of 100 is above the 90 needed for that pace.
    EXPECT_EQ(bucks()->ticksPlayed() - ticksBefore, 20u) << "a gain of 90 or more ticks every 0.06 s over 1.2 s";
}

TEST_F(CurrencyCounterTest, NoGainPostsAllThreeButTicksNot) {
    Ptr<NotificationLog> log = make<NotificationLog>();
    log->listen({kShowMoneyLabelNotification, kStartMoneyAnimationNotification, kFinishMoneyAnimationNotification});
    // Equal ends still go through every phase, so whoever waits for the finish is not left
    // waiting.
    counter()->startCurrencyAnimationFromToDelay(HXCurrencyCounter::kBucks, 50, 50, 0.2f);
    seconds(2);
    EXPECT_EQ(log->names.size(), 3u);
    EXPECT_EQ(bucks()->ticksPlayed(), 0u);
    EXPECT_EQ(counter()->getCurrencyCount(HXCurrencyCounter::kBucks), 50u);
}

TEST_F(CurrencyCounterTest, SecondRequestGoesOnFromTheShownNumberWithOneFinish) {
    Ptr<NotificationLog> log = make<NotificationLog>();
    log->listen({kStartMoneyAnimationNotification, kFinishMoneyAnimationNotification});
    counter()->startCurrencyAnimationFromToDelayDuration(HXCurrencyCounter::kBucks, 0, 600, 0, 1.2f);
    seconds(0.6f);
    const uint32_t shown = counter()->getCurrencyCount(HXCurrencyCounter::kBucks);
    // The number must be well above 0 here, or the check after the second request could pass even
    // on a restart from 0.
    ASSERT_GT(shown, 100u);
    counter()->startCurrencyAnimationFromToDelayDuration(HXCurrencyCounter::kBucks, 0, 900, 0, 1.2f);
    frames(2);
    EXPECT_GE(counter()->getCurrencyCount(HXCurrencyCounter::kBucks), shown) << "not back to the requested start";
    seconds(1.5f);
    // Two starts but one finish: the count-up that was replaced ends without posting its own.
    EXPECT_EQ(log->names, (std::vector<std::string>{kStartMoneyAnimationNotification, kStartMoneyAnimationNotification,
                                                    kFinishMoneyAnimationNotification}));
    EXPECT_EQ(counter()->getCurrencyCount(HXCurrencyCounter::kBucks), 900u);
}

TEST_F(CurrencyCounterTest, StopFinishesAtOnceAndKeepsTheValueReached) {
    Ptr<NotificationLog> log = make<NotificationLog>();
    log->listen({kFinishGoldAnimationNotification});
    counter()->startCurrencyAnimationFromToDelay(HXCurrencyCounter::kCoins, 0, 1000, 0);
    seconds(0.5f);
    counter()->stopCurrencyAnimation(HXCurrencyCounter::kCoins);
    // No frame has run since the stop, so the finish was posted inside that call.
    EXPECT_EQ(log->names.size(), 1u);
    const uint32_t reached = counter()->getCurrencyCount(HXCurrencyCounter::kCoins);
    EXPECT_GT(reached, 0u);
    EXPECT_LT(reached, 1000u);
    // A further second shows that the stopped count-up neither moves on nor posts a second finish.
    seconds(1);
    EXPECT_EQ(counter()->getCurrencyCount(HXCurrencyCounter::kCoins), reached);
    EXPECT_EQ(log->names.size(), 1u);
}

TEST_F(CurrencyCounterTest, KeysNotificationsAndPowerUpObjects) {
    // An unknown key reads as 0 instead of failing.
    EXPECT_EQ(counter()->getCurrencyCount("CurrencyRubies"), 0u);
    // Indexed by power-up type; 0 and 7 lie just outside the valid range of 1 to 6 and have no
    // key. One name lacks the "Up" of the others, so the keys cannot be built from a pattern.
    const char* keys[] = {nullptr, "CurrencyPowerUpFire", "CurrencyPowerUpMoney", "CurrencyPowerUpXP",
                          "CurrencyPowerBigHead", "CurrencyPowerUpVexmora", "CurrencyPowerUpImmortality", nullptr};
    for (int type = 0; type <= 7; ++type) {
        const char* key = currencyKeyForPowerUpType(type);
        // Null becomes an empty string on both sides, because building a std::string from a null
        // pointer is undefined.
        EXPECT_EQ(key ? std::string(key) : "", keys[type] ? std::string(keys[type]) : "") << type;
    }
    Ptr<NotificationLog> log = make<NotificationLog>();
    log->listen({kShowPowerUpLabelNotification});
    counter()->startCurrencyAnimationFromToDelay("CurrencyPowerUpVexmora", 0, 2, 0);
    ASSERT_EQ(log->notes.size(), 1u);
    // Power-ups share one set of notifications, so the object has to say which is meant: this key
    // stands at index 5 of the table above.
    EXPECT_EQ(log->notes[0]->object().asInt(), 5) << "the power-up type goes with the shared notifications";
    Ptr<NotificationLog> spins = make<NotificationLog>();
    spins->listen({kShowSpinsLabelNotification});
    HXGlobalStatistic::sharedStatistic()->addSpinsAnimated(3);
    EXPECT_EQ(spins->names.size(), 1u) << "spins count up with their own notifications";
}
}  // namespace
