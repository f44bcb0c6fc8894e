// Where a hint is drawn on the game screen: right of the open notepad and whole on the screen,
// back in the middle once the notepad goes up, under the favourites shelf while it is down, beside
// what the player must see, and held back while something holds the stage; a start-up hint about
// the notepad is left out once the player has opened it.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/HXStageHold.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/UserDefaults.h"
#include "tests/support/DrawnTestSupport.h"
#include "tests/ui/NotepadTestSupport.h"
#include "ui/HXHelpMessage.h"
#include "ui/HXMenuFavorites.h"
#include "ui/HXMiniHelp.h"

namespace {

// The bubble hangs on field, a plain node of the scene, and belongs to the one shared help. That
// help outlives a test, so the fixture purges it on both sides and no hint or layer carries over.
struct HelpPlaces : NotepadTest {
    Ptr<QKNode> field;
    void SetUp() override {
        NotepadTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Help.plist", "Help.png");
        HXMiniHelp::purgeSharedHelp();
        field = QKNode::node();
        scene->addChildZ(field.get(), 0);
        HXMiniHelp::sharedHelp()->installMessageOnLayer(field.get());
    }
    void TearDown() override {
        // Purged while field still exists, since the bubble is field's child, and before the base
        // fixture takes the stage down.
        HXMiniHelp::purgeSharedHelp();
        field = nullptr;
        NotepadTest::TearDown();
    }
    // Asks the shared help each time, because a purge in the middle of a test makes an earlier
    // pointer stale.
    HXHelpMessage* bubble() const { return HXMiniHelp::sharedHelp()->message(); }
    // Everything the bubble draws (text, bulb, arrow), in screen points.
    Rect bubbleRect() const {
        // The box starts inside out, so the first part sets all four edges. Parts spanning x 10 to
        // 50 and 40 to 70 give 10 to 70, a width of 60. With no parts x1 stays below x0 and the
        // result is an empty Rect.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const auto& [part, r] : bubble()->drawnRects()) {
            x0 = std::min(x0, r.minX()), y0 = std::min(y0, r.minY());
            x1 = std::max(x1, r.maxX()), y1 = std::max(y1, r.maxY());
        }
        return x1 < x0 ? Rect() : Rect(x0, y0, x1 - x0, y1 - y0);
    }
    Size win() const { return QKDirector::sharedDirector()->winSize(); }
    // Half a point of slack on each side: a left edge at -0.4 passes, one at -0.6 fails.
    void expectWholeOnScreen(const Rect& r) const {
        EXPECT_GE(r.minX(), -0.5f);
        EXPECT_LE(r.maxX(), win().width + 0.5f);
        EXPECT_GE(r.minY(), -0.5f);
        EXPECT_LE(r.maxY(), win().height + 0.5f);
    }
};

TEST_F(HelpPlaces, AHintStandsRightOfTheOpenNotepadAndReturnsToTheMiddleWhenItGoesUp) {
    openNotepad();
    const Rect page = notepad->pageWorldRect();
    // An empty page would make the clearance check below mean nothing.
    ASSERT_GT(page.size.width, 0);
    ASSERT_TRUE(HXMiniHelp::sharedHelp()->showMessage("ColdWeaponTrajectoryHelp"));
    run(0.5f);
    ASSERT_TRUE(bubble()->visible());
    Rect r = bubbleRect();
    EXPECT_GE(r.minX(), page.maxX()) << "clear of the notepad";
    expectWholeOnScreen(r);
    EXPECT_LE(bubble()->scale(), 1.0f);

    // The hint is not shown again: it lasts ten seconds and only half a second has run, so the
    // same bubble has to move.
    menu->hideMenuWithSound(false);
    run(1);
    r = bubbleRect();
    EXPECT_NEAR(r.midX(), win().width / 2, 1) << "the notepad up, the hint stands in the middle";
    expectWholeOnScreen(r);
    // The place is that of the bubble's centre: with a screen 640 high, a bubble 80 high and 32
    // points to the metre, 640 - 40 - 128 = 472.
    EXPECT_NEAR(bubble()->position().y, win().height - bubble()->getContentSize().height / 2 - 4 * HXPTMRatio, 0.5f);
}

TEST_F(HelpPlaces, AHintHangsUnderTheFavouritesShelfWhileItIsDown) {
    HXMenuFavorites* shelf = menu->favoritesNode();
    ASSERT_TRUE(shelf && shelf->arrow());
    shelf->openFavorites();
    // The drop takes 0.55 s, so after a second the shelf is at rest and its tab can be measured.
    run(1);
    ASSERT_TRUE(HXMiniHelp::sharedHelp()->showMessage("FlameHelp"));
    run(0.5f);
    ASSERT_TRUE(bubble()->visible());
    const Rect tab = drawnRect(shelf->arrow());
    const Rect r = bubbleRect();
    // Height matters only where bubble and tab overlap sideways; a bubble beside the tab may stand
    // higher.
    if (r.maxX() > tab.minX() && r.minX() < tab.maxX()) {
        EXPECT_LE(r.maxY(), tab.minY() + 0.5f) << "under the shelf's tab";
    }
    expectWholeOnScreen(r);
    shelf->closeFavoritesWithSound(false);
    run(1);
    EXPECT_NEAR(bubble()->position().y, win().height - bubble()->getContentSize().height / 2 - 4 * HXPTMRatio, 0.5f)
        << "the shelf up, back at its place";
}

TEST_F(HelpPlaces, AHintAskedClearOfAPlaceStandsBesideIt) {
    const float W = win().width, H = win().height;
    // y grows upwards, so a rect from H - 120 with a height of 120 touches the top edge.
    struct Case {
        const char* what;
        Rect clear;
    } cases[] = {
        {"the middle of the top", Rect(W / 2 - 60, H - 120, 120, 120)},
        {"the right of the top", Rect(W - 200, H - 100, 200, 100)},
        {"the left of the top", Rect(0, H - 100, 220, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with a new help, as the last case's hint would still be on show; the
        // new one needs its layer again.
        HXMiniHelp::purgeSharedHelp();
        HXMiniHelp::sharedHelp()->installMessageOnLayer(field.get());
        ASSERT_TRUE(HXMiniHelp::sharedHelp()->showMessageClearOf("GhostStormHelp", c.clear));
        run(0.5f);
        const Rect r = bubbleRect();
        // The first drawn part is taken as the text. Only the text must clear the place, while the
        // whole bubble must fit the screen.
        const Rect text = bubble()->drawnRects().front().second;
        EXPECT_FALSE(text.intersects(c.clear)) << "the text stays off what the player must see";
        expectWholeOnScreen(r);
    }
}

TEST_F(HelpPlaces, WhileTheStageIsHeldAHintWaitsAndComesAfterwards) {
    HXStageHold hold("a test show");
    hold.hold();
    // The refused hint is kept, not lost: it appears after release() with no second call.
    EXPECT_FALSE(HXMiniHelp::sharedHelp()->showMessage("AwakeGrumboHelp"));
    run(1);
    EXPECT_FALSE(bubble()->visible()) << "nothing over the held stage";
    hold.release();
    run(0.5f);
    ASSERT_TRUE(bubble()->visible()) << "it comes once the stage is free";
    EXPECT_EQ(bubble()->text(), "Grumbo is still awake:\nknock him out first!");

    // A hint on show gives way when a show takes the stage.
    hold.hold();
    run(0.5f);
    EXPECT_FALSE(bubble()->visible());
    hold.release();
}

TEST_F(HelpPlaces, TheNotepadHintIsLeftOutOnceThePlayerHasOpenedIt) {
    // Eight zero counts, stored before the start-up hints are asked for, stand for a player who
    // has seen none of them.
    Ptr<Array> fresh = Array::create();
    for (int i = 0; i < 8; ++i) fresh->add(Value(0));
    UserDefaults::standardUserDefaults()->setObjectForKey(fresh, "gameRunHelp");
    openNotepad();
    menu->hideMenuWithSound(false);
    run(1);
    HXMiniHelp* h = HXMiniHelp::sharedHelp();
    h->showMessage("GameStartHelp");
    run(4.6f);
    ASSERT_TRUE(bubble()->visible());
    EXPECT_EQ(bubble()->text(), "Grab Grumbo by any part\nand throw him around.") << "the next hint comes first";
    // A hint left out is not counted as shown, so its entry stays 0 although the next one has come
    // up.
    EXPECT_EQ(h->startHelpMessageIndex().front(), 0) << "the notepad's hint keeps its place";
}
}  // namespace
