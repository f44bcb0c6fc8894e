// The notepad: the tap and select rule of its cells, the page grid and page counts with
// their arrows and dots, the page stack, and the item list's road to an item (a quick tap
// selects it, a finger held half a second lifts its icon for a favourites slot instead).
#include <gtest/gtest.h>

#include <vector>

#include "core/HXGameItemController.h"
#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "tests/ui/NotepadTestSupport.h"
#include "platform/NotificationCenter.h"
#include "ui/HXAppLinkButton.h"
#include "ui/HXFavoriteCell.h"
#include "ui/HXMenuDots.h"
#include "ui/HXMenuFavorites.h"
#include "ui/HXMenuItemCell.h"
#include "ui/HXNotepadGridDataSource.h"
#include "ui/HXNotepadItemsDataSource.h"
#include "ui/HXNotepadPageGrid.h"
#include "ui/HXNotepadStuffDataSource.h"
#include "ui/HXTabBarNode.h"

namespace {

// A page of n plain cells that records what the notepad tells it.
struct RecordingSource : HXNotepadGridDataSource {
    // This is both the count reported to the notepad and the bound on the indices that get a cell,
    // so tests change it before pushing the source.
    unsigned cells = 4;
    // When false, a tapped cell stays unselected, so a finger that keeps moving over it can tap it
    // again.
    bool selectOnTap = true;
    // These are borrowed pointers, kept in call order with repeats, good for comparing identity
    // while the page still holds its cells.
    std::vector<HXMenuItemCell*> tapped, selected;

    std::string headerLabelForNotepad(HXNotepad*) override { return "Test"; }
    // An index at or past the count gets null, so with five cells index 4 is the last to be
    // filled. The key carries the index as an integer.
    Ptr<QKNode> notepadCellWithIndex(HXNotepad*, unsigned index) override {
        if (index >= cells) return nullptr;
        Ptr<HXMenuItemCell> cell = HXMenuItemCell::cellWithIconFrameLabel("NP_Dot_On.png", "");
        cell->setKey(Value(static_cast<int64_t>(index)));
        return cell;
    }
    bool bankButtonEnabledForNotepad(HXNotepad*) override { return false; }
    unsigned cellsNumberForNotepad(HXNotepad*) override { return cells; }
    // Selecting the cell here is what lets a later lift of the finger reach
    // notepadCellWasSelected; a source that leaves it unselected gets taps but no selection.
    void notepadCellWasTapped(HXNotepad*, HXMenuItemCell* cell) override {
        tapped.push_back(cell);
        if (selectOnTap) cell->setIsSelected(true);
    }
    void notepadCellWasSelected(HXNotepad*, HXMenuItemCell* cell) override { selected.push_back(cell); }
    std::string pageKind() const override { return "recording"; }
};

// The source is pushed before the notepad opens, so the four cells are already in their slots when
// the first touch arrives.
struct NotepadTaps : NotepadTest {
    Ptr<RecordingSource> source = make<RecordingSource>();
    void SetUp() override {
        NotepadTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only; without this check
        // the push below could go through a null notepad.
        if (HasFatalFailure()) return;
        notepad->pushDataSource(source.get());
        openNotepad();
    }
    // The cell is looked up afresh on every call, as the page owns it, and the index counts the
    // cells shown.
    HXMenuItemCell* cell(size_t i) { return notepad->currentItemCells().at(i); }
};

TEST_F(NotepadTaps, ATouchThatBeginsOnACellTapsItAndLiftingTheFingerThereSelectsIt) {
    const Point at = slotCentre(0);
    ASSERT_TRUE(notepad->touchBeganAtPoint(at));
    ASSERT_EQ(source->tapped.size(), 1u);
    EXPECT_EQ(source->tapped[0], cell(0));
    EXPECT_EQ(notepad->chooseCell(), cell(0));
    // The cell is already selected and the finger has moved only two points, so no second tap is
    // sent.
    notepad->touchMovedAtPoint(Point(at.x + 2, at.y));
    EXPECT_EQ(source->tapped.size(), 1u);
    notepad->touchEndedAtPoint(Point(at.x + 2, at.y));
    ASSERT_EQ(source->selected.size(), 1u);
    EXPECT_EQ(source->selected[0], cell(0));
    // Lifting the finger ends the whole gesture: the selection is reported once, then the cell's
    // selected state and the chosen cell are both cleared.
    EXPECT_FALSE(cell(0)->isSelected());
    EXPECT_EQ(notepad->chooseCell(), nullptr);
    // The reset location is far from the page: slot 0 is centred at x = 75, at least 175 points
    // away, well over the three a repeated tap needs.
    EXPECT_FLOAT_EQ(notepad->previosTouchLocation().x, -100);

    // The next touch's first point is a tap again.
    notepad->touchBeganAtPoint(at);
    EXPECT_EQ(source->tapped.size(), 2u);
}

TEST_F(NotepadTaps, ARestingFingerTapsAgainOnlyAfterMovingMoreThanThreePoints) {
    // The cell must stay unselected, or the further move would not show the distance rule on its
    // own.
    source->selectOnTap = false;
    const Point at = slotCentre(1);
    notepad->touchBeganAtPoint(at);
    notepad->touchMovedAtPoint(Point(at.x + 2, at.y + 2));  // 2.8 points
    EXPECT_EQ(source->tapped.size(), 1u);
    // This is more than three points from either earlier position: 4 from the last one and about
    // 6.3 from where the touch began.
    notepad->touchMovedAtPoint(Point(at.x + 2, at.y + 6));  // 4 points on
    EXPECT_EQ(source->tapped.size(), 2u);
    notepad->touchEndedAtPoint(Point(at.x + 2, at.y + 6));
    EXPECT_TRUE(source->selected.empty()) << "nothing was selected";
}

TEST_F(NotepadTaps, SlidingOffASelectedCellDeselectsItSoLiftingSelectsNothing) {
    notepad->touchBeganAtPoint(slotCentre(2));
    ASSERT_TRUE(cell(2)->isSelected());
    // Slot 2 is centred at (75, 90) and measures 91.5 by 129, so it starts at x = 29.25 and y =
    // 25.5; the point (20, 20) is still on the page but on no cell.
    notepad->touchMovedAtPoint(Point(20, 20));
    EXPECT_FALSE(cell(2)->isSelected());
    notepad->touchEndedAtPoint(Point(20, 20));
    EXPECT_TRUE(source->selected.empty());
}

TEST_F(NotepadTaps, TouchesOutsideThePageAreLeftToTheMenuLayerAndAClosedNotepadTapsNothing) {
    // The right-hand slots end at 166.5 + 45.75 = 212.25, so x = 240 is beyond them, while -1 is
    // just past the left edge.
    EXPECT_FALSE(notepad->touchBeganAtPoint(Point(240, 150)));
    EXPECT_FALSE(notepad->touchBeganAtPoint(Point(-1, 150)));
    menu->hideMenuWithSound(false);
    // A closed notepad still claims a touch within its page, so the return value alone does not
    // tell whether a cell was tapped.
    EXPECT_TRUE(notepad->touchBeganAtPoint(slotCentre(0)));
    EXPECT_TRUE(source->tapped.empty());
    notepad->touchEndedAtPoint(slotCentre(0));
}

TEST(NotepadGrid, FourSlotsOfTwoRowsRepeatOnEveryPage) {
    // The shared director outlives a single test, so it is dropped here to keep an earlier content
    // scale from changing the rectangles.
    QKDirector::purgeSharedDirector();  // content scale 1
    // The centres are written at twice the size expected at content scale 1, hence the halving
    // below. Slots run left to right, with the row of larger y first.
    const Point centres[] = {{150, 445}, {333, 445}, {150, 180}, {333, 180}};
    // Nine indices cover two full pages and the first slot of a third: index 8 gives 8 % 4 = 0 and
    // must land where index 0 does.
    for (unsigned i = 0; i < 9; ++i) {
        const Rect r = HXNotepadPageGrid::rectForCellWithIndex(i);
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(r.midX(), centres[i % 4].x / 2);
        EXPECT_FLOAT_EQ(r.midY(), centres[i % 4].y / 2);
        EXPECT_FLOAT_EQ(r.size.width, 183 / 2.0f);
        EXPECT_FLOAT_EQ(r.size.height, 258 / 2.0f);
    }
    // Each pair is a cell count and its page count, rounded up to whole pages of four: 4 cells fit
    // on one page, 5 need two, and none need no page at all.
    const unsigned pages[][2] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}};
    for (const auto& p : pages) EXPECT_EQ(HXNotepadPageGrid::pagesForCells(p[0]), p[1]) << p[0] << " cells";
}

using NotepadPages = NotepadTest;

TEST_F(NotepadPages, ArrowsAndDotsFollowThePageCount) {
    struct Case {
        unsigned cells, page;
        bool previous, next;
        int dots;
        size_t shown;
    } cases[] = {
        {0, 0, false, false, 0, 0},  // an empty category: no arrows, no dots
        {4, 0, false, false, 0, 4},  // one page
        {5, 0, false, true, 2, 4},
        {5, 1, true, false, 2, 1},   // the last page holds one cell, in slot 0
        {12, 1, true, true, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cells << " cells, page " << c.page);
        Ptr<RecordingSource> source = make<RecordingSource>();
        source->cells = c.cells;
        notepad->pushDataSource(source.get());
        // A newly pushed source starts on page 0, so pressing the next arrow c.page times reaches
        // the page of the case.
        for (unsigned p = 0; p < c.page; ++p) notepad->pageButtonPressed(notepad->nextPageButton());
        EXPECT_EQ(notepad->currentPage(), c.page);
        EXPECT_EQ(notepad->prevPageButton()->visible(), c.previous);
        EXPECT_EQ(notepad->nextPageButton()->visible(), c.next);
        // A hidden row counts as no dots whatever it holds, which is how a single page and an
        // empty category both come to 0.
        EXPECT_EQ(notepad->dots()->visible() ? static_cast<int>(notepad->dots()->dots().size()) : 0, c.dots);
        EXPECT_EQ(notepad->currentCells().size(), c.shown);
        if (c.shown) {
            // Positions restart on each page: with five cells, index 4 is alone on page 1 and
            // stands in slot 0, not below the others.
            const Point first = notepad->currentCells()[0]->position();
            EXPECT_FLOAT_EQ(first.x, slotCentre(0).x);
            EXPECT_FLOAT_EQ(first.y, slotCentre(0).y);
        }
        // Back depends on the depth of the stack and not on the cells, so it shows even for an
        // empty category, with the main page underneath.
        EXPECT_TRUE(notepad->backButton()->visible());
        // Past the last page and before the first the arrows do nothing.
        notepad->pageButtonPressed(c.next ? notepad->prevPageButton() : notepad->nextPageButton());
        notepad->pageButtonPressed(notepad->prevPageButton());
        // Popping brings back the main page, so each case starts from the same stack.
        notepad->popDataSource();
    }
}

TEST_F(NotepadPages, BackRestoresThePageOfTheSourceBelowAndTheMainPageStays) {
    // The main page is on the stack from the start and counts as one source.
    ASSERT_EQ(notepad->dataSourceCount(), 1u);
    EXPECT_FALSE(notepad->backButton()->visible());
    notepad->popDataSource();
    EXPECT_EQ(notepad->dataSourceCount(), 1u) << "the main page cannot be popped";

    Ptr<RecordingSource> lower = make<RecordingSource>();
    // Nine cells make three pages, the last of them holding index 8 alone; that is the single cell
    // expected after going back.
    lower->cells = 9;
    notepad->pushDataSource(lower.get());
    notepad->pageButtonPressed(notepad->nextPageButton());
    notepad->pageButtonPressed(notepad->nextPageButton());
    ASSERT_EQ(notepad->currentPage(), 2u);
    // The temporary pointer ends with this statement, so the notepad has to keep its own reference
    // to the source. The page number belongs to each stack entry: the new one starts at 0 while
    // the lower one keeps 2.
    notepad->pushDataSource(make<RecordingSource>().get());
    EXPECT_EQ(notepad->currentPage(), 0u);
    notepad->backButtonPressed(nullptr);
    EXPECT_EQ(notepad->dataSource(), lower.get());
    EXPECT_EQ(notepad->currentPage(), 2u);
    EXPECT_EQ(notepad->currentCells().size(), 1u);
}

TEST_F(NotepadPages, TheFixtureCategoryLeavesTheHiddenItemsSlotEmpty) {
    Ptr<HXNotepadItemsDataSource> tools = HXNotepadItemsDataSource::dataSourceWithCategory("TestTools");
    notepad->pushDataSource(tools.get());
    EXPECT_EQ(notepad->header()->string(), "Test tools");
    EXPECT_EQ(tools->pagesNumberForNotepad(notepad), 2u);
    std::vector<std::string> ids;
    for (HXMenuItemCell* cell : notepad->currentItemCells()) ids.push_back(cell->itemID());
    // Empty slots are left out of currentItemCells, so a place in this list is not a slot number:
    // the anvil is second in the list but stands in slot 2.
    EXPECT_EQ(ids, (std::vector<std::string>{"TestCrate", "TestAnvil", "TestSafe"}));
    // The anvil sits in slot 2: the item hidden until a later day keeps slot 1.
    EXPECT_FLOAT_EQ(notepad->currentItemCells()[1]->position().y, slotCentre(2).y);
    EXPECT_TRUE(notepad->bankButton());
    // An unknown category still yields a source object, one with an empty header, and not null.
    EXPECT_EQ(HXNotepadItemsDataSource::dataSourceWithCategory("NoSuchCategory")->headerLabelForNotepad(notepad), "");
}

TEST_F(NotepadPages, TheDotsOfFivePagesStandTwoStepsApart) {
    // The positions below are for this ratio; the fixture's stage runs at 15 points a metre. The
    // row is centred on 0 with 36 points between neighbours, so dot i stands at (i - 2) * 36.
    HXPTMRatio = 30;
    Ptr<HXMenuDots> dots = HXMenuDots::dotsWithDesctopCount(5);
    const float want[] = {-72, -36, 0, 36, 72};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(dots->dots()[static_cast<size_t>(i)]->position().x, want[i]);
    dots->setDesctop(3);
    EXPECT_EQ(dots->currentDesctop(), 3);
    // Five dots take the indices 0 to 4, so 7 is ignored and the current dot stays at 3.
    dots->setDesctop(7);
    EXPECT_EQ(dots->currentDesctop(), 3) << "an index past the row changes no dot";
    Ptr<HXMenuDots> none = HXMenuDots::dotsWithDesctopCount(0);
    none->setDesctop(0);
    EXPECT_TRUE(none->dots().empty());
}

TEST_F(NotepadPages, TheBannerShowsOnlyWhileTheNotepadIsOpenAndNoHiderLives) {
    HXAppLinkButton* banner = menu->appLinkButton();
    EXPECT_FALSE(banner->isShown());
    openNotepad();
    EXPECT_TRUE(banner->isShown());
    {
        // The inner block sets the lifetime: leaving it destroys the member and the hider it owns,
        // which brings the banner back with no explicit call.
        cppNotepadApplinksHider hiders;
        hiders.addHiderForNotepad(notepad);
        hiders.addHiderForNotepad(notepad);  // one per notepad
        EXPECT_EQ(notepad->applinksCounter(), 1u);
        EXPECT_FALSE(banner->isShown());
    }
    EXPECT_TRUE(banner->isShown()) << "the hider went with its member";
    Ptr<HXNotepadApplinksHider> hider = HXNotepadApplinksHider::hiderWithNotepad(notepad);
    // The hider is released before the menu closes, so the closed notepad is the only reason left
    // for the banner to be hidden.
    hider = nullptr;
    menu->hideMenuWithSound(false);
    EXPECT_FALSE(banner->isShown());
}

struct ItemsPage : NotepadTest {
    // Kept by the fixture so that tests can ask for the icon being dragged, which the data source
    // holds and not the notepad.
    Ptr<HXNotepadItemsDataSource> tools;
    void SetUp() override {
        NotepadTest::SetUp();
        if (HasFatalFailure()) return;
        tools = HXNotepadItemsDataSource::dataSourceWithCategory("TestTools");
        notepad->pushDataSource(tools.get());
        openNotepad();
    }
    HXMenuItemCell* crate() { return notepad->currentItemCells().at(0); }
};

TEST_F(ItemsPage, AQuickTapOnAnUnlockedItemSelectsItAndClosesTheNotepad) {
    notepad->touchBeganAtPoint(slotCentre(0));
    // A tenth of a second is well under the half-second hold, so lifting the finger counts as a
    // selection.
    run(0.1f);
    notepad->touchEndedAtPoint(slotCentre(0));
    EXPECT_EQ(HXElementsLoader::sharedLoader()->loadedItemID(), "TestCrate");
    ASSERT_TRUE(layer->selectedItemController());
    EXPECT_EQ(layer->selectedItemController()->className(), "HXObjectCreateController");
    // Closing takes time, so the notepad's state is read only after the clock has run on.
    run(1);
    EXPECT_FALSE(notepad->isActive());
    EXPECT_FALSE(tools->draggingElementSprite());
}

TEST_F(ItemsPage, HoldingAnItemLiftsItsIconForAFavouritesSlotAndSelectsNothing) {
    HXMenuFavorites* favorites = menu->favoritesNode();
    ASSERT_TRUE(favorites);
    const Point start = slotCentre(0);
    // The screen position is taken while the notepad is open. Once it starts to close, the same
    // finger has other notepad coordinates, so later points are worked out from this one.
    const Point startOnScreen = notepad->convertToWorldSpace(start);
    notepad->touchBeganAtPoint(start);
    run(0.45f);
    EXPECT_FALSE(tools->draggingElementSprite()) << "under half a second held";
    // The finger has now been down for 0.55 seconds in all, just past the hold.
    run(0.1f);
    // The test holds its own reference, so the icon can still be examined after the data source
    // has let go of it.
    Ptr<QKSprite> icon(tools->draggingElementSprite());
    ASSERT_TRUE(icon);
    EXPECT_FALSE(notepad->isActive()) << "the notepad closes silently";
    EXPECT_TRUE(favorites->isFavoritesActive()) << "and the favourites drop";
    // The icon hangs on the menu and not on the notepad, so the closing notepad does not carry it
    // away.
    EXPECT_EQ(icon->parent(), static_cast<QKNode*>(menu.get()));

    // The icon follows the finger with the offset it had when lifted (the finger is on the
    // screen: the closing notepad converts it anew).
    const Point lifted = icon->position();
    const Point finger = notepad->convertToNodeSpace(Point(startOnScreen.x + 30, startOnScreen.y + 10));
    notepad->touchMovedAtPoint(finger);
    // The finger goes through two coordinate conversions, so the comparison allows for rounding.
    EXPECT_NEAR(icon->position().x, lifted.x + 30, 1e-3);
    EXPECT_NEAR(icon->position().y, lifted.y + 10, 1e-3);
    notepad->touchEndedAtPoint(finger);
    EXPECT_FALSE(tools->draggingElementSprite());
    EXPECT_EQ(icon->parent(), nullptr);
    EXPECT_FALSE(HXElementsLoader::sharedLoader()->hasLoadedItem()) << "a lifted item is not selected";
}

TEST_F(ItemsPage, ADroppedIconFillsTheSlotUnderIt) {
    HXMenuFavorites* favorites = menu->favoritesNode();
    const Point start = slotCentre(0);
    const Point startOnScreen = notepad->convertToWorldSpace(start);
    notepad->touchBeganAtPoint(start);
    // The icon is lifted during this wait, and the favourites panel starts to drop with it.
    run(0.6f);
    QKSprite* icon = tools->draggingElementSprite();
    ASSERT_TRUE(icon);
    run(0.5f);  // the panel has dropped
    // Move the finger so that the icon stands on slot 2.
    const Point slot = favorites->favoritesFon()->convertToWorldSpace(favorites->slotPosition(2));
    // The finger keeps its offset from the icon, so it must travel as far as the icon does. With
    // the icon at (100, 100) and the slot at (160, 280), the finger moves by (60, 180) from its
    // start.
    const Point lifted = icon->position();
    const Point finger =
        notepad->convertToNodeSpace(Point(startOnScreen.x + slot.x - lifted.x, startOnScreen.y + slot.y - lifted.y));
    notepad->touchMovedAtPoint(finger);
    notepad->touchEndedAtPoint(finger);
    ASSERT_TRUE(favorites->cellAtSlot(2));
    EXPECT_EQ(favorites->cellAtSlot(2)->itemID(), "TestCrate");
}

TEST_F(ItemsPage, ABoughtItemLosesItsBadgeOnThePageShown) {
    HXMenuItemCell* anvil = notepad->currentItemCells().at(1);
    ASSERT_EQ(anvil->itemID(), "TestAnvil");
    ASSERT_TRUE(anvil->price());
    // The notification carries an item id and only the matching cell reacts, so buying the safe
    // leaves the anvil's badge alone.
    NotificationCenter::defaultCenter().postNotificationName(HXNotepad::kItemIsBoughtNotification, Value("TestSafe"));
    EXPECT_TRUE(anvil->price());
    NotificationCenter::defaultCenter().postNotificationName(HXNotepad::kItemIsBoughtNotification, Value("TestAnvil"));
    // The same cell pointer is read after the notification, so the cell has to be changed in
    // place; rebuilding the page would leave the pointer dangling.
    EXPECT_FALSE(anvil->price());
    EXPECT_FALSE(anvil->isItemLocked());
}

TEST_F(ItemsPage, LockedItemsCannotBeLiftedAndALoneCategoryShowsItsItemsAtOnce) {
    HXMenuItemCell* anvil = notepad->currentItemCells().at(1);
    ASSERT_TRUE(anvil->isItemLocked());
    // The anvil is touched through slot 2 although it is second in the list, because slot 1 is
    // empty.
    notepad->touchBeganAtPoint(slotCentre(2));
    run(0.7f);
    EXPECT_FALSE(tools->draggingElementSprite());
    notepad->touchEndedAtPoint(slotCentre(2));
    EXPECT_FALSE(HXElementsLoader::sharedLoader()->hasLoadedItem());

    // "Stuff" with a lone category in "items.plist".
    HXElementsLoader* loader = HXElementsLoader::sharedLoader();
    // The new dictionary reuses the item array already loaded and changes only the number of
    // categories.
    Ptr<Dictionary> lone = Dictionary::create({{"TestTools", Value(loader->itemSubcategories()->arrayForKey("TestTools"))}});
    loader->setItemSubcategories(lone.get());
    notepad->popDataSource();
    ASSERT_EQ(notepad->dataSource()->pageKind(), "main");
    // This tap works only while the notepad is open, so it also relies on the locked anvil not
    // having closed it. With one category the items page follows the main page directly.
    notepad->touchBeganAtPoint(slotCentre(0));
    notepad->touchEndedAtPoint(slotCentre(0));
    ASSERT_EQ(notepad->dataSource()->pageKind(), "items");
    // The cast is unchecked and relies on the page kind asserted just above.
    EXPECT_EQ(static_cast<HXNotepadItemsDataSource*>(notepad->dataSource())->currentCategory(), "TestTools");
}
}  // namespace
