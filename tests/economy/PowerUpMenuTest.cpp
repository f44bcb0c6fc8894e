// The power-up menu on a stage of content scale 1, joined to the manager of the filled
// progression slots: the fan's show and hide sequences and rest points, the first-use help
// alert, the activation that flies the icon in and pushes the power-up 2.7 s later, the
// stacking feedback of the lightning button, the purchase offered when nothing is owned,
// the time-out warning, the pause look, and touches outside the button. The badge and the
// circles burst, the buttons' count notifications.
#include "EconomyTestSupport.h"
#include "character/NewGrumbo.h"
#include "economy/HXCurrencyCounter.h"
#include "economy/progression/HXMenuItemPowerUp.h"
#include "economy/progression/HXPowerUpCounter.h"
#include "economy/progression/HXPowerUpManager.h"
#include "economy/progression/HXPowerUpMenu.h"
#include "economy/progression/HXProgressionHooks.h"
#include "economy/progression/HXCircleTimer.h"
#include "economy/progression/HXFirePowerUp.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrameCache.h"
#include "ui/HXAlertView.h"

namespace {
// Here the menu is on the scene, so its actions and ring run with the frames that seconds() and
// frames() play. The manager is the player state's own and is kept as a bare pointer; the menu and
// the character are held by the fixture.
struct PowerUpMenu : EconomyTest {
    HXPowerUpManager* manager = nullptr;
    Ptr<HXPowerUpMenu> menu;
    Ptr<NewGrumbo> grumbo;

    void SetUp() override {
        EconomyTest::SetUp();
        // A failed ASSERT in the base's SetUp returns only from that function, so without this
        // check the setup would go on with a stage that was not built.
        if (HasFatalFailure()) return;
        // The sheets are loaded before the menu is made, so that their frames are in the cache
        // when its sprites ask for them.
        for (const char* sheet : {"PowerUps", "Experience"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist",
                                                                                             std::string(sheet) + ".png");
        HXGlobalStatistic::sharedStatistic()->fillProgressionSlots();
        manager = HXGlobalStatistic::sharedStatistic()->powerUpManager().manager();
        ASSERT_TRUE(manager);
        menu = make<HXPowerUpMenu>();
        ASSERT_TRUE(menu->init());
        menu->setDelegate(manager, manager);
        manager->setPowerUpMenu(menu.get());
        scene->addChildZ(menu.get(), 103);
    }
    // The character is taken out of the player state before the fixture drops it, and the menu
    // goes before the base takes the stage down.
    void TearDown() override {
        if (grumbo) HXGlobalStatistic::sharedStatistic()->setGrumbo(nullptr);
        grumbo = nullptr;
        menu = nullptr;
        EconomyTest::TearDown();
        AutoreleasePool::drain();  // as the frame loop does: bursts that took themselves off the menu go
    }
    // Every help alert seen already, so that a press acts.
    void seenHelp() {
        // Raising each type's counter by one is what marks its help as seen; a press finds it
        // above zero and goes straight on to the activation.
        for (int type = 1; type <= 6; ++type)
            HXGlobalStatistic::sharedStatistic()->increaseStatisticsForKey(HXPowerUpManager::statisticsNameForPowerUpType(type));
    }
    // Calls the button's handler directly, so the fan need not be open and no touch point has to
    // hit the button.
    void press(int type) { menu->powerUpButtonPressed(menu->itemForType(type)); }
    // Chooses a power-up from the open fan and waits for its activation and effect.
    void run(int type) {
        seenHelp();
        press(type);
        // The push comes 0.1 s before this wait ends and the effect 0.99 s after the push, so when
        // run() returns the cycle is about 0.1 s old. The timings in the tests below start from
        // there.
        seconds(HXPowerUpMenu::kActivationLength + 0.1f);
        seconds(1.0f);  // the ring refills and the effect starts
    }
    // Looks through all sounds since the menu was made. To show that a sound came at a certain
    // moment, a test must also check that it was not there before.
    bool played(const std::string& sound) const {
        for (const std::string& s : menu->soundsPlayed())
            if (s == sound) return true;
        return false;
    }
    // The ring and the button change their look only once the manager has noticed the state, hence
    // the explicit check after the flag is set.
    void knockOut(bool out) {
        if (!grumbo) {
            grumbo = make<NewGrumbo>();
            HXGlobalStatistic::sharedStatistic()->setGrumbo(grumbo.get());
        }
        grumbo->setIsKnockedOut(out);
        manager->checkPowerUpPause();
    }
    Point lightning() const { return centreOf(menu->mainButtonIcon()); }
};

TEST_F(PowerUpMenu, TheFanStepsOutToItsRestPointsAndFoldsBack) {
    // The rest points below are given for this scale; at another one the numbers would not apply,
    // so the test stops here.
    ASSERT_EQ(qkContentScaleFactor(), 1);
    for (const auto& item : menu->powerUpsItems()) {
        EXPECT_FALSE(item->visible());
        EXPECT_EQ(item->position(), Point(32, 32));
    }
    EXPECT_TRUE(menu->touchBeganAtPoint(lightning())) << "a tap on the lightning button is swallowed";
    EXPECT_TRUE(menu->isMenuOpened()) << "opened at once";
    // The fan counts as open at once, but touches stay off until the last button has arrived. A
    // second tap therefore cannot fold a fan that is still moving.
    EXPECT_FALSE(menu->isTouchEnabled()) << "no touches while the fan opens";
    seconds(1.0f);
    EXPECT_TRUE(menu->isTouchEnabled());
    // From the lightning button outwards: immortality, blood, big head, money, fire, XP.
    const int outwards[6] = {6, 5, 4, 2, 1, 3};
    // The first button rests at 80 and the others follow 41 apart, so step 3 is at 80 + 3 * 41 =
    // 203.
    const float xs[6] = {80, 121, 162, 203, 244, 285};
    for (int i = 0; i < 6; ++i) {
        HXMenuItemPowerUp* item = menu->itemForType(outwards[i]);
        EXPECT_NEAR(item->position().x, xs[i], 0.01f) << outwards[i];
        EXPECT_NEAR(item->position().y, 32, 0.01f) << outwards[i];
        EXPECT_NEAR(item->scale(), 1.0f, 0.01f) << outwards[i];
        EXPECT_TRUE(item->visible()) << outwards[i];
        EXPECT_NEAR(item->counter()->scale(), 1.0f, 0.01f) << "the owned count shows";
        EXPECT_EQ(item->counter()->currentCount(), 10u);
        EXPECT_EQ(HXPowerUpMenu::restPositionForStep(i).x, xs[i]);
    }
    // A tap elsewhere closes the fan and still reaches the game.
    EXPECT_FALSE(menu->touchBeganAtPoint(Point(400, 250)));
    EXPECT_FALSE(menu->isMenuOpened());
    seconds(0.6f);
    for (const auto& item : menu->powerUpsItems()) {
        EXPECT_FALSE(item->visible());
        EXPECT_NEAR(item->position().x, 32, 0.01f);
    }
    EXPECT_TRUE(menu->isTouchEnabled());
    EXPECT_FALSE(menu->touchBeganAtPoint(Point(400, 250))) << "closed: a tap elsewhere is not the menu's";
    EXPECT_FALSE(menu->isMenuOpened());
}

// The first press raises the type's counter, remembers the button and shows the alert, but starts
// nothing. Dismissing the alert replays the remembered press, which now finds the counter above
// zero.
TEST_F(PowerUpMenu, TheFirstPressShowsTheHelpAndDismissingItPerformsThePress) {
    press(1);
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->getStatistcsForKey("PowerUpFire"), 1);
    ASSERT_EQ(HXAlertView::shownAlerts().size(), 1u);
    HXAlertView* help = HXAlertView::shownAlerts().front();
    EXPECT_EQ(help->alertKey(), "PowerUpFire");
    EXPECT_EQ(menu->pressedPowerUpItem(), menu->itemForType(1));
    EXPECT_FALSE(menu->powerUpStartAnimationRunning()) << "the help activates nothing";
    seconds(1.0f);
    // One second is shorter than the activation, so this alone would not prove that nothing is on
    // its way; the check on the start animation above does.
    EXPECT_EQ(manager->currentPowerupType(), 0);
    help->dismissWithButtonIndex(HXAlertView::kOkButtonIndex);
    // The remembered button is cleared when the press is replayed, so dismissing another alert
    // cannot start the same power-up again.
    EXPECT_EQ(menu->pressedPowerUpItem(), nullptr);
    EXPECT_TRUE(menu->powerUpStartAnimationRunning()) << "the remembered press, replayed";
    // Touches are blocked from the start of the flight, long before the push, and are given back
    // when the effect begins.
    EXPECT_TRUE(manager->isBlockingTouches());
    // Every type has its help alert in the data.
    for (int type = 1; type <= 6; ++type)
        EXPECT_TRUE(HXAlertView::definitionForName(menu->itemForType(type)->helpKey())) << type;
}

TEST_F(PowerUpMenu, TheActivationFliesTheIconInAndPushesThePowerUpAtItsEnd) {
    seenHelp();
    press(3);
    ASSERT_TRUE(menu->currentPowerUpSprite());
    // The icon is a sibling of the menu and not its child, so its position is in the scene's
    // coordinates, as is the button centre it is compared with later.
    EXPECT_EQ(menu->currentPowerUpSprite()->parent(), scene.get()) << "in the layer the menu is in";
    EXPECT_EQ(menu->currentPowerUpSprite()->zOrder(), HXPowerUpMenu::kIconZ);
    seconds(1.0f);
    EXPECT_NEAR(menu->currentPowerUpSprite()->scale(), 0.5f, 0.03f);
    EXPECT_EQ(manager->currentPowerupType(), 0) << "pushed only at the end";
    // The flight is now 2.6 s old, just short of its 2.7 s; the next 0.15 s step over the end and
    // the push must have happened.
    seconds(1.6f);
    EXPECT_EQ(manager->currentPowerupType(), 0);
    seconds(0.15f);
    EXPECT_EQ(manager->currentPowerupType(), 3);
    EXPECT_FALSE(menu->powerUpStartAnimationRunning());
    EXPECT_NEAR(menu->currentPowerUpSprite()->position().x, lightning().x, 0.5f) << "on the lightning button";
    EXPECT_NEAR(menu->currentPowerUpSprite()->scale(), 1.0f, 0.01f);
    EXPECT_NEAR(menu->powerupTimerBackground()->scale(), 1.0f, 0.01f);
    EXPECT_EQ(manager->countForPowerUp(3), 9u);
    EXPECT_TRUE(menu->isTimerRefilling());
    seconds(1.0f);
    EXPECT_FALSE(menu->isTimerRefilling());
    EXPECT_TRUE(manager->powerUpActive());
    EXPECT_FALSE(manager->isBlockingTouches()) << "the screen takes touches again once the effect starts";
    EXPECT_NEAR(menu->powerupTimerBar()->currentCutAngle(), 0, 0.5f) << "a full ring at the cycle start";
    // The cycle is then about 15.06 s old: 15.06 / 30 * 360 is about 181 degrees, inside the
    // tolerance of 1.
    seconds(15.0f);
    EXPECT_NEAR(menu->powerupTimerBar()->currentCutAngle(), 180, 1.0f) << "half the cycle, half the ring";
    EXPECT_EQ(menu->itemForType(3)->counter()->currentCount(), 9u) << "the button re-read its count";
}

TEST_F(PowerUpMenu, TheLightningButtonQueuesCyclesWithTheBadgeAndTheAddSound) {
    run(2);
    ASSERT_EQ(manager->currentPowerupType(), 2);
    // The badge counts the cycles that wait behind the running one, which is always one less than
    // the manager's quantity.
    EXPECT_EQ(menu->activePowerUpsCount(), 0u);
    menu->mainButtonPressed();
    EXPECT_EQ(manager->curretnPowerUpQuantity(), 2u);
    EXPECT_EQ(menu->activePowerUpsCount(), 1u);
    EXPECT_EQ(menu->soundsPlayed().back(), "powerup_add1.wav");
    seconds(0.2f);
    EXPECT_NEAR(menu->activePowerUpsCounter()->scale(), 1.0f, 0.01f);
    struct Case {
        unsigned q;
        const char* sound;
    };
    // The number in the sound's name is half the quantity, rounded down: 2 and 3 give 1, 4 and 5
    // give 2, 6 gives 3 and 8 gives 4. The loop ends only if presses are granted, so the 10 owned
    // units must cover the largest case.
    for (const Case& c : {Case{3, "powerup_add1.wav"}, Case{4, "powerup_add2.wav"}, Case{5, "powerup_add2.wav"},
                          Case{6, "powerup_add3.wav"}, Case{8, "powerup_add4.wav"}}) {
        while (manager->curretnPowerUpQuantity() < c.q) menu->mainButtonPressed();
        EXPECT_EQ(menu->activePowerUpsCount(), c.q - 1);
        EXPECT_EQ(menu->soundsPlayed().back(), c.sound) << c.q;
    }
    EXPECT_FALSE(menu->isMenuOpened()) << "the press queued and did not open the fan";
    // The end of a cycle starts the next: the badge counts down.
    seconds(30.0f);
    EXPECT_EQ(manager->curretnPowerUpQuantity(), 7u);
    EXPECT_EQ(menu->activePowerUpsCount(), 6u);
}

TEST_F(PowerUpMenu, WithNothingLeftTheLightningButtonAsksForAPurchaseAndSoundsNoMoney) {
    // The single unit is taken by the run below, so the next press on the lightning button finds
    // the count at zero.
    defaults()->setIntegerForKey(1, "kXPPowerUpCountKey");
    run(3);
    ASSERT_EQ(manager->currentPowerupType(), 3);
    InAppPurchaseManager* store = openStore();
    // The store must have finished its requests first, so that the absence of a payment cannot be
    // put down to a store that was still loading.
    ASSERT_TRUE(store->allRequestsReceived());
    menu->mainButtonPressed();
    EXPECT_EQ(manager->curretnPowerUpQuantity(), 1u);
    EXPECT_EQ(menu->soundsPlayed().back(), "NoMoney.wav");
    // The request is recorded by the purchase manager even though no transaction reaches the
    // payment queue, so the two are checked apart.
    ASSERT_EQ(store->purchasesAsked().size(), 1u);
    EXPECT_EQ(store->purchasesAsked().front(), "") << "no type has a product";
    EXPECT_EQ(SKPaymentQueue::defaultQueue()->transactions().size(), 0u) << "no payment for an empty identifier";
    for (int type = 1; type <= 6; ++type) EXPECT_EQ(menu->itemForType(type)->storeID(), "");
}

TEST_F(PowerUpMenu, TheTimeOutWarningPlaysOnceInTheLastFiveSecondsOfTheLastCycle) {
    run(1);
    menu->mainButtonPressed();  // a second cycle
    // The first cycle has under 4 s left here, inside the warning's range; the queued second cycle
    // is the sole reason for silence.
    seconds(26.0f);
    EXPECT_FALSE(played("powerup_time_out.wav")) << "another cycle follows";
    seconds(4.5f);
    ASSERT_EQ(manager->curretnPowerUpQuantity(), 1u);
    // The second cycle is now about 24.6 s old with 5.4 s to go, just outside the last five
    // seconds. The next 1.5 s bring it to about 3.9 s.
    seconds(24.0f);
    EXPECT_FALSE(played("powerup_time_out.wav"));
    seconds(1.5f);
    EXPECT_TRUE(played("powerup_time_out.wav"));
    // The count is taken after the first warning and compared 3 s later, still inside the same
    // cycle, to show that the warning does not repeat on later frames.
    const auto n = std::count(menu->soundsPlayed().begin(), menu->soundsPlayed().end(), "powerup_time_out.wav");
    seconds(3.0f);
    EXPECT_EQ(std::count(menu->soundsPlayed().begin(), menu->soundsPlayed().end(), "powerup_time_out.wav"), n) << "once";
    seconds(2.0f);
    EXPECT_EQ(manager->currentPowerupType(), 0);
    EXPECT_TRUE(played("powerup_end.wav"));
    EXPECT_EQ(menu->currentPowerUpSprite(), nullptr) << "the icon goes with the power-up";
    seconds(0.3f);
    EXPECT_NEAR(menu->powerupTimerBackground()->scale(), 0.5f, 0.01f) << "the border shrinks back";
}

// At the end of the last cycle the running power-up's icon grows to 1.2 in 0.1 s, then shrinks
// back to 1.0 while it fades out in 0.1 s, and is gone.
TEST_F(PowerUpMenu, TheEndedPowerUpsIconSwellsThenFadesAwayInAFifthOfASecond) {
    run(2);
    // The fixture's own reference keeps the sprite alive after the menu has let go of it, so its
    // scale and parent can still be read.
    Ptr<QKSprite> icon(menu->currentPowerUpSprite());
    ASSERT_TRUE(icon);
    // Steps frame by frame to stop on the very frame the cycle ends, because the counts below
    // start there. The limit of 35 s lets a cycle that never ends fail the test and not hang it.
    for (int n = 0; n < 60 * 35 && manager->currentPowerupType() != 0; ++n) frames(1);
    ASSERT_EQ(manager->currentPowerupType(), 0);
    ASSERT_TRUE(icon->parent()) << "still on the screen at the end";
    int fading = 0, gone = 0;
    float largest = 0;
    for (int n = 1; n <= 30 && !gone; ++n) {
        frames(1);
        // At 60 frames a second the swelling takes 6 frames and the whole ending 12; the ranges
        // below leave two frames of play. Fading is noted once, at the first frame with a visibly
        // lower opacity.
        if (!icon->parent()) gone = n;
        else if (!fading && icon->opacity() < 250) fading = n;
        largest = std::max(largest, icon->scale());
    }
    EXPECT_NEAR(largest, 1.2f, 0.02f) << "it swells to 1.2";
    EXPECT_GE(fading, 6) << "it fades only once swollen, after 0.1 s";
    EXPECT_LE(fading, 8);
    EXPECT_GE(gone, 12) << "it is gone 0.2 s after the end";
    EXPECT_LE(gone, 14);
}

TEST_F(PowerUpMenu, AKnockOutBlinksTheRingAndWakingRestoresIt) {
    knockOut(false);
    run(5);
    knockOut(true);
    EXPECT_TRUE(menu->isPausedLook());
    // The blink is found by its tag on both sprites, so other actions on them are not mistaken for
    // it and waking can end just this one.
    EXPECT_TRUE(menu->mainButtonIcon()->getActionByTag(HXPowerUpMenu::kPausedActionTag));
    EXPECT_TRUE(menu->powerupTimerBar()->getActionByTag(HXPowerUpMenu::kPausedActionTag));
    seconds(0.745f);
    EXPECT_LT(menu->powerupTimerBar()->opacity(), 10) << "the ring blinks";
    knockOut(false);
    EXPECT_FALSE(menu->isPausedLook());
    EXPECT_FALSE(menu->powerupTimerBar()->getActionByTag(HXPowerUpMenu::kPausedActionTag));
    // Taking the blink away would leave the ring at whatever opacity it had, here almost nothing,
    // so waking has to bring it back to 255.
    seconds(0.35f);
    EXPECT_EQ(menu->powerupTimerBar()->opacity(), 255);
    EXPECT_NEAR(menu->mainButtonIcon()->scale(), 1.0f, 0.01f);
}

TEST_F(PowerUpMenu, AButtonFollowsOnlyItsOwnTypesCount) {
    HXMenuItemPowerUp* fire = menu->itemForType(1);
    // The notification carries the type and reaches all six buttons; each one has to compare it
    // with its own type before it starts counting.
    NotificationCenter::defaultCenter().postNotificationName(kStartPowerUpAnimationNotification, Value(2));
    EXPECT_FALSE(fire->isCounting()) << "another type's number";
    NotificationCenter::defaultCenter().postNotificationName(kStartPowerUpAnimationNotification, Value(1));
    EXPECT_TRUE(fire->isCounting());
    NotificationCenter::defaultCenter().postNotificationName(kFinishPowerUpAnimationNotification, Value(1));
    EXPECT_FALSE(fire->isCounting());
    // A press while the notepad's panel is open does nothing is covered by the menu layer; a
    // type outside 1 to 6 has no art, no help and no colour.
    Ptr<HXMenuItemPowerUp> odd = HXMenuItemPowerUp::itemWithPowerUpTypeTargetSelector(9, nullptr, nullptr);
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->helpKey(), "");
    EXPECT_EQ(odd->getPowerUpSprite(), nullptr);
    // The colour is filled before the call to show that an unknown type gives false and leaves the
    // caller's value untouched.
    qkColor3B c{1, 2, 3};
    EXPECT_FALSE(HXPowerUpMenu::colorForPowerUpWithType(9, c));
    EXPECT_EQ(c.r, 1);
}

TEST_F(PowerUpMenu, TheCirclesBurstIsAPuffAndThreeStreaksAbout120DegreesApart) {
    QKSpriteBatchNode* batch = menu->startLevelCirclesAnimation(Point(240, 160), qkColor3B{255, 213, 129}, 22, 5.6f, 1.2f, 1.8f);
    ASSERT_TRUE(batch);
    ASSERT_EQ(batch->children().size(), 4u);
    // The order of the children matters to this test: the puff is first, then the three streaks.
    // The puff is scaled evenly, while a streak is at most 0.12 high against 0.3 wide.
    auto* puff = static_cast<QKSprite*>(batch->children()[0].get());
    EXPECT_FLOAT_EQ(puff->scaleX(), puff->scaleY());
    for (int i = 1; i <= 3; ++i) {
        auto* streak = static_cast<QKSprite*>(batch->children()[i].get());
        EXPECT_FLOAT_EQ(streak->scaleX(), 0.3f);
        EXPECT_LT(streak->scaleY(), 0.3f * 0.4f + 1e-4f);
        if (i > 1) {
            // Each streak is turned from the one before it by 120 degrees give or take a tenth,
            // hence the bounds 108 and 132.
            const float step = streak->rotation() - static_cast<QKSprite*>(batch->children()[i - 1].get())->rotation();
            EXPECT_GE(step, 108 - 1e-3f);
            EXPECT_LE(step, 132 + 1e-3f);
        }
    }
    seconds(1.0f);
    EXPECT_EQ(batch->children().size(), 0u) << "each removes itself when faded";
}

TEST_F(PowerUpMenu, TheRingMapsItsPointsOntoItsMirroredImageAndRefillsIn099Seconds) {
    HXCircleTimer* ring = menu->powerupTimerBar();
    ASSERT_TRUE(ring);
    ASSERT_TRUE(ring->flipX()) << "mirrored";
    const Size size = ring->contentSize();
    const qkTex2F left = ring->texCoordsForPoint(Point(0, 0)), right = ring->texCoordsForPoint(Point(size.width, 0));
    const qkTex2F top = ring->texCoordsForPoint(Point(0, size.height));
    EXPECT_GT(left.u, right.u) << "the left edge samples the image's right edge";
    EXPECT_GE(left.u, 0.0f);
    EXPECT_LE(left.u, 1.0f);
    // The span over the full width must be twice the span over half of it, which shows that points
    // are mapped in proportion and not just mirrored at the ends.
    EXPECT_NEAR(std::fabs(left.u - right.u), std::fabs(ring->texCoordsForPoint(Point(size.width / 2, 0)).u - right.u) * 2, 1e-5f);
    EXPECT_NE(top.v, left.v);
    // A cycle start: the cut sweeps from an empty ring to a full one in 0.99 s.
    ASSERT_TRUE(manager->pushPowerUpWithType(3));
    EXPECT_TRUE(menu->isTimerRefilling());
    // No frames are played from here on, so the ring moves only by the steps given: 0 s leaves a
    // cut of 360 degrees, 0.495 s is half of 0.99 s and gives 180, and the last step passes the
    // end.
    menu->updateCutAngle(0.0f);
    EXPECT_NEAR(ring->currentCutAngle(), 360, 0.5f);
    menu->updateCutAngle(0.495f);
    EXPECT_NEAR(ring->currentCutAngle(), 180, 0.5f);
    menu->updateCutAngle(0.5f);
    EXPECT_FALSE(menu->isTimerRefilling());
    EXPECT_EQ(ring->currentCutAngle(), 0) << "nothing elapsed: a full ring";
}

TEST_F(PowerUpMenu, TheBadgeIsAsWideAsItsNumberLessFivePoints) {
    HXPowerUpCounter* badge = menu->activePowerUpsCounter();
    ASSERT_TRUE(badge);
    // The numbers go down as well as up in length, so a background that only ever grew would be
    // caught. The label's width depends on the font and is therefore measured.
    for (unsigned n : {7u, 1u, 12u, 1000u}) {
        badge->setCount(n);
        EXPECT_EQ(badge->countLabel()->string(), std::to_string(n));
        const float label = badge->countLabel()->contentSize().width;
        EXPECT_FLOAT_EQ(badge->background()->width(), std::max(label - 5, 3.0f)) << n;
    }
}

TEST_F(PowerUpMenu, TheFlamesLiveLongerTowardsTheSidesAndTheJoltsStopWithThePowerUp) {
    Ptr<HXFirePowerUpParticleSystem> flames = make<HXFirePowerUpParticleSystem>();
    ASSERT_TRUE(flames->initWithTotalParticles(10));
    const float w = QKDirector::sharedDirector()->winSize().width;
    ASSERT_GT(w, 0);
    // c = 960 / width × |x − centre| × 0.004 and life 0.1 c² + 0.01, whatever the width: 0.01 s in
    // the middle, about 0.38 s at the edges.
    for (auto [fraction, life] : {std::pair{0.5f, 0.01f}, {0.0f, 0.37864f}, {1.0f, 0.37864f}, {0.25f, 0.10216f}})
        EXPECT_NEAR(flames->lifeForX(fraction * w), life, 1e-4f) << fraction;

    manager->pushPowerUpWithType(1);
    seconds(1.0f);
    auto* fire = dynamic_cast<HXFirePowerUp*>(manager->currentPowerUp());
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->jolts(), 1u) << "one jolt at the start";
    // 5.5 / 0.54 is a little over 10, so ten more jolts join the first. After the 2.8 s of the
    // knock-out it is 8.3 / 0.54, over 15, which makes 16 with the first.
    seconds(5.5f);
    EXPECT_EQ(fire->jolts(), 11u) << "then one every 0.54 s";
    knockOut(true);
    seconds(2.8f);
    EXPECT_EQ(fire->jolts(), 16u) << "paused or not";
    // The manager lets go of the power-up when it ends; this reference keeps the object alive so
    // that its jolts can still be read.
    Ptr<HXPowerUp> keep(fire);
    knockOut(false);
    // The knock-out held the countdown though not the jolts, so about 24.5 s are left and 26 s
    // reach past the end.
    seconds(26.0f);
    EXPECT_EQ(manager->currentPowerupType(), 0);
    const unsigned after = fire->jolts();
    seconds(2.0f);
    EXPECT_EQ(fire->jolts(), after) << "no jolt after the end";
    EXPECT_FALSE(fire->isBurning());
}
// The badge's background is the label's width less 5 points, at least 3.
TEST(PowerUpCounter, TheBackgroundFollowsTheLabelButNeverVanishes) {
    // The scale multiplies both the 5 points and the least width of 3. At scale 2 a label of 30
    // gives 30 - 10 = 20, while one of 7 would fall below zero and gets 6.
    for (auto [label, scale, width] : {std::tuple{20.0f, 1.0f, 15.0f}, {7.0f, 1.0f, 3.0f}, {8.0f, 1.0f, 3.0f},
                                       {8.1f, 1.0f, 3.1f}, {7.0f, 2.0f, 6.0f}, {30.0f, 2.0f, 20.0f}})
        EXPECT_NEAR(HXPowerUpCounter::backgroundWidthForLabelWidth(label, scale), width, 1e-4f) << label << " " << scale;
}
}  // namespace
