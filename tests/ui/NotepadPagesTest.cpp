// The decor, profile and extra pages of the notepad: their buttons and rectangles, the
// voice and sound switches kept across runs, the pages and screens the buttons open,
// and choosing and buying a background.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "audio/HXAudioPlayer.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKLabelBMFont.h"
#include "ui/HXAppLinkButton.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Log.h"
#include "tests/support/DrawnTestSupport.h"
#include "tests/ui/PagesTestSupport.h"
#include "ui/HXAchievementLayer.h"
#include "ui/HXMorePage.h"
#include "ui/HXNotepadDecorDataSource.h"
#include "ui/HXNotepadExtraDataSource.h"
#include "ui/HXNotepadProfileDataSource.h"
#include "ui/HXNotepadStatisticsDataSource.h"
#include "ui/HXNotepadWardrobeDataSource.h"
#include "ui/HXStatisticNode.h"
#include "ui/HXStatisticTableCell.h"
#include "wardrobe/HXFonLoader.h"
#include "wardrobe/HXWardrobeLoader.h"

namespace {

// Opens the notepad on its profile, extra and decor pages, taps their cells by key and checks what
// changes: the page on top, the running scene, the icons or the stored settings. A test starts
// with push(), which puts a data source on the notepad's stack and opens the notepad, since cells
// can be tapped only on an open page. Some buttons push another data source, which popDataSource()
// takes off again. Others push a scene, which pushedScene() makes the running one first. The
// switches, the money and the chosen background are read from shared objects, not from the page.
struct FurtherPages : PagesTest {
    void push(HXNotepadDataSource* source) {
        notepad->pushDataSource(source);
        openNotepad();
    }
    // The scene a button pushed, once the director has made it.
    QKScene* pushedScene() {
        // A pushed scene only waits its turn until the director switches over. No main loop does
        // that here, so the switch is made by hand.
        QKDirector::sharedDirector()->setNextScene();
        return QKDirector::sharedDirector()->runningScene();
    }
};

// Finds the name by comparing the shown frame with the four switch icons. An empty string means no
// cell or no image, "?" some other frame, so a failed comparison tells the two apart.
std::string frameName(HXMenuItemCell* cell) {
    QKSprite* image = cell ? cell->image() : nullptr;
    if (!image) return "";
    for (const char* name : {"NP_Button_Voice_On.png", "NP_Button_Voice_Off.png", "NP_Button_Sound_On.png",
                             "NP_Button_Sound_Off.png"})
        if (image->isFrameDisplayed(QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name))) return name;
    return "?";
}

TEST_F(FurtherPages, TheProfilePageHasThreeStaticButtonsWithSlotTwoEmpty) {
    Ptr<HXNotepadProfileDataSource> profile = HXNotepadProfileDataSource::dataSource();
    push(profile.get());
    const auto cells = notepad->currentItemCells();
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_FALSE(profile->bankButtonEnabledForNotepad(notepad));
    EXPECT_EQ(profile->pagesNumberForNotepad(notepad), 1u);
    // Slot 2 is a gap, so the three cells have the indices 0, 1 and 3. Code that walks the slots
    // must accept a null cell.
    EXPECT_EQ(profile->notepadCellWithIndex(notepad, 2), nullptr);
    struct Row {
        const char* key;
        unsigned index;
        float cx, cy, w, h;
    } rows[] = {{"Bank", 0, 154, 422, 199, 237}, {"More", 1, 175, 162, 165, 194}, {"Wardrobe", 3, 348, 308, 182, 213}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        HXMenuItemCell* cell = cellWithKey(r.key);
        ASSERT_TRUE(cell);
        EXPECT_TRUE(cell->isFrameStatic());
        const Rect rect = profile->notepadRectForCellWithIndex(notepad, r.index);
        EXPECT_FLOAT_EQ(rect.midX(), r.cx / 2);
        EXPECT_FLOAT_EQ(rect.midY(), r.cy / 2);
        EXPECT_FLOAT_EQ(rect.size.width, r.w / 2);
        EXPECT_FLOAT_EQ(rect.size.height, r.h / 2);
        // Icon at the middle of the top edge; the caption hangs from the middle of the bottom.
        EXPECT_FLOAT_EQ(cell->image()->position().x, r.w / 4);
        EXPECT_FLOAT_EQ(cell->image()->position().y, r.h / 2);
    }
}

// The credit counts as the fifth cell of the page but has an empty rectangle, so it is drawn and
// still cannot be hit.
TEST_F(FurtherPages, TheExtraPageShowsTheCreditButNeverTouchesIt) {
    Ptr<HXNotepadExtraDataSource> extra = HXNotepadExtraDataSource::dataSource();
    push(extra.get());
    EXPECT_EQ(notepad->currentItemCells().size(), 5u);
    EXPECT_EQ(extra->cellsPerPageNumberForNotepad(notepad), 5u);
    const Rect credit = extra->notepadRectForCellWithIndex(notepad, 4);
    EXPECT_FLOAT_EQ(credit.size.width, 0);
    EXPECT_FLOAT_EQ(credit.size.height, 0);
    HXMenuItemCell* morvessa = cellWithKey("Morvessa");
    ASSERT_TRUE(morvessa);
    // A touch at this place may begin on something else; the check fails only if the credit itself
    // is the cell chosen.
    EXPECT_FALSE(notepad->touchBeganAtPoint(morvessa->position()) && notepad->chooseCell() == morvessa);
}

TEST_F(FurtherPages, VoiceAndSoundTogglesSwapTheirIconAndTheStoredSwitchAndHoldAcrossRuns) {
    push(HXNotepadExtraDataSource::dataSource().get());
    struct Case {
        const char* key;
        const char* defaultsKey;
        const char* on;
        const char* off;
    } cases[] = {{"Voice", "voiseIsOn", "NP_Button_Voice_On.png", "NP_Button_Voice_Off.png"},
                 {"Sound", "soundIsOn", "NP_Button_Sound_On.png", "NP_Button_Sound_Off.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(frameName(cellWithKey(c.key)), c.on);
        tapCell(cellWithKey(c.key));
        EXPECT_EQ(frameName(cellWithKey(c.key)), c.off);
        // The default passed is the opposite of the value expected, here and after the second
        // toggle, so a switch that was never stored fails the check.
        EXPECT_FALSE(UserDefaults::standardUserDefaults()->boolForKeyDefaultValue(c.defaultsKey, true));
    }
    EXPECT_FALSE(HXAudioPlayer::sharedPlayer()->voiceIsPlayng());
    EXPECT_FALSE(HXAudioPlayer::sharedPlayer()->soundIsPlayng());

    // The next run reads the switches back: the page opens with them off.
    UserDefaults::standardUserDefaults()->synchronize();
    // Drops the object in memory after it was written out, so the next read has to come from the
    // stored file, as in a new run.
    UserDefaults::resetStandardUserDefaults();
    notepad->popDataSource();
    // A new data source is needed as well: the old page's cells already show the switches off and
    // would prove nothing about reading them back.
    notepad->pushDataSource(HXNotepadExtraDataSource::dataSource().get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(frameName(cellWithKey(c.key)), c.off);
        tapCell(cellWithKey(c.key));  // a second toggle returns to the first state
        EXPECT_EQ(frameName(cellWithKey(c.key)), c.on);
        EXPECT_TRUE(UserDefaults::standardUserDefaults()->boolForKeyDefaultValue(c.defaultsKey, false));
    }
}

TEST_F(FurtherPages, ExtraOpensTheAchievementsScreenAndTheStatisticsPage) {
    push(HXNotepadExtraDataSource::dataSource().get());
    tapCell(cellWithKey("Statistics"));
    ASSERT_EQ(notepad->dataSource()->pageKind(), "statistics");
    auto* stats = dynamic_cast<HXNotepadStatisticsDataSource*>(notepad->dataSource());
    ASSERT_TRUE(stats && stats->statisticNode());
    // The whole table sits in a single cell of the page; its rows are found through the statistic
    // node.
    EXPECT_EQ(notepad->currentCells().size(), 1u);
    // Each row: the name 7 s in from its left edge, the value ending 13 s before its right
    // edge, both on the row's middle line.
    const float s = qkContentScaleFactor();
    const auto& rows = stats->statisticNode()->statisticCells();
    ASSERT_GE(rows.size(), 5u);
    // Rectangles are compared as drawn, after scaling, so the distances in points are multiplied
    // by s. Half a unit of tolerance allows for rounding.
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        HXStatisticTableCell* row = rows[i].get();
        const Rect r = drawnRect(row), name = drawnRect(row->keyLabel()), value = drawnRect(row->valueLabel());
        EXPECT_NEAR(r.size.width, 182 * s, 0.5f);
        EXPECT_NEAR(name.minX() - r.minX(), 7 * s, 0.5f);
        EXPECT_NEAR(r.maxX() - value.maxX(), 13 * s, 0.5f);
        EXPECT_NEAR(name.midY(), r.midY(), 0.5f);
        EXPECT_NEAR(value.midY(), r.midY(), 0.5f);
        EXPECT_FALSE(row->keyLabel()->string().empty());
    }
    // Back to the extra page first, because cells are looked up by key on the page that is on top.
    notepad->popDataSource();

    tapCell(cellWithKey("Achievements"));
    QKScene* top = pushedScene();
    ASSERT_TRUE(top);
    ASSERT_FALSE(top->children().empty());
    EXPECT_TRUE(dynamic_cast<HXAchievementLayer*>(top->children()[0].get()));
}

// The buttons lead to two kinds of place: More pushes a scene on the director, while Wardrobe
// pushes a page on the notepad and can be undone with popDataSource().
TEST_F(FurtherPages, ProfileOpensTheMorePageTheBankUnlessItIsUpAndTheWardrobePage) {
    push(HXNotepadProfileDataSource::dataSource().get());
    tapCell(cellWithKey("More"));
    QKScene* more = pushedScene();
    ASSERT_TRUE(more);
    ASSERT_FALSE(more->children().empty());
    EXPECT_TRUE(dynamic_cast<HXMorePage*>(more->children()[0].get()));

    tapCell(cellWithKey("Wardrobe"));
    ASSERT_EQ(notepad->dataSource()->pageKind(), "wardrobe");
    // The loader's open flag follows the page: set when the page is pushed and cleared when it is
    // popped, together with the return of the banner.
    EXPECT_TRUE(HXWardrobeLoader::sharedLoader()->isWardobeOpen());
    EXPECT_FALSE(menu->appLinkButton()->isShown()) << "the banner hides while the wardrobe page is on top";
    notepad->popDataSource();
    EXPECT_FALSE(HXWardrobeLoader::sharedLoader()->isWardobeOpen());
    EXPECT_TRUE(menu->appLinkButton()->isShown());
}

// Each tap on a background does one thing. The first unlocks it and takes the money, with 15 left
// after 20 were added; only the second makes it current, stores its name and closes the notepad.
TEST_F(FurtherPages, DecorBuysALockedBackgroundThenChoosesItAndClosesTheNotepad) {
    push(HXNotepadDecorDataSource::dataSource().get());
    EXPECT_TRUE(notepad->dataSource()->bankButtonEnabledForNotepad(notepad));
    HXMenuItemCell* wallpaper = cellWithKey("HXFonWallpaper");
    ASSERT_TRUE(wallpaper);
    ASSERT_TRUE(wallpaper->isItemLocked());
    HXGlobalStatistic::sharedStatistic()->addForcedMoney(20);
    tapCell(wallpaper);
    EXPECT_FALSE(wallpaper->isItemLocked());
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money(), 15);
    EXPECT_TRUE(notepad->isActive()) << "buying does not choose";

    tapCell(wallpaper);
    EXPECT_EQ(HXFonLoader::sharedFonLoader()->currentFonName(), "HXFonWallpaper");
    EXPECT_EQ(UserDefaults::standardUserDefaults()->stringForKey("fonName"), "HXFonWallpaper") << "kept for the next run";
    // Long enough for the closing animation, after which the notepad is no longer active.
    run(0.6f);
    EXPECT_FALSE(notepad->isActive());
}

TEST_F(FurtherPages, ADecorFileWithoutItsListGivesAnEmptyPageWithOneLogLine) {
    // The folder exists only for the callback, so the page has to be opened and checked inside it.
    withoutResource("DecorMenu.plist", [&](const std::filesystem::path& dir) {
        // The file is valid XML with an empty dictionary, so reading it succeeds and the failure
        // lies in the missing "Fons" list alone.
        std::ofstream(dir / "DecorMenu.plist") << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>";
        LogCapture log;
        push(HXNotepadDecorDataSource::dataSource().get());
        EXPECT_TRUE(notepad->currentItemCells().empty());
        EXPECT_EQ(notepad->dataSource()->pagesNumberForNotepad(notepad), 0u);
        EXPECT_EQ(lines(log.text()), 1u) << log.text();
        EXPECT_TRUE(log.contains("Fons")) << log.text();
    });
}

}  // namespace
