// The menu layer's touch rules: the notepad tab (where a drag ends decides), the bucks
// counter's corner following the counter, the recycle bin (open first, empty the stage
// only past two whole seconds since the last time, not while zooming), and a touch
// elsewhere that closes the open notepad and goes on to the play field.
#include <gtest/gtest.h>

#include <string>

#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "economy/HXAnimationManager.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "platform/NotificationCenter.h"
#include "tests/ui/NotepadTestSupport.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXRecycle.h"

namespace {
using MenuLayerTouches = NotepadTest;

// The notepad's heights on the menu layer: closed 5 s above the screen's top edge, open
// 320 s below it, pushed away 200 s higher than closed (s the content scale).
float notepadY(const char* where) {
    const float H = QKDirector::sharedDirector()->winSize().height, s = qkContentScaleFactor();
    const std::string w = where;
    // A name other than open or closed gives the pushed-away height. With H = 320 and s = 1 the
    // three are 0, 325 and 525.
    return w == "open" ? H - 320 * s : w == "closed" ? H + 5 * s : H + 205 * s;
}

Point tabPoint(HXMenuLayer* menu) {
    // The tab's rectangle is read at each call, because the tab moves with the notepad. The point
    // lies 5 above its lower edge.
    const Rect tab = menu->notepadTabRect();
    return Point(tab.midX(), tab.minY() + 5);
}

TEST_F(MenuLayerTouches, WhereATabDragEndsOpensOrClosesTheNotepad) {
    const float P = HXPTMRatio;
    struct Case {
        float endY;  // in metres of the screen
        bool open;
    } cases[] = {
        {18.5f, true},    // a tap on the tab ends above 18 P
        {17.5f, false},   // a short drag that ends between 14.67 P and 18 P goes back
        {14.8f, false},
        {14.5f, true},    // dragged far enough
        {6, true},
    };
    // The height where the finger lifts decides, not the length of the drag: above 18 P opens,
    // between 14.67 P and 18 P closes, and below 14.67 P opens. The values 14.8 and 14.5 sit on
    // either side of the lower limit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endY);
        // Each case starts from a closed notepad at rest, since an open one would close on release
        // wherever the drag ended.
        menu->hideMenuWithSound(false);
        run(1);
        ASSERT_FALSE(notepad->isActive());
        const Point start = tabPoint(menu.get());
        Ptr<QKTouch> touch = make<QKTouch>(1, Point(), 0.0);
        ASSERT_TRUE(menu->touchBeganAtPoint(touch.get(), start));
        EXPECT_TRUE(notepad->isDragging());
        EXPECT_TRUE(menu->isDraggingTab());
        // Taken after the touch has begun, so the move is measured from where the drag picked the
        // notepad up.
        const float y0 = notepad->position().y;
        menu->tabTouchMovedToPoint(Point(start.x, c.endY * P));
        EXPECT_FLOAT_EQ(notepad->position().y, y0 + c.endY * P - start.y) << "the notepad follows the finger";
        menu->tabTouchEndedAtPoint(Point(start.x, c.endY * P));
        EXPECT_FALSE(notepad->isDragging());
        EXPECT_FALSE(menu->isDraggingTab());
        // The state changes at the release itself; the notepad needs the following second to slide
        // to its height.
        EXPECT_EQ(notepad->isActive(), c.open);
        run(1);
        EXPECT_FLOAT_EQ(notepad->position().y, notepadY(c.open ? "open" : "closed"));
    }
}

TEST_F(MenuLayerTouches, AnOpenNotepadClosesOnAnyTabDragEndAndAHiddenOneTakesNoDrag) {
    openNotepad();
    Ptr<QKTouch> touch = make<QKTouch>(1, Point(), 0.0);
    // Sets the drag flag directly, as the tab touch that normally does so is not simulated here.
    notepad->setIsDragging(true);
    // A release this low would open a closed notepad, yet it closes the open one.
    menu->tabTouchEndedAtPoint(Point(100, 5));
    EXPECT_FALSE(notepad->isActive());

    menu->cleanScreenElements();
    run(1);
    EXPECT_TRUE(notepad->hidden());
    EXPECT_FLOAT_EQ(notepad->position().y, notepadY("pushed away"));
    // While the notepad is pushed away, neither this call nor a touch on its tab may bring it in;
    // returnScreenElements has to come first.
    menu->showMenu();
    EXPECT_FALSE(notepad->isActive()) << "a hidden notepad does not open";
    const Rect tab = menu->notepadTabRect();
    EXPECT_FALSE(menu->touchBeganAtPoint(touch.get(), Point(tab.midX(), tab.midY())));
    menu->returnScreenElements();
    run(1);
    EXPECT_FALSE(notepad->hidden());
    EXPECT_FLOAT_EQ(notepad->position().y, notepadY("closed"));
}

TEST_F(MenuLayerTouches, TheBucksCornerFollowsTheCounterOffScreen) {
    const Rect home = menu->bucksCounterRect();
    const float P = HXPTMRatio;
    EXPECT_FLOAT_EQ(home.minX(), 28.5f * P);
    EXPECT_FLOAT_EQ(home.minY(), 19 * P);
    Ptr<QKTouch> touch = make<QKTouch>(1, Point(), 0.0);
    // Two points inside the upper right corner, so the touch falls within the counter's area but
    // near its limit.
    const Point corner(home.maxX() - 2, home.maxY() - 2);
    EXPECT_TRUE(menu->touchBeganAtPoint(touch.get(), corner)) << "the bucks open the bank";
    menu->cleanScreenElements();
    run(0.5f);
    const Rect away = menu->bucksCounterRect();
    // The counter slides 200 points right and 200 up, and the touch area moves with it instead of
    // staying behind on the screen.
    EXPECT_FLOAT_EQ(away.minX(), home.minX() + 200);
    EXPECT_FLOAT_EQ(away.minY(), home.minY() + 200);
    menu->returnScreenElements();
    run(0.5f);
    EXPECT_FLOAT_EQ(menu->bucksCounterRect().minX(), home.minX());
}

TEST_F(MenuLayerTouches, TheBinOpensFirstAndEmptiesTheStageOnlyPastTwoWholeSeconds) {
    HXRecycle* bin = menu->recycle();
    int emptied = 0;
    Ptr<Object> observer = make<Object>();
    // The block counts through a reference to a local variable, so the observer must be removed
    // before the test returns.
    NotificationCenter::defaultCenter().addObserver(observer.get(), HXMenuLayer::kTrashDidUsedNotification,
                                                    [&](Notification*) { ++emptied; });
    Ptr<QKTouch> touch = make<QKTouch>(1, Point(), 0.0);
    const Rect closedArea = bin->AABB();
    const Point onBin(closedArea.midX(), closedArea.midY());

    // Puts the last emptying ten seconds back, so the two-second wait cannot be what holds back
    // the first touch.
    bin->setLastResetDate(now() - 10);
    EXPECT_TRUE(menu->touchBeganAtPoint(touch.get(), onBin));
    EXPECT_TRUE(bin->isRecycleOpened()) << "a closed bin only opens";
    EXPECT_EQ(emptied, 0);
    EXPECT_TRUE(menu->touchBeganAtPoint(touch.get(), onBin));
    EXPECT_EQ(emptied, 1) << "the open bin empties the stage";
    EXPECT_NEAR(bin->lastResetDate(), now(), 1e-6);
    run(0.1f);
    EXPECT_TRUE(bin->isRecycleOpened()) << "the bin closes 0.2 s after the reset";
    // 0.1 and 0.15 seconds make 0.25, just past the 0.2 after which the bin closes.
    run(0.15f);
    EXPECT_FALSE(bin->isRecycleOpened());
    run(0.7f);
    EXPECT_FLOAT_EQ(bin->recycle()->rotation(), 0) << "the wobble ends at rest";

    // Within two whole seconds of the reset (0.95 s, then 1.95 s) the open bin only opens again.
    menu->touchBeganAtPoint(touch.get(), onBin);
    // The touch before this one opened the closed bin again; this one finds it open, but only 0.95
    // seconds after the reset, so nothing is emptied.
    EXPECT_TRUE(menu->touchBeganAtPoint(touch.get(), onBin));
    EXPECT_EQ(emptied, 1);
    clock->advance(1.0);
    EXPECT_TRUE(menu->touchBeganAtPoint(touch.get(), onBin));
    EXPECT_EQ(emptied, 1);
    // The time since the reset goes from 1.95 to 2.05 seconds, and the same touch now empties the
    // stage.
    clock->advance(0.1);
    EXPECT_TRUE(menu->touchBeganAtPoint(touch.get(), onBin));
    EXPECT_EQ(emptied, 2);
    NotificationCenter::defaultCenter().removeObserver(observer.get());
    HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
    ASSERT_TRUE(state);
    // Two emptyings give two messages, so the touches refused in between posted none.
    EXPECT_EQ(state->progressionHooks().messageCount("TrashUsed"), 2u) << "each emptying posts its mission message";
}

TEST_F(MenuLayerTouches, HidingTheEmptyExperienceBarHoldsTheProgressQueue) {
    EXPECT_EQ(menu->experienceBar(), nullptr) << "the progression layer's bar is not made in this game";
    EXPECT_EQ(menu->experienceMenu(), nullptr);
    HXAnimationManager* queue = HXAnimationManager::sharedManager();
    // There is no bar to hide, but the call must still stop the queue, and showing must start it
    // again.
    menu->hideExperienceBar();
    EXPECT_FALSE(queue->isActive());
    menu->showExperienceBar();
    EXPECT_TRUE(queue->isActive());
    // The manager is shared, so it is dropped here to keep its state out of the next test.
    HXAnimationManager::purgeSharedManager();
}

TEST_F(MenuLayerTouches, WhileZoomingTheBinTakesNoTouchAndATouchElsewhereClosesTheNotepad) {
    HXRecycle* bin = menu->recycle();
    Ptr<QKTouch> touch = make<QKTouch>(1, Point(), 0.0);
    const Rect area = bin->AABB();
    layer->setIsZooming(true);
    EXPECT_FALSE(menu->touchBeganAtPoint(touch.get(), Point(area.midX(), area.midY())));
    // The zooming touch must not even open the bin, not merely fail to empty the stage.
    EXPECT_FALSE(bin->isRecycleOpened());
    layer->setIsZooming(false);

    menu->touchBeganAtPoint(touch.get(), Point(area.midX(), area.midY()));
    ASSERT_TRUE(bin->isRecycleOpened());
    openNotepad();
    // One touch closes both the notepad and the bin and is still not claimed, so it passes on to
    // the field.
    EXPECT_FALSE(menu->touchBeganAtPoint(touch.get(), Point(400, 150))) << "the play field still gets the touch";
    EXPECT_FALSE(notepad->isActive());
    run(0.3f);
    EXPECT_FALSE(bin->isRecycleOpened()) << "a touch beside the open bin closes it";
}

TEST_F(MenuLayerTouches, TheNotepadHearsItsPageBeforeTheMenuLayerAndTheFieldGetsTheRest) {
    tap(tabPoint(menu.get()));
    // The notepad has to finish sliding in before the slot's place on the screen is worked out.
    run(0.6f);
    ASSERT_TRUE(notepad->isActive()) << "a tap on the tab opens the notepad";
    tap(slotOnScreen(0));  // "Stuff": the notepad's own touch, the menu layer never sees it
    EXPECT_EQ(notepad->dataSourceCount(), 2u);
    EXPECT_TRUE(notepad->isActive());
    down(2, Point(400, 150));
    // Checked before the finger lifts: the notepad closes when the touch begins.
    EXPECT_FALSE(notepad->isActive()) << "a touch on the field closes the notepad";
    up(2, Point(400, 150));
}

TEST_F(MenuLayerTouches, TheBinsTouchAreaWidensToTheLeftWhenOpen) {
    HXRecycle* bin = menu->recycle();
    const Size size = bin->recycle()->contentSize();
    const Point corner = bin->position();
    const Rect closed = bin->AABB();
    EXPECT_FLOAT_EQ(closed.minX(), corner.x);
    EXPECT_FLOAT_EQ(closed.size.width, size.width);
    bin->openRecycle();
    const Rect open = bin->AABB();
    // The area grows one picture width to the left and its right edge stays put: from corner.x - w
    // to corner.x + w when open, from corner.x to corner.x + w when closed.
    EXPECT_FLOAT_EQ(open.minX(), corner.x - size.width);
    EXPECT_FLOAT_EQ(open.size.width, 2 * size.width);
    EXPECT_FLOAT_EQ(open.size.height, 1.2f * size.height);
    // The bin's corner lies 1.5 metres left of x = 480 and 1.5 metres below y = 0, so the lowest
    // part of its touch area is under the screen's lower edge.
    EXPECT_FLOAT_EQ(corner.x, 480 - 1.5f * HXPTMRatio);
    EXPECT_FLOAT_EQ(corner.y, -1.5f * HXPTMRatio);
}
}  // namespace
