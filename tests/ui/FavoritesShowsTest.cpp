// What the player sees the favourites shelf do: its drop and lift along their paths with the
// tab turning, the slots' places, a slot growing under the finger, the panel moved away for a
// mini-game and back, a dropped item flying into its slot, the preview over a filled slot and
// the hint fading after the first drop.
#include <gtest/gtest.h>

#include "engine/HXWorldGlobals.h"
#include "engine/QKLabelBMFont.h"
#include "tests/ui/NotepadTestSupport.h"
#include "tests/ui/UiShowsSupport.h"
#include "ui/HXFavoriteCell.h"
#include "ui/HXMenuFavorites.h"
#include "ui/HXMenuItemCell.h"

namespace {

struct FavoritesShows : CellTest {
    Ptr<HXMenuFavorites> panel;

    void SetUp() override {
        CellTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* icon : {"TestCrate_Icon.png", "TestAnvil_Icon.png"}) NotepadTest::addIconFrame(icon);
    }
    void TearDown() override {
        panel = nullptr;
        CellTest::TearDown();
    }
    void makePanel(const char* storedSlot = nullptr, const char* id = nullptr) {
        if (storedSlot)
            UserDefaults::standardUserDefaults()->setObjectForKey(
                Value(Dictionary::create({{storedSlot, Value(id)}}).get()), HXMenuFavorites::kFavoritesKey);
        panel = HXMenuFavorites::favoritesWithCellsCount(5);
        ASSERT_TRUE(panel);
        scene->addChild(panel.get());
        seconds(0.5f);  // past the refusal of touches that follow each other closely
    }
    Ptr<HXMenuItemCell> itemCell(const std::string& itemId) {
        Ptr<Dictionary> d = HXElementsLoader::sharedLoader()->itemDefForItemID(itemId);
        return HXMenuItemCell::cellWithItemDefCategoryKey(d.get(), Value("TestTools"));
    }
    float P() const { return HXPTMRatio; }
    float H() const { return QKDirector::sharedDirector()->winSize().height; }
    float x0() const { return (HXWorldCenter.x + 0.075f) * P(); }
    // Slot i's centre on the screen while the shelf hangs at y.
    Point slotOnScreen(unsigned i, float shelfY) const {
        const Size fs = panel->favoritesFon()->contentSize();
        return Point(x0() + (-7 + 3.5f * static_cast<float>(i)) * P(), shelfY - fs.height / 2 + 4.5f * P());
    }
    void record(ShowRecorder& rec, float s) { rec.run([&] { frames(1); }, static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(FavoritesShows, TheShelfDropsAndLiftsAlongItsPathsWhileItsTabTurns) {
    makePanel();
    const float Hh = H(), p = P();
    const QKNode* shelf = panel->favoritesFon();
    ShowRecorder rec(scene.get());
    rec.sample();
    EXPECT_NEAR(rec.trackOf(shelf)->last().at.x, x0(), 0.01f);
    EXPECT_NEAR(rec.trackOf(shelf)->last().at.y, Hh + 1.2f * p, 0.01f) << "closed, it hangs above the top edge";
    const QKNode* tab = panel->arrow();
    ASSERT_TRUE(tab);
    EXPECT_NEAR(rec.trackOf(tab)->last().at.x, x0() + 0.1f, 0.01f);

    // A tap on the tab drops the shelf: a small lift, a fast eased fall past its place, a bounce, rest.
    const Rect tabRect = drawnRect(const_cast<QKNode*>(tab));
    tap(Point(tabRect.midX(), tabRect.midY()));
    ASSERT_TRUE(panel->isFavoritesActive());
    record(rec, 1);
    const ShowTrack* t = rec.trackOf(shelf);
    const float start = t->changeSpan(ShowTrack::yOf).start;
    const float easedFall = Hh + 1.7f * p - std::pow(0.5f, 1.8f) * 4.73f * p;  // half way through the 1.8 ease-in
    expectShowKnots(t, ShowTrack::yOf, start,
                    {{0, Hh + 1.2f * p}, {0.05f, Hh + 1.7f * p}, {0.15f, easedFall}, {0.25f, Hh - 3.03f * p},
                     {0.4f, Hh - 2.23f * p}, {0.55f, Hh - 2.53f * p}, {0.9f, Hh - 2.53f * p}},
                    0.3f, "the shelf dropping");
    EXPECT_NEAR(t->changeSpan(ShowTrack::yOf).duration(), 0.55f, 1.5f * kDt);
    EXPECT_EQ(t->range(ShowTrack::xOf).first, t->range(ShowTrack::xOf).second) << "it drops straight down";
    const ShowReading turn = [](const DrawnSample& s) { return std::fabs(s.rotation); };
    expectShowChange(rec.trackOf(tab), turn, start, 0.2f, 180, 0.5f, "the tab turning over");

    // A touch on the close area under the tab lifts it: down a little, an eased rise, settle above.
    const float lift = rec.now();
    tap(Point(QKDirector::sharedDirector()->winSize().width / 2, Hh - 3.83f * p - 0.6f * p));
    ASSERT_FALSE(panel->isFavoritesActive());
    record(rec, 1);
    t = rec.trackOf(shelf);  // the recorder's tracks move as it takes new ones
    const float closing = t->changeSpan(ShowTrack::yOf, lift).start;
    const float earlyRise = Hh - 3.03f * p + (0.5f * std::pow(2.0f, -5.0f)) * 4.73f * p;  // a quarter into the expo ease
    expectShowKnots(t, ShowTrack::yOf, closing,
                    {{0.1f, Hh - 3.03f * p}, {0.15f, earlyRise}, {0.3f, Hh + 1.7f * p}, {0.5f, Hh + 1.2f * p},
                     {0.9f, Hh + 1.2f * p}},
                    0.3f, "the shelf lifting");
    EXPECT_NEAR(t->changeSpan(ShowTrack::yOf, lift).duration(), 0.5f, 1.5f * kDt);
    expectShowChange(rec.trackOf(tab), turn, closing, 0.2f, 0, 0.5f, "the tab turning back", lift);
}

TEST_F(FavoritesShows, AFilledSlotStandsInItsPlaceAndGrowsUnderTheFinger) {
    makePanel("3", "TestCrate");
    HXFavoriteCell* cell = panel->cellAtSlot(3);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->image());
    const float size = 3.5f * P();
    EXPECT_NEAR(cell->image()->contentSize().width, size, 1) << "a slot's picture is 3.5 m square";
    panel->openFavorites();
    seconds(1);
    const float shelfY = H() - 2.53f * P();
    const Rect drawn = drawnRect(cell->image());
    const Point at = slotOnScreen(3, shelfY);
    EXPECT_NEAR(drawn.midX(), at.x, 1);
    EXPECT_NEAR(drawn.midY(), at.y, 1);

    ShowRecorder rec(scene.get());
    rec.sample();
    down(1, at);
    record(rec, 0.4f);
    const ShowTrack* t = rec.trackOf(cell->image());
    expectShowChange(t, ShowTrack::scaleOf, 2 * kDt, 0.1f, 1.3f, 0.001f, "the slot under the finger growing");
    const float slide = rec.now();
    move(1, Point(at.x, 20));  // off the strip: back to its size
    record(rec, 0.4f);
    t = rec.trackOf(cell->image());
    expectShowChange(t, ShowTrack::scaleOf, slide + kDt, 0.1f, 1.0f, 0.001f, "the slot shrinking back", slide);
    up(1, Point(at.x, 20));
}

TEST_F(FavoritesShows, AMiniGameLiftsThePanelOutOfSightAndBringsItBack) {
    makePanel();
    ShowRecorder rec(scene.get());
    rec.sample();
    panel->disableFavorites();
    record(rec, 0.5f);
    const ShowTrack* t = rec.trackOf(panel.get());
    expectShowChange(t, uiShowOriginY, 2 * kDt, 0.2f, 5 * P(), 0.01f, "the panel lifted away");
    EXPECT_FLOAT_EQ(t->last().box.origin.x, 0);
    const float back = rec.now();
    panel->enableFavorites();
    record(rec, 0.5f);
    t = rec.trackOf(panel.get());
    expectShowChange(t, uiShowOriginY, back + kDt, 0.2f, 0, 0.01f, "the panel back", back);
}

TEST_F(FavoritesShows, ADroppedItemFliesIntoItsSlotAndTheHintFadesAway) {
    makePanel();  // nothing stored: the hint shows
    panel->openFavorites();
    seconds(1);
    ASSERT_TRUE(panel->message());
    const float shelfY = H() - 2.53f * P();
    Ptr<HXMenuItemCell> crate = itemCell("TestCrate");
    ASSERT_TRUE(crate);
    const Point over = slotOnScreen(2, shelfY) + Point(0.4f * P(), 4.2f * P());  // the icon held above the slot

    // While the icon hangs over the slot, a half-seen preview stands in it.
    panel->preDroppedCellAtPosition(crate.get(), over);
    HXFavoriteCell* preview = panel->substrateCell();
    ASSERT_TRUE(preview);
    EXPECT_FLOAT_EQ(preview->ambientColor().a, 0.5f);
    EXPECT_NEAR(drawnRect(preview->image()).midX(), slotOnScreen(2, shelfY).x, 1);
    EXPECT_NEAR(drawnRect(preview->image()).midY(), slotOnScreen(2, shelfY).y, 1);

    ShowRecorder rec(scene.get());
    rec.sample();
    panel->menuCellDroppedAtPosition(crate.get(), over);
    HXFavoriteCell* fresh = panel->cellAtSlot(2);
    ASSERT_TRUE(fresh);
    const Ptr<QKNode> hint(panel->message());
    ASSERT_TRUE(hint);
    std::vector<float> alpha;
    rec.run([&] {
        frames(1);
        alpha.push_back(fresh->ambientColor().a);
    }, 90);
    const ShowTrack* t = rec.trackOf(fresh->image());
    ASSERT_TRUE(t);
    // It starts where the icon was let go, 4 m lower, twice as big, and lands in 0.15 s.
    EXPECT_NEAR(t->first().at.x, over.x, 1);
    EXPECT_NEAR(t->first().at.y, over.y - 4 * P(), 1);
    EXPECT_NEAR(t->first().scaleX, 2.05f, 0.01f);
    expectShowChange(t, ShowTrack::scaleOf, 2 * kDt, 0.15f, 1.0f, 0.001f, "the dropped item shrinking");
    expectShowChange(t, ShowTrack::xOf, 2 * kDt, 0.15f, slotOnScreen(2, shelfY).x, 0.5f, "the dropped item landing");
    EXPECT_NEAR(t->last().at.y, slotOnScreen(2, shelfY).y, 0.5f);
    EXPECT_NEAR(alpha.front(), 0.5f, 0.05f) << "half seen as it flies";
    EXPECT_NEAR(alpha.at(9), 1.0f, 1e-3f) << "whole once landed (0.15 s)";
    EXPECT_NEAR(alpha.at(5), 0.5f + 0.5f * 5 / 9.0f, 0.06f);
    // The hint fades out over a second, then goes.
    const ShowTrack* h = rec.trackOf(hint.get());
    ASSERT_TRUE(h);
    expectShowChange(h, ShowTrack::opacityOf, 2 * kDt, 1.0f, 0, 1, "the hint fading");
    EXPECT_EQ(panel->message(), nullptr);
    EXPECT_EQ(hint->parent(), nullptr);
}

TEST_F(FavoritesShows, APreviewOverAFilledSlotHidesItsItemInATenthAndShowsItAgain) {
    makePanel("0", "TestCrate");
    panel->openFavorites();
    seconds(1);
    Ptr<HXMenuItemCell> anvil = itemCell("TestAnvil");
    ASSERT_TRUE(anvil);
    HXFavoriteCell* crate = panel->cellAtSlot(0);
    ASSERT_TRUE(crate);
    const float y = 0.75f * HXWorldSize.y * P() + 20;
    const float left = (HXWorldCenter.x - 9.5f) * P(), slot = 20 * P() / 5;
    std::vector<float> alpha;
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            alpha.push_back(crate->ambientColor().a);
        }
    };
    panel->preDroppedCellAtPosition(anvil.get(), Point(left + 0.5f * slot, y));
    run(12);
    EXPECT_GT(alpha.at(3), 0.3f) << "a tenth of a second to go";
    EXPECT_NEAR(alpha.at(6), 0, 1e-3f);
    alpha.clear();
    panel->preDroppedCellAtPosition(anvil.get(), Point(left + 2.5f * slot, y));
    run(12);
    EXPECT_LT(alpha.at(3), 0.7f);
    EXPECT_NEAR(alpha.at(6), 1, 1e-3f);
}
}  // namespace
