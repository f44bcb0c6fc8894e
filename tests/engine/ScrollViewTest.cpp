// The scroll and table views as a finger drives them: inertia, rubber band and
// bounce measured as positions after whole frames of 1/60 s, taps, refused touches,
// and a table that asks only for the rows it shows.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/QKTableView.h"
#include "tests/engine/WidgetTestSupport.h"

namespace {

class Taps : public Object, public QKScrollViewDelegate {
public:
    void scrollViewTapAtPosition(QKScrollView*, Point p) override { taps.push_back(p); }
    std::vector<Point> taps;
};

class ScrollViewTest : public WidgetTest {
protected:
    // A vertical view of 100 x 100 at (50, 50) over a content node of the given height
    // whose top starts at the view's top.
    Ptr<QKScrollView> vertical(float contentHeight) {
        Ptr<QKScrollView> v = QKScrollView::viewWithCGSize(Size(100, 100));
        v->setPosition(Point(50, 50));
        v->setEnableYScroll(true);
        content = QKNode::node();
        content->setContentSize(Size(100, contentHeight));
        content->setPosition(Point(0, 100 - contentHeight));
        v->addChild(content);
        scene->addChild(v);
        return v;
    }
    // Down at (100, 100), then moves of dy every dt, released dt after the last move.
    void drag(float dy, int moves, double dt) {
        double t = 1;
        float y = 100;
        down(1, Point(100, y), t);
        for (int i = 0; i < moves; ++i) move(1, Point(100, y += dy), t += dt);
        up(1, Point(100, y), t + dt);
    }
    Ptr<QKNode> content;
};

TEST_F(ScrollViewTest, FlingCoastsAndSlowsByTwoPerSecondUntilTwentyPointsPerSecond) {
    Ptr<QKScrollView> v = vertical(1000);
    EXPECT_FALSE(v->containerIsOutOfBounds());
    drag(1, 3, 0.01);  // the first move only starts the drag; the two others scroll
    EXPECT_FLOAT_EQ(v->containerPosition().y, 2);
    EXPECT_FLOAT_EQ(v->velocity().y, 100);  // the last move's 1 point over 0.01 s

    // Each frame: v × (1 − 2/60), then a move of v/60; the last move is the 48th frame.
    float expected = 2, speed = 100;
    for (int frame = 1; frame <= 48; ++frame) {
        speed *= 1 - 2 / 60.0f;
        expected += speed / 60;
    }
    steps(48);
    EXPECT_NEAR(v->containerPosition().y, expected, 1e-3);
    EXPECT_GT(v->velocity().y, 0);
    steps(1);
    EXPECT_EQ(v->velocity().y, 0);
    steps(30);
    EXPECT_NEAR(v->containerPosition().y, expected, 1e-3);
    EXPECT_FALSE(v->rewinderY()->rewinderVisible());  // faded out at rest
}

TEST_F(ScrollViewTest, FastFlingsAreCappedAndReleasesWithoutTimeGiveNoInertia) {
    Ptr<QKScrollView> v = vertical(1000);
    drag(20, 3, 0.001);  // 20 000 points per second
    EXPECT_FLOAT_EQ(v->velocity().y, 4000);

    v->setContainerPosition(Point());
    double t = 10;
    down(1, Point(100, 100), t);
    move(1, Point(100, 110), t += 0.01);
    move(1, Point(100, 120), t += 0.01);
    up(1, Point(100, 120), t);  // no time since the last move
    EXPECT_EQ(v->velocity(), Point());
}

TEST_F(ScrollViewTest, AFingerLiftedOnTheGLViewWhereItLastMovedStillCoasts) {
    // The platform's own feed, not the harness's restamped touches: view points, origin top-left.
    Ptr<QKScrollView> v = vertical(1000);
    const float top = static_cast<float>(height());
    double t = 1;
    view->handlePlatformTouch(QKTouchPhase::Began, 4, Point(100, top - 100), t);
    for (float y = 101; y <= 103; ++y) view->handlePlatformTouch(QKTouchPhase::Moved, 4, Point(100, top - y), t += 0.01);
    view->handlePlatformTouch(QKTouchPhase::Ended, 4, Point(100, top - 103), t + 0.01);
    EXPECT_FLOAT_EQ(v->velocity().y, 100);  // the last move's 1 point over the 0.01 s to the lift
    const float released = v->containerPosition().y;
    steps(10);
    EXPECT_GT(v->containerPosition().y, released + 10);
}

TEST_F(ScrollViewTest, PulledPastAnEdgeTheContentLagsAndBouncesBackInAThirdOfASecond) {
    Ptr<QKScrollView> v = vertical(1000);
    // 25 points past the top edge (content scale 1): a move goes 0.5/e as far.
    v->setContainerPosition(Point(0, 925));
    EXPECT_FLOAT_EQ(v->outOfBoundsAmout(), 25);
    EXPECT_NEAR(v->moveContainerBy(Point(0, 10)), 10 * 0.5 / std::exp(1.0), 1e-4);

    // Released out of bounds: no inertia; the next frame starts a 0.3 s bounce to the edge.
    v->setContainerPosition(Point(0, -30));  // 30 points past the bottom edge
    drag(-5, 3, 0.01);
    EXPECT_EQ(v->velocity(), Point());
    const float pulled = v->containerPosition().y;
    EXPECT_LT(pulled, -30);
    EXPECT_GT(pulled, -32);  // two moves of 5, each cut to about a tenth
    steps(1);
    EXPECT_TRUE(v->container()->getActionByTag(57));  // the bounce
    steps(20);
    EXPECT_FLOAT_EQ(v->containerPosition().y, 0);
    EXPECT_FALSE(v->containerIsOutOfBounds());
}

TEST_F(ScrollViewTest, ContentShorterThanTheViewHoldsToTheTopAndSpringsBackAfterADrag) {
    Ptr<QKScrollView> v = vertical(40);  // its top at the view's top: content y 60..100
    EXPECT_FALSE(v->containerIsOutOfBounds());
    EXPECT_FALSE(v->rewinderY()->visible());  // no indicator for content shorter than the view
    drag(-10, 4, 0.02);
    const float pulled = v->containerPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -30);
    steps(20);
    EXPECT_FLOAT_EQ(v->containerPosition().y, 0);
    steps(10);
    EXPECT_FLOAT_EQ(v->containerPosition().y, 0);
}

TEST_F(ScrollViewTest, TapsReachTheDelegateAndOneMoveIsNoTapButDoesNotScroll) {
    Ptr<QKScrollView> v = vertical(1000);
    auto taps = make<Taps>();
    v->setScrollDelegate(taps);
    down(1, Point(60, 70), 1);
    up(1, Point(60, 70), 1.1);
    ASSERT_EQ(taps->taps.size(), 1u);
    EXPECT_EQ(taps->taps[0], Point(10, 20));  // the view stands at (50, 50), its container at (0, 0)

    down(1, Point(60, 70), 2);
    move(1, Point(60, 80), 2.1);
    EXPECT_EQ(v->containerPosition(), Point());
    up(1, Point(60, 80), 2.2);
    EXPECT_EQ(taps->taps.size(), 1u);
    EXPECT_FLOAT_EQ(v->velocity().y, 100);  // that one displacement over the time to the release
}

TEST_F(ScrollViewTest, OneTouchAtATimeAndOnlyInsideTheView) {
    Ptr<QKScrollView> v = vertical(1000);
    EXPECT_FALSE(v->touchBeganWithEvent(touchAt(7, Point(10, 10), 1), nullptr));   // outside
    EXPECT_TRUE(v->touchBeganWithEvent(touchAt(8, Point(100, 100), 1), nullptr));
    EXPECT_FALSE(v->touchBeganWithEvent(touchAt(9, Point(110, 100), 1), nullptr));  // a second one
    // Moves of a refused touch do nothing.
    v->touchMovedWithEvent(touchAt(9, Point(110, 140), 1.1), nullptr);
    v->touchMovedWithEvent(touchAt(9, Point(110, 180), 1.2), nullptr);
    EXPECT_EQ(v->containerPosition(), Point());
}

TEST_F(ScrollViewTest, OnlyChildrenInsideTheViewAreShownOnceTheContentMoves) {
    Ptr<QKScrollView> v = vertical(1000);
    auto row = [&](float y) {
        Ptr<QKNode> n = QKNode::node();
        n->setContentSize(Size(100, 50));
        n->setPosition(Point(0, y));
        v->addChild(n);
        return n;
    };
    Ptr<QKNode> near = row(20), far = row(300);
    EXPECT_TRUE(near->visible());
    EXPECT_FALSE(far->visible());
    v->setContainerPosition(Point(0, -250));
    steps(1);  // the container reports its move once a frame
    EXPECT_FALSE(near->visible());
    EXPECT_TRUE(far->visible());
}

// ---- table view ---------------------------------------------------------------------

class Rows : public Object, public QKTableViewDataSource {
public:
    explicit Rows(unsigned n) : count(n) {}
    Size cellSizeForTable(QKTableView*) override { return Size(100, 100); }
    unsigned numberOfCellsInTableView(QKTableView*) override { return count; }
    Ptr<QKTableViewCell> tableCellWithIndex(QKTableView*, unsigned i) override {
        asked.push_back(i);
        return QKTableViewCell::cellWithData(nullptr);
    }
    unsigned count;
    std::vector<unsigned> asked;
};

class TableViewTest : public WidgetTest {
protected:
    Ptr<QKTableView> table(Rows* rows, Size size = Size(100, 250)) {
        Ptr<QKTableView> t = QKTableView::viewWithCGSize(size);
        t->setDataSource(rows);
        scene->addChild(t);
        return t;
    }
    static std::set<unsigned> active(QKTableView* t) {
        std::set<unsigned> s;
        for (auto& c : t->activeCells()) {
            s.insert(c->index());
            EXPECT_EQ(c->parent(), t->container());
            EXPECT_EQ(c->position(), Point(0, 100.0f * static_cast<float>(c->index())));
        }
        return s;
    }
};

TEST_F(TableViewTest, AsksOnlyForTheVisibleRowsAndAgainWhenARowComesBack) {
    auto rows = make<Rows>(10);
    Ptr<QKTableView> t = table(rows);
    EXPECT_TRUE(rows->asked.empty());  // cells come with the next frame
    steps(1);
    EXPECT_EQ(active(t), (std::set<unsigned>{0, 1, 2}));
    EXPECT_EQ(rows->asked, (std::vector<unsigned>{0, 1, 2}));
    EXPECT_EQ(t->container()->children().size(), 3u);

    rows->asked.clear();
    t->setContainerPosition(Point(0, -150));
    steps(1);
    EXPECT_EQ(active(t), (std::set<unsigned>{1, 2, 3, 4}));
    EXPECT_EQ(rows->asked, (std::vector<unsigned>{3, 4}));
    EXPECT_EQ(t->container()->children().size(), 4u);

    rows->asked.clear();
    t->setContainerPosition(Point(0, 0));
    steps(1);
    EXPECT_EQ(active(t), (std::set<unsigned>{0, 1, 2}));
    EXPECT_EQ(rows->asked, (std::vector<unsigned>{0}));
}

TEST_F(TableViewTest, IndicesStopAtTheLastRowAndABoundaryBelongsToTheUpperRow) {
    auto rows = make<Rows>(3);
    Ptr<QKTableView> t = table(rows, Size(100, 500));
    EXPECT_EQ(t->indexFromPosition(200), 2u);
    EXPECT_EQ(t->indexFromPosition(199.9f), 1u);
    EXPECT_EQ(t->indexFromPosition(5000), 2u);
    EXPECT_EQ(t->indexFromPosition(-50), 0u);
    steps(1);
    EXPECT_EQ(active(t), (std::set<unsigned>{0, 1, 2}));
    EXPECT_EQ(rows->asked.size(), 3u);
}

TEST_F(TableViewTest, NoRowsShowNothingAndTheViewStillScrollsAndSettles) {
    auto rows = make<Rows>(0);
    Ptr<QKTableView> t = table(rows);
    steps(1);
    EXPECT_TRUE(t->activeCells().empty());
    EXPECT_TRUE(rows->asked.empty());
    down(1, Point(50, 100), 1);
    for (int i = 1; i <= 5; ++i) move(1, Point(50, 100 + 10.0f * static_cast<float>(i)), 1 + 0.02 * i);
    up(1, Point(50, 150), 1.2);
    steps(30);
    EXPECT_TRUE(rows->asked.empty());
    EXPECT_FLOAT_EQ(t->containerPosition().y, 250);  // nothing to show: the empty content's place is the top
}

TEST_F(TableViewTest, AChangedFillOrderPlacesTheActiveCellsAtOnce) {
    auto rows = make<Rows>(10);
    Ptr<QKTableView> t = table(rows);
    steps(1);
    t->setFillOrder(1);
    EXPECT_EQ(t->cellWithIndex(2)->position(), Point(0, 200));
    t->setFillOrder(0);
    EXPECT_EQ(t->cellWithIndex(2)->position(), Point(0, -200));
}
}  // namespace
