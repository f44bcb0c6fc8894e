// What the player sees on the item list's extra page: the big cell's place and picture, the three
// pictures flying out one after the other from behind the notepad, the get-it-now button growing
// in and pulsing, and all of them shrinking away in turn when the notepad closes.
#include <gtest/gtest.h>

#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "tests/ui/PagesTestSupport.h"
#include "tests/ui/UiShowsSupport.h"
#include "ui/HXNotepadSpinoffItemsDataSource.h"
#include "ui/HXSpinoffGetItButton.h"
#include "ui/HXSpinoffLastPageItemCell.h"

namespace {

struct SpinoffShows : PagesTest {
    Ptr<HXNotepadSpinoffItemsDataSource> list;
    void SetUp() override {
        PagesTest::SetUp();
        if (HasFatalFailure()) return;
        list = HXNotepadSpinoffItemsDataSource::dataSourceWithCategory("TestTools");
        notepad->pushDataSource(list.get());
        openNotepad();
        while (notepad->currentPage() + 2 < list->pagesNumberForNotepad(notepad))
            notepad->pageButtonPressed(notepad->nextPageButton());
        run(0.5f);
    }
    HXSpinoffLastPageItemCell* lastCell() {
        for (const Ptr<QKNode>& c : notepad->currentCells())
            if (auto* last = dynamic_cast<HXSpinoffLastPageItemCell*>(c.get())) return last;
        return nullptr;
    }
    float s() const { return qkContentScaleFactor(); }
    void record(ShowRecorder& rec, float seconds) { rec.run([&] { frames(1); }, static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(SpinoffShows, ThePicturesFlyOutInTurnAndTheButtonGrowsInAndPulses) {
    ShowRecorder rec(menu.get());
    rec.sample();
    notepad->pageButtonPressed(notepad->nextPageButton());  // the extra page
    HXSpinoffLastPageItemCell* cell = lastCell();
    ASSERT_TRUE(cell);
    const std::vector<Ptr<QKNode>> shown = cell->animatedSprites();
    ASSERT_EQ(shown.size(), 4u);
    const float S = s(), u = S / 2, H = QKDirector::sharedDirector()->winSize().height;
    record(rec, 2);

    // The big cell covers most of the page, its picture hanging from the cell's top.
    const Point origin = notepad->convertToWorldSpace(Point(39 * u, 85 * u));
    const Rect drawn = drawnRect(cell);
    EXPECT_NEAR(drawn.minX(), origin.x, 0.5f);
    EXPECT_NEAR(drawn.minY(), origin.y, 0.5f);
    EXPECT_NEAR(drawn.size.width, 415 * u, 0.5f);
    EXPECT_NEAR(drawn.size.height, 494 * u, 0.5f);
    ASSERT_TRUE(cell->image());
    const Rect picture = drawnRect(cell->image());
    EXPECT_NEAR(picture.midX(), origin.x + 208 * u, 0.5f);
    EXPECT_NEAR(picture.maxY(), origin.y + 494 * u, 0.5f);

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ShowTrack* t = rec.trackOf(shown[static_cast<size_t>(i)].get());
        ASSERT_TRUE(t);
        EXPECT_EQ(t->first().z, 105) << "under the notepad";
        EXPECT_FALSE(t->first().shown);
        EXPECT_NEAR(t->first().scaleX, 0.5f, 1e-3f);
        const float appear = 0.4f + 0.1f * static_cast<float>(i);
        EXPECT_NEAR(t->firstShown(), appear + kDt, 1.5f * kDt) << "each waits a tenth longer";
        const ShowTrack::Span move = t->changeSpan(ShowTrack::xOf);
        EXPECT_NEAR(move.start, appear + kDt, 1.5f * kDt);
        EXPECT_NEAR(move.duration(), 0.5f, 2 * kDt);
        EXPECT_NEAR(t->last().at.x - t->first().at.x, 270 * S, 0.5f) << "out beside the notepad";
        EXPECT_FLOAT_EQ(t->last().at.y, t->first().at.y);
        expectShowChange(t, ShowTrack::scaleOf, appear + kDt, 0.2f, 1.0f, 1e-3f, "growing to its size");
    }
    // The button: under the pictures, at the start + (270, -150), grows in an elastic 0.3 s after 0.7 s.
    auto* button = dynamic_cast<HXSpinoffGetItButton*>(shown[3].get());
    ASSERT_TRUE(button);
    const Point start = menu->convertToNodeSpace(Point(100 * S, H - 210 * S)) + Point(0, 80 * S);
    EXPECT_NEAR(button->position().x, start.x + 270 * S, 0.01f);
    EXPECT_NEAR(button->position().y, start.y - 150 * S, 0.01f);
    EXPECT_EQ(button->zOrder(), 0);
    const ShowTrack* b = rec.trackOf(button);
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->first().scaleX, 0.01f, 1e-4f);
    const ShowTrack::Span grow = b->changeSpan(ShowTrack::scaleOf, 0, 1.2f);
    EXPECT_NEAR(grow.start, 0.7f + kDt, 2 * kDt);
    EXPECT_NEAR(grow.duration(), 0.3f, 2.5f * kDt);  // an elastic ease settles a frame early
    EXPECT_NEAR(b->at(1.1f).scaleX, 1, 1e-3f);
    // Its picture pulses to 1.05 and back, a quarter second each way, for ever.
    const ShowTrack* content = rec.trackOf(button->contentNode());
    ASSERT_TRUE(content);
    const ShowReading own = [b](const DrawnSample& d) {
        return d.scaleX / b->at(d.time).scaleX;
    };
    expectShowKnots(content, own, kDt, {{1.25f, 1.05f}, {1.5f, 1.0f}, {1.75f, 1.05f}}, 0.003f, "the pulse");
}

TEST_F(SpinoffShows, ClosingTheNotepadShrinksThemAwayOneAfterTheOther) {
    notepad->pageButtonPressed(notepad->nextPageButton());
    run(1.5f);
    HXSpinoffLastPageItemCell* cell = lastCell();
    ASSERT_TRUE(cell);
    const std::vector<Ptr<QKNode>> shown = cell->animatedSprites();
    ASSERT_EQ(shown.size(), 4u);
    std::vector<std::vector<float>> scales(shown.size());
    menu->hideMenuWithSound(false);
    for (int f = 0; f < 30; ++f) {
        frames(1);
        for (size_t j = 0; j < shown.size(); ++j) scales[j].push_back(shown[j]->parent() ? shown[j]->scale() : -1);
    }
    for (size_t j = 0; j < shown.size(); ++j) {
        SCOPED_TRACE(j);
        // j hundredths of a second of waiting, a tenth to shrink, then gone.
        const auto gone = std::find(scales[j].begin(), scales[j].end(), -1.0f);
        ASSERT_NE(gone, scales[j].end()) << "removed";
        const int goneFrame = static_cast<int>(gone - scales[j].begin()) + 1;
        EXPECT_NEAR(goneFrame * kDt, 0.01f * static_cast<float>(j) + 0.1f, 2.5f * kDt);
        EXPECT_EQ(shown[j]->parent(), nullptr);
    }
    EXPECT_TRUE(cell->animatedSprites().empty());
}
}  // namespace
