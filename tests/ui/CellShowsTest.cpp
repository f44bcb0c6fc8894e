// What the player sees of an item's tile: where its icon, caption, badge, padlock and NEW mark
// are drawn and over what, the badge's own parts, the spin-to-win badge's endless sway, the sale
// badge popping in after its delay, the padlock's swing, and the icon growing under the finger.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/QKLabelAtlas.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKSprite.h"
#include "tests/ui/CellTestSupport.h"
#include "tests/ui/UiShowsSupport.h"
#include "ui/HXMenuItemCell.h"
#include "ui/HXMenuItemPrice.h"

namespace {

// Builds item tiles from small definitions and checks where their parts stand and how they move.
// Each definition gets the same item ID and icon, and a test adds only the entries that switch on
// the parts it looks at, such as a price, a discount or a lock. Places are read straight from the
// nodes, while the sway and the sale badge are recorded over time and compared from the moment
// they start to move. The padlock is followed by stepping frames until the tile says it has
// stopped.
Ptr<Dictionary> cellShowsDef(std::initializer_list<std::pair<const std::string, Value>> entries) {
    Ptr<Dictionary> d = Dictionary::create(Dictionary::Map(entries));
    d->setObjectForKey("TestThing", "itemID");
    d->setObjectForKey("Bank_button.png", "iconFrameName");
    return d;
}

// The cell's own sprite showing that frame.
QKSprite* cellShowsChild(QKNode* parent, const std::string& frame) {
    // The first direct child showing the frame is returned, and null when there is none, which the
    // caller's check of the node then reports.
    for (const Ptr<QKNode>& c : parent->children())
        if (auto* sp = dynamic_cast<QKSprite*>(c.get()); sp && showsFrame(sp, frame)) return sp;
    return nullptr;
}

struct CellShows : CellTest {
    float s() const { return qkContentScaleFactor(); }
    float P() const { return HXPTMRatio; }
    void record(ShowRecorder& rec, float seconds) { rec.run([&] { frames(1); }, static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(CellShows, EveryPartOfATileStandsInItsPlaceAndLayer) {
    // All the optional parts are switched on at once, so one tile carries the badge, the sale
    // mark, the NEW mark, the padlock and the dress label.
    Ptr<HXMenuItemCell> cell = HXMenuItemCell::cellWithItemDefCategoryKey(
        cellShowsDef({{"price", 99}, {"discount", 25}, {"IsNew", true}, {"isLocked", true}, {"costumeElements", true}}).get(),
        Value("k"));
    ASSERT_TRUE(cell);
    // The caption belongs to a tile made from an icon and a label, so it needs a second cell.
    Ptr<HXMenuItemCell> captioned = HXMenuItemCell::cellWithIconFrameLabel("Bank_button.png", "Profile");
    ASSERT_TRUE(captioned && captioned->label());
    HXMenuItemPrice* badge = cell->price();
    ASSERT_TRUE(badge && badge->priceBackground() && badge->priceLabel() && badge->costumeIdent() && badge->discountBadge());
    QKSprite* back = badge->priceBackground();
    const Size bs = back->contentSize();
    // The badge art's offset depends on the content scale: one pair of numbers at scale 1, another
    // at the others.
    const Point rest = s() == 1 ? Point(0.01f, 0.2f) : Point(1.45f, 0);
    struct Case {
        const char* what;
        QKNode* node;
        Point at;
        int z;
        Point anchor;
    };
    const float S = s(), p = P();
    // Places are relative to each node's own parent, so the amount is measured inside the badge
    // art and the icon inside the tile. Where a row takes its anchor or z order from the node
    // itself, only the other columns set a demand. The padlock's anchor is read behind a null
    // check because the table is filled before the loop tests the nodes.
    const Case cases[] = {
        {"icon", cell->image(), {45 * S, 129 * S}, 1, {0.5f, 1}},
        {"caption", captioned->label(), {45 * S, 129 * S}, 0, {0.5f, 1}},
        {"badge", badge, {45 * S, 39 * S}, 2, badge->anchorPoint()},
        {"padlock", cell->lock(), {45 * S, 45 * S}, 100, cell->lock() ? cell->lock()->anchorPoint() : Point()},
        {"NEW mark", cellShowsChild(cell.get(), "NEW-badge.png"), {19 * S, 100 * S}, 2, {0.5f, 0.5f}},
        {"badge art", back, rest, 2, {0.5f, 0.5f}},
        {"amount", badge->priceLabel(), {1.7333f * p, 1.7333f * p}, badge->priceLabel()->zOrder(), {0.5f, 0.5f}},
        {"dress label", badge->costumeIdent(), {bs.width / 2 + (S == 1 ? 0.25f * p : 0), bs.height / 2}, -1, {0.5f, 0.5f}},
        {"sale badge", badge->discountBadge(), {2 * p, 0.7f * p}, 5, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.node);
        EXPECT_NEAR(c.node->position().x, c.at.x, 0.01f);
        EXPECT_NEAR(c.node->position().y, c.at.y, 0.01f);
        EXPECT_EQ(c.node->zOrder(), c.z);
        EXPECT_FLOAT_EQ(c.node->anchorPoint().x, c.anchor.x);
        EXPECT_FLOAT_EQ(c.node->anchorPoint().y, c.anchor.y);
    }
    EXPECT_EQ(back->parent(), badge);
    EXPECT_EQ(badge->priceLabel()->parent(), back);
    EXPECT_EQ(badge->costumeIdent()->parent(), back) << "behind the badge art";
    EXPECT_EQ(badge->discountBadge()->parent(), badge);
    EXPECT_TRUE(showsFrame(badge->discountBadge(), "SALE-badge_25.png"));
    // 25 percent off 99 leaves 74.25, shown as 74.
    EXPECT_EQ(badge->priceLabel()->string(), "74");
    // The size of one character in the number map. Two digits at scale 1 are 18 wide and 9 high.
    const int w = S == 1 ? 9 : 16, h = S == 1 ? 9 : 17;
    EXPECT_NEAR(badge->priceLabel()->contentSize().width, 2 * w, 0.01f) << "two characters of the map";
    EXPECT_NEAR(badge->priceLabel()->contentSize().height, h, 0.01f);
}

TEST_F(CellShows, TheSpinToWinBadgeSwaysAndPulsesWithoutAPause) {
    Ptr<HXMenuItemPrice> spins = HXMenuItemPrice::priceWithPriceInSpins();
    ASSERT_TRUE(spins && spins->priceBackground());
    EXPECT_TRUE(showsFrame(spins->priceBackground(), "SPINtoWIN_badge.png"));
    ShowRecorder rec(scene.get());
    scene->addChild(spins.get());
    // Nine seconds hold the whole stretch of 8 s that the knots cover.
    record(rec, 9);
    const ShowTrack* t = rec.trackOf(spins.get());
    ASSERT_TRUE(t);
    const float start = t->changeSpan(ShowTrack::rotationOf).start;
    EXPECT_NEAR(start, kDt, 1.5f * kDt);
    // The sway turns 5 degrees a second and repeats every 4 s: 5 at 1 s and again at 5 s, -5 at 3
    // s and again at 7 s. The second round falling on the same beat shows that there is no pause
    // between rounds.
    expectShowKnots(t, ShowTrack::rotationOf, start,
                    {{0.5f, 2.5f}, {1, 5}, {2, 0}, {3, -5}, {4, 0}, {5, 5}, {7, -5}, {8, 0}}, 0.2f, "the sway");
    // The pulse takes half a second each way, so it is at 0.9 on the half seconds and at 1 on the
    // whole ones.
    expectShowKnots(t, ShowTrack::scaleOf, start,
                    {{0.25f, 0.95f}, {0.5f, 0.9f}, {1, 1}, {2.5f, 0.9f}, {4, 1}, {4.5f, 0.9f}, {8, 1}}, 0.002f, "the pulse");
}

TEST_F(CellShows, TheSaleBadgePopsInAfterItsDelayAndThenStaysStill) {
    Ptr<HXMenuItemCell> cell = HXMenuItemCell::cellWithItemDefCategoryKey(cellShowsDef({{"price", 40}, {"discount", 50}}).get(),
                                                                          Value("k"));
    ASSERT_TRUE(cell && cell->price() && cell->price()->discountBadge());
    ASSERT_TRUE(cell->checkIfDiscount());
    scene->addChild(cell.get());
    ShowRecorder rec(scene.get());
    // The badge is turned at once, before a frame has run, and only its return waits for the
    // delay.
    cell->showDiscountAppearAfterDelay(0.3f);
    EXPECT_FLOAT_EQ(cell->price()->discountBadge()->rotation(), 75) << "turned 75 degrees";
    record(rec, 2);
    const ShowTrack* t = rec.trackOf(cell->price()->discountBadge());
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->first().scaleX, 0, 1e-3f) << "it waits unseen";
    // Scale and rotation must start together, so both readings go through the same checks.
    for (const ShowReading& r : {ShowReading(ShowTrack::scaleOf), ShowReading(ShowTrack::rotationOf)}) {
        const ShowTrack::Span span = t->changeSpan(r);
        EXPECT_NEAR(span.start, 0.3f + kDt, 1.5f * kDt) << "after its delay";
        if (s() == 1) {
            EXPECT_NEAR(span.end - span.start, 0.5f, 5 * kDt) << "half a second (an elastic ease settles early), then still";
        }
    }
    // The delay and the pop end at 0.8 s. Two more frames allow for the steps between samples.
    EXPECT_NEAR(t->at(0.3f + 0.5f + 2 * kDt).scaleX, 1, 1e-3f);
    EXPECT_NEAR(t->at(0.3f + 0.5f + 2 * kDt).rotation, 0, 1e-2f);
    EXPECT_GT(t->range(ShowTrack::scaleOf).second, 1.05f) << "an elastic pop overshoots";
}

TEST_F(CellShows, ThePadlockSwingsThreePointsEachWayAndTheIconGrowsUnderTheFinger) {
    Ptr<HXMenuItemCell> cell = HXMenuItemCell::cellWithItemDefCategoryKey(cellShowsDef({{"isLocked", true}}).get(), Value("k"));
    ASSERT_TRUE(cell && cell->lock());
    scene->addChild(cell.get());
    const float rest = cell->lock()->position().x;
    cell->shakeLock();
    float widest = 0;
    int frames = 0;
    // The limit of 600 frames stops a swing that never ends from hanging the test; the check after
    // the loop then fails instead.
    while (cell->isLockShaking() && frames < 600) {
        // The local counter hides the fixture's method of the same name, so the call has to be
        // qualified.
        CellTest::frames(1);
        ++frames;
        widest = std::max(widest, std::fabs(cell->lock()->position().x - rest));
    }
    EXPECT_FALSE(cell->isLockShaking());
    // The place is sampled once a frame and can step past the turning point, hence the wide
    // tolerance.
    EXPECT_NEAR(widest, 3 * s(), 1.01f) << "the first half-swing reaches about 3 points";
    EXPECT_GE(cell->shakeLockCount(), 8u);
    EXPECT_LE(cell->shakeLockCount(), 9u);
    // The padlock must end exactly in its place, so that repeated swings do not make it drift.
    EXPECT_FLOAT_EQ(cell->lock()->position().x, 45 * s());
    EXPECT_GT(frames, 20) << "a swing of eight half-swings";

    cell->setIsSelected(true);
    EXPECT_FLOAT_EQ(cell->image()->scale(), 1.1f) << "the touched icon is drawn a tenth bigger";
    // The drawn size is compared with the frame's original size: an icon 60 wide is drawn 66 wide.
    EXPECT_NEAR(drawnSize(cell->image()).width, 1.1f * cell->normalFrame()->originalSize().width, 0.5f);
    cell->setIsSelected(false);
    EXPECT_FLOAT_EQ(cell->image()->scale(), 1.0f);
}
}  // namespace
