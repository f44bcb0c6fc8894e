// What the player sees of the game screen's frame: where the notepad's art, header, arrows, dots
// and bank button are drawn and over what, the notepad's drop with its bounce, its lift, its moves
// out of the way and back, the flap's swing, the recycle bin tilting open and wobbling shut, and
// the menu layer's counters in their corners, moved off and back for a mini-game.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemSprite.h"
#include "minigames/HXSpinsCounterButton.h"
#include "tests/ui/NotepadTestSupport.h"
#include "tests/ui/UiShowsSupport.h"
#include "ui/HXAppLinkButton.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXGoldLabel.h"
#include "ui/HXMenuDots.h"
#include "ui/HXMenuFavorites.h"
#include "ui/HXRecycle.h"

namespace {

// Records where the parts of the game screen are drawn, frame by frame, and compares the tracks
// with expected places, layers and timings. A test samples the scene at rest, starts a movement
// and calls record(), which steps the frames and samples them. It then takes a node's track again
// and checks its start, length, end and chosen points between. When one recorder follows several
// movements, rec.now() marks where the next begins, so the earlier ones are left out. Distances
// come in three units: s() is the content scale, u() is half of it, and P() is one metre.
struct NotepadShows : NotepadTest {
    float s() const { return qkContentScaleFactor(); }
    float u() const { return s() / 2; }
    float P() const { return HXPTMRatio; }
    Size win() const { return QKDirector::sharedDirector()->winSize(); }
    // The notepad's own sprite of that frame.
    QKSprite* notepadSprite(const std::string& frame) {
        // Looks only at the notepad's direct children and returns the first match, or null.
        // Sprites nested deeper, such as the page's rule line, need a search of their own.
        for (const Ptr<QKNode>& c : notepad->children())
            if (auto* sprite = dynamic_cast<QKSprite*>(c.get()); sprite && showsFrame(sprite, frame)) return sprite;
        return nullptr;
    }
    // A point of the notepad's page on the screen.
    Point onPage(float x, float y) const { return notepad->convertToWorldSpace(Point(x, y)); }
    // Adding 0.5 rounds to the nearest frame. A plain cast could drop one when a product such as
    // 0.8 * 60 falls just short of a whole number.
    void record(ShowRecorder& rec, float seconds) { rec.run([&] { frames(1); }, static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(NotepadShows, ThePageArtHeaderArrowsAndDotsStandInTheirPlacesAndLayers) {
    openNotepad();
    tap(slotOnScreen(0));  // "Stuff": a deeper page with the back arrow, the bank button and pages
    run(0.3f);
    ASSERT_EQ(notepad->dataSourceCount(), 2u);
    QKSprite* page = notepadSprite("NP_Notepad_a.png");
    QKSprite* back = notepadSprite("NP_Notepad_b.png");
    QKSprite* flap = notepadSprite("NP_Notepad_c.png");
    ASSERT_TRUE(page && back && flap);
    const Size ps = page->contentSize();
    // The page art reaches 21 units left of the notepad's origin and 85 below it, hence the shift
    // of its centre.
    const Point pageCentre = onPage(ps.width / 2 - 21 * u(), ps.height / 2 - 85 * u());
    ShowRecorder rec(scene.get());
    rec.sample();
    struct Case {
        const char* what;
        const QKNode* node;
        Point at;  // where its anchor is drawn
        int z;
    };
    // The flap turns about a point near its lower left corner, and a track gives the place of the
    // anchor. Moving from the centre by (0.196 - 0.5) of the width and (0.105 - 0.5) of the height
    // gives that point, with the flap's centre on the page's.
    const Size fs = flap->contentSize();
    QKSprite* line = nullptr;
    for (const Ptr<QKNode>& c : page->children())
        if (auto* sp = dynamic_cast<QKSprite*>(c.get()); sp && showsFrame(sp, "NP_Line.png")) line = sp;
    ASSERT_TRUE(line);
    const Case cases[] = {
        {"page", page, pageCentre, 0},
        {"back pages", back, pageCentre, -100},
        {"front flap", flap, pageCentre + Point((0.196f - 0.5f) * fs.width, (0.105f - 0.5f) * fs.height), 200},
        {"rule line", line, pageCentre + Point(0.4f * P(), 10.1f * P()), 1},
        {"header", notepad->header(), onPage(214 * u(), 608 * u()), 5},
        {"back arrow", notepad->backButton(), onPage(69 * u(), 608 * u()), 0},
        {"previous page", notepad->prevPageButton(), onPage(69 * u(), 57 * u()), 0},
        {"next page", notepad->nextPageButton(), onPage(382 * u(), 57 * u()), 0},
        {"dots", notepad->dots(), onPage(226 * u(), 57 * u()), 5},
        {"bank button", notepad->bankButton(), onPage(376 * u(), 606 * u()), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.node);
        const ShowTrack* t = rec.trackOf(c.node);
        ASSERT_TRUE(t);
        EXPECT_NEAR(t->last().at.x, c.at.x, 0.6f);
        EXPECT_NEAR(t->last().at.y, c.at.y, 0.6f);
        // Layer order means something only among children of one parent. The arrows belong to a
        // menu, so their z in the table is not compared; the order of that menu is checked below.
        if (c.node->parent() == notepad || c.node == line) {
            EXPECT_EQ(t->last().z, c.z);
        }
    }
    EXPECT_FLOAT_EQ(flap->anchorPoint().x, 0.196f);
    EXPECT_FLOAT_EQ(flap->anchorPoint().y, 0.105f);
    EXPECT_EQ(notepad->backButton()->parent()->zOrder(), 2) << "the buttons' menu";
    EXPECT_EQ(notepad->zOrder(), 110) << "the notepad lies over the other widgets";
    EXPECT_FALSE(notepad->prevPageButton()->visible()) << "the first page has no previous arrow";
    struct Arrow {
        QKMenuItemSprite* button;
        const char* normal;
        const char* pressed;
        bool mirrored;
    } arrows[] = {{notepad->backButton(), "NP_Red.png", "NP_Red_Press.png", false},
                  {notepad->prevPageButton(), "NP_Blue.png", "NP_Blue_Press.png", false},
                  {notepad->nextPageButton(), "NP_Blue.png", "NP_Blue_Press.png", true}};
    // The next-page arrow has no art of its own: it is the previous-page picture mirrored, in its
    // normal and its pressed state.
    for (const Arrow& a : arrows) {
        SCOPED_TRACE(a.normal);
        auto* normal = dynamic_cast<QKSprite*>(a.button->normalImage());
        auto* pressed = dynamic_cast<QKSprite*>(a.button->selectedImage());
        ASSERT_TRUE(normal && pressed);
        EXPECT_TRUE(showsFrame(normal, a.normal));
        EXPECT_TRUE(showsFrame(pressed, a.pressed));
        EXPECT_EQ(normal->flipX(), a.mirrored);
        EXPECT_EQ(pressed->flipX(), a.mirrored);
    }
    for (HXMenuItemCell* cell : notepad->currentItemCells()) EXPECT_EQ(cell->zOrder(), 1);
}

// Both movements overshoot by 0.8 m. The drop swings through its place and back before it rests;
// the lift dips below the open place, rises past the closed one and settles.
TEST_F(NotepadShows, TheNotepadDropsWithABounceAndLiftsBackAboveTheTop) {
    const float H = win().height, p = P();
    ShowRecorder rec(scene.get());
    rec.sample();
    const ShowTrack* t = rec.trackOf(notepad);
    ASSERT_TRUE(t);
    EXPECT_FLOAT_EQ(t->last().box.origin.y, H + 5 * s()) << "closed, only its tab hangs into the screen";
    menu->showMenu();
    record(rec, 1);
    t = rec.trackOf(notepad);
    const float open = H - 320 * s();
    // The start is read from the track, so a frame of delay between the call and the first
    // movement does not shift the points.
    const float start = t->changeSpan(uiShowOriginY).start;
    // Times count from the start: 0.8 m too low at 0.21 s, then 0.64 m and 0.32 m too high, in
    // place at 0.51 s. The point at 0.9 s shows that it stays there.
    expectShowKnots(t, uiShowOriginY, start,
                    {{0.21f, open - 0.8f * p}, {0.31f, open + 0.64f * p}, {0.41f, open + 0.32f * p},
                     {0.51f, open}, {0.9f, open}},
                    0.3f, "the notepad dropping");
    EXPECT_NEAR(t->range(uiShowOriginY).first, open - 0.8f * p, 2) << "it overshoots 0.8 m";
    EXPECT_NEAR(t->changeSpan(uiShowOriginY).duration(), 0.51f, 1.5f * kDt);
    EXPECT_FLOAT_EQ(t->range(uiShowOriginX).first, 0);
    EXPECT_FLOAT_EQ(t->range(uiShowOriginX).second, 0);

    // Marks the time before the lift, so that changeSpan() skips the drop recorded on the same
    // track.
    const float lift = rec.now();
    menu->hideMenuWithSound(false);
    record(rec, 1);
    t = rec.trackOf(notepad);
    const float closing = t->changeSpan(uiShowOriginY, lift).start;
    const float closed = H + 5 * s();
    // The long rise runs from 0.1 to 0.4 s, and 0.175 s is a quarter of it. An exponential ease in
    // and out has covered 0.5 * 2^-5, or 1/64, of the distance by then, so the notepad has hardly
    // moved; an even movement would fail here.
    const float quarter = open - 0.8f * p + 0.5f * std::pow(2.0f, -5.0f) * (closed + 0.8f * p - (open - 0.8f * p));
    expectShowKnots(t, uiShowOriginY, closing,
                    {{0.1f, open - 0.8f * p}, {0.175f, quarter}, {0.4f, closed + 0.8f * p}, {0.55f, closed}, {0.9f, closed}},
                    0.3f, "the notepad lifting");
    EXPECT_NEAR(t->changeSpan(uiShowOriginY, lift).duration(), 0.55f, 1.5f * kDt);
}

// The way back depends on the distance: from 104 points above the open place or less it slides in
// 0.2 s, from 106 it takes the full drop with the bounce. The limit lies between the two.
TEST_F(NotepadShows, FromNearItsPlaceTheNotepadSlidesThereWithoutABounce) {
    const float open = win().height - 320 * s();
    struct Case {
        float from;      // how far above the open place the drag left it
        bool bounce;
    } cases[] = {{104, false}, {60, false}, {106, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        menu->hideMenuWithSound(false);
        // The lift has to finish before the notepad is placed by hand, or it would carry it on
        // from there.
        run(1);
        notepad->setPosition(Point(0, open + c.from * s()));
        ShowRecorder rec(scene.get());
        rec.sample();
        notepad->open();
        record(rec, 0.8f);
        const ShowTrack* t = rec.trackOf(notepad);
        const ShowTrack::Span span = t->changeSpan(uiShowOriginY);
        EXPECT_NEAR(span.duration(), c.bounce ? 0.51f : 0.2f, 1.5f * kDt);
        EXPECT_NEAR(t->range(uiShowOriginY).first, c.bounce ? open - 0.8f * P() : open, c.bounce ? 2 : 0.01f);
        EXPECT_FLOAT_EQ(t->last().box.origin.y, open);
    }
}

// The pushed-away place is 200 points above the closed one. The way there takes 0.5 s and the way
// back 0.3 s.
TEST_F(NotepadShows, AMiniGamePushesTheNotepadAwayAndBringsItBackClosed) {
    const float H = win().height;
    ShowRecorder rec(scene.get());
    rec.sample();
    menu->cleanScreenElements();
    record(rec, 1);
    const ShowTrack* t = rec.trackOf(notepad);
    expectShowChange(t, uiShowOriginY, 2 * kDt, 0.5f, H + 205 * s(), 0.01f, "the notepad pushed away");
    const float back = rec.now();
    menu->returnScreenElements();
    record(rec, 1);
    t = rec.trackOf(notepad);
    expectShowChange(t, uiShowOriginY, back + kDt, 0.3f, H + 5 * s(), 0.01f, "the notepad back", back);

    // Closed while a mini-game hid it: it lifts to its closed place, then on to the pushed-away one.
    openNotepad();
    menu->cleanScreenElements();
    EXPECT_TRUE(notepad->isActive()) << "an open notepad stays until closed";
    const float shut = rec.now();
    menu->hideMenuWithSound(false);
    record(rec, 1.5f);
    t = rec.trackOf(notepad);
    // The lift ends at 0.55 s and the push follows without a pause. At 0.8 s, half of its 0.5 s,
    // it has covered 100 of 200 points, so it moves at an even speed.
    expectShowKnots(t, uiShowOriginY, t->changeSpan(uiShowOriginY, shut).start,
                    {{0.55f, H + 5 * s()}, {0.8f, H + 5 * s() + 100 * s()}, {1.05f, H + 205 * s()}}, 0.3f,
                    "the notepad closed while hidden");
}

TEST_F(NotepadShows, TheFlapSwingsAroundItsSkewAndStretchesWithIt) {
    QKSprite* flap = notepadSprite("NP_Notepad_c.png");
    ASSERT_TRUE(flap);
    // Start values far outside the swing, so the first frame replaces both.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 600; ++i) {
        const float before = flap->skewX();  // each frame stretches it by the skew it had, then swings it on
        frames(1);
        const float skew = flap->skewX();
        lo = std::min(lo, skew), hi = std::max(hi, skew);
        // The stretch falls as the skew leaves the middle: 1.03 at 4 degrees, 1.0 at -1 or 9. An
        // ASSERT stops at the first wrong frame instead of reporting up to 600 of them.
        ASSERT_NEAR(flap->scaleY(), 1.03f - 0.03f * std::fabs(before - 4) / 5, 1e-4f) << "frame " << i;
    }
    EXPECT_GE(lo, 4 - 5 - 0.01f) << "it swings about 4 degrees, 5 either way at most";
    EXPECT_LE(hi, 4 + 5 + 0.01f);
    // The limits above would also hold for a flap that stands still; this check rules that out.
    EXPECT_GT(hi - lo, 2) << "it keeps swinging";
}

TEST_F(NotepadShows, TheBinTiltsOpenAndWobblesShutOrSnapsShut) {
    HXRecycle* bin = menu->recycle();
    QKSprite* body = bin->recycle();
    QKSprite* lid = bin->recycleTop();
    ASSERT_TRUE(body && lid);
    EXPECT_EQ(body->zOrder(), -14);
    EXPECT_EQ(lid->zOrder(), -16);
    // The bin hangs partly off the screen, 1.5 m in from the right edge and 1.5 m below the
    // bottom.
    const Point corner(win().width - 1.5f * P(), -1.5f * P());
    const float w = body->contentSize().width;
    // Body and lid share one anchor, the middle of the base, and one position, which uses the
    // body's width for both. That keeps them together while they turn.
    for (QKSprite* sp : {body, lid}) {
        EXPECT_FLOAT_EQ(sp->anchorPoint().x, 0.5f);
        EXPECT_FLOAT_EQ(sp->anchorPoint().y, 0);
        EXPECT_FLOAT_EQ(sp->position().x, corner.x + w / 2);
        EXPECT_FLOAT_EQ(sp->position().y, corner.y);
    }
    ShowRecorder rec(scene.get());
    rec.sample();
    bin->openRecycle();
    record(rec, 0.6f);
    for (QKSprite* sp : {body, lid})
        expectShowChange(rec.trackOf(sp), ShowTrack::rotationOf, 2 * kDt, 0.3f, -30, 0.01f, "tilting open");
    const float shut = rec.now();
    bin->closeRecycle();
    record(rec, 1);
    for (QKSprite* sp : {body, lid}) {
        const ShowTrack* t = rec.trackOf(sp);
        const float start = t->changeSpan(ShowTrack::rotationOf, shut).start;
        // From -30 degrees the bin swings past upright to 14 and back in shrinking steps, 14, -10,
        // 6, -2, until it stands still at 0.62 s.
        expectShowKnots(t, ShowTrack::rotationOf, start,
                        {{0.16f, 14}, {0.29f, -10}, {0.41f, 6}, {0.52f, -2}, {0.62f, 0}, {0.9f, 0}}, 0.2f, "the wobble");
        EXPECT_NEAR(t->changeSpan(ShowTrack::rotationOf, shut).duration(), 0.62f, 1.5f * kDt);
    }
    bin->openRecycle();
    run(0.5f);
    const float snap = rec.now();
    // Without the wobble the bin still turns, straight to 0 in 0.2 s; it does not jump.
    bin->closeRecycleAnimated(false);
    record(rec, 0.5f);
    for (QKSprite* sp : {body, lid})
        expectShowChange(rec.trackOf(sp), ShowTrack::rotationOf, snap + kDt, 0.2f, 0, 0.01f, "snapping shut", snap);
}

// Each row gives a resting place and the place taken during a mini-game. Bucks and gold leave up
// and to the right, the bin down and to the right, 200 points each way; the spins counter moves
// 300 to the right only.
TEST_F(NotepadShows, TheCountersStandInTheirCornersAndLeaveForAMiniGame) {
    const float W = win().width, H = win().height, S = s(), p = P();
    ShowRecorder rec(scene.get());
    // This sample, taken before anything moves, becomes the first of each track and serves below
    // as the resting place.
    rec.sample();
    struct Case {
        const char* what;
        const QKNode* node;
        Point home, away;
        int z;
    };
    HXBucksLabel* bucks = menu->bucksLabel();
    HXGoldLabel* gold = menu->goldLabel();
    HXSpinsCounterButton* spins = menu->spinsCounter();
    ASSERT_TRUE(bucks && gold && spins);
    const Case cases[] = {
        {"bucks", bucks, {W - 8 * S, H - 36 * S}, {W - 8 * S + 200, H - 36 * S + 200}, 100},
        {"gold", gold, {W - 8 * S, H - 13 * S}, {W - 8 * S + 200, H - 13 * S + 200}, 0},
        {"spins", spins, {W - 28 * S, H - 75 * S}, {W - 28 * S + 300, H - 75 * S}, 100},
        {"bin", menu->recycle()->recycle(), {W - 1.5f * p + menu->recycle()->recycle()->contentSize().width / 2, -1.5f * p},
         {W - 1.5f * p + 200 + menu->recycle()->recycle()->contentSize().width / 2, -1.5f * p - 200}, -14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.node->zOrder(), c.z);
        EXPECT_NEAR(c.node->position().x, c.home.x, 0.01f);
        EXPECT_NEAR(c.node->position().y, c.home.y, 0.01f);
    }
    EXPECT_EQ(menu->favoritesNode()->zOrder(), 101);
    ASSERT_TRUE(menu->appLinkButton());
    EXPECT_EQ(menu->appLinkButton()->zOrder(), 105);
    EXPECT_NEAR(menu->appLinkButton()->position().x, 250 * S, 0.01f);
    EXPECT_NEAR(menu->appLinkButton()->position().y, H / 2 - 30 * S, 0.01f);

    menu->cleanScreenElements();
    record(rec, 0.6f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShowTrack* t = rec.trackOf(c.node);
        // Turns a movement in two directions into one number, the distance from the first drawn
        // place: about 282.8 for 200 by 200 points, 300 for the spins counter. The starting place
        // is copied into the lambda.
        const ShowReading distance = [home = t->first().at](const DrawnSample& d) {
            return std::hypot(d.at.x - home.x, d.at.y - home.y);
        };
        expectShowChange(t, distance, 2 * kDt, 0.3f, std::hypot(c.away.x - c.home.x, c.away.y - c.home.y), 0.05f, "leaving");
        EXPECT_NEAR(c.node->position().x, c.away.x, 0.01f);
        EXPECT_NEAR(c.node->position().y, c.away.y, 0.01f);
    }
    const float back = rec.now();
    menu->returnScreenElements();
    record(rec, 0.6f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShowTrack* t = rec.trackOf(c.node);
        // The horizontal place is enough for the return, since the four nodes in the table had
        // moved sideways. The exact end in both directions is checked on the node itself.
        expectShowChange(t, ShowTrack::xOf, back + kDt, 0.3f, t->first().at.x, 0.05f, "coming back", back);
        EXPECT_NEAR(c.node->position().x, c.home.x, 0.01f);
        EXPECT_NEAR(c.node->position().y, c.home.y, 0.01f);
    }
}
}  // namespace
