// The favourites shelf's rule for an item held over it: only while the shelf is down does a
// slot under the item show its preview; over the shelf pulled up nothing shows.
#include <gtest/gtest.h>

#include "engine/HXWorldGlobals.h"
#include "tests/ui/CellTestSupport.h"
#include "ui/HXFavoriteCell.h"
#include "ui/HXMenuFavorites.h"
#include "ui/HXMenuItemCell.h"

namespace {

struct FavoritesRulesTest : CellTest {
    Ptr<HXMenuFavorites> shelf;
    void TearDown() override {
        shelf = nullptr;
        CellTest::TearDown();
    }
};

TEST_F(FavoritesRulesTest, AnItemHeldOverTheShelfShowsItsPreviewOnlyWhileTheShelfIsDown) {
    shelf = HXMenuFavorites::favoritesWithCellsCount(5);
    ASSERT_TRUE(shelf);
    scene->addChild(shelf.get());
    Ptr<Dictionary> def = HXElementsLoader::sharedLoader()->itemDefForItemID("TestCrate");
    Ptr<HXMenuItemCell> crate = HXMenuItemCell::cellWithItemDefCategoryKey(def.get(), Value("TestTools"));
    ASSERT_TRUE(crate);
    const float P = HXPTMRatio;
    // Over the third of the five slots, in the strip along the top quarter.
    const Point overSlot2((HXWorldCenter.x - 9.5f) * P + 2.5f * 4 * P, 0.75f * HXWorldSize.y * P + 20);
    struct Row {
        bool down;
    };
    for (const Row r : {Row{false}, Row{true}}) {
        SCOPED_TRACE(r.down ? "down" : "up");
        if (r.down) shelf->openFavorites();
        else shelf->closeFavoritesWithSound(false);
        seconds(1);
        ASSERT_EQ(shelf->isFavoritesActive(), r.down);
        shelf->preDroppedCellAtPosition(crate.get(), overSlot2);
        EXPECT_EQ(shelf->currentIndexItem(), r.down ? 2 : -1);
        EXPECT_EQ(shelf->substrateCell() != nullptr, r.down);
    }
}

}  // namespace
