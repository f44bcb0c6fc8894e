// The scene photo: the doll's smile, the caption's side and order, saving with a caption,
// the caption's place in the exported picture, and a photo screen without its data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "character/HXGrumboFace.h"
#include "damage/HXFreezeEffect.h"
#include "engine/QKRenderTexture.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/PhotoAlbum.h"
#include "platform/SystemAlert.h"
#include "tests/ui/PhotoTestSupport.h"
#include "ui/HXScreenCapture.h"
#include "ui/HXScreenCaptureMenu.h"
#include "tests/support/TempDir.h"

// mutateGrumbo() swaps the mouth for a photo mouth and reports whether it did; restoreGrumbo()
// puts the earlier frame back. In a busy or hurt state it must refuse and leave both the mouth and
// previousMouth() untouched.
TEST_F(PhotoTest, TheDollSmilesForThePhotoUnlessHeIsBusyOrHurt) {
    const std::vector<std::string> photoMouths = {
        "Grumbo_mimic_O.png",         "Grumbo_mimic_OO.png",     "Grumbo_mimic_OOO.png",    "Grumbo_mimic_12_rest-M.png",
        "Grumbo_mimic_11_rest.png",   "Grumbo_mimic_10_A-rest.png", "Grumbo_mimic_9_A.png", "Grumbo_mimic_x_x.png",
        "Grumbo_mimic_2_)).png",      "Grumbo_mimic_1_))).png",  "Grumbo_mimic_0_)))).png"};
    Ptr<HXScreenCapture> camera = make<HXScreenCapture>();
    QKSprite* mouth = grumbo->face()->mouth();
    ASSERT_TRUE(mouth);
    // Any speech under way is ended first, since talking is one of the states in which the smile
    // is refused.
    grumbo->face()->forcedStopTalking();
    const Ptr<QKSpriteFrame> before = mouth->displayedFrame();
    ASSERT_TRUE(camera->mutateGrumbo());
    // Which photo mouth is chosen is not fixed, so any frame from the list will do.
    EXPECT_TRUE(std::any_of(photoMouths.begin(), photoMouths.end(), [&](const std::string& name) {
        return mouth->isFrameDisplayed(QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name));
    }));
    camera->restoreGrumbo();
    EXPECT_TRUE(mouth->isFrameDisplayed(before.get())) << "the smile is for the shot only";

    // Each case pairs the call that brings the state about with the one that ends it.
    struct Case {
        const char* what;
        std::function<void()> make, undo;
    };
    const std::vector<Case> busy = {
        {"knocked out", [&] { grumbo->setIsKnockedOut(true); }, [&] { grumbo->setIsKnockedOut(false); }},
        {"talking", [&] { grumbo->face()->startTalkingForTimeAnimationName(2, "GeneralTalk"); },
         [&] { grumbo->face()->forcedStopTalking(); }},
        {"crazy eyes", [&] { grumbo->face()->setCrazyEyesWithAnimation(true, false); },
         [&] { grumbo->face()->setCrazyEyesWithAnimation(false, false); }},
        {"frozen", [&] { grumbo->freezeEffect()->setPartEffected(1, true); },
         [&] { grumbo->freezeEffect()->setPartEffected(1, false); }},
        {"an arm torn off", [&] { grumbo->destroyJointsForPart(part(kGrumboPartRightArm)); },
         [&] { grumbo->initJointsForPart(part(kGrumboPartRightArm)); }},
    };
    for (const Case& c : busy) {
        c.make();
        // The frame is taken after make(), because the state itself, such as talking, may already
        // have changed the mouth.
        const Ptr<QKSpriteFrame> kept = mouth->displayedFrame();
        EXPECT_FALSE(camera->mutateGrumbo()) << c.what;
        EXPECT_TRUE(mouth->isFrameDisplayed(kept.get())) << c.what;
        EXPECT_FALSE(camera->previousMouth()) << c.what;
        // The state is undone before the next case; otherwise a later refusal could be due to an
        // earlier state.
        c.undo();
    }
}

// World y grows upwards, so -4 puts the doll in the lower half and the caption on top. Label
// heights count from the middle of the screen: with a height of 320, 160 - 64 = 96 is 64 points
// under the top edge, and 31 - 160 = -129 is 31 points above the bottom.
TEST_F(PhotoTest, TheCaptionGoesBelowWhenTheDollIsInTheUpperHalf) {
    grumbo->setNewPosition(b2Vec2(HXWorldCenter.x, HXWorldCenter.y - 4));
    openScreen();
    ASSERT_TRUE(screen);
    const Size win = QKDirector::sharedDirector()->winSize();
    EXPECT_TRUE(screen->isTopLabel());
    EXPECT_FLOAT_EQ(screen->labelStatrPosition().y, win.height / 2 - 64);
    // The screen is closed and opened again around the move, so that the side is worked out for
    // the doll's new place.
    closeScreen();
    grumbo->setNewPosition(b2Vec2(HXWorldCenter.x, HXWorldCenter.y + 4));
    openScreen();
    EXPECT_FALSE(screen->isTopLabel());
    EXPECT_FLOAT_EQ(screen->labelStatrPosition().y, 31 - win.height / 2);
}

// Checks the caption's place in the pixels and not in the node. Picture rows count from the top,
// so with a height of 320 the caption is expected near row 64 when the doll is low and near 320 -
// 31 = 289 when it is high, give or take 6 rows.
TEST_F(PhotoTest, TheExportedPictureIsThePhotoWithTheCaptionInItsPlace) {
    for (bool dollUp : {false, true}) {
        grumbo->setNewPosition(b2Vec2(HXWorldCenter.x, HXWorldCenter.y + (dollUp ? 4.0f : -4.0f)));
        openScreen();
        ASSERT_TRUE(screen);
        ASSERT_TRUE(screen->label()) << "the caption's font is among the resources";
        const RGBAImage image = screen->exportedImage();
        const Size win = QKDirector::sharedDirector()->winSize();
        ASSERT_EQ(image.width, static_cast<int>(win.width));
        ASSERT_EQ(image.height, static_cast<int>(win.height));
        // A point this close to the corner would show the frame's colour if the frame were drawn
        // into the export.
        EXPECT_EQ(image.pixel(5, 5).b, 255) << "the photo fills the picture, without the frame";
        const float row = captionRow(image);
        const float expected = dollUp ? win.height - 31 : 64;
        EXPECT_NEAR(row, expected, 6) << (dollUp ? "below" : "on top");
        // Exporting must leave the label where it was, or the caption would jump on the open
        // screen.
        EXPECT_EQ(screen->label()->position(), screen->labelStatrPosition()) << "the caption goes back on screen";
        closeScreen();
    }
}

// The five titles hold "a" three times, so three remain, and the written "\n" pair becomes a real
// line break. Size and set are compared together: the set ignores the order, and the size rules
// out repeats.
TEST_F(PhotoTest, CaptionsComeShuffledEachOnceAndPageRoundTheEnds) {
    auto titles = Array::create({Value("a"), Value("b\\nc"), Value("a"), Value("d"), Value("a")});
    std::set<std::string> firsts;
    // Fixed seeds make the outcome the same on every run. Twelve of them give the first place
    // enough chances to hold more than one caption.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Random::seed(seed);
        const auto shuffled = HXScreenCaptureMenu::shuffledTitles(titles.get());
        ASSERT_EQ(shuffled.size(), 3u);
        EXPECT_EQ(std::set<std::string>(shuffled.begin(), shuffled.end()), (std::set<std::string>{"a", "b\nc", "d"}));
        firsts.insert(shuffled.front());
    }
    EXPECT_GT(firsts.size(), 1u) << "the order is random";
    EXPECT_TRUE(HXScreenCaptureMenu::shuffledTitles(nullptr).empty());

    openScreen();
    ASSERT_TRUE(screen && screen->label());
    // Paging back from index 0 must wrap to the last caption and forward from there to 0: with 5
    // captions, 0, 4, 0. More than two are asked for, so that the last index is clearly not 0 or
    // 1.
    ASSERT_GT(screen->randomTitles().size(), 2u);
    const unsigned last = static_cast<unsigned>(screen->randomTitles().size() - 1);
    EXPECT_EQ(screen->label()->string(), screen->randomTitles()[0]);
    screen->previosTitle();
    EXPECT_EQ(screen->currentIndex(), last);
    EXPECT_EQ(screen->label()->string(), screen->randomTitles()[last]);
    screen->nextTitle();
    EXPECT_EQ(screen->currentIndex(), 0u);
}

// Saved captions are remembered by their index written as text. The path is 0 (saved), 1, 2
// (saved), 1, 0, 1, 2, and the save button must be hidden on 0 and 2 and shown on 1 in both
// directions.
TEST_F(PhotoTest, ASavedCaptionHidesSaveUntilAnotherCaptionShows) {
    openScreen();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(saveShown());
    saveAndAnswer();
    ASSERT_EQ(PhotoAlbum::shared().savedPhotos().size(), 1u);
    EXPECT_EQ(screen->savedTitles(), (std::set<std::string>{"0"}));
    EXPECT_FALSE(saveShown());
    screen->nextTitle();
    // The button fades, so its state is read after 0.3 seconds; the opacity of 255 below confirms
    // that the fade has ended.
    tick(0.3f);
    EXPECT_TRUE(saveShown()) << "caption 1 is not saved";
    EXPECT_EQ(screen->saveOnDevice()->opacity(), 255);
    screen->nextTitle();
    saveAndAnswer();
    screen->previosTitle();
    tick(0.3f);
    EXPECT_TRUE(saveShown());
    screen->previosTitle();
    tick(0.3f);
    EXPECT_FALSE(saveShown()) << "back on caption 0, which was saved";
    screen->nextTitle();
    screen->nextTitle();
    tick(0.3f);
    EXPECT_FALSE(saveShown()) << "caption 2 was saved";
    EXPECT_EQ(screen->savedTitles(), (std::set<std::string>{"0", "2"}));
}

// Two failures are told apart: a refused access shows an alert with advice, while a failed write
// is logged in one line. In both cases the caption stays unsaved and the button stays, so the user
// can try again.
TEST_F(PhotoTest, ARefusingOrBrokenAlbumLeavesTheCaptionUnsaved) {
    openScreen();
    ASSERT_TRUE(screen);
    PhotoAlbum::shared().setAccessDeniedOverride(true);
    saveAndAnswer();
    EXPECT_TRUE(screen->savedTitles().empty());
    EXPECT_TRUE(saveShown());
    SystemAlert* alert = SystemAlertCenter::shared().currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Couldn't Save Photo");
    EXPECT_EQ(alert->message(),
              "Please go to Settings > Privacy > Photos to allow Ruckamo to save photos to your library.");
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"OK"});
    // The first alert is cleared, otherwise the null check in the second half would find it.
    SystemAlertCenter::shared().reset();

    PhotoAlbum::shared().clearAccessOverride();
    const std::string album = PhotoAlbum::shared().albumDirectory();
    // A plain file takes the place of the album folder, so access is granted but no picture can be
    // written inside it.
    std::filesystem::remove_all(album);
    { std::ofstream(album) << "not a folder"; }
    LogCapture log;
    saveAndAnswer();
    EXPECT_TRUE(screen->savedTitles().empty());
    EXPECT_TRUE(saveShown());
    EXPECT_EQ(SystemAlertCenter::shared().currentAlert(), nullptr) << "only a refusal shows the alert";
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1) << log.text();
    std::filesystem::remove(album);
}

TEST_F(PhotoTest, WithoutCaptionsOrArtTheScreenStillOpensAndPagingDoesNothing) {
    namespace fs = std::filesystem;
    // The folder lives as long as this object, so it is declared outside the block that uses the
    // screen. Its one file is a valid but empty caption list.
    const TempDir made("grumbo-photo-bare");
    const fs::path bare = made.path();
    { std::ofstream(bare / "ScreenshotTitles.plist") << "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"; }
    QKBundle::setResourceDirectory(bare.string());
    // Files already in the cache would still be served after the folder changes, so it is emptied
    // here and again after the real folder is set.
    QKFileCache::sharedFileCache()->removeAllObjects();
    {
        LogCapture log;
        openScreen();
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->randomTitles().empty());
        // The label may be missing or empty; both are accepted.
        EXPECT_EQ(screen->label() ? screen->label()->string() : "", "");
        // With no captions there is no last index to wrap to, so paging either way must leave the
        // index at 0.
        screen->nextTitle();
        screen->previosTitle();
        EXPECT_EQ(screen->currentIndex(), 0u);
        EXPECT_TRUE(log.contains("no captions"));
    }
    closeScreen();
    QKBundle::setResourceDirectory(GRUMBO_RESOURCES);
    QKFileCache::sharedFileCache()->removeAllObjects();
}
