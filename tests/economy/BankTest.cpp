// The store screens as the player meets them: the gold-and-bucks bank's states, badges and
// purchases, the spins bank with its limited offer in front, and the bulbs' timetable.
#include "economy/HXBank.h"
#include "economy/HXSpinsBank.h"
#include "economy/HXSpinsBankBulbsButton.h"
#include "economy/HXSpinsBankLimited.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSystemAlertView.h"
#include "engine/QKSprite.h"
#include "minigames/HXSlotsManager.h"
#include "tests/economy/EconomyTestSupport.h"
#include "ui/HXAlertMenu.h"
#include "ui/HXAlertView.h"
#include "ui/HXSpinsLabel.h"

namespace {
// Opens the gold-and-bucks bank and the spins bank on the headless stage and follows them through
// loading, lost network, purchase and close. Calling openStore before a bank opens gives it prices
// at once; leaving it out shows the loading state. BankTest counts closes through a completion
// block, while SpinsBankTest uses this delegate, which counts requests to remove the bank and
// removes nothing. Time moves only through frames() and seconds(), so the checks on animations
// depend on the number of frames run so far. A purchase takes two steps: a tap, then an answer to
// the store's alert.
struct Owner : Object, HXBankDelegate {
    int removed = 0, recursively = 0;
    void bankShouldRemove(QKLayer*) override { ++removed; }
    void bankShouldRemoveRecursively(QKLayer*) override { ++recursively; }
};

struct BankTest : EconomyTest {
    int closed = 0;
    Ptr<HXBank> openBank() {
        Ptr<HXBank> bank = make<HXBank>();
        bank->setCompletionBlock([this] { ++closed; });
        EXPECT_TRUE(bank->init());
        scene->addChild(bank.get());
        return bank;
    }
    // Gives null both when no child has the tag and when that child is not an HXAlertView. Taking
    // the base class lets it serve the limited offer as well.
    static HXAlertView* alert(HXBankBase* bank, int tag) { return dynamic_cast<HXAlertView*>(bank->getChildByTag(tag)); }
    bool overlay() { return QKDirector::sharedDirector()->isLoadingViewShown(); }
};

TEST_F(BankTest, WithProductsTheBadgesPopInFromRowFiveDownAndRowFiveWobbles) {
    openStore();
    Ptr<HXBank> bank = openBank();
    EXPECT_TRUE(bank->isPricesAdded());
    EXPECT_TRUE(bank->menu()->isTouchEnabled());
    frames(3);  // 0.05 s: only row 5 has begun
    EXPECT_GT(bank->storePrice(5)->scale(), 0);
    EXPECT_FLOAT_EQ(bank->storePrice(4)->scale(), 0);
    // 0.06 s rounds to 4 frames, which makes 7 in all, or about 0.117 s.
    seconds(0.06f);  // past 0.09 s: row 4 too, row 3 still empty
    EXPECT_GT(bank->storePrice(4)->scale(), 0);
    EXPECT_FLOAT_EQ(bank->storePrice(3)->scale(), 0);
    seconds(1.6f);
    EXPECT_GT(bank->storePrice(5)->rotation(), 1) << "the best value turns toward 10 degrees from 0.65 s";
    // Row 1 stands for the badges that do not wobble.
    EXPECT_FLOAT_EQ(bank->storePrice(1)->rotation(), 0);
    // The dumped list counts from 0, while storePrice here takes row numbers from 1.
    EXPECT_EQ(bank->dumpState()["badgePrices"][0], "$0.99") << "row 1 shows the price of QLMWX100BG";
}

TEST_F(BankTest, WithoutGoldProductsTheBadgesStayEmpty) {
    for (const auto& pack : InAppPurchaseManager::packs())
        if (std::string(pack.kind) == "Coins") setSetting(std::string("StorePrice.") + pack.productIdentifier, "");
    openStore();
    Ptr<HXBank> bank = openBank();
    // An answer that lacks the gold products is still an answer, so the bank leaves its loading
    // state and adds its buttons.
    ASSERT_TRUE(bank->isPricesAdded());
    // Kept in a local because the loop below walks a part of it, and a temporary could be gone
    // before the first pass.
    const auto state = bank->dumpState();
    for (const auto& price : state["badgePrices"]) EXPECT_EQ(price, "");
}

TEST_F(BankTest, BeforeTheDataLoadingLetsOnlyCloseAndTheButtonsComeAtTheTenSecondCheck) {
    // The store is not loaded beforehand, so the bank opens while its answer is still to come.
    Ptr<HXBank> bank = openBank();
    EXPECT_TRUE(bank->isLoading());
    ASSERT_NE(alert(bank.get(), HXBankBase::kLoadingAlertTag), nullptr);
    EXPECT_TRUE(bank->closeMenu()->isTouchEnabled());
    EXPECT_FALSE(bank->menu()->isTouchEnabled());
    frames(2);
    ASSERT_TRUE(InAppPurchaseManager::sharedManager()->allRequestsReceived()) << "the answer came";
    // 570 frames and the 2 before them make about 9.53 s, just short of the check. The next 36
    // bring it to about 10.13 s, just past it.
    seconds(9.5f);
    EXPECT_FALSE(bank->isPricesAdded()) << "the buttons wait for the check";
    seconds(0.6f);
    EXPECT_TRUE(bank->isPricesAdded());
    EXPECT_FALSE(bank->isLoading());
    EXPECT_TRUE(bank->menu()->isTouchEnabled());
}

TEST_F(BankTest, WithoutNetworkTheWarningShowsAtOnceAndItsDismissalCloses) {
    // Must be set before the bank opens, since the warning is expected without a single frame run.
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    Ptr<HXBank> bank = openBank();
    ASSERT_TRUE(bank->isWarningShowing());
    EXPECT_FALSE(bank->closeMenu()->isTouchEnabled());
    EXPECT_FALSE(bank->menu()->isTouchEnabled());
    tap(centreOf(bank->closeButton()));
    EXPECT_EQ(closed, 0) << "the close button is off";
    HXAlertView* warning = alert(bank.get(), HXBankBase::kWarningAlertTag);
    ASSERT_NE(warning, nullptr);
    seconds(1);
    // The alert's own button still works while both of the bank's menus are off, and it is the way
    // out.
    tap(centreOf(warning->okButton()));
    EXPECT_EQ(closed, 1);
    bank->close(nullptr);
    EXPECT_EQ(closed, 1) << "a second close does nothing";
}

TEST_F(BankTest, PressingABucksButtonBuysItsPackAndACancelLeavesTheBankAsItWas) {
    openStore();
    Ptr<HXBank> bank = openBank();
    seconds(1);
    // Read before the tap, so that the cancel can be shown to leave the balance alone.
    const long bucks = HXGlobalStatistic::sharedStatistic()->money();
    tap(centreOf(bank->bucksButton(3)));  // "butt-BUCKS_2.png"
    EXPECT_EQ(InAppPurchaseManager::sharedManager()->purchasesAsked(), std::vector<std::string>{"QLMWX5500BB"});
    EXPECT_TRUE(overlay());
    // A tap on another pack while the payment is open must not start a second one.
    tap(centreOf(bank->coinsButton(1)));
    EXPECT_EQ(InAppPurchaseManager::sharedManager()->purchasesAsked().size(), 1u) << "the overlay takes the game's touches";
    // The store's alert takes touches while the game's are locked: its cancel button.
    SystemAlert* ask = SystemAlertCenter::shared().currentAlert();
    ASSERT_NE(ask, nullptr);
    // This answers the alert directly, without a touch. The next test presses a drawn button
    // instead.
    ASSERT_TRUE(answer(0));
    EXPECT_FALSE(overlay());
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money(), bucks);
    EXPECT_TRUE(bank->isPricesAdded());
    EXPECT_FALSE(bank->isWarningShowing());
}

TEST_F(BankTest, TheStoresAlertTakesTouchesWhileTheOverlayLocksTheGames) {
    openStore();
    Ptr<QKScene> running = QKScene::node();
    QKDirector::sharedDirector()->runWithScene(running.get());
    // runWithScene only lines the scene up, and frames() ticks the scheduler rather than the
    // director's own loop, so the scene is put in place by hand.
    QKDirector::sharedDirector()->setNextScene();
    // With a presenter the store's alert becomes a view on the stage, with buttons a tap can hit.
    SystemAlertCenter::shared().setPresenter(QKSystemAlertPresenter::sharedPresenter());
    Ptr<HXBank> bank = make<HXBank>();
    ASSERT_TRUE(bank->init());
    running->addChild(bank.get());
    seconds(1);
    const long gold = HXGlobalStatistic::sharedStatistic()->coinsCount();
    tap(centreOf(bank->coinsButton(2)));
    ASSERT_TRUE(overlay());
    QKSystemAlertView* ask = QKSystemAlertPresenter::sharedPresenter()->currentView();
    ASSERT_NE(ask, nullptr);
    // The buttons are numbered as in answer(), so 1 buys. The tap goes through the view while the
    // overlay is still up, which is the point of the test.
    tap(ask->buttonCenter(1));  // Buy
    EXPECT_FALSE(overlay());
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->coinsCount(), gold + 320);
    // The alert centre is shared and TearDown does not reset it, so a presenter left here would
    // carry over into later tests.
    SystemAlertCenter::shared().setPresenter(nullptr);
    // The director may hold the scene beyond this test's Ptr; removing the children with cleanup
    // takes the bank out and stops its actions.
    running->removeAllChildrenWithCleanup(true);
}
}  // namespace

namespace {
struct SpinsBankTest : BankTest {
    // A member of the fixture, so it outlives the scene's teardown and the bank can still reach
    // its delegate then.
    Ptr<Owner> owner = make<Owner>();
    Ptr<HXSpinsBank> openSpins() {
        Ptr<HXSpinsBank> bank = make<HXSpinsBank>();
        bank->setDelegate(owner.get());
        EXPECT_TRUE(bank->init());
        scene->addChild(bank.get());
        return bank;
    }
    unsigned spins() { return HXGlobalStatistic::sharedStatistic()->slotsManager()->getSpinsCount(); }
};

TEST_F(SpinsBankTest, TheOfferComesFirstAndItsBackArrowRevealsTheThreePacks) {
    openStore();
    Ptr<HXSpinsBank> bank = openSpins();
    ASSERT_NE(bank->limited(), nullptr);
    EXPECT_FALSE(bank->isPricesAdded()) << "the full store waits behind the offer";
    EXPECT_FALSE(bank->closeMenu()->isTouchEnabled());
    seconds(1);
    EXPECT_EQ(bank->limited()->dumpState()["badgePrice"], "$4.99");
    // With nothing bought, the offer's back arrow only uncovers the packs. After a purchase the
    // same arrow closes the whole bank, as the next test shows.
    tap(centreOf(bank->limited()->closeButton()));
    EXPECT_EQ(bank->limited(), nullptr);
    EXPECT_EQ(owner->removed, 0) << "the spins bank stays";
    EXPECT_TRUE(bank->isPricesAdded());
    frames(3);
    // These badges count from 0 with the smallest pack first, and their delays begin when the
    // offer goes, not when the bank opens.
    EXPECT_GT(bank->storePrice(0)->scale(), 0);
    EXPECT_FLOAT_EQ(bank->storePrice(1)->scale(), 0) << "10, then 30, then 90";
    seconds(1.6f);
    // The wobble turns both ways, so only its size is checked.
    EXPECT_GT(std::abs(bank->storePrice(2)->rotation()), 1) << "the 90 badge wobbles";
    tap(centreOf(bank->storePrice(1)));
    EXPECT_EQ(InAppPurchaseManager::sharedManager()->purchasesAsked(), std::vector<std::string>{"QLMWX30ExtraSpins"});
    ASSERT_TRUE(answer(1));
    EXPECT_EQ(bank->dumpState()["badgePrices"][1], "$1.99");
    tap(centreOf(bank->closeButton()));
    EXPECT_EQ(owner->removed, 1);
}

TEST_F(SpinsBankTest, BuyingInTheOfferCountsTheLabelAndTheBackArrowThenClosesTheWholeBank) {
    openStore();
    Ptr<HXSpinsBank> bank = openSpins();
    seconds(1);
    const unsigned before = spins();
    tap(centreOf(bank->limited()->buttonSpins()));
    ASSERT_TRUE(answer(1));
    // The balance holds the new spins at once; the label reaches the same number later, by
    // counting.
    EXPECT_EQ(spins(), before + 90);
    seconds(0.6f);
    EXPECT_FLOAT_EQ(bank->spinsLabel()->scale(), 1) << "the spins label pops in to count";
    seconds(1);
    EXPECT_EQ(bank->spinsLabel()->text(), std::to_string(before + 90));
    tap(centreOf(bank->limited()->closeButton()));
    EXPECT_EQ(owner->removed, 1) << "the opener is told to close the spins bank";
}

TEST_F(SpinsBankTest, WithoutNetworkTheOffersWarningClosesTheWholeBank) {
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    Ptr<HXSpinsBank> bank = openSpins();
    // The offer in front shows the warning, yet dismissing it must reach the owner of the bank
    // behind.
    ASSERT_TRUE(bank->limited()->isWarningShowing());
    HXAlertView* warning = alert(bank->limited(), HXBankBase::kWarningAlertTag);
    ASSERT_NE(warning, nullptr);
    seconds(1);
    tap(centreOf(warning->okButton()));
    EXPECT_EQ(owner->removed, 1);
}

TEST_F(SpinsBankTest, BulbsFlashAndChaseOnTheirTimetable) {
    Ptr<QKSprite> normal = QKSprite::spriteWithSpriteFrameName("SpinStore_90-SPINS.png");
    Ptr<QKSprite> pressed = QKSprite::spriteWithSpriteFrameName("SpinStore_90-SPINS.png");
    Ptr<HXSpinsBankBulbsButton> button =
        HXSpinsBankBulbsButton::itemFromNormalSpriteSelectedSpriteTargetSelector(normal.get(), pressed.get(), nullptr, nullptr);
    ASSERT_TRUE(button);
    scene->addChild(button.get());
    const auto& bulbs = button->lights();
    ASSERT_EQ(bulbs.size(), 5u);
    // Draws the row as text, one character a bulb in order. A bulb counts as lit at any opacity
    // above 0, so one still fading shows as a star.
    auto lit = [&] {
        std::string s;
        for (const auto& b : bulbs) s += b->opacity() > 0 ? '*' : '.';
        return s;
    };
    // Sampled 0.08 s after each step (the engine's sequences may start a step a frame late):
    // (time, bulbs lit).
    struct Step {
        float at;
        const char* lit;
    } steps[] = {{1.95f, "....."}, {2.08f, "*****"}, {2.62f, "....."}, {2.78f, "*...."}, {2.98f, "***.."},
                 {3.58f, "....*"}, {3.78f, "..***"}, {4.38f, "*****"}, {6.2f, "....."}, {6.5f, "*****"}};
    float now = 0;
    for (const Step& s : steps) {
        // Runs the time since the last sample, rounded to whole frames: from 1.95 to 2.08 is 7.8
        // frames, run as 8. Over the table the roundings cancel out, giving 390 frames for 6.5 s.
        frames(static_cast<int>((s.at - now) * 60 + 0.5f));
        now = s.at;
        EXPECT_EQ(lit(), s.lit) << s.at;
    }
}
}  // namespace
