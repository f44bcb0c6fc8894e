// What the player sees of the daily bonus screen, read from its frames: the screen dropping
// into the middle with its bounce, the five boxes in their row with their shadows and mirror
// images, each box popping in and bouncing down onto its place, a tapped box's hop and swing, a
// locked box's lock and chains and its rattle, the prize's shine and its growth, and the screen
// flying off at the end. Places and times are the screen's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "economy/DailyBonusManager.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKScheduler.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTouch.h"
#include "engine/QKWiredSprite.h"
#include "items/framework/HXMaskedSprite.h"
#include "minigames/HXBonusBoxesGameLayer.h"
#include "platform/Clock.h"
#include "tests/minigames/SlotsStageSupport.h"
#include "tests/support/ShowRecorder.h"
#include "tests/support/StageTestSupport.h"

namespace {

struct BonusBoxShowsTest : BonusScreenTest {
    long nextTouch = 1;

    // The screen of a bonus day made and put on the scene, before it drops in.
    void make(int spins, int day, uint64_t seed = 5) {
        Random::seed(seed);
        screen = ::make<HXBonusBoxesGameLayer>();
        ASSERT_TRUE(screen->initWithSpinsCountDay(spins, day));
        scene->addChild(screen.get());
    }
    HXBonusBox* box(int i) { return screen->box(i); }
    void tap(int i) {
        const Rect r = box(i)->touchRect();
        const Point gl = box(i)->convertToWorldSpace(Point(r.midX(), r.midY()));
        Ptr<QKTouch> touch = ::make<QKTouch>(nextTouch++, QKDirector::sharedDirector()->convertToUI(gl), 0.0);
        QKTouchDispatcher::sharedDispatcher()->touchesBeganWithEvent({touch}, nullptr);
        touch->setPhase(QKTouchPhase::Ended);
        QKTouchDispatcher::sharedDispatcher()->touchesEndedWithEvent({touch}, nullptr);
    }
    static float m() { return HXPTMRatio; }
};

}  // namespace

// The screen waits above the window and drops into the middle: 0.4 s down to 0.8 m below the
// middle, 0.07 s up to 0.64 m above it, 0.15 s back. The row of boxes hangs under its picture.
TEST_F(BonusBoxShowsTest, TheScreenDropsIntoTheMiddleWithItsRowOfBoxes) {
    const Size win = QKDirector::sharedDirector()->winSize();
    const float WP = win.width, HP = win.height, s = qkContentScaleFactor();  // the world's size in points
    make(1, 3);
    ASSERT_TRUE(screen);
    EXPECT_NEAR(screen->position().x, 0.5f * WP, 0.5f);
    EXPECT_NEAR(screen->position().y, 1.8f * HP, 0.5f) << "made above the window";
    // The row: box i at (i - 2) box widths plus 0.33 m apart, under the picture.
    for (int i = 0; i < HXBonusBoxesGameLayer::kBoxes; ++i) {
        SCOPED_TRACE(i);
        HXBonusBox* b = box(i);
        const Size bs = b->boxSprite()->contentSize();
        EXPECT_NEAR(b->position().x, static_cast<float>(i - 2) * (bs.width + 0.33f * m()), 0.5f);
        EXPECT_NEAR(b->position().y, -25 * s - m() - bs.height / 2, 0.5f);
        EXPECT_EQ(b->zOrder(), 3);
        EXPECT_NEAR(bs.width, 85 * s, 0.5f);
        EXPECT_NEAR(bs.height, 75 * s, 0.5f);
    }
    QKSprite* background = nullptr;
    for (const Ptr<QKNode>& c : screen->children())
        if (auto* sprite = dynamic_cast<QKSprite*>(c.get()); sprite && showsFrame(sprite, "Daily_Bonus_BG.png")) background = sprite;
    ASSERT_TRUE(background);
    EXPECT_NEAR(background->position().x, 0, 0.5f);
    EXPECT_NEAR(background->position().y, -25 * s, 0.5f);
    EXPECT_EQ(background->zOrder(), 1);

    ShowRecorder rec(scene.get());
    rec.sample();
    screen->appear();
    rec.run(frame, 50);
    const ShowTrack* t = rec.trackOf(screen.get());
    ASSERT_TRUE(t);
    // A layer stands on its lower-left corner: its drawn box's origin is its place.
    const auto placeY = [](const DrawnSample& d) { return d.box.origin.y; };
    const ShowTrack::Span drop = t->changeSpan(placeY);
    EXPECT_NEAR(drop.start, rec.frameTime(), 2.5f * rec.frameTime());
    EXPECT_NEAR(drop.duration(), 0.62f, 2.5f * rec.frameTime());
    const float low = t->range(placeY).first;
    const float high = t->range(placeY, t->firstTime([&](const DrawnSample& d) { return placeY(d) <= low; })).second;
    EXPECT_NEAR(low, 0.5f * HP - 0.8f * m(), 0.1f * m()) << "overshoots below the middle";
    EXPECT_NEAR(high, 0.5f * HP + 0.64f * m(), 0.15f * m()) << "bounces above it";
    EXPECT_NEAR(t->last().box.origin.x, 0.5f * WP, 1);
    EXPECT_NEAR(t->last().box.origin.y, 0.5f * HP, 0.5f);
}

// A box pops in: its picture a metre up, grown from nothing in 0.1 s, then five equal hops
// down onto its place while it swings from 10 degrees to rest; its mirror image does the same
// the other way under it. The shadow lies 0.83 m under the box, half transparent.
TEST_F(BonusBoxShowsTest, EachBoxPopsInAndBouncesDownOntoItsPlaceOverItsMirrorImage) {
    make(1, 5);
    ShowRecorder rec(screen.get());
    rec.sample();
    rec.run(frame, 80);
    const float f = rec.frameTime();
    int turnedLeft = 0, turnedRight = 0;  // each box turns one way or the other at random
    for (int i = 0; i < HXBonusBoxesGameLayer::kBoxes; ++i) {
        SCOPED_TRACE(i);
        HXBonusBox* b = box(i);
        const ShowTrack* body = rec.trackOf(b->boxSprite());
        const ShowTrack* mirror = rec.trackOf(b->boxReflection());
        ASSERT_TRUE(body && mirror);
        const float start = body->at(3 * f).rotation;
        (start > 0 ? turnedRight : turnedLeft) += 1;
        // The swing goes back past level the other way (to −5c) before it settles.
        const auto [low, high] = body->range(ShowTrack::rotationOf);
        EXPECT_NEAR(start > 0 ? low : high, start > 0 ? -5 : 5, 0.5f) << "swings back the other way";
        const Point rest = b->convertToWorldSpace(Point(0, 0));
        EXPECT_NEAR(body->first().at.y, rest.y + m(), 0.5f) << "starts a metre up";
        EXPECT_FLOAT_EQ(body->first().scaleX, 0);
        EXPECT_NEAR(std::abs(body->at(3 * f).rotation), 10, 0.5f) << "turned 10 degrees as it grows";
        const ShowTrack::Span grow = body->changeSpan(ShowTrack::scaleOf);
        EXPECT_NEAR(grow.duration(), 0.1f, 2.5f * f);
        EXPECT_FLOAT_EQ(body->last().scaleX, 1);
        // Five hops of t each after 0.1 s; the swing waits 0.1 + t and takes 5t more.
        const ShowTrack::Span hops = body->changeSpan(ShowTrack::yOf), swing = body->changeSpan(ShowTrack::rotationOf, 3 * f);
        const float t = hops.duration() / 5;
        EXPECT_NEAR(hops.start, 0.1f + f, 2.5f * f);
        EXPECT_GE(t, 0.08f - f);
        EXPECT_LE(t, 0.15f + f);
        EXPECT_NEAR(swing.end, 0.1f + 6 * t + f, 3 * f);
        EXPECT_NEAR(body->range(ShowTrack::yOf).first, rest.y, 0.5f) << "never below its place";
        EXPECT_NEAR(body->at(hops.start + t).at.y, rest.y + 0.2f * m(), 0.2f * m()) << "the first hop: 0.8 m down";
        EXPECT_NEAR(body->last().at.y, rest.y, 0.5f);
        EXPECT_NEAR(body->last().rotation, 0, 0.01f);
        const float mirrorRest = rest.y - 0.05f * m();
        EXPECT_NEAR(mirror->first().at.y, mirrorRest - m(), 0.5f) << "the mirror image starts a metre down";
        EXPECT_NEAR(mirror->range(ShowTrack::yOf).second, mirrorRest, 0.5f) << "never above its place";
        EXPECT_NEAR(mirror->last().at.y, mirrorRest, 0.5f);
        EXPECT_NEAR(mirror->last().rotation, 0, 0.01f);
        EXPECT_EQ(mirror->last().z, 4);
        EXPECT_EQ(body->last().z, 2);
        EXPECT_TRUE(b->boxReflection()->flipY());
        EXPECT_FLOAT_EQ(b->boxReflection()->anchorPoint().y, 1);
        EXPECT_FLOAT_EQ(b->boxSprite()->anchorPoint().y, 0);
        // The shadow is laid 0.83 m under the box as it is made, a metre up.
        const ShowTrack* shadow = nullptr;
        for (const ShowTrack* c : rec.tracks("Daily_Bonus_BOX_shadow.png"))
            if (c->node.get() && c->node.get()->parent() == b) shadow = c;
        ASSERT_TRUE(shadow);
        EXPECT_NEAR(shadow->last().at.y, rest.y + m() - 0.83f * m(), 0.5f);
        EXPECT_NEAR(shadow->last().at.x, rest.x, 0.5f);
        EXPECT_EQ(shadow->last().opacity, 128);
        EXPECT_EQ(shadow->last().z, 1);
        const Rect touch = b->touchRect();
        EXPECT_NEAR(touch.origin.x, -b->boxSprite()->contentSize().width / 2, 0.5f);
        EXPECT_NEAR(touch.size.width, b->boxSprite()->contentSize().width, 0.5f);
        EXPECT_NEAR(touch.origin.y, 0, 0.5f) << "from the box picture's foot at its place";
    }
    EXPECT_GT(turnedLeft, 0) << "some boxes come in turned one way";
    EXPECT_GT(turnedRight, 0) << "and some the other";
}

// A tap on a box at rest: it hops 0.24 m and swings to 4.5 degrees and back, the hop and the
// swing each in six steps of the same short time; its mirror image hops down as it hops up.
// A locked box's lock hangs from the box's middle by its four chains and rattles for 0.2 s.
TEST_F(BonusBoxShowsTest, ATappedBoxHopsAndSwingsAndALockedOneRattlesItsLock) {
    make(1, 2);
    screen->appear();
    run(1.5f);
    {
        SCOPED_TRACE("an open box");
        HXBonusBox* b = box(0);
        ShowRecorder rec(b);
        rec.sample();
        const float rest = b->convertToWorldSpace(Point(0, 0)).y;
        tap(0);
        rec.run(frame, 40);
        const ShowTrack* body = rec.trackOf(b->boxSprite());
        const ShowTrack* mirror = rec.trackOf(b->boxReflection());
        ASSERT_TRUE(body && mirror);
        EXPECT_NEAR(body->range(ShowTrack::yOf).second, rest + 0.24f * m(), 0.05f * m());
        EXPECT_NEAR(body->range(ShowTrack::yOf).first, rest, 0.5f);
        const auto [left, right] = body->range(ShowTrack::rotationOf);
        EXPECT_NEAR(std::max(-left, right), 4.5f, 0.1f);
        const ShowTrack::Span hop = body->changeSpan(ShowTrack::yOf), swing = body->changeSpan(ShowTrack::rotationOf);
        EXPECT_GE(hop.duration(), 6 * 0.05f - 2 * rec.frameTime());
        EXPECT_LE(hop.duration(), 6 * 0.07f + 2 * rec.frameTime());
        EXPECT_NEAR(swing.duration(), hop.duration(), 2.5f * rec.frameTime());
        EXPECT_NEAR(body->last().at.y, rest, 0.5f);
        EXPECT_NEAR(body->last().rotation, 0, 0.01f);
        const float mirrorRest = rest - m() * (0.01f + 0.05f);
        EXPECT_NEAR(mirror->range(ShowTrack::yOf).first, mirrorRest - 0.24f * m(), 0.05f * m());
        EXPECT_NEAR(mirror->last().at.y, mirrorRest, 0.5f) << "under the box, a hundredth lower per crack";
    }
    {
        SCOPED_TRACE("a locked box");
        HXBonusBox* b = box(3);
        QKWiredSprite* body = b->boxSprite();
        const Size bs = body->contentSize();
        const float s = qkContentScaleFactor();
        QKNode* holder = b->lockHolder();
        ASSERT_TRUE(holder && b->lockSprite());
        EXPECT_EQ(holder->parent(), body);
        EXPECT_EQ(holder->zOrder(), 10);
        EXPECT_NEAR(holder->position().x, 0.5f * bs.width, 0.5f);
        EXPECT_NEAR(holder->position().y, 0.3f * bs.height, 0.5f);
        EXPECT_NEAR(b->lockSprite()->position().y, -2 * s, 0.5f);
        EXPECT_FLOAT_EQ(b->lockSprite()->anchorPoint().y, 0.7f);
        EXPECT_GE(b->lockSprite()->rotation(), -15);
        EXPECT_LT(b->lockSprite()->rotation(), 15);
        // The chain ends: left ones turned 20 and -10 degrees, right ones -20 and 10, at 0.7 size.
        struct End { float x, y, turn; };
        const End ends[] = {{0.2f, 0.45f, 20}, {0.2f, 0.07f, -10}, {0.8f, 0.45f, -20}, {0.8f, 0.07f, 10}};
        std::vector<QKNode*> holders;
        for (const Ptr<QKNode>& c : body->children())
            if (c->zOrder() == 5) holders.push_back(c.get());
        ASSERT_EQ(holders.size(), 4u);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(holders[k]->position().x, ends[k].x * bs.width, 0.5f) << k;
            EXPECT_NEAR(holders[k]->position().y, ends[k].y * bs.height, 0.5f) << k;
            ASSERT_FALSE(holders[k]->children().empty());
            QKNode* end = holders[k]->children().front().get();
            EXPECT_NEAR(end->rotation() + holders[k]->rotation(), ends[k].turn, 0.01f) << k;
            EXPECT_NEAR(end->scaleX() * holders[k]->scaleX(), 0.7f, 1e-3) << k;
        }
        EXPECT_EQ(b->chainsCount(), 4u);
        int chains = 0;
        for (const Ptr<QKNode>& c : body->children()) chains += c->zOrder() == 9;
        EXPECT_EQ(chains, 4) << "the chains between the ends and the lock";
        // The rattle, read on the box: three jerks and back, 0.05 s each.
        tap(3);
        int moving = 0;
        float reach = 0;
        for (int k = 0; k < 30; ++k) {
            frame();
            const Point d = holder->position() - Point(0.5f * bs.width, 0.3f * bs.height);
            if (std::hypot(d.x, d.y) > 1e-3f) moving = k + 1;
            reach = std::max(reach, std::max(std::abs(d.x), std::abs(d.y)));
        }
        EXPECT_NEAR(static_cast<float>(moving) / 60, 0.2f, 2.5f / 60) << "back at rest after 0.2 s";
        EXPECT_LE(reach, 10 * s + 0.01f) << "at most 10 points (times the scale) off";
        EXPECT_NEAR(holder->position().x, 0.5f * bs.width, 0.5f);
        EXPECT_NEAR(holder->position().y, 0.3f * bs.height, 0.5f);
        EXPECT_EQ(b->tapsToUnlock(), 0u);
    }
}

// The prize of an opened box shows at the box's middle and grows to twice its size in 1.248 s
// over three turning shines and a flare; the shines fade when it flies to its counter.
TEST_F(BonusBoxShowsTest, APrizeGrowsOverItsTurningShinesAndTheyFadeAsItFliesOff) {
    make(1, 1);
    screen->appear();
    run(1.5f);
    HXBonusBox* b = box(0);
    for (unsigned n = 1; n < HXBonusBox::kTapsToOpen; ++n) {
        tap(0);
        run(0.5f);
    }
    QKSprite* prize = b->prizeSprite();
    ASSERT_TRUE(prize);
    ShowRecorder rec(prize);
    rec.sample();
    tap(0);
    rec.run(frame, 200);
    const ShowTrack* t = rec.trackOf(prize);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->range(ShowTrack::scaleOf).second, 2.0f, 0.02f);
    const float grown = t->firstTime([](const DrawnSample& d) { return d.scaleX > 1.99f; });
    EXPECT_NEAR(grown, rec.frameTime() + 1.248f, 3 * rec.frameTime()) << "twice its size after 1.248 s";
    EXPECT_NEAR(t->at(rec.frameTime() + 1.698f).scaleX, 1.7f, 0.03f) << "then back to 1.7 in 0.45 s";
    EXPECT_EQ(t->at(rec.frameTime() + 0.5f).opacity, 255);
    // Its shines: three additive copies at 1, 0.8 and 0.6, turning 30, -25 and 20/1.5 degrees a
    // second, over a flare twice as wide.
    struct Shine { float scale, perSecond; };
    const Shine shines[] = {{1, 30}, {0.8f, -25}, {0.6f, 20 / 1.5f}};
    std::vector<const ShowTrack*> copies;
    const ShowTrack* flare = nullptr;
    for (const Ptr<QKNode>& c : prize->children()) {
        if (c->tag() == HXBonusBox::kFlareTag) flare = rec.trackOf(c.get());
        else copies.push_back(rec.trackOf(c.get()));
    }
    ASSERT_EQ(copies.size(), 3u);
    ASSERT_TRUE(flare);
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const ShowTrack* c = copies[k];
        ASSERT_TRUE(c);
        QKNode* node = c->node.get();
        ASSERT_TRUE(node);
        auto* blend = dynamic_cast<QKBlendProtocol*>(node);
        ASSERT_TRUE(blend);
        EXPECT_EQ(blend->blendType(), QKBlendAdditive);
        EXPECT_EQ(c->at(0.5f).z, -1);
        EXPECT_EQ(c->at(0.5f).opacity, 128);
        EXPECT_NEAR(node->scaleX(), shines[k].scale, 1e-3);
        const float turned = c->at(1.0f).rotation - c->at(0.5f).rotation;
        EXPECT_NEAR(std::remainder(turned, 360.0f), shines[k].perSecond / 2, 0.5f);
    }
    EXPECT_EQ(flare->at(0.5f).z, -2);
    EXPECT_EQ(flare->at(0.5f).opacity, 128);
    EXPECT_NEAR(flare->at(0.5f).scaleX * flare->node.get()->contentSize().width,
                2 * copies[0]->at(0.5f).scaleX * copies[0]->node.get()->contentSize().width, 1);
    // After the credit the shines fade in 0.3 s, a 0.3 s wait into the flight.
    const float credited = rec.frameTime() + 1.698f;
    const ShowTrack::Span fade = copies[0]->changeSpan(ShowTrack::opacityOf, credited);
    EXPECT_NEAR(fade.start, credited + 0.3f, 3 * rec.frameTime());
    EXPECT_NEAR(fade.duration(), 0.3f, 3 * rec.frameTime());
    EXPECT_FALSE(flare->lastShown() > credited + 0.32f) << "the flare goes at once";
}
