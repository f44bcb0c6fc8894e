// The page view as a finger swipes it: which cards exist, where the row snaps (at
// most one page a swipe), the rubber band past the ends, card scales, the touch
// rectangle and the title.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/QKPageControlSlider.h"
#include "engine/QKPageView.h"
#include "tests/engine/WidgetTestSupport.h"

namespace {

// Plays both roles the widgets ask for: it answers as the data source of a row of ten pages, each
// 300 points wide, and notes the selections and sounds reported back, so a test can compare them
// afterwards.
class Pages : public Object, public QKPageViewDataSource, public QKPageControlDelegate {
public:
    // The most that is taken off a card's scale, not the scale itself: the farthest cards are
    // drawn at 1 - 0.3 = 0.7.
    float minPageScale() override { return 0.3f; }
    float pageWidth() override { return 300; }
    int numberOfPages() override { return 10; }
    int maxVisiblePagesCount() override { return 3; }
    std::string textUpName() override { return "Sheet.png"; }
    std::string titleNameByPageIndex(int i) override { return i == 7 ? "" : "Sheet.png"; }
    Ptr<QKNode> createNodeByIndex(int i) override {
        Ptr<QKNode> n = QKNode::node();
        n->setContentSize(Size(200, 150));
        made.push_back(i);
        return n;
    }
    // Returning false means there is no limit, and the rectangle is then left untouched. With the
    // limit on, touches count only below y 200.
    bool touchRect(Rect& r) override {
        if (!limitTouches) return false;
        r = Rect(0, 0, 480, 200);
        return true;
    }
    void playPageChangeSound() override { ++sounds; }
    void controlDidSelectPage(Object*, int page) override { selected.push_back(page); }

    bool limitTouches = false;
    std::vector<int> made;
    std::vector<int> selected;
    int sounds = 0;
};

class PageViewTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        pages = make<Pages>();
    }
    Ptr<QKPageView> view(int page) {
        Ptr<QKPageView> v = QKPageView::viewWithDataSourceCurrentPage(pages, page);
        v->setDelegate(pages);
        scene->addChild(v);
        return v;
    }
    // Collects the indexes into a sorted set, so the comparison does not depend on how the view
    // stores its cards.
    static std::set<int> cards(QKPageView* v) {
        std::set<int> s;
        for (auto& [i, card] : v->cards()) s.insert(i);
        return s;
    }
    // A swipe from x 240 by dx in one move taking `seconds`, released at once.
    void swipe(float dx, double seconds) {
        // The gap of a second keeps one swipe's times apart from the last. The release has the
        // same time and place as the move, so the speed is dx / seconds: -40 in 0.05 s is 800
        // points a second.
        t += 1;
        down(1, Point(240, 100), t);
        move(1, Point(240 + dx, 100), t += seconds);
        up(1, Point(240 + dx, 100), t);
    }
    Ptr<Pages> pages;
    double t = 0;
};

TEST_F(PageViewTest, OnlyTheCardsAroundTheCurrentPageExist) {
    Ptr<QKPageView> v = view(0);
    // The first page has no left neighbour, so two cards exist instead of three.
    EXPECT_EQ(cards(v), (std::set<int>{0, 1}));
    v->setPage(5);
    steps(1);
    EXPECT_EQ(cards(v), (std::set<int>{4, 5, 6}));
    // Counting the children as well shows that the cards of the old place have left the container,
    // not just the view's list.
    EXPECT_EQ(v->pageViewContainer()->children().size(), 3u);
}

struct SnapCase {
    const char* name;
    int from;
    // Negative values push the row to the left, towards higher pages.
    float dx;
    double seconds;
    int to;
};

// Half a page is 150 points, so a slow drag of 160 turns the page and one of 140 does not. A flick
// needs only a tenth, 30 points: the moves of 40 and 20 are equally fast, so distance alone
// separates them. At either end the row has nowhere to go and snaps back to the same page.
TEST_F(PageViewTest, ReleasedRowsSnapByDistanceOrFlickAndAtMostOnePage) {
    const SnapCase cases[] = {
        {"slow drag past half a page", 2, -160, 1.0, 3},
        {"slow drag short of half a page", 2, -140, 1.0, 2},
        {"slow drag right past half a page", 2, 160, 1.0, 1},
        {"slow drag over two pages", 2, -700, 2.0, 3},
        {"flick past a tenth of a page", 2, -40, 0.05, 3},
        {"flick short of a tenth", 2, -20, 0.025, 2},
        {"flick left on the last page", 9, -200, 0.1, 9},
        {"flick right on the first page", 0, 200, 0.1, 0},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<QKPageView> v = view(c.from);
        // The recorder is shared by the cases, so earlier reports have to go before this swipe is
        // judged.
        pages->selected.clear();
        swipe(c.dx, c.seconds);
        EXPECT_EQ(v->currentPage(), c.to);
        // One report for each release, even when the row returns to the page it came from.
        EXPECT_EQ(pages->selected, std::vector<int>{c.to});
        steps(40);  // the snap takes at most 0.6 s
        EXPECT_FLOAT_EQ(v->pageViewContainer()->position().x, -300.0f * static_cast<float>(c.to));
        // A view left in the scene could take the touches of the next case.
        v->removeFromParentAndCleanup(true);
    }
}

TEST_F(PageViewTest, PastTheLastPageTheRowFollowsAtHalfTheFingersSpeed) {
    Ptr<QKPageView> v = view(9);
    t = 1;
    down(1, Point(240, 100), t);
    move(1, Point(200, 100), t += 0.5);
    // The row rests at -300 * 9 = -2700. The first move counts in full, because the row had not
    // yet passed its end when the move began.
    EXPECT_FLOAT_EQ(v->pageViewContainer()->position().x, -2700 - 40);  // still in range when it started
    move(1, Point(160, 100), t += 0.5);
    // Now the row is already beyond -2700, so 40 points of finger move it by 20, to -2760.
    EXPECT_FLOAT_EQ(v->pageViewContainer()->position().x, -2740 - 20);
    up(1, Point(160, 100), t);
    EXPECT_EQ(v->currentPage(), 9);
    EXPECT_EQ(pages->sounds, 0);
}

TEST_F(PageViewTest, CardsShrinkWithTheirDistanceFromTheCentreDownToTheMinimum) {
    Ptr<QKPageView> v = view(4);
    // A card's scale is 1 - 0.3 * distance / 240, with the fraction held at 1 from 240 points on.
    // At 120 the fraction is 0.5, and card 3 at 120 - 300 = -180 has 0.75.
    v->moveContainerBy(120);  // card 4 now 120 points right of the centre (half a window is 240)
    // The scales are worked out here; no step runs in this test, so the call has to be made by
    // hand after each move.
    v->updatePages();
    EXPECT_FLOAT_EQ(v->cardByIndex(4)->scale(), 1 - 0.3f * 0.5f);
    EXPECT_FLOAT_EQ(v->cardByIndex(3)->scale(), 1 - 0.3f * 0.75f);  // 180 left of the centre
    v->moveContainerBy(-120);
    v->updatePages();
    EXPECT_FLOAT_EQ(v->cardByIndex(4)->scale(), 1);
    EXPECT_FLOAT_EQ(v->cardByIndex(5)->scale(), 1 - 0.3f);  // 300 away, more than half a window
}

TEST_F(PageViewTest, TouchesOutsideTheTouchRectangleAreLeftToOthers) {
    pages->limitTouches = true;
    Ptr<QKPageView> v = view(2);
    EXPECT_FALSE(v->touchBeganWithEvent(touchAt(1, Point(240, 250), 1), nullptr));
    EXPECT_TRUE(v->touchBeganWithEvent(touchAt(2, Point(240, 150), 1), nullptr));
    // This point is inside the rectangle; it is refused because touch 2 is still held.
    EXPECT_FALSE(v->touchBeganWithEvent(touchAt(3, Point(240, 100), 1), nullptr));  // one at a time
}

TEST_F(PageViewTest, TheTitleChangesOnlyToPagesThatHaveOne) {
    Ptr<QKPageView> v = view(5);
    QKSprite* title = v->currentPageTitle();
    ASSERT_TRUE(title);
    const Point home = title->position();
    v->setPage(7);  // no title: the old one stays where it is
    steps(5);
    EXPECT_EQ(title->position(), home);
    v->setPage(8);
    steps(10);
    // Looked at midway on purpose: the title has to be away from its place now and back there
    // after the later steps.
    EXPECT_NE(title->position(), home);  // leaving the screen
    steps(60);
    EXPECT_EQ(title->position(), home);
    // Both page changes made a sound, also the one that left the title alone.
    EXPECT_EQ(pages->sounds, 2);
}
// ---- page slider ---------------------------------------------------------------------------

TEST_F(PageViewTest, TheSliderSelectsANeighbourOnceTheGripIsFourFifthsOfAStepAway) {
    // The picture's width is the length of the path, so 400 points and five pages give a step of
    // 400 / (5 - 1) = 100.
    res->writePicture("path.png", texturetest::Picture(400, 10, texturetest::kWhite));
    // Five pages on a 400-point path: stops every 100 points; the path spans x 40..440.
    Ptr<QKPageControlSlider> slider = QKPageControlSlider::sliderWithSpriteFramesPathSpriteFramePagesCountCurrentPage(
        {"Sheet.png"}, "path.png", 5, 1);
    ASSERT_TRUE(slider);
    slider->setDelegate(pages);
    slider->setPosition(Point(240, 100));
    scene->addChild(slider);
    EXPECT_FLOAT_EQ(slider->gripSprite()->position().x, 100);

    // Page 1 rests at 100 along the path, which is x 140 in the scene, so the finger lands on the
    // grip.
    down(1, Point(140, 100), 1);
    move(1, Point(40 + 179, 100), 1.1);
    EXPECT_EQ(slider->currentPage(), 1u);
    EXPECT_FLOAT_EQ(slider->gripSprite()->position().x, 179);  // only follows the finger
    // Four fifths of a step is 80: from the stop at 100 the neighbour is chosen at 180, and 179 is
    // still short of it.
    move(1, Point(40 + 180, 100), 1.2);
    EXPECT_EQ(slider->currentPage(), 2u);
    EXPECT_EQ(pages->selected, std::vector<int>{2});
    up(1, Point(40 + 180, 100), 1.3);
    steps(20);
    // After the release the grip glides on from 180 to the stop of the chosen page.
    EXPECT_FLOAT_EQ(slider->gripSprite()->position().x, 200);

    // Let go short of the next stop: back to its own.
    down(1, Point(240, 100), 2);
    // This is 250 along the path, only 50 from the stop at 200, so page 2 stays selected.
    move(1, Point(290, 100), 2.1);
    up(1, Point(290, 100), 2.2);
    steps(20);
    EXPECT_EQ(slider->currentPage(), 2u);
    EXPECT_FLOAT_EQ(slider->gripSprite()->position().x, 200);

    // A single page has no second stop, and the step would divide by a count of zero gaps, so no
    // slider is made.
    EXPECT_FALSE(QKPageControlSlider::sliderWithSpriteFramesPathSpriteFramePagesCountCurrentPage({"Sheet.png"},
                                                                                                 "path.png", 1, 0));
}
}  // namespace
