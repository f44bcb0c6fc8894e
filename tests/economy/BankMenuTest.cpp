// The bank menu and its scrolling gold and bucks banks as the player meets them: the tap
// areas of the packs and their price badges, the prices the store sends, the bucks label's
// place by the balance's digits, and the menu's back and close.
#include "economy/HXBankBucks.h"
#include "economy/HXBankGold.h"
#include "economy/HXBankMenu.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKTouchDispatcher.h"
#include "engine/QKScrollView.h"
#include "engine/QKSpriteFrameCache.h"
#include "tests/economy/EconomyTestSupport.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXStarsBlickAnimation.h"
#include "ui/HXWidgetDump.h"

namespace {
// Drives a real HXBankMenu on the headless stage and checks what taps, prices and closes do to it.
// A test loads the store where it needs prices, opens the menu, then launches a bank through one
// of the menu's two buttons and reaches it through openBank(). Purchases are read from the shared
// store manager as the full list of ids asked for, so an extra purchase fails a test as surely as
// a missing one. The fixture's closed counts runs of the menu's completion block, which tells a
// return to the menu from a real close.
struct BankMenuTest : EconomyTest {
    int closed = 0;
    void SetUp() override {
        EconomyTest::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so the failure has to be
        // checked here before going on without a stage.
        if (HasFatalFailure()) return;
        // The base fixture loads the Bank, MenuCells, Photo and Pages sheets but not this one.
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("BankMenu.plist", "BankMenu.png");
    }
    // Uses EXPECT rather than ASSERT because a gtest ASSERT cannot be used in a function that
    // returns a value.
    Ptr<HXBankMenu> openMenu() {
        Ptr<HXBankMenu> menu = make<HXBankMenu>();
        menu->setCompletionBlock([this] { ++closed; });
        EXPECT_TRUE(menu->init());
        scene->addChild(menu.get());
        return menu;
    }
    // Gives the middle of a node in its parent's space, whatever its anchor. A node 100 wide at x
    // 10 with anchor 0 gives 10 + 0.5 * 100 = 60; with anchor 0.5 it gives 10, its own position.
    // Scale is not taken into account.
    static Point centre(QKNode* n) {
        const Size sz = n->contentSize();
        const Point a = n->anchorPoint();
        return Point(n->position().x + (0.5f - a.x) * sz.width, n->position().y + (0.5f - a.y) * sz.height);
    }
};

TEST_F(BankMenuTest, APackOrItsPriceBadgeBuysThatPackAndATapBetweenPacksBuysNothing) {
    openStore();
    Ptr<HXBankMenu> menu = openMenu();
    menu->launchBank(menu->goldBankButton());
    auto* gold = dynamic_cast<HXBankGold*>(menu->openBank());
    ASSERT_TRUE(gold);
    ASSERT_EQ(gold->itemIcons().size(), 5u);
    ASSERT_EQ(gold->priceButtons().size(), 5u);
    seconds(1);
    QKNode* pack0 = gold->itemIcons()[0].get();
    QKNode* pack1 = gold->itemIcons()[1].get();
    // Halfway between the first pack's right edge and the second's left edge, both taken as
    // anchored in the middle. With centres at 100 and 300 and widths of 120 and 80, the edges are
    // 160 and 260 and the gap's middle is 210.
    const float gapX = (pack0->position().x + pack0->contentSize().width / 2 + pack1->position().x -
                        pack1->contentSize().width / 2) / 2;
    struct Case {
        const char* what;
        Point at;
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"largest pack's picture", centre(pack0), {"QLMWX2330BG"}},
        {"fourth pack's price badge", centre(gold->priceButtons()[3].get()), {"QLMWX320BG"}},
        {"between the first two packs", Point(gapX, pack0->position().y + pack0->contentSize().height / 2 - 2), {}},
    };
    for (const Case& c : cases) {
        // A new manager empties the list of purchases asked, so each case stands alone. The bank
        // stays open across the change, so its tap has to reach the manager shared at that moment.
        InAppPurchaseManager::purgeSharedManager();
        openStore();
        // Calls the bank's tap handler directly with a point in the packs' own space, so neither
        // the view nor the dispatcher takes part.
        gold->scrollViewTapAtPosition(gold->scrollView(), c.at);
        EXPECT_EQ(InAppPurchaseManager::sharedManager()->purchasesAsked(), c.asked) << c.what;
    }
}

TEST_F(BankMenuTest, AStoreIdWithoutAProductLeavesItsBadgeEmpty) {
    // The setting must change before openStore, which loads the products the bank takes its prices
    // from.
    setSetting("StorePrice.QLMWX5500BB", "");
    openStore();
    Ptr<HXBankBucks> bucks = make<HXBankBucks>();
    ASSERT_TRUE(bucks->init());
    scene->addChild(bucks.get());
    const auto state = bucks->dumpState();
    ASSERT_EQ(state["packs"].size(), 5u);
    EXPECT_EQ(state["packs"][0]["price"], "$19.99");
    // The pack without a product keeps its place and id in the list; only its price is missing.
    EXPECT_EQ(state["packs"][2]["id"], "QLMWX5500BB");
    EXPECT_EQ(state["packs"][2]["price"], "");
    EXPECT_EQ(bucks->itemIcons()[0]->blickAnimation() != nullptr, true) << "the largest bucks pack twinkles";
    EXPECT_EQ(bucks->itemIcons()[1]->blickAnimation(), nullptr);
}

TEST_F(BankMenuTest, WithTwelveThousandBucksTheLabelSitsFivePointFiveADigitFurther) {
    // The call takes a difference, so subtracting the present balance lands on 12345 from any
    // start. It comes before the menu opens because the label's place is checked without running a
    // frame.
    HXGlobalStatistic::sharedStatistic()->addForcedMoney(12345 - HXGlobalStatistic::sharedStatistic()->money());
    Ptr<HXBankMenu> menu = openMenu();
    ASSERT_TRUE(menu->bucksLabel());
    const float s = qkContentScaleFactor();
    // At 5.5 a digit, the five digits make 27.5 of the 162.5 and leave 135 for the rest. The scale
    // multiplies the whole sum.
    EXPECT_FLOAT_EQ(menu->bucksLabel()->position().x, QKDirector::sharedDirector()->winSize().width / 2 + 162.5f * s);
}

TEST_F(BankMenuTest, BackReturnsToTheMenuCloseInABankClosesBothAndTheMenuClosesOnce) {
    openStore();
    Ptr<HXBankMenu> menu = openMenu();
    menu->launchBank(menu->bucksBankButton());
    auto* bank = dynamic_cast<HXBankScrollable*>(menu->openBank());
    // A cast of null gives null, so this one check covers both a bank that did not open and one of
    // the wrong kind.
    ASSERT_TRUE(dynamic_cast<HXBankBucks*>(bank));
    bank->back(nullptr);
    EXPECT_EQ(menu->openBank(), nullptr);
    EXPECT_EQ(closed, 0);
    menu->launchBank(menu->goldBankButton());
    // The menu let go of the first bank on back, so the pointer is fetched again instead of
    // reused.
    bank = dynamic_cast<HXBankScrollable*>(menu->openBank());
    ASSERT_TRUE(dynamic_cast<HXBankGold*>(bank));
    bank->close(nullptr);
    EXPECT_EQ(menu->openBank(), nullptr);
    EXPECT_EQ(closed, 1);
    // The local Ptr keeps the menu alive after its close, which makes this second call possible.
    menu->close(nullptr);
    EXPECT_EQ(closed, 1) << "the menu's close acts once";
}
// Each big button carries its caption centred 20 points (times the scale) below its middle's foot.
TEST_F(BankMenuTest, EachButtonsCaptionSitsCentredUnderIt) {
    Ptr<HXBankMenu> menu = openMenu();
    const float s = qkContentScaleFactor();
    for (QKMenuItemSprite* button : {menu->goldBankButton(), menu->bucksBankButton()}) {
        const Rect frame = HXWidgetDump::worldRect(button);
        std::vector<QKNode*> captions;
        // Besides its caption a button holds its two state images and perhaps twinkling stars;
        // dropping those and anything that is not a sprite leaves the caption.
        for (const Ptr<QKNode>& child : button->children())
            if (child->zOrder() != HXStarsBlickAnimation::kStarZ && child.get() != button->normalImage() &&
                child.get() != button->selectedImage() && dynamic_cast<QKSprite*>(child.get()))
                captions.push_back(child.get());
        ASSERT_EQ(captions.size(), 1u);
        // The caption's position is in the button's space, while the frame is in world space.
        const Point at = button->convertToWorldSpace(captions[0]->position());
        EXPECT_NEAR(at.x, frame.origin.x + frame.size.width / 2, 0.5f) << "centred under the button";
        EXPECT_NEAR(at.y, frame.origin.y - 20 * s, 0.5f) << "20 points below its foot";
    }
}

// The player's fingers on the buttons: the back arrow of a bank (top left) returns to the menu,
// the menu's X closes it; with an owner screen, the X tells the owner to take the menu off.
TEST_F(BankMenuTest, TheBackArrowReturnsToTheMenuAndTheCrossTellsTheOwner) {
    openStore();
    Ptr<HXBankMenu> menu = openMenu();
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = qkContentScaleFactor();
    for (QKMenuItemSprite* button : {menu->goldBankButton(), menu->bucksBankButton()}) {
        tap(centreOf(button));
        ASSERT_TRUE(menu->openBank()) << "the button opens its bank";
        seconds(1);
        // The y axis runs upward, so distances from the top are subtracted from the height. On a
        // 960 by 640 surface at scale 2 this is the point (102, 564).
        tap(Point(51 * s, win.height - 38 * s));
        EXPECT_EQ(menu->openBank(), nullptr) << "the back arrow takes the bank off";
        EXPECT_EQ(closed, 0) << "and leaves the menu open";
    }
    // Records each request without carrying it out, so the test can see that the menu asks.
    struct Owner : HXBankDelegate {
        std::vector<QKLayer*> removed;
        void bankShouldRemove(QKLayer* bank) override { removed.push_back(bank); }
    } owner;
    // Set only after the loop, so both banks are first tried on a menu without an owner.
    menu->setDelegate(&owner);
    tap(Point(win.width - 45 * s, win.height - 39 * s));
    EXPECT_EQ(owner.removed, std::vector<QKLayer*>{menu.get()}) << "the owner is told to take the menu off";
    EXPECT_EQ(closed, 0) << "an owned menu leaves its closing to the owner";
}

// The player's finger through the touch dispatcher: a drag across the gold bank moves its strip
// of packs, and a tap on a pack asks the store for it.
TEST_F(BankMenuTest, AFingerDragsTheGoldBanksStripAndATapOnAPackBuysIt) {
    openStore();
    Ptr<HXBankMenu> menu = openMenu();
    menu->launchBank(menu->goldBankButton());
    auto* gold = dynamic_cast<HXBankGold*>(menu->openBank());
    ASSERT_TRUE(gold);
    seconds(1);
    QKDirector* director = QKDirector::sharedDirector();
    QKTouchDispatcher* touches = QKTouchDispatcher::sharedDispatcher();
    const Size win = director->winSize();
    const float x0 = gold->scrollView()->containerPosition().x;
    auto finger = make<QKTouch>(1, director->convertToUI(Point(win.width * 0.7f, win.height / 2)), 0.0);
    touches->touchesBeganWithEvent({finger}, nullptr);
    // Five moves of 5% of the width take the finger from 0.7 to 0.45, with a frame after each so
    // the strip can follow.
    for (int i = 1; i <= 5; ++i) {
        finger->moveTo(director->convertToUI(Point(win.width * (0.7f - 0.05f * i), win.height / 2)), 0.02 * i);
        touches->touchesMovedWithEvent({finger}, nullptr);
        frames(1);
    }
    touches->touchesEndedWithEvent({finger}, nullptr);
    // The finger went a quarter of the width; asking for more than a tenth leaves room for a strip
    // that does not follow all of it.
    EXPECT_LT(gold->scrollView()->containerPosition().x, x0 - 0.1f * win.width) << "the strip follows the finger";
    EXPECT_TRUE(InAppPurchaseManager::sharedManager()->purchasesAsked().empty()) << "a drag buys nothing";
    seconds(2);
    const auto state = gold->dumpState();
    // The rect holds x, y, width and height, and is read after the two seconds so that it gives
    // the pack's place once the drag is over. It refers into state, which must therefore stay a
    // named local.
    const auto& rect = state["packs"][1]["rect"];
    const Point pack(rect[0].get<float>() + rect[2].get<float>() / 2, rect[1].get<float>() + rect[3].get<float>() / 2);
    auto tap = make<QKTouch>(2, director->convertToUI(pack), 1.0);
    touches->touchesBeganWithEvent({tap}, nullptr);
    touches->touchesEndedWithEvent({tap}, nullptr);
    // The list holds this one id, so the earlier drag added nothing even afterwards.
    EXPECT_EQ(InAppPurchaseManager::sharedManager()->purchasesAsked(), std::vector<std::string>{"QLMWX1140BG"});
    EXPECT_TRUE(answer(0)) << "the store asks";
}
}  // namespace
