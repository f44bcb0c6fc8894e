/*
 * Shows a two-button alert through the engine's presenter and checks its drawing, its handling of
 * touches and its move to another scene. Showing the alert puts a view into the running scene;
 * touches go in through the shared dispatcher, and the chosen button's index comes back to a
 * delegate that records it. The alert centre, presenter, dispatcher and director are shared, so
 * the fixture clears the centre before and after each test. The presenter has to be set before an
 * alert is shown.
 */
#include <gtest/gtest.h>

#include "RenderTextureTestView.h"
#include "engine/QKSystemAlertView.h"
#include "engine/QKTouchDispatcher.h"
#include "platform/SystemAlert.h"

namespace {

// Keeps every answer in order rather than the last one, so a test can also see that an alert
// answered just once. Index 0 is the cancel button, "Later", and 1 is "Update now".
struct Answers : Object, SystemAlertDelegate {
    std::vector<int> got;
    void alertViewDidDismissWithButtonIndex(SystemAlert*, int index) override { got.push_back(index); }
};

// The engine's alert view on a 480 x 320 stage.
class SystemAlertViewTest : public DirectorViewTest {
protected:
    int width() const override { return 480; }
    int height() const override { return 320; }
    // The base class comes first because the director is used below. The centre is emptied before
    // it gets the presenter, so no alert from an earlier test is carried over.
    void SetUp() override {
        DirectorViewTest::SetUp();
        SystemAlertCenter::shared().reset();
        SystemAlertCenter::shared().setPresenter(QKSystemAlertPresenter::sharedPresenter());
        scene = QKScene::node();
        // The scene is one flat green, 200 in the green channel and 60 in red. The dimming test
        // measures against these values.
        scene->addChild(box(qkColor4B{60, 200, 60, 255}, 0, 0, 480, 320).get());
        director->runWithScene(scene.get());
        frame();
        answers = make<Answers>();
        alert = SystemAlert::alertWithTitle("AWESOME NEWS!", "New update is available", answers.get(), "Later",
                                            {"Update now"});
    }
    // The centre lets go of its alert while the stage still stands; only then does the base class
    // take the stage down.
    void TearDown() override {
        SystemAlertCenter::shared().reset();
        DirectorViewTest::TearDown();
    }
    // Null when no alert is on screen.
    QKSystemAlertView* shownView() { return QKSystemAlertPresenter::sharedPresenter()->currentView(); }

    // A touch that begins at one surface point and ends at another.
    void tap(long id, Point from, Point to) {
        // The points arrive in the stage's coordinates, as buttonCenter returns them, and are
        // converted to the UI coordinates a touch carries. One touch object serves all three
        // phases, so the dispatcher sees a single finger.
        auto t = make<QKTouch>(id, director->convertToUI(from), 0);
        auto ev = make<QKEvent>();
        ev->allTouches = {t};
        QKTouchDispatcher::sharedDispatcher()->touchesBeganWithEvent({t}, ev.get());
        t->moveTo(director->convertToUI(to), 0);
        QKTouchDispatcher::sharedDispatcher()->touchesMovedWithEvent({t}, ev.get());
        // The phase is set by hand, since moving the touch does not end it.
        t->setPhase(QKTouchPhase::Ended);
        QKTouchDispatcher::sharedDispatcher()->touchesEndedWithEvent({t}, ev.get());
    }

    Ptr<QKScene> scene;
    Ptr<Answers> answers;
    Ptr<SystemAlert> alert;
};

TEST_F(SystemAlertViewTest, TheAlertIsDrawnOverTheSceneAndDimsIt) {
    alert->show();
    QKSystemAlertView* v = shownView();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->parent(), scene.get());
    EXPECT_EQ(v->zOrder(), QKSystemAlertView::kZOrder);
    frame();
    RGBAImage img = screen();
    qkColor4B corner = at(img, 5, 5);
    EXPECT_LT(corner.g, 200) << "the scene under the alert is dimmed";
    EXPECT_GT(corner.g, corner.r) << "and still shows through";
    Point later = v->buttonCenter(0);
    // Read 40 to the left of the centre, so the button has to reach at least that far and its
    // title must leave the spot free.
    qkColor4B button = at(img, static_cast<int>(later.x) - 40, static_cast<int>(later.y));
    EXPECT_GT(button.r, 200) << "the button face is light";
    EXPECT_GT(button.b, 200);

    // Two buttons side by side, the cancel button on the left.
    Point now = v->buttonCenter(1);
    EXPECT_LT(later.x, now.x);
    EXPECT_FLOAT_EQ(later.y, now.y);
    EXPECT_EQ(v->buttonIndexAtPoint(now), 1);
    // -1 stands for a point outside every button.
    EXPECT_EQ(v->buttonIndexAtPoint(Point(5, 5)), -1);
}

TEST_F(SystemAlertViewTest, ATapOnAButtonAnswersAndTouchesNeverReachTheGame) {
    // The game's own touch handling under the alert.
    struct GameTouches : Object, QKTargetedTouchDelegate {
        int began = 0;
        // Counts the touch and claims it by returning true.
        bool touchBeganWithEvent(QKTouch*, QKEvent*) override { return ++began, true; }
    };
    auto under = make<GameTouches>();
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(under.get(), 0, true);
    alert->show();
    QKSystemAlertView* v = shownView();
    ASSERT_TRUE(v);
    Point later = v->buttonCenter(0), now = v->buttonCenter(1);

    // An answer needs the touch to begin and end on the same button.
    tap(1, later, now);        // slid off the button it began on: no answer
    tap(2, Point(5, 5), now);  // began outside every button
    EXPECT_TRUE(answers->got.empty());
    EXPECT_TRUE(alert->isVisible());

    tap(3, now, now);
    EXPECT_EQ(answers->got, std::vector<int>{1});
    EXPECT_FALSE(alert->isVisible());
    EXPECT_EQ(shownView(), nullptr);
    // None of the three taps came through, not even the second, which began beside the buttons:
    // while it is up, the alert swallows touches everywhere.
    EXPECT_EQ(under->began, 0);
    frame();
    tap(4, now, now);  // the alert has gone: the game has its touches back
    EXPECT_EQ(under->began, 1);
    EXPECT_EQ(answers->got.size(), 1u);
    // The dispatcher is shared and the delegate is local to this test, so it is unregistered
    // before it goes out of scope.
    QKTouchDispatcher::sharedDispatcher()->removeDelegate(under.get());
}

TEST_F(SystemAlertViewTest, TheAlertFollowsASceneSwitch) {
    alert->show();
    Ptr<QKScene> next = QKScene::node();
    director->replaceScene(next.get());
    frame();
    frame();
    ASSERT_EQ(director->runningScene(), next.get());
    ASSERT_TRUE(shownView());
    EXPECT_EQ(shownView()->parent(), next.get());
    // Answers from code, without a touch. The delegate hears of it in the same way as after a tap.
    EXPECT_TRUE(SystemAlertCenter::shared().answerCurrentAlert(0));
    EXPECT_EQ(answers->got, std::vector<int>{0});
    // The new scene was created empty, so the alert's view was its only child. No children means
    // the view was taken out of the scene it had moved to.
    EXPECT_EQ(next->children().size(), 0u);
}

}  // namespace
