// The power-up manager: owned units, cycles of 30 s that queue behind the running one and
// take their unit when they start, refusals, the pause while the character is knocked out,
// the suspension by a mini-game, and bad stored counts. The ring of the menu: its cut.
#include "ProgressionTestSupport.h"
#include "character/NewGrumbo.h"
#include "damage/HXBloodSwitcher.h"
#include "economy/progression/HXCircleTimer.h"
#include "economy/progression/HXPowerUpImmortality.h"
#include "economy/progression/HXPowerUpMoney.h"
#include "economy/progression/HXPowerUpXP.h"
#include "economy/progression/HXPowerUpManager.h"
#include "economy/progression/HXPowerUpMenu.h"
#include "engine/QKDirector.h"
#include "platform/NotificationCenter.h"

namespace {
// The stored count behind type 3; the tests write it to set how many units the player owns.
const char* kXPKey = "kXPPowerUpCountKey";

// The manager here is built by hand, not taken from the player state, and has no menu unless a
// test gives it one. Time moves only through play(), so whatever is checked between two calls
// happens at one instant.
class PowerUpManager : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        // This must come before a count is read: the 10 units a new player owns come from the
        // registered defaults.
        HXGlobalStatistic::sharedStatistic();  // the player state registers the defaults
        manager = make<HXPowerUpManager>();
        manager->init();
    }
    // The player state was handed a bare pointer to the character, so it is cleared while the
    // fixture still owns it. The manager is let go before the scheduler is purged, so no timer
    // carries over into the next test.
    void TearDown() override {
        if (grumbo) HXGlobalStatistic::sharedStatistic()->setGrumbo(nullptr);
        manager = nullptr;
        QKScheduler::purgeSharedScheduler();
        ProgressionTest::TearDown();
    }
    // Frames of 1/60 s on the engine's scheduler.
    void play(float seconds) {
        // Adding a half rounds to the nearest frame, so a product that lands just below a whole
        // number does not lose one: 0.1 s is 6 frames, and 1/60 s is exactly 1.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) QKScheduler::sharedScheduler()->tick(1.0f / 60);
    }
    // The character is made at the first call, so a test that needs one awake from the start calls
    // this with false. Setting the flag does not by itself inform the manager here;
    // checkPowerUpPause() makes it look.
    void knockOut(bool out) {
        if (!grumbo) {
            grumbo = make<NewGrumbo>();
            HXGlobalStatistic::sharedStatistic()->setGrumbo(grumbo.get());
        }
        grumbo->setIsKnockedOut(out);
        manager->checkPowerUpPause();
    }
    // Units still owned, not cycles: the running cycle has already taken its unit, while waiting
    // cycles have not.
    unsigned stored(int type) const { return manager->countForPowerUp(type); }

    Ptr<HXPowerUpManager> manager;
    Ptr<NewGrumbo> grumbo;
};

// A first cycle lasts 0.99 s until its effect plus 30 s of countdown, so it ends about 30.99 s
// after the push. The checks are placed on both sides of that moment and of the end of the second
// cycle.
TEST_F(PowerUpManager, ANewPlayerQueuesCyclesAndEachTakesItsUnitWhenItStarts) {
    for (int type = 1; type <= 6; ++type) EXPECT_EQ(stored(type), 10u) << type;
    ASSERT_TRUE(manager->pushPowerUpWithType(3));
    EXPECT_EQ(stored(3), 9u);
    EXPECT_EQ(manager->currentPowerupType(), 3);
    EXPECT_EQ(manager->currentPowerUpTime(), 30.0f);
    play(0.9f);
    EXPECT_FALSE(manager->powerUpActive()) << "the effect starts 0.99 s after the push";
    play(0.2f);
    EXPECT_TRUE(manager->powerUpActive());

    ASSERT_TRUE(manager->pushPowerUpWithType(3)) << "a second cycle of the running type";
    EXPECT_EQ(manager->curretnPowerUpQuantity(), 2u);
    EXPECT_EQ(stored(3), 9u) << "a queued cycle takes no unit yet";
    EXPECT_FALSE(manager->pushPowerUpWithType(2)) << "another type while one runs";
    EXPECT_EQ(stored(2), 10u);

    // Now 30.1 s after the push but only about 29.1 s after the effect began, so the first cycle
    // is still running and the count has not moved.
    play(29.0f);
    EXPECT_EQ(stored(3), 9u);
    // At 31.2 s the second cycle is about 0.2 s old. It follows without another 0.99 s wait, which
    // is why more than 29 s are still left.
    play(1.1f);
    EXPECT_EQ(manager->curretnPowerUpQuantity(), 1u);
    EXPECT_EQ(stored(3), 8u) << "the second cycle started and took its unit";
    EXPECT_GT(manager->currentPowerUpTime(), 29.0f);
    play(30.1f);
    EXPECT_EQ(manager->curretnPowerUpQuantity(), 0u);
    EXPECT_EQ(manager->currentPowerupType(), 0);
    EXPECT_EQ(manager->currentPowerUp(), nullptr);
    EXPECT_EQ(manager->currentPowerUpTime(), 0.0f);
    EXPECT_TRUE(manager->pushPowerUpWithType(2)) << "once ended, any type";
}

// A push is granted when the stored units exceed the cycles that wait. With 0 stored and none
// waiting it is refused; with 1 stored and none waiting it is granted; with 1 stored and 1 waiting
// it is refused again.
TEST_F(PowerUpManager, APushNeedsAUnitNoQueuedCycleHasClaimed) {
    defaults()->setIntegerForKey(1, kXPKey);
    ASSERT_TRUE(manager->pushPowerUpWithType(3));
    EXPECT_EQ(stored(3), 0u);
    EXPECT_FALSE(manager->pushPowerUpWithType(3)) << "nothing owned beyond the running cycle";

    defaults()->setIntegerForKey(1, kXPKey);  // one unit bought during the cycle
    EXPECT_TRUE(manager->pushPowerUpWithType(3));
    EXPECT_EQ(manager->curretnPowerUpQuantity(), 2u);
    EXPECT_FALSE(manager->pushPowerUpWithType(3)) << "the bought unit is claimed by the queued cycle";

    defaults()->setIntegerForKey(0, "kFirePowerUpCountKey");
    for (int type : {0, 7, -1}) EXPECT_FALSE(manager->powerUpAvailable(type)) << type;
    // The first manager is running type 3 and would refuse other types for that reason alone. A
    // fresh one shows that the type numbers and the empty fire count are refused on their own
    // account.
    Ptr<HXPowerUpManager> idle = make<HXPowerUpManager>();
    idle->init();
    for (int type : {0, 7, -1, 100, 1}) {
        EXPECT_FALSE(idle->powerUpAvailable(type)) << type;
        EXPECT_FALSE(idle->pushPowerUpWithType(type)) << type;
        EXPECT_EQ(idle->curretnPowerUpQuantity(), 0u) << type;
    }
    EXPECT_STREQ(HXPowerUpManager::countKeyForPowerUpType(0), "");
    // Past the last type the result is a null pointer, so a caller has to check it before using it
    // as text.
    EXPECT_EQ(HXPowerUpManager::countKeyForPowerUpType(7), nullptr);
}

TEST_F(PowerUpManager, ABadStoredCountIsNoUnit) {
    defaults()->setIntegerForKey(-3, kXPKey);
    // Converted straight to a 32-bit unsigned number, -3 would become 4294967293 and allow pushes
    // almost without end; a negative count is read as 0 instead.
    EXPECT_EQ(stored(3), 0u) << "not read as a huge unsigned count";
    EXPECT_FALSE(manager->pushPowerUpWithType(3));
    defaults()->setObjectForKey(Value("lots"), kXPKey);
    // Reading the count replaces text that is no number, so the push after it finds 10 units to
    // draw on.
    EXPECT_EQ(stored(3), 10u) << "text is reset to the registered 10";
    EXPECT_TRUE(manager->pushPowerUpWithType(3));
}

TEST_F(PowerUpManager, AKnockOutStopsTheCountdownAndWakingResumesIt) {
    knockOut(false);
    manager->pushPowerUpWithType(1);
    play(1.0f);
    // Together 11 s have passed since the push, of which 0.99 s came before the effect: 30 - 10.01
    // leaves about 20 s.
    play(10.0f);
    const float left = manager->currentPowerUpTime();
    EXPECT_NEAR(left, 20.0f, 0.05f);
    knockOut(true);
    EXPECT_TRUE(manager->powerUpPaused());
    play(60.0f);
    // Compared exactly, without a tolerance: over 3600 paused frames the countdown must not lose
    // even one step.
    EXPECT_EQ(manager->currentPowerUpTime(), left);
    EXPECT_EQ(manager->currentPowerupType(), 1);
    knockOut(false);
    EXPECT_FALSE(manager->powerUpPaused());
    play(5.0f);
    EXPECT_NEAR(manager->currentPowerUpTime(), left - 5, 0.05f);
}

// The character is already down at the push and checkPowerUpPause() is not called afterwards, so
// the manager has to look at the character itself when the power-up starts.
TEST_F(PowerUpManager, APowerUpThatTakesEffectWhileKnockedOutStartsPaused) {
    knockOut(true);
    manager->pushPowerUpWithType(4);
    play(1.0f);
    EXPECT_TRUE(manager->powerUpActive());
    EXPECT_TRUE(manager->powerUpPaused());
}

// While suspended, currentPowerUp() gives null but the type and the time left stay readable. Code
// that wants to know whether a cycle is in progress must therefore ask for the type and not for
// the object.
TEST_F(PowerUpManager, ASuspensionHidesThePowerUpAndHoldsItsTime) {
    manager->pushPowerUpWithType(5);
    play(5.0f);
    manager->setPowerUpSuspended(true);
    EXPECT_EQ(manager->currentPowerUp(), nullptr);
    EXPECT_EQ(manager->currentPowerupType(), 5) << "the type is still seen";
    const float left = manager->currentPowerUpTime();
    // About 26 s are left at this point, so a countdown that went on during these 40 s would have
    // ended the power-up.
    play(40.0f);
    EXPECT_EQ(manager->currentPowerUpTime(), left);
    manager->setPowerUpSuspended(false);
    ASSERT_NE(manager->currentPowerUp(), nullptr);
    EXPECT_EQ(manager->currentPowerUp()->type(), 5);
    play(left + 0.1f);
    EXPECT_EQ(manager->currentPowerupType(), 0);
    EXPECT_FALSE(manager->powerUpSuspended());
}

TEST_F(PowerUpManager, TheScreenTakesNoTouchesUntilThePowerUpTakesEffect) {
    // The lock count is shared by the whole program, so the test compares with its value at the
    // start and does not expect zero.
    const int before = qkUserInteractionLockCount();
    manager->startBlockingTouches();
    // The second call must not raise the lock again: it is released once, at the effect, and a
    // second count would leave the screen locked.
    manager->startBlockingTouches();
    EXPECT_EQ(qkUserInteractionLockCount(), before + 1) << "raised once";
    manager->pushPowerUpWithType(2);
    EXPECT_EQ(qkUserInteractionLockCount(), before + 1);
    play(1.0f);
    EXPECT_EQ(qkUserInteractionLockCount(), before);
}

TEST_F(PowerUpManager, WithoutAMenuTheCountdownRunsFromTheActivation) {
    ASSERT_EQ(manager->powerUpMenu(), nullptr);
    manager->pushPowerUpWithType(2);
    manager->pushPowerUpWithType(2);  // the menu's badge and ring messages go nowhere
    play(1.0f);
    ASSERT_TRUE(manager->powerUpActive());
    // 3 s since the push less the 0.99 s before the effect gives 2.01 s of countdown, so about 28
    // s remain. The next 28.1 s reach just past the end, where the second cycle takes its unit: 10
    // - 2 = 8.
    play(2.0f);
    EXPECT_NEAR(manager->currentPowerUpTime(), 28.0f, 0.05f) << "no refill holds it";
    play(28.1f);
    EXPECT_EQ(manager->curretnPowerUpQuantity(), 1u);
    EXPECT_EQ(stored(2), 8u);
}

// The menu is never added to a scene, so nothing advances its ring. That lets the test hold the
// refill open for as long as it likes and then finish it by hand.
TEST_F(PowerUpManager, TheMenuHoldsTheCountdownWhileItsRingRefillsAndHearsTheEnd) {
    Ptr<HXPowerUpMenu> menu = make<HXPowerUpMenu>();
    ASSERT_TRUE(menu->init());
    menu->setDelegate(manager.get(), manager.get());
    manager->setPowerUpMenu(menu.get());
    manager->pushPowerUpWithType(6);
    EXPECT_TRUE(menu->isTimerRefilling());
    play(2.0f);
    EXPECT_EQ(manager->currentPowerUpTime(), 30.0f) << "the ring has not refilled (the menu is not on screen)";
    // Sixty steps make 1 s, just over the 0.99 s the refill takes; after that the manager's
    // countdown is free to run.
    for (int i = 0; i < 60; ++i) menu->updateCutAngle(1.0f / 60);
    EXPECT_FALSE(menu->isTimerRefilling());
    play(30.1f);
    EXPECT_EQ(manager->curretnPowerUpQuantity(), 0u);
    EXPECT_EQ(menu->activePowerUpsCount(), 0u);
}

// The ring's outline: the cut runs clockwise from 12 o'clock; what is left is drawn.
TEST(CircleTimer, TheCutKeepsTheRestOfTheDisc) {
    Ptr<HXCircleTimer> ring = make<HXCircleTimer>();
    ring->setContentSize({40, 40});
    ring->initDefaultVertices();
    struct Case {
        float angle;
        unsigned points, triangles;
        Point edge;  // the cut's edge point
    };
    // For a side of 40 this is 28, more than the half side of 20, so the cut's edge lies outside
    // the square: at 90 degrees it is (48, 20).
    const float r = 0.7f * 40;
    // In each case there are three more points than triangles. An angle of -20 gives the same
    // outline as 0, so negative angles are held at zero.
    for (const Case& c : {Case{0, 12, 9, {20, 20 + r}}, Case{360, 5, 2, {20, 20 + r}}, Case{90, 11, 8, {20 + r, 20}},
                          Case{180, 9, 6, {20, 20 - r}}, Case{-20, 12, 9, {20, 20 + r}}}) {
        ring->setCutAngle(c.angle);
        EXPECT_EQ(ring->activeVerticesCount(), c.points) << c.angle;
        EXPECT_EQ(ring->trianglesCount(), c.triangles) << c.angle;
        // The last three points belong to the wedge: edge, second edge point and centre. With 11
        // points at 90 degrees these are 8, 9 and 10.
        const unsigned k = c.points - 3;
        EXPECT_NEAR(ring->vertexAtIndex(k).x, c.edge.x, 1e-3) << c.angle;
        EXPECT_NEAR(ring->vertexAtIndex(k).y, c.edge.y, 1e-3) << c.angle;
        EXPECT_EQ(ring->vertexAtIndex(k + 2), Point(20, 20)) << "the wedge closes at the centre";
        // The fan's last triangle ends at the edge; the wedge runs edge, second edge point, centre.
        const auto& idx = ring->indices();
        // At 90 degrees there are 8 triangles, so last is 7. Index 3 * 6 + 2 = 20 closes the fan
        // at point 8, and indices 21 to 23 hold the wedge as 10, 8, 9.
        const unsigned last = c.triangles - 1;
        EXPECT_EQ(idx[3 * (last - 1) + 2], k) << c.angle;
        EXPECT_EQ(idx[3 * last], k + 2);
        EXPECT_EQ(idx[3 * last + 1], k);
        EXPECT_EQ(idx[3 * last + 2], k + 1);
    }
    ring->setCutAngle(90);
    // Point 7 is the last one of the outline before the cut's edge at 8. A cut that stops exactly
    // on a fixed outline point must not drop that point.
    EXPECT_EQ(ring->vertexAtIndex(7), Point(40, 20)) << "3 o'clock is still drawn";
    EXPECT_EQ(ring->currentCutAngle(), 90.0f);
}
}  // namespace

// ---- the power-ups themselves -------------------------------------------------------------

namespace {
// The switcher is shared by the whole process and keeps its colour from test to test, which is why
// the fixture below sets red again at its end.
HXBloodSwitcher* blood() { return HXBloodSwitcher::sharedBloodSwitcher(); }

// The blood switcher asks the player state's power-up slot what runs: the manager is that one.
struct BloodPowerUp : PowerUpManager {
    // The base builds a manager of its own first; it is then replaced by the one in the player
    // state's slot. With the base's manager the switcher would ask a different object and see no
    // power-up running.
    void SetUp() override {
        PowerUpManager::SetUp();
        HXGlobalStatistic::sharedStatistic()->fillProgressionSlots();
        manager = Ptr<HXPowerUpManager>(HXGlobalStatistic::sharedStatistic()->powerUpManager().manager());
        ASSERT_TRUE(manager);
    }
    void TearDown() override {
        blood()->applyBlood(kBloodTypeRed);
        PowerUpManager::TearDown();
    }
};

TEST_F(BloodPowerUp, TheBloodPowerUpBleedsRedAndGivesBackThePlayersChoiceAtItsEnd) {
    blood()->applyBloodWithKey("Green");
    ASSERT_EQ(blood()->currentBloodType(), kBloodTypeGreen);
    manager->pushPowerUpWithType(5);
    play(1.0f);
    EXPECT_EQ(blood()->currentBloodType(), kBloodTypeRed);
    play(30.1f);
    EXPECT_EQ(manager->currentPowerupType(), 0);
    EXPECT_EQ(blood()->currentBloodType(), kBloodTypeGreen) << "the player's blood comes back";

    // A choice made while it runs is kept for the end.
    manager->pushPowerUpWithType(5);
    play(1.0f);
    // The choice is remembered but not shown. At the end the latest choice comes back, not the
    // green that was in use earlier.
    blood()->applyBloodWithKey("Black");
    EXPECT_EQ(blood()->currentBloodType(), kBloodTypeRed) << "still red while it runs";
    play(30.1f);
    EXPECT_EQ(blood()->currentBloodType(), kBloodTypeBlack);

    // An announced name the switcher does not know brings red back; applying one changes nothing.
    manager->pushPowerUpWithType(5);
    play(1.0f);
    // Posted directly, the name goes round applyBloodWithKey() and its check, so the running
    // power-up hears a name the switcher cannot apply. Black was in use before, so red at the end
    // shows the fallback.
    NotificationCenter::defaultCenter().postNotificationName(kHXBloodSwitcherChangeBloodType, Value("Purple"));
    play(30.1f);
    EXPECT_EQ(blood()->currentBloodType(), kBloodTypeRed);
    blood()->applyBloodWithKey("Purple");
    EXPECT_EQ(blood()->currentBloodType(), kBloodTypeRed);
    blood()->applyBloodWithKey("Mechanic");
    EXPECT_EQ(blood()->currentBloodType(), kBloodTypeMechanic);
    blood()->applyBlood(kBloodTypeRed);
}

TEST_F(BloodPowerUp, TheBloodPowerUpGivesTheBloodBackAroundASuspension) {
    blood()->applyBlood(kBloodTypeHippy);
    manager->pushPowerUpWithType(5);
    play(1.0f);
    manager->setPowerUpSuspended(true);
    EXPECT_EQ(blood()->currentBloodType(), kBloodTypeHippy) << "the mini-game sees the player's blood";
    manager->setPowerUpSuspended(false);
    EXPECT_EQ(blood()->currentBloodType(), kBloodTypeRed);
    // A second round makes sure that resuming does not store the power-up's own red as the
    // player's choice; otherwise red would stay after the end.
    manager->setPowerUpSuspended(true);
    manager->setPowerUpSuspended(false);
    play(30.5f);
    EXPECT_EQ(blood()->currentBloodType(), kBloodTypeHippy);
    blood()->applyBlood(kBloodTypeRed);
}


// A knock-out while an item holds the immortality guard is left alone; lowering the guard
// starts the shot 0.01 s later, and the items holding the character hear the call.
TEST_F(PowerUpManager, TheAdrenalineWaitsForTheGuardAndCallsTheHoldersToLetGo) {
    // Everything below happens within about 0.32 s of the push, well before the 0.99 s at which a
    // power-up takes effect. The object is there right after the push and already listens for
    // knock-outs.
    knockOut(false);
    manager->setImmortalityDisable(true);
    manager->pushPowerUpWithType(6);
    auto* adrenaline = dynamic_cast<HXPowerUpImmortality*>(manager->currentPowerUp());
    ASSERT_TRUE(adrenaline);
    int calls = 0;
    Ptr<Object> listener = make<Object>();
    NotificationCenter::defaultCenter().addObserver(listener.get(), kPowerUpImmortalityCallWakeUp, [&calls](Notification*) { ++calls; });
    play(0.1f);
    EXPECT_EQ(adrenaline->wakeUpCalls(), 0u) << "the character is awake";
    // The flag and the notification are set off by hand and not through knockOut(), so
    // checkPowerUpPause() is not called here.
    grumbo->setIsKnockedOut(true);
    NotificationCenter::defaultCenter().postNotificationName(kGrumboKnockoutNotification);
    play(0.1f);
    EXPECT_EQ(adrenaline->shots(), 0u) << "the guard holds the shot off";
    manager->setImmortalityDisable(false);
    // One frame is about 0.017 s, enough for the 0.01 s delay but far short of the 0.35 s after
    // which the character wakes.
    play(1.0f / 60);
    EXPECT_EQ(adrenaline->shots(), 1u) << "lowered: the shot 0.01 s later";
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(grumbo->isKnockedOut()) << "woken only 0.35 s after the shot";
    // The callback refers to a local counter, so it has to be removed before this function
    // returns.
    NotificationCenter::defaultCenter().removeObserver(listener.get());
    grumbo->setIsKnockedOut(false);
    manager->setImmortalityDisable(true);
    manager->setImmortalityDisable(false);
    play(0.1f);
    EXPECT_EQ(adrenaline->shots(), 1u) << "no call while the character is awake";
}

// Payouts below a buck add up to one; coins are a third of the amount, 1 to 20.
TEST_F(PowerUpManager, TheMoneyPowerUpShowsCoinsByTheAmountAndLetsSmallPayoutsAddUp) {
    manager->pushPowerUpWithType(2);
    play(1.0f);
    auto* money = dynamic_cast<HXPowerUpMoney*>(manager->currentPowerUp());
    ASSERT_TRUE(money);
    const b2Vec2 hit(10, 5);
    manager->applyMoneyAtPosition(0.4f, hit);
    manager->applyMoneyAtPosition(0.4f, hit);
    EXPECT_EQ(money->coinsShown(), 0u);
    manager->applyMoneyAtPosition(0.4f, hit);
    EXPECT_EQ(money->coinsShown(), 1u) << "1.2 bucks together";
    // The whole 1.2 is spent on the coin; the 0.2 above one buck is not carried over to the next
    // payout.
    EXPECT_EQ(money->money(), 0.0f);
    // The third is rounded down and then held to the range: 5 / 3 gives 1, 59 / 3 gives 19, and
    // 100 / 3 would be 33 but stops at 20.
    for (auto [amount, coins] : {std::pair{100.0f, 20u}, {9.0f, 3u}, {5.0f, 1u}, {60.0f, 20u}, {59.0f, 19u}})
        EXPECT_EQ(HXPowerUpMoneySystem::coinsForAmount(amount), coins) << amount;
    manager->applyMoneyWithContact(50, nullptr);
    EXPECT_EQ(money->coinsShown(), 1u) << "a contact without a point shows nothing";
    manager->addExperienceAtPosition(5, hit);
    EXPECT_EQ(money->coinsShown(), 1u) << "experience is not its business";
}

TEST_F(PowerUpManager, TheXPPowerUpShowsParticlesByTheAmountAndNothingWhileKnockedOut) {
    knockOut(false);
    manager->pushPowerUpWithType(3);
    play(1.0f);
    auto* xp = dynamic_cast<HXPowerUpXP*>(manager->currentPowerUp());
    ASSERT_TRUE(xp);
    const b2Vec2 hit(10, 5);
    manager->addExperienceAtPosition(0.005f, hit);
    EXPECT_EQ(xp->particlesShown(), 0u);
    manager->addExperienceAtPosition(0.01f, hit);
    EXPECT_EQ(xp->particlesShown(), 1u);
    knockOut(true);
    manager->addExperienceAtPosition(3, hit);
    EXPECT_EQ(xp->particlesShown(), 1u) << "dropped while knocked out";
    // A dropped amount must not surface later: after waking, a new 3 adds its own 10 particles to
    // the 1 shown before, which makes 11.
    EXPECT_EQ(xp->experience(), 0.0f) << "and not kept";
    knockOut(false);
    manager->addExperienceAtPosition(3, hit);
    EXPECT_EQ(xp->particlesShown(), 11u);
    // The four cases fit five particles a point, rounded down and held between 1 and 10: 1.9 gives
    // 9, 0.1 still gives 1, and 3 stops at 10.
    for (auto [amount, n] : {std::pair{3.0f, 10u}, {0.5f, 2u}, {0.1f, 1u}, {1.9f, 9u}})
        EXPECT_EQ(HXPowerUpXPSystem::particlesForAmount(amount), n) << amount;
}
}  // namespace
