// The daily-bonus boxes screen on a running scene: which boxes are open and hold spins,
// taps that break open boxes and only shake locked ones, the break sounds, the prize's
// flight along its box's curves to its counter, the crediting, and taps while a prize flies.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "economy/DailyBonusManager.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTouch.h"
#include "engine/QKWiredSprite.h"
#include "minigames/HXBonusBoxesGameLayer.h"
#include "minigames/HXSlotsManager.h"
#include "platform/Clock.h"
#include "tests/minigames/SlotsStageSupport.h"
#include "tests/support/StageTestSupport.h"

namespace {
// A handler under the screen: it counts what reaches it.
struct Probe : QKNode, QKTargetedTouchDelegate {
    int touches = 0;
    bool touchBeganWithEvent(QKTouch*, QKEvent*) override {
        ++touches;
        return true;
    }
};

struct BonusBoxesTest : BonusScreenTest {
    long nextTouch = 1;

    // The screen of a bonus day on the scene, dropped into the middle.
    void open(int spins, int day, uint64_t seed = 3) {
        Random::seed(seed);
        screen = make<HXBonusBoxesGameLayer>();
        ASSERT_TRUE(screen->initWithSpinsCountDay(spins, day));
        scene->addChild(screen.get());
        screen->appear();
        run(0.8f);
    }
    HXBonusBox* box(int i) { return screen->box(i); }
    // A tap through the dispatcher on the middle of box i's tappable area.
    void tap(int i) {
        const Rect r = box(i)->touchRect();
        tapAt(box(i)->convertToWorldSpace(Point(r.midX(), r.midY())));
    }
    void tapAt(Point gl) {
        Ptr<QKTouch> touch = make<QKTouch>(nextTouch++, QKDirector::sharedDirector()->convertToUI(gl), 0.0);
        QKTouchDispatcher::sharedDispatcher()->touchesBeganWithEvent({touch}, nullptr);
        touch->setPhase(QKTouchPhase::Ended);
        QKTouchDispatcher::sharedDispatcher()->touchesEndedWithEvent({touch}, nullptr);
    }
    // Where box i's prize is, in world points.
    Point prizeAt(int i) {
        QKSprite* p = box(i)->prizeSprite();
        return p->parent() ? p->parent()->convertToWorldSpace(p->position()) : p->position();
    }
    long spins() { return HXGlobalStatistic::sharedStatistic()->slotsManager()->getSpinsCount(); }
    long bucks() { return HXGlobalStatistic::sharedStatistic()->money(); }
};

Point cubic(Point a, Point b, Point c, Point d, float t) {
    const float u = 1 - t;
    return Point(u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
                 u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y);
}

// The boxes of the days reached are open; the spins go into open boxes only, never more
// than there are (a larger count is capped rather than drawn for ever). Locked boxes hang in
// four chains from a lock; open ones have none. A screen let go frees its boxes.
TEST_F(BonusBoxesTest, SpinsGoIntoOpenBoxesOnlyAndNeverMoreThanThereAre) {
    const struct {
        int spins, day, given;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {2, 3, 2}, {5, 5, 5}, {3, 1, 1}, {9, 4, 4}, {-2, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spins << " spins on day " << c.day);
        Ptr<HXBonusBoxesGameLayer> layer = make<HXBonusBoxesGameLayer>();
        ASSERT_TRUE(layer->initWithSpinsCountDay(c.spins, c.day));
        EXPECT_EQ(layer->spinsCount(), c.given);
        int spins = 0;
        for (int i = 0; i < HXBonusBoxesGameLayer::kBoxes; ++i) {
            EXPECT_EQ(layer->isBoxActive(i), i < c.day) << i;
            EXPECT_EQ(layer->box(i)->chainsCount(), i < c.day ? 0u : 4u) << i;
            EXPECT_EQ(layer->box(i)->lockSprite() != nullptr, i >= c.day) << i;
            if (layer->boxHoldsSpin(i)) {
                ++spins;
                EXPECT_TRUE(layer->isBoxActive(i)) << "a spin in a locked box " << i;
            }
        }
        EXPECT_EQ(spins, c.given);
        // Let go, the screen takes its boxes with it, chains and all.
        WeakPtr<QKNode> lockedSprite = layer->box(4)->boxSprite();
        layer->cleanup();
        layer = nullptr;
        EXPECT_EQ(lockedSprite.get(), nullptr);
    }
    for (int day : {0, 6}) {
        Ptr<HXBonusBoxesGameLayer> layer = make<HXBonusBoxesGameLayer>();
        EXPECT_FALSE(layer->initWithSpinsCountDay(1, day)) << "a screen without an open box could never close";
    }
}

// Five taps break an open box, each showing the next crack stage of the box and of its
// day's caption; a locked box only shakes and rattles its lock, however often it is hit.
// The screen takes every touch while it is up.
TEST_F(BonusBoxesTest, FiveTapsOpenAnOpenBoxAndALockedOneOnlyRattles) {
    open(1, 2);
    Ptr<Probe> probe = make<Probe>();
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(probe.get(), 0, true);
    HXBonusBox* locked = box(2);
    const Point rest = locked->lockRestPosition();
    for (int n = 0; n < 8; ++n) {
        tap(2);
        run(0.05f);
        EXPECT_NE(locked->lockHolder()->position(), rest) << "the lock rattles";
        run(0.3f);
        EXPECT_EQ(locked->lockHolder()->position(), rest);
    }
    EXPECT_EQ(locked->tapsToUnlock(), 0u);
    EXPECT_FALSE(locked->opened());
    EXPECT_EQ(std::set<std::string>(screen->hitSounds().begin(), screen->hitSounds().end()),
              std::set<std::string>{"Mace_Kick.wav"});

    HXBonusBox* first = box(0);
    for (unsigned n = 1; n <= HXBonusBox::kTapsToOpen; ++n) {
        tap(0);
        EXPECT_EQ(first->tapsToUnlock(), n);
        EXPECT_EQ(first->boxImageName(), "Daily_Bonus_BOX_" + std::to_string(n) + ".png");
        EXPECT_EQ(first->captionFrameName(), "Daily_Bonus_BOX_TXT_day1_" + std::to_string(n) + ".png");
        EXPECT_GE(first->dentVariant(), 0);
        EXPECT_LE(first->dentVariant(), 4);
        EXPECT_EQ(first->opened(), n == HXBonusBox::kTapsToOpen);
        run(0.4f);
    }
    EXPECT_EQ(first->prize(), HXBonusBox::Prize::kFlying);
    EXPECT_EQ(probe->touches, 0) << "nothing under the screen takes a touch";
    QKTouchDispatcher::sharedDispatcher()->removeDelegate(probe.get());
}

// Each tap dents the box it breaks by one of the five variants: the whole box, or the moves of
// the two vertex tables, straight or mirrored left to right (in units of half a point).
TEST_F(BonusBoxesTest, ATapDentsTheBoxByOneOfItsVariantsTables) {
    struct Move {
        unsigned vertex;
        float dx, dy;
    };
    const std::vector<Move> table1{{1, 0, -3},     {2, 0, 2.4f},      {3, -0.5f, -1}, {6, -1.5f, -3},  {8, 2.5f, 0},
                                   {12, 0, -4.5f}, {13, -0.5f, 0},    {15, -3, 0},    {16, -2.5f, 0},  {17, 1, 0},
                                   {18, 2.5f, -2.5f}, {19, 2, -2.5f}, {21, 0, -2.5f}, {23, -0.5f, -3.5f}, {24, 0, -3}};
    const std::vector<Move> table2{{2, 0, -4}, {3, 0, -2}, {4, 0, 3},      {6, -6.7f, -5}, {8, 6.5f, 0},
                                   {11, 2.5f, -6}, {12, 0, 2}, {13, 0, -2}, {14, 0, -2},  {15, 3, 0},
                                   {17, 0, -6.5f}, {18, 0, -2.5f}, {22, 0, -7}};
    std::set<int> seen;
    for (uint64_t seed = 1; seed < 80 && seen.size() < 5; ++seed) {
        if (screen) screen->removeFromParentAndCleanup(true);
        open(1, 2, seed);
        tap(0);
        HXBonusBox* b = box(0);
        const int variant = b->dentVariant();
        if (!seen.insert(variant).second) continue;
        QKWiredSprite* mesh = b->boxSprite();
        ASSERT_TRUE(mesh);
        const Size size = mesh->contentSize();
        const float g = 0.5f * qkContentScaleFactor();
        std::vector<Point> moved(25, Point(0, 0));
        if (variant != 0)
            for (const Move& m : variant % 2 == 1 ? table1 : table2) {
                const unsigned v = variant >= 3 ? (m.vertex / 5) * 5 + (4 - m.vertex % 5) : m.vertex;
                moved[v] = Point(m.dx * g, m.dy * g);
            }
        for (unsigned v = 0; v < 25; ++v) {
            const Point rest(size.width * static_cast<float>(v % 5) / 4, size.height * static_cast<float>(v / 5) / 4);
            const Point at = mesh->positionOfVertexAtIndex(v);
            EXPECT_NEAR(at.x - rest.x, moved[v].x, 0.01f) << "variant " << variant << ", vertex " << v;
            EXPECT_NEAR(at.y - rest.y, moved[v].y, 0.01f) << "variant " << variant << ", vertex " << v;
        }
    }
    EXPECT_EQ(seen.size(), 5u) << "every variant dents a box";
}

// The break sounds come from the four, the first any of them, and none repeats within four
// taps of open boxes.
TEST_F(BonusBoxesTest, BreakSoundsNeverRepeatWithinFourTaps) {
    std::set<std::string> firsts;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        if (screen) screen->removeFromParentAndCleanup(true);
        open(1, 2, seed);
        tap(0);
        ASSERT_EQ(screen->hitSounds().size(), 1u);
        firsts.insert(screen->hitSounds().front());
        screen->removeFromParentAndCleanup(true);
    }
    EXPECT_EQ(firsts, (std::set<std::string>{"box_break1.wav", "box_break2.wav", "box_break3.wav", "box_break4.wav"}));

    open(2, 5);
    std::vector<std::string> heard;
    for (int i = 0; i < HXBonusBoxesGameLayer::kBoxes; ++i) {
        for (unsigned n = 0; n < HXBonusBox::kTapsToOpen; ++n) {
            tap(i);
            heard.push_back(screen->hitSounds().back());
            run(0.1f);
        }
        run(2.4f);  // the prize reaches its counter
    }
    ASSERT_EQ(heard.size(), 25u);
    for (size_t k = 0; k + 3 < heard.size(); ++k) {
        const std::set<std::string> four(heard.begin() + static_cast<std::ptrdiff_t>(k),
                                          heard.begin() + static_cast<std::ptrdiff_t>(k + 4));
        EXPECT_EQ(four.size(), 4u) << "taps " << k << " to " << k + 3;
        EXPECT_EQ(heard[k].rfind("box_break", 0), 0u) << heard[k];
    }
}

// Each prize grows out of its box's middle P, follows its box's first curve to below it
// and its second to the middle of the screen, is credited there (one spin and a spin win, or
// 50 bucks), flies on to its counter and is gone; after the last the screen flies away.
TEST_F(BonusBoxesTest, EachPrizeFollowsItsBoxsCurvesAndIsCreditedOnce) {
    open(2, 5);
    // First curve (control points, end) and the second's control points, from P.
    const Point curves[5][5] = {
        {{-20, -24}, {-15, -63}, {18, -75}, {95, -103}, {180, -38}},
        {{-20, -24}, {-15, -63}, {18, -75}, {95, -103}, {151, -27}},
        {{-20, -24}, {-15, -63}, {18, -75}, {95, -103}, {151, -27}},
        {{20, -24}, {15, -63}, {-18, -75}, {-95, -103}, {-151, -27}},
        {{20, -24}, {15, -63}, {-18, -75}, {-95, -103}, {-180, -38}},
    };
    const Size win = QKDirector::sharedDirector()->winSize();
    const Point middle(win.width / 2, win.height / 2);
    const long spins0 = spins(), bucks0 = bucks();
    const long wins0 = DailyBonusManager::sharedManager()->getSpinWinsCount();
    for (int i = 0; i < HXBonusBoxesGameLayer::kBoxes; ++i) {
        SCOPED_TRACE(testing::Message() << "box " << i);
        HXBonusBox* b = box(i);
        for (unsigned n = 1; n < HXBonusBox::kTapsToOpen; ++n) tap(i);
        run(0.6f);  // settled again
        const Point p = b->boxSprite()->convertToWorldSpaceAR(Point(0, 37.5f));
        const auto from = [&](int k) { return p + curves[i][k]; };
        const long spinsBefore = spins(), bucksBefore = bucks();
        tap(i);
        EXPECT_TRUE(screen->isBoxAnimationStarted());
        QKScheduler::sharedScheduler()->tick(1.0f / 60);  // the frame of the tap starts the flight
        QKScheduler::sharedScheduler()->tick(0.09f);
        const Point half = cubic(p, from(0), from(1), from(2), 0.5f);
        EXPECT_NEAR(prizeAt(i).x, half.x, 0.5f);
        EXPECT_NEAR(prizeAt(i).y, half.y, 0.5f);
        QKScheduler::sharedScheduler()->tick(0.09f);
        EXPECT_NEAR(prizeAt(i).x, from(2).x, 0.5f);
        EXPECT_NEAR(prizeAt(i).y, from(2).y, 0.5f);
        QKScheduler::sharedScheduler()->tick(0.15f);
        const Point second = cubic(from(2), from(3), from(4), middle, 0.5f);
        EXPECT_NEAR(prizeAt(i).x, second.x, 0.5f);
        EXPECT_NEAR(prizeAt(i).y, second.y, 0.5f);
        QKScheduler::sharedScheduler()->tick(0.15f);
        EXPECT_NEAR(prizeAt(i).x, middle.x, 0.5f);
        EXPECT_NEAR(prizeAt(i).y, middle.y, 0.5f);
        // Credited after growing and shrinking back a little (1.698 s), once.
        QKScheduler::sharedScheduler()->tick(1.15f);
        EXPECT_EQ(spins(), spinsBefore);
        EXPECT_EQ(bucks(), bucksBefore);
        QKScheduler::sharedScheduler()->tick(0.1f);
        EXPECT_EQ(b->prize(), HXBonusBox::Prize::kCredited);
        EXPECT_EQ(spins() - spinsBefore, b->prizeIsSpin() ? 1 : 0);
        EXPECT_EQ(bucks() - bucksBefore, b->prizeIsSpin() ? 0 : 50);
        const Point target = b->prizeTarget();
        QKScheduler::sharedScheduler()->tick(0.59f);
        EXPECT_NEAR(prizeAt(i).x, target.x, 0.5f);
        EXPECT_NEAR(prizeAt(i).y, target.y, 0.5f);
        EXPECT_EQ(b->prize(), HXBonusBox::Prize::kArrived);
        EXPECT_EQ(b->prizeSprite()->parent(), nullptr);
        EXPECT_FALSE(screen->isBoxAnimationStarted());
        EXPECT_EQ(screen->isLeaving(), i == HXBonusBoxesGameLayer::kBoxes - 1) << "the screen waits for the last prize";
    }
    EXPECT_EQ(spins() - spins0, 2);
    EXPECT_EQ(bucks() - bucks0, 150);
    EXPECT_EQ(DailyBonusManager::sharedManager()->getSpinWinsCount() - wins0, 2);
    EXPECT_FALSE(screen->isTouchEnabled());
    run(0.5f);
    EXPECT_EQ(screen->parent(), nullptr) << "gone once it has flown away";
}

// While a prize flies, taps anywhere are swallowed and change nothing; then play goes on,
// and a broken box takes no more taps.
TEST_F(BonusBoxesTest, TapsDuringAPrizesFlightAreSwallowedAndIgnored) {
    open(1, 2);
    for (unsigned n = 0; n < HXBonusBox::kTapsToOpen; ++n) tap(0);
    ASSERT_TRUE(screen->isBoxAnimationStarted());
    const size_t sounds = screen->hitSounds().size();
    const long spins0 = spins(), bucks0 = bucks();
    for (int n = 0; n < 6; ++n) {
        tap(1);
        tap(0);
        run(0.3f);
    }
    EXPECT_EQ(box(1)->tapsToUnlock(), 0u);
    EXPECT_EQ(screen->ignoredTaps(), 12u);
    EXPECT_EQ(screen->hitSounds().size(), sounds);
    run(0.6f);
    EXPECT_EQ(box(0)->prize(), HXBonusBox::Prize::kArrived);
    EXPECT_EQ((spins() - spins0) + (bucks() - bucks0) / 50, 1) << "one prize, paid once";
    EXPECT_FALSE(screen->isLeaving()) << "box 1 is still to be broken";

    tap(0);
    EXPECT_EQ(box(0)->tapsToUnlock(), HXBonusBox::kTapsToOpen);
    EXPECT_EQ(screen->hitSounds().size(), sounds) << "a broken box is not hit again";
    tap(1);
    EXPECT_EQ(box(1)->tapsToUnlock(), 1u);
}
}  // namespace
