// The favourites panel: which slot a tap and a drop find, dropping a held item on a slot
// and loading it from there, the stored slots surviving a new panel, and stored slots of
// the wrong kind or naming items the catalogue lacks.
#include <gtest/gtest.h>

#include "engine/HXWorldGlobals.h"
#include "platform/Log.h"
#include "tests/ui/CellTestSupport.h"
#include "ui/HXFavoriteCell.h"
#include "ui/HXMenuFavorites.h"
#include "ui/HXMenuItemCell.h"

namespace {

// Drives a five-slot favourites panel through its own calls and through simulated taps, then
// checks what the slots, the hint and the stored dictionary hold. A panel reads the user defaults
// while it is being made, so a test that needs stored slots sets them before makePanel, and one
// that makes a second panel takes the first off the scene. The geometry helpers give the strip in
// points: five slots of 4 metres each in the top quarter of the screen. A dropped item fills a
// slot only while the panel is open.
struct MenuFavoritesTest : CellTest {
    Ptr<HXMenuFavorites> panel;

    void TearDown() override {
        // The fixture object outlives TearDown, so the panel's reference is given up here, before
        // the base class runs its own tear-down.
        panel = nullptr;
        CellTest::TearDown();
    }
    void makePanel() {
        panel = HXMenuFavorites::favoritesWithCellsCount(5);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(panel);
        scene->addChild(panel.get());
    }
    Ptr<HXMenuItemCell> itemCell(const std::string& id) {
        Ptr<Dictionary> d = HXElementsLoader::sharedLoader()->itemDefForItemID(id);
        return HXMenuItemCell::cellWithItemDefCategoryKey(d.get(), Value("TestTools"));
    }
    float P() const { return HXPTMRatio; }
    // The strip is not centred: it is 20 metres wide and starts 9.5 metres left of the world's
    // centre, so it reaches 10.5 metres to the right.
    float left() const { return (HXWorldCenter.x - 9.5f) * P(); }
    float slotWidth() const { return 20 * P() / 5; }
    float top() const { return 0.75f * HXWorldSize.y * P(); }
    // Open, and past the refusal window of touches that follow each other closely.
    void open() {
        panel->openFavorites();
        seconds(1);
    }
};

TEST_F(MenuFavoritesTest, TapsAndDropsFindTheirSlotsHalfAMetreApart) {
    makePanel();
    const float y = top() + 10;
    struct Case {
        float x;
        int tap, drop;
    };
    // A slot is 4 metres wide, so slot 2 runs from l + 2w to l + 3w and l + 2.5w is its middle,
    // far from either border.
    const float l = left(), w = slotWidth();
    const Case cases[] = {
        {l + 1, 0, 0},                    // the strip's left end
        {l + w - 0.25f * P(), 1, 0},      // near a border: the tap shifts right, the drop does not
        {l + w + 1, 1, 1},
        {l + 2.5f * w, 2, 2},
        {l + 5 * w - 0.6f * P(), 4, 4},   // the last slot
        {l - 1, -1, -1},                  // left of the strip
        {l + 5 * w + 1, -1, -1},          // right of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // A tap is read half a metre further right than a drop. At 0.25 metres before the first
        // border the tap is already in slot 1 while the drop is in slot 0; at 0.6 metres before
        // the strip's right end the shifted tap is still in slot 4.
        EXPECT_EQ(panel->slotForTapAtPoint(Point(c.x, y)), c.tap);
        EXPECT_EQ(panel->slotForDropAtPoint(Point(c.x, y)), c.drop);
    }
    // The x is the middle of slot 2, so only the height, one point under the strip's lower edge,
    // can make the answer -1.
    EXPECT_EQ(panel->slotForTapAtPoint(Point(l + 2.5f * w, top() - 1)), -1) << "below the top quarter";
    EXPECT_EQ(panel->slotForDropAtPoint(Point(l + 2.5f * w, top() - 1)), -1);
}

TEST_F(MenuFavoritesTest, ADroppedItemFillsItsSlotIsStoredAndLoadsOnATap) {
    makePanel();
    ASSERT_NE(panel->message(), nullptr) << "the hint shows while no slot is filled";
    Ptr<HXMenuItemCell> crate = itemCell("TestCrate");
    ASSERT_TRUE(crate);
    const Point overSlot2(left() + 2.5f * slotWidth(), top() + 20);

    panel->menuCellDroppedAtPosition(crate.get(), overSlot2);
    // The closed panel must refuse by itself, because the point is a valid one over slot 2.
    EXPECT_EQ(panel->cellAtSlot(2), nullptr) << "a drop on the closed panel fills nothing";

    open();
    panel->preDroppedCellAtPosition(crate.get(), overSlot2);
    // The preview only marks the slot and puts up the substrate cell; the real cell and the stored
    // entry come with the drop, which also resets the index to -1.
    EXPECT_EQ(panel->currentIndexItem(), 2);
    ASSERT_NE(panel->substrateCell(), nullptr);
    panel->menuCellDroppedAtPosition(crate.get(), overSlot2);
    ASSERT_NE(panel->cellAtSlot(2), nullptr);
    EXPECT_EQ(panel->cellAtSlot(2)->itemID(), "TestCrate");
    EXPECT_EQ(panel->substrateCell(), nullptr);
    EXPECT_EQ(panel->currentIndexItem(), -1);
    Ptr<Dictionary> stored = UserDefaults::standardUserDefaults()->dictionaryForKey(HXMenuFavorites::kFavoritesKey);
    ASSERT_TRUE(stored);
    // The dictionary is keyed by the slot's number as text, with the item id as the value.
    EXPECT_EQ(stored->stringValueForKeyDefaultValue("2", ""), "TestCrate");
    seconds(2);
    EXPECT_EQ(panel->message(), nullptr) << "the hint fades after the first drop";

    // A tap on the filled slot loads the item and closes the panel.
    const Point slotOnScreen = panel->favoritesFon()->convertToWorldSpace(panel->slotPosition(2));
    tap(slotOnScreen);
    EXPECT_EQ(HXElementsLoader::sharedLoader()->loadedItemID(), "TestCrate");
    EXPECT_FALSE(panel->isFavoritesActive());

    // A tap on an empty slot loads nothing and leaves the panel open.
    HXElementsLoader::sharedLoader()->loadElementWithItemID(nullptr);
    // The loaded id was cleared first; otherwise the crate from the previous tap would still be
    // there and an empty slot could not be told from a filled one.
    open();
    tap(panel->favoritesFon()->convertToWorldSpace(panel->slotPosition(0)));
    EXPECT_EQ(HXElementsLoader::sharedLoader()->loadedItemID(), "");
    EXPECT_TRUE(panel->isFavoritesActive());

    // A new panel (the next start) shows the slot again, without the hint.
    scene->removeChildCleanup(panel.get(), true);
    makePanel();
    // Nothing was handed to the new panel, so the crate can only come from the user defaults.
    ASSERT_NE(panel->cellAtSlot(2), nullptr);
    EXPECT_EQ(panel->cellAtSlot(2)->itemID(), "TestCrate");
    EXPECT_EQ(panel->message(), nullptr);
}

TEST_F(MenuFavoritesTest, DraggingAcrossAFilledSlotHidesItsCellOnlyWhileThePreviewStandsThere) {
    // The slot is stored before the panel exists, which fills slot 1 without going through a drop.
    UserDefaults::standardUserDefaults()->setObjectForKey(
        Value(Dictionary::create({{"1", Value("TestCrate")}}).get()), HXMenuFavorites::kFavoritesKey);
    makePanel();
    open();
    Ptr<HXMenuItemCell> anvil = itemCell("TestAnvil");
    ASSERT_TRUE(anvil);
    // This reference keeps the crate's cell alive after the panel has replaced it, so its parent
    // can still be read at the end.
    Ptr<HXFavoriteCell> crate(panel->cellAtSlot(1));
    ASSERT_NE(crate, nullptr);
    const float y = top() + 20;
    panel->preDroppedCellAtPosition(anvil.get(), Point(left() + 1.5f * slotWidth(), y));
    // Half a second lets the fade finish before the alpha is compared.
    seconds(0.5f);
    EXPECT_EQ(panel->oldFavoriteCell(), crate.get());
    EXPECT_FLOAT_EQ(crate->ambientColor().a, 0);
    panel->preDroppedCellAtPosition(anvil.get(), Point(left() + 3.5f * slotWidth(), y));
    seconds(0.5f);
    // Once the preview stands over slot 3, slot 1 gets its cell back and the panel forgets which
    // cell it had hidden.
    EXPECT_EQ(panel->oldFavoriteCell(), nullptr);
    EXPECT_FLOAT_EQ(crate->ambientColor().a, 1);
    panel->preDroppedCellAtPosition(anvil.get(), Point(left() + 1.5f * slotWidth(), y));
    // The drop follows the preview at once, with no time for the fade, and must replace the item
    // all the same.
    panel->menuCellDroppedAtPosition(anvil.get(), Point(left() + 1.5f * slotWidth(), y));
    ASSERT_NE(panel->cellAtSlot(1), nullptr);
    EXPECT_EQ(panel->cellAtSlot(1)->itemID(), "TestAnvil") << "a drop replaces the slot's item";
    EXPECT_EQ(crate->parent(), nullptr);
}

TEST_F(MenuFavoritesTest, StoredSlotsOfTheWrongKindOrOfMissingItemsLeaveTheSlotsEmpty) {
    struct Case {
        const char* what;
        Value stored;
        const char* logged;
    };
    const Case cases[] = {
        {"an array", Value(Array::create({Value("TestCrate")}).get()), "no dictionary"},
        {"a string", Value("TestCrate"), "no dictionary"},
        {"a number in a slot", Value(Dictionary::create({{"0", Value(7)}}).get()), "no item id"},
        {"an item the catalogue lacks", Value(Dictionary::create({{"0", Value("NoSuchItem")}}).get()), "NoSuchItem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserDefaults::standardUserDefaults()->setObjectForKey(c.stored, HXMenuFavorites::kFavoritesKey);
        // The capture has to exist before makePanel, since the complaint is logged while the
        // stored slots are read.
        LogCapture log;
        makePanel();
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
        for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(panel->cellAtSlot(i), nullptr);
        EXPECT_NE(panel->message(), nullptr);
        // The panel works on: a drop fills a slot.
        open();
        Ptr<HXMenuItemCell> crate = itemCell("TestCrate");
        panel->menuCellDroppedAtPosition(crate.get(), Point(left() + 0.5f * slotWidth(), top() + 20));
        EXPECT_NE(panel->cellAtSlot(0), nullptr);
        // The drop above has stored a crate in slot 0; the next case overwrites that entry, but
        // the old panel itself must leave the scene here.
        scene->removeChildCleanup(panel.get(), true);
        panel = nullptr;
    }
}

TEST_F(MenuFavoritesTest, ADisabledPanelRefusesEveryTouch) {
    makePanel();
    seconds(1);
    const float cx = HXWorldCenter.x * P();
    // The tab is touched 1.5 metres below the top edge. Both taps use this same point, so only the
    // disabled state can explain the different results.
    const Point tab(cx, HXWorldSize.y * P() - 1.5f * P());
    panel->disableFavorites();
    seconds(1);
    tap(tab);
    EXPECT_FALSE(panel->isFavoritesActive());
    panel->enableFavorites();
    seconds(1);
    tap(tab);
    EXPECT_TRUE(panel->isFavoritesActive()) << "the tab opens the panel again";
}

}  // namespace
