// What the player sees on the photo screen: the photo growing into its frame, every piece of the
// frame and every button in its place and layer, the white flash fading, and the save button
// popping away once its caption is saved and back on another caption.
#include <gtest/gtest.h>

#include "engine/QKMenuItemSprite.h"
#include "items/framework/HXShading.h"
#include "engine/QKTextureCache.h"
#include "tests/ui/PhotoTestSupport.h"
#include "tests/ui/UiShowsSupport.h"
#include "platform/MainQueue.h"

namespace {

// Drives a photo screen opened by the fixture and checks it in three ways: from the tracks a
// ShowRecorder takes while the scheduler is ticked by hand, from node positions read straight
// after opening, and from the save button after a save and a change of caption. Border pieces and
// menu buttons are looked up by the picture they show, and the tests assert on what was found
// before using it. Expected places are worked out from the sizes of the nodes themselves, so other
// artwork sizes need no new numbers.
struct PhotoShows : PhotoTest {
    // Adding 0.5 before the cast rounds to whole frames at sixty a second: 0.6 s gives 36 ticks
    // even if the float product falls just short of 36.
    void record(ShowRecorder& rec, float seconds) {
        rec.run([] { QKScheduler::sharedScheduler()->tick(kDt); }, static_cast<int>(seconds * 60 + 0.5f));
    }
    // The frame's pieces made from that image file, in the order they were added.
    std::vector<QKSprite*> pieces(const char* file) {
        std::vector<QKSprite*> out;
        // The cache shares one texture per file, so comparing pointers tells which file a sprite
        // was made from.
        QKTexture2D* t = QKTextureCache::sharedTextureCache()->addImage(file);
        // Testing t keeps a file that did not load from matching sprites without a texture; the
        // list is then empty and the size checks in the test fail.
        for (const Ptr<QKNode>& c : screen->screenShotWithBorder()->children())
            if (auto* sp = dynamic_cast<QKSprite*>(c.get()); sp && t && sp->texture() == t) out.push_back(sp);
        return out;
    }
    // Returns the first menu entry whose normal image is a sprite showing that frame, or null if
    // there is none, so callers must check the result before using it.
    QKMenuItemSprite* item(const char* frame) {
        for (const Ptr<QKNode>& c : screen->buttonsMenu()->children())
            if (auto* it = dynamic_cast<QKMenuItemSprite*>(c.get()))
                if (auto* normal = dynamic_cast<QKSprite*>(it->normalImage()); normal && showsFrame(normal, frame)) return it;
        return nullptr;
    }
};

TEST_F(PhotoShows, ThePhotoGrowsIntoItsFrameAndTheFlashFades) {
    openScreen();
    HXShading* flash = nullptr;
    for (const Ptr<QKNode>& c : screen->children())
        if (auto* sh = dynamic_cast<HXShading*>(c.get())) flash = sh;
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->zOrder(), 1);
    EXPECT_EQ(flash->color(), (qkColor3B{255, 255, 255})) << "a white flash";
    ShowRecorder rec(screen.get());
    std::vector<float> strength;
    // The fade is read after the tick and updateShading, so strength[i] is the value after i + 1
    // ticks. The 90 frames cover 1.5 s, past the last knot at 1.2 s.
    rec.run([&] {
        QKScheduler::sharedScheduler()->tick(kDt);
        flash->updateShading();
        strength.push_back(flash->currentFade());
    }, 90);
    const ShowTrack* t = rec.trackOf(screen->screenShotWithBorder());
    ASSERT_TRUE(t);
    const float C = QKDirector::sharedDirector()->winSize().width / 2;
    EXPECT_NEAR(t->first().at.x, C, 0.01f);
    // The scale drops 0.2 in each quarter second, undershoots to 0.6, then climbs back 0.03 in a
    // tenth. The knots of the moving part lie one kDt late, as the recorder sees them. While it
    // shrinks, a frame moves the scale by about 0.013, which expectShowKnots adds to the 0.004
    // allowed.
    expectShowKnots(t, ShowTrack::scaleOf, 0,
                    {{0.25f + kDt, 0.8f}, {0.5f + kDt, 0.6f}, {0.55f + kDt, 0.615f}, {0.6f + kDt, 0.63f}, {1.2f, 0.63f}}, 0.004f,
                    "the photo settling");
    // Half a second of shrinking and a tenth of growing back make up the 0.6 s.
    EXPECT_NEAR(t->changeSpan(ShowTrack::scaleOf).duration(), 0.6f, 2 * kDt);
    // Opaque white at once, fading to nothing over a second.
    EXPECT_NEAR(strength.at(0), 255, 5);
    // Index 29 is the thirtieth tick, half a second in, so half of 255 is left. One frame takes
    // off about 4.25, so the tolerance of 6 allows for less than two frames.
    EXPECT_NEAR(strength.at(29), 127.5f, 6);
    EXPECT_NEAR(strength.at(60), 0, 5);
}

TEST_F(PhotoShows, EveryPieceOfTheFrameAndEveryButtonStandsInItsPlace) {
    openScreen();
    QKSprite* photo = screen->screenShotImage();
    const float iw = photo->contentSize().width, ih = photo->contentSize().height;
    EXPECT_EQ(photo->zOrder(), 1);
    EXPECT_FLOAT_EQ(photo->scaleY(), -1);
    EXPECT_EQ(screen->screenShotWithBorder()->zOrder(), 1);
    const std::vector<QKSprite*> sides = pieces("PHOTOSHOT_border_SIDE.png"), tops = pieces("PHOTOSHOT_border_TOP.png"),
                                 bottoms = pieces("PHOTOSHOT_border_BOTTOM.png"),
                                 lowCorners = pieces("PHOTOSHOT_border_BOTTOM-corner.png"),
                                 highCorners = pieces("PHOTOSHOT_border_TOP-corner.png");
    ASSERT_EQ(sides.size(), 2u);
    ASSERT_EQ(tops.size(), 1u);
    ASSERT_EQ(bottoms.size(), 1u);
    ASSERT_EQ(lowCorners.size(), 2u);
    ASSERT_EQ(highCorners.size(), 2u);
    const float sw = sides[0]->contentSize().width, th = tops[0]->contentSize().height, bh = bottoms[0]->contentSize().height;
    // Places are relative to the photo's centre. A piece lies wholly outside the photo and touches
    // its edge, so its centre is half the photo plus half the piece away: a photo 480 wide with
    // sides 20 wide gives lx = -250 and rx = 250.
    const float lx = -iw / 2 - sw / 2, rx = iw / 2 + sw / 2, ty = ih / 2 + th / 2, by = -ih / 2 - bh / 2;
    EXPECT_FLOAT_EQ(sides[0]->contentSize().height, ih) << "the sides run the photo's height";
    EXPECT_FLOAT_EQ(tops[0]->contentSize().width, iw);
    EXPECT_FLOAT_EQ(bottoms[0]->contentSize().width, iw);
    struct Case {
        const char* what;
        QKSprite* piece;
        Point at;
        int z;
        bool flipped;
    };
    // Where a file is used twice, the left piece must have been added first, and the right one is
    // the same picture flipped. Corners take their x from the sides and their y from the top or
    // bottom strip, and lie one layer below those strips.
    const Case cases[] = {
        {"left side", sides[0], {lx, 0}, 2, false},        {"right side", sides[1], {rx, 0}, 2, true},
        {"top", tops[0], {0, ty}, 2, false},                {"bottom", bottoms[0], {0, by}, 2, false},
        {"low left", lowCorners[0], {lx, by}, 1, false},    {"low right", lowCorners[1], {rx, by}, 1, true},
        {"high left", highCorners[0], {lx, ty}, 1, false},  {"high right", highCorners[1], {rx, ty}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.piece->position().x, c.at.x, 0.01f);
        EXPECT_NEAR(c.piece->position().y, c.at.y, 0.01f);
        EXPECT_EQ(c.piece->zOrder(), c.z);
        EXPECT_EQ(c.piece->flipX(), c.flipped);
    }
    ASSERT_TRUE(screen->label());
    EXPECT_EQ(screen->label()->zOrder(), 2);

    const Size win = QKDirector::sharedDirector()->winSize();
    const Point C(win.width / 2, win.height / 2);
    // Margins are multiples of the content scale rounded down, so 2.5 would count as 2. The
    // buttons are laid out round the photo at its settled scale of 0.63, although no tick has run
    // here; a photo 480 wide gives hw = 151.2.
    const float s = std::floor(qkContentScaleFactor()), hw = iw * 0.63f / 2, hh = ih * 0.63f / 2;
    QKMenuItemSprite* close = item("Achievements_Closed.png");
    QKMenuItemSprite* next = item("Achievements_Right.png");
    QKMenuItemSprite* previous = item("Achievements_Left.png");
    QKMenuItemSprite* microblog = item("PHOTOSHOT_button-TWITTER.png");
    QKMenuItemSprite* social = item("PHOTOSHOT_button-FACEBOOK.png");
    QKMenuItemSprite* save = item("PHOTOSHOT_button-SAVE.png");
    ASSERT_TRUE(close && next && previous && microblog && social && save);
    auto size = [](QKNode* n) { return n->contentSize(); };
    // The right edge of this button stands 6 * s beyond the photo's right edge and its top 11 * s
    // below the photo's bottom. The rest of the bottom row is measured from this point.
    const Point mp(C.x + hw - size(microblog).width / 2 + 6 * s, C.y - hh - size(microblog).height / 2 - 11 * s);
    struct Button {
        const char* what;
        QKNode* node;
        Point at;
    };
    // The close button keeps half its own size free to the screen's edges. The arrows stand 10 * s
    // outside the photo with their lower edges level with its bottom, and save mirrors mp across
    // the middle of the screen.
    const Button buttons[] = {
        {"close", close, {win.width - size(close).width, win.height - size(close).height}},
        {"next", next, {C.x + hw + size(next).width / 2 + 10 * s, C.y - hh + size(next).height / 2}},
        {"previous", previous, {C.x - hw - size(previous).width / 2 - 10 * s, C.y - hh + size(previous).height / 2}},
        {"microblog", microblog, mp},
        {"social", social, {mp.x - size(microblog).width / 2 - size(social).width / 2 - 4 * s, mp.y}},
        {"save", save, {win.width - mp.x, mp.y}},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.what);
        // A button's position is relative to its menu, so it is converted before being compared
        // with screen points.
        const Point at = b.node->parent()->convertToWorldSpace(b.node->position());
        EXPECT_NEAR(at.x, b.at.x, 0.01f);
        EXPECT_NEAR(at.y, b.at.y, 0.01f);
    }
    QKSprite* shareTo = nullptr;
    QKSprite* title = nullptr;
    for (const Ptr<QKNode>& c : screen->children())
        if (auto* sp = dynamic_cast<QKSprite*>(c.get())) {
            if (showsFrame(sp, "PHOTOSHOT_caption-SHARETO.png")) shareTo = sp;
            if (showsFrame(sp, "PHOTOSHOT_title.png")) title = sp;
        }
    ASSERT_TRUE(shareTo && title);
    // Compares a child of the screen with a button in the menu without converting, which needs the
    // two spaces to share an origin.
    EXPECT_NEAR(shareTo->position().x, social->position().x - size(social).width / 2 - size(shareTo).width / 2 - 4 * s, 0.01f);
    EXPECT_NEAR(shareTo->position().y, mp.y + 2 * s, 0.01f);
    EXPECT_NEAR(title->position().x, C.x, 0.01f);
    EXPECT_NEAR(title->position().y, C.y + hh + size(title).height / 2 + 8 * s, 0.01f);
}

TEST_F(PhotoShows, ASavedCaptionsButtonPopsAwayAndComesBackOnAnother) {
    openScreen();
    // With a single caption, nextTitle would have no other one to bring the button back on.
    ASSERT_GE(screen->randomTitles().size(), 2u);
    ShowRecorder rec(screen.get());
    // One second lets the opening show settle before the save is timed.
    record(rec, 1);
    screen->saveFile();
    // Runs what saving has put on the main queue, so that the delay is counted from here.
    MainQueue::drain();
    const float saved = rec.now();
    record(rec, 0.6f);
    const ShowTrack* t = rec.trackOf(screen->saveOnDevice());
    ASSERT_TRUE(t);
    EXPECT_FALSE(screen->saveOnDevice()->isEnabled());
    // A tenth of a second later it fades out over a tenth, swelling to 1.2 in 0.03 s and shrinking to nothing.
    const float start = t->changeSpan(ShowTrack::opacityOf, saved).start;
    EXPECT_NEAR(start - saved, 0.1f, 2.5f * kDt);
    EXPECT_NEAR(t->changeSpan(ShowTrack::opacityOf, saved).duration(), 0.1f, 1.5f * kDt);
    // The swell lasts less than two frames, so a sample may miss the 1.2 peak; 1.1 still proves
    // that it happened.
    EXPECT_GT(t->range(ShowTrack::scaleOf, saved).second, 1.1f) << "it swells first";
    EXPECT_FALSE(t->last().shown);
    // Taken before the caption changes, so the spans below leave out the button's earlier
    // vanishing.
    const float back = rec.now();
    screen->nextTitle(nullptr);
    record(rec, 0.4f);
    t = rec.trackOf(screen->saveOnDevice());  // the recorder's tracks move as it takes new ones
    EXPECT_TRUE(t->last().shown);
    EXPECT_TRUE(screen->saveOnDevice()->isEnabled());
    EXPECT_NEAR(t->changeSpan(ShowTrack::opacityOf, back).duration(), 0.1f, 1.5f * kDt);
    EXPECT_EQ(t->last().opacity, 255);
    EXPECT_NEAR(t->last().scaleX, 1.0f, 1e-3f);
    EXPECT_GT(t->range(ShowTrack::scaleOf, back).second, 1.1f) << "it swells, then settles";
    EXPECT_NEAR(t->changeSpan(ShowTrack::scaleOf, back).duration(), 0.1f, 1.5f * kDt);
}
}  // namespace
