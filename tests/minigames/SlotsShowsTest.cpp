// What the player sees of the slot machine, read from the screen and its frames: where each
// part of the machine stands and what it is drawn over, the board's sixty bulbs round its text
// line and their blinks, the lanes' chasing lights, the buttons' glows, the lever's parts, and
// the won card's flight out of the reels into the grand prix button. Places and times are the
// machine's own (fractions of the window, points times the content scale, metres).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/QKFileUtils.h"
#include "engine/QKDirector.h"
#include "engine/QKScheduler.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTouch.h"
#include "platform/Clock.h"
#include "minigames/HXCardLayer.h"
#include "minigames/HXCollectionLayer.h"
#include "minigames/HXSlotsButtonShine.h"
#include "minigames/HXSlotsGameLayer.h"
#include "minigames/HXSlotsGameScene.h"
#include "minigames/HXSlotsKnob.h"
#include "minigames/HXSlotsReel.h"
#include "minigames/HXSlotsTextBoard.h"
#include "minigames/HXSlotsTrianglesLane.h"
#include "tests/minigames/SlotsStageSupport.h"
#include "tests/support/ShowRecorder.h"
#include "tests/support/StageTestSupport.h"
#include "ui/HXSpinsLabel.h"
#include "ui/HXWindow.h"

namespace {

// The board's bulbs in chase order, metres from the text line's lower-left corner.
std::vector<Point> slotsShowsBulbPlaces() {
    std::vector<Point> p{Point(0.23f, 1.63f), Point(0.567f, 2.2f)};
    const float top[] = {1.23f, 1.9f, 2.567f, 3.23f, 3.9f, 4.567f, 5.23f, 5.9f, 6.57f, 7.23f, 7.9f, 8.57f, 9.23f,
                         9.9f, 10.57f, 11.23f, 11.9f, 12.57f, 13.23f, 13.9f, 14.57f, 15.23f, 15.9f, 16.57f, 17.23f, 17.9f};
    for (float x : top) p.emplace_back(x, 2.367f);
    for (Point q : {Point(18.6f, 2.2f), Point(18.93f, 1.63f), Point(18.93f, 0.93f), Point(18.6f, 0.367f)}) p.push_back(q);
    const float bottom[] = {17.9f, 17.23f, 16.57f, 15.9f, 15.23f, 14.57f, 13.9f, 13.23f, 12.57f, 11.9f, 11.23f, 10.57f, 9.9f,
                            9.23f, 8.57f, 7.9f, 7.23f, 6.57f, 5.9f, 5.23f, 4.57f, 3.9f, 3.23f, 2.57f, 1.9f, 1.23f};
    for (float x : bottom) p.emplace_back(x, 0.23f);
    p.emplace_back(0.57f, 0.367f);
    p.emplace_back(0.23f, 0.93f);
    return p;
}

Point slotsShowsWorld(QKNode* n) { return n->parent() ? n->parent()->convertToWorldSpace(n->position()) : n->position(); }
Point slotsShowsMiddle(const Rect& r) { return Point(r.midX(), r.midY()); }

// One flash of a light as the frames show it: it starts at `start`, rises to `peak` and has
// gone dark again `duration` later.
void slotsShowsExpectFlash(const ShowTrack* t, float start, float duration, int peak, float frame, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(t);
    const ShowTrack::Span span = t->changeSpan(ShowTrack::opacityOf);
    EXPECT_NEAR(span.start, start, 2.5f * frame);
    EXPECT_NEAR(span.duration(), duration, 2.5f * frame);
    EXPECT_EQ(t->range(ShowTrack::opacityOf).second, peak);
    EXPECT_EQ(t->last().opacity, 0);
}

struct SlotsShowsTest : SlotsSceneTest {};

}  // namespace

// The machine's parts where they belong: the reels in the middle of their picture behind the
// glass, the title and the board above, the buttons along the bottom, the lever right of the
// reels between its two lanes, the counter plate left of the more-spins button.
TEST_F(SlotsShowsTest, TheMachinesPartsStandInTheirPlacesInTheirLayers) {
    const Size win = hxWinSize();
    const float W = win.width, H = win.height, s = qkContentScaleFactor();
    const bool fourInch = QKDevice::currentDevice()->is4Inch();
    HXSlotsGameLayer* m = machine();
    ShowRecorder rec(scene.get());
    rec.sample();
    const ShowTrack* rolls = rec.track("GrumboSlots_ROLLS.png");
    ASSERT_TRUE(rolls);
    const Point r(0.415f * W, 0.437f * H);
    const float rollsRight = r.x + rolls->node.get()->contentSize().width / 2;
    const Point lever((rollsRight + W) / 2, r.y);
    ASSERT_TRUE(m->grandPrixButton() && m->moreSpinsButton() && m->closeButton() && m->knob());
    const float gpw = m->grandPrixButton()->contentSize().width, msw = m->moreSpinsButton()->contentSize().width;
    const Point gp = fourInch ? Point(gpw / 2 + 27, 0.087f * H) : Point(r.x - 120 * s, 0.087f * H);
    const Point ms = fourInch ? Point(W - 27 - msw / 2, gp.y) : Point(lever.x - 36 * s, gp.y);
    const Point cl = fourInch ? Point(W - 57, H - 58) : Point(ms.x + msw / 2 - 15 * s, 0.928f * H);
    struct Case {
        const char* picture;
        Point at;
        int z;  // among the machine's parts (0: not a part of the machine's own)
    };
    const Case cases[] = {
        {"GrumboSlots_ROLLS.png", r, 1},
        {"GrumboSlots_TITLE.png", Point(r.x, 0.916f * H), 1},
        {"GrumboSlots_TEXTLINE.png", Point(r.x, 0.78f * H), 0},
        {"GrumboSlots_GLASS.png", r, 5},
        {"GrumboSlots_GRAND-PRIX_normal.png", gp, 0},
        {"GrumboSlots_SPIN-add_normal.png", ms, 0},
        {"GrumboSlots_CLOSE_normal.png", cl, 0},
        {"GrumboSlots_SPIN-count.png", Point(ms.x - 110 * s, ms.y), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        const ShowTrack* t = rec.track(c.picture);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->last().shown);
        const Point mid = slotsShowsMiddle(t->last().box);
        EXPECT_NEAR(mid.x, c.at.x, 1.0f);
        EXPECT_NEAR(mid.y, c.at.y, 1.0f);
        if (c.z) {
            EXPECT_EQ(t->last().z, c.z);
        }
    }
    EXPECT_EQ(m->textBoard()->zOrder(), 2);
    EXPECT_EQ(m->knob()->zOrder(), 4);
    EXPECT_NEAR(slotsShowsWorld(m->knob()).x, lever.x, 1.0f);
    EXPECT_NEAR(slotsShowsWorld(m->knob()).y, lever.y, 1.0f);
    EXPECT_EQ(m->grandPrixButton()->parent()->zOrder(), 3) << "the buttons' menu";
    // The glass is drawn over the reels and the reels over their picture.
    ASSERT_EQ(m->reels().size(), 3u);
    for (int i = -1; i <= 1; ++i) {
        SCOPED_TRACE(i);
        HXSlotsReel* reel = m->reels()[static_cast<size_t>(i + 1)].get();
        EXPECT_EQ(reel->zOrder(), 2);
        const Rect box = drawnRect(reel);
        EXPECT_NEAR(box.origin.x, r.x + 121 * s * static_cast<float>(i) - 60.5f * s, 1.0f);
        EXPECT_NEAR(box.origin.y, r.y - 85 * s, 1.0f);
        EXPECT_NEAR(box.size.width, 121 * s, 0.5f);
        EXPECT_NEAR(box.size.height, 170 * s, 0.5f);
        EXPECT_TRUE(drawnOver(m, rec.track("GrumboSlots_GLASS.png")->node.get(), reel));
        EXPECT_TRUE(drawnOver(m, reel, rolls->node.get()));
    }
    // The spins count on its plate, the lanes either side of the lever, the glows on their buttons.
    QKNode* plate = rec.track("GrumboSlots_SPIN-count.png")->node.get();
    ASSERT_TRUE(m->spinsLabel());
    EXPECT_EQ(m->spinsLabel()->parent(), plate);
    EXPECT_EQ(m->spinsLabel()->zOrder(), 10);
    EXPECT_NEAR(m->spinsLabel()->position().x, 0.67f * plate->contentSize().width, 0.5f);
    EXPECT_NEAR(m->spinsLabel()->position().y, plate->contentSize().height / 2, 0.5f);
    const float d = (W - lever.x + 26.5f * s) / 2;
    ASSERT_EQ(m->triangleLanes().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        HXSlotsTrianglesLane* lane = m->triangleLanes()[i].get();
        EXPECT_EQ(lane->zOrder(), 2);
        EXPECT_NEAR(slotsShowsWorld(lane).x, lever.x + (i ? d : -d), 1.0f) << i;
        EXPECT_NEAR(slotsShowsWorld(lane).y, lever.y, 1.0f) << i;
    }
    for (auto [shine, button] : {std::pair{m->grandPrixButtonShine(), m->grandPrixButton()},
                                 std::pair{m->moreSpinsButtonShine(), m->moreSpinsButton()}}) {
        ASSERT_TRUE(shine);
        EXPECT_EQ(shine->parent(), button);
        EXPECT_EQ(shine->zOrder(), 1);
        EXPECT_FLOAT_EQ(shine->contentSize().width, button->contentSize().width);
        EXPECT_FLOAT_EQ(shine->contentSize().height, button->contentSize().height);
    }
}

// The board: sixty small bulbs, dark until they blink, round the outline of its text line; a
// chase runs a flash along them one bulb every 0.025 s; a new text fades out, waits and fades in.
TEST_F(SlotsShowsTest, TheBoardsBulbsRingItsTextLineAndTheChaseRunsAlongAllSixty) {
    const float P = HXPTMRatio;
    HXSlotsTextBoard* board = machine()->textBoard();
    ASSERT_TRUE(board);
    const std::vector<Point> places = slotsShowsBulbPlaces();
    ASSERT_EQ(board->bulbs().size(), places.size());
    QKNode* line = nullptr;
    for (const Ptr<QKNode>& c : board->children())
        if (auto* sprite = dynamic_cast<QKSprite*>(c.get()); sprite && showsFrame(sprite, "GrumboSlots_TEXTLINE.png")) line = sprite;
    ASSERT_TRUE(line);
    const Rect lineBox = drawnRect(line);
    for (size_t i = 0; i < places.size(); ++i) {
        QKSprite* bulb = board->bulbs()[i].get();
        const Point at = slotsShowsWorld(bulb);
        EXPECT_NEAR(at.x, lineBox.origin.x + places[i].x * P, 1.0f) << "bulb " << i;
        EXPECT_NEAR(at.y, lineBox.origin.y + places[i].y * P, 1.0f) << "bulb " << i;
        EXPECT_FLOAT_EQ(bulb->scaleX(), 0.5f) << i;
        EXPECT_TRUE(showsFrame(bulb, "Light_YELLOW.png")) << i;
        EXPECT_EQ(bulb->opacity(), 0) << "dark at first: " << i;
    }
    EXPECT_TRUE(drawnOver(board, board->bulbs()[0].get(), line));
    // The chase, alone: the programme's blinks stopped first.
    for (const Ptr<QKSprite>& b : board->bulbs()) b->stopAllActions();
    board->stopAllActions();
    ShowRecorder rec(board);
    rec.sample();
    board->runCicleAnimationForBulbs();
    rec.run(frame, 130);
    // The first flash starts within the engine's few frames of a new action; each next bulb's
    // 0.025 s later.
    const ShowTrack* first = rec.trackOf(board->bulbs()[0].get());
    ASSERT_TRUE(first);
    const float begin = first->changeSpan(ShowTrack::opacityOf).start;
    EXPECT_NEAR(begin, rec.frameTime(), 4 * rec.frameTime());
    for (size_t k : {size_t{0}, size_t{1}, size_t{30}, size_t{58}, size_t{59}}) {
        const std::string what = "bulb " + std::to_string(k);
        slotsShowsExpectFlash(rec.trackOf(board->bulbs()[k].get()), begin + 0.025f * static_cast<float>(k), 0.5f, 255,
                              rec.frameTime(), what.c_str());
    }
    // One blink of a bulb: up in 0.1 s, held 0.25 s, down to 80 and dark 0.15 s later.
    ShowRecorder blink(board);
    blink.sample();
    QKSprite* bulb = board->bulbs()[7].get();
    board->runSimpleAnimationForBulb(bulb);
    blink.run(frame, 40);
    const ShowTrack* t = blink.trackOf(bulb);
    slotsShowsExpectFlash(t, blink.frameTime(), 0.5f, 255, blink.frameTime(), "blink");
    EXPECT_EQ(t->at(blink.frameTime() + 0.2f).opacity, 255) << "held";
    // A new text: out in 0.24 s, 0.32 s dark, in in 0.24 s.
    ShowRecorder text(board);
    text.sample();
    board->setTextSpriteFrameName("GrumboSlots_TXT_Win_0.png");
    text.run(frame, 60);
    const ShowTrack* words = text.track("GrumboSlots_TXT_");
    ASSERT_TRUE(words);
    const ShowTrack::Span change = words->changeSpan(ShowTrack::opacityOf);
    EXPECT_NEAR(change.start, text.frameTime(), 2.5f * text.frameTime());
    EXPECT_NEAR(change.duration(), 0.8f, 2.5f * text.frameTime());
    EXPECT_EQ(words->at(text.frameTime() + 0.4f).opacity, 0);
    EXPECT_EQ(words->last().picture, "GrumboSlots_TXT_Win_0.png");
    EXPECT_EQ(words->last().opacity, 255);
    EXPECT_EQ(words->last().z, 2);
}

// A lane: five lights stacked 17 points apart (times the scale), top first; the chase flashes
// them one after the other, 0.1 s apart, and comes round every 3 s.
TEST_F(SlotsShowsTest, ALanesLightsChaseDownwardsEveryThreeSeconds) {
    const float s = qkContentScaleFactor();
    HXSlotsTrianglesLane* lane = machine()->triangleLanes().front().get();
    ASSERT_EQ(lane->trianglesLights().size(), 5u);
    const Point origin = slotsShowsWorld(lane);
    for (int k = 0; k < 5; ++k) {
        const Point at = slotsShowsWorld(lane->trianglesLights()[static_cast<size_t>(k)].get());
        EXPECT_NEAR(at.x, origin.x, 1) << k;
        EXPECT_NEAR(at.y, origin.y + 17 * s * static_cast<float>(2 - k), 1) << k;
    }
    lane->stopAnimation();
    ShowRecorder rec(lane);
    rec.run(frame, 10);
    rec.sample();
    const float start = rec.now();
    lane->startAnimation();
    rec.run(frame, 240);
    const ShowTrack* top = rec.trackOf(lane->trianglesLights()[0].get());
    ASSERT_TRUE(top);
    const float begin = top->changeSpan(ShowTrack::opacityOf, start, start + 2.9f).start;
    EXPECT_NEAR(begin, start, 4 * rec.frameTime());
    for (int k = 0; k < 5; ++k) {
        const ShowTrack* light = rec.trackOf(lane->trianglesLights()[static_cast<size_t>(k)].get());
        ASSERT_TRUE(light);
        const std::string what = "light " + std::to_string(k);
        SCOPED_TRACE(what);
        const ShowTrack::Span first = light->changeSpan(ShowTrack::opacityOf, start, start + 2.9f);
        EXPECT_NEAR(first.start, begin + 0.1f * static_cast<float>(k), 2.5f * rec.frameTime());
        EXPECT_NEAR(first.duration(), 0.45f, 2.5f * rec.frameTime());
        EXPECT_EQ(light->range(ShowTrack::opacityOf, start, start + 2.9f).second, 255);
        const ShowTrack::Span again = light->changeSpan(ShowTrack::opacityOf, start + 2.9f);
        EXPECT_NEAR(again.start, first.start + 3, 2.5f * rec.frameTime()) << "the next round";
    }
}

// The glow round a button: a left and a mirrored right border overhanging by half a border, the
// tiled middle between them; it breathes up to 125 and down each second, and fades in 0.5 s when stopped.
TEST_F(SlotsShowsTest, AButtonsGlowFramesItAndBreathesUntilStopped) {
    HXSlotsButtonShine* shine = machine()->grandPrixButtonShine();
    ASSERT_TRUE(shine);
    ASSERT_EQ(shine->sprites().size(), 3u);
    const Size size = shine->contentSize();
    QKSprite* left = shine->sprites()[0].get();
    QKSprite* right = shine->sprites()[1].get();
    QKSprite* middle = shine->sprites()[2].get();
    const float half = left->contentSize().width / 2;
    struct Case { QKSprite* sprite; Point anchor, at; };
    const Case cases[] = {{left, Point(1, 0.5f), Point(half, size.height / 2)},
                          {right, Point(0, 0.5f), Point(size.width - half, size.height / 2)},
                          {middle, Point(0, 0.5f), Point(half, size.height / 2)}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.sprite->anchorPoint().x, c.anchor.x);
        EXPECT_FLOAT_EQ(c.sprite->anchorPoint().y, c.anchor.y);
        EXPECT_NEAR(c.sprite->position().x, c.at.x, 0.5f);
        EXPECT_NEAR(c.sprite->position().y, c.at.y, 0.5f);
        EXPECT_EQ(c.sprite->opacity(), 0);
    }
    EXPECT_TRUE(right->flipX());
    EXPECT_NEAR(middle->textureRect().size.width, size.width - 2 * half, 0.5f);
    ShowRecorder rec(shine);
    rec.sample();
    shine->startAnimation();
    rec.run(frame, 150);
    const ShowTrack* t = rec.trackOf(middle);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->at(rec.frameTime() + 1).opacity, 125, 3) << "up in a second";
    EXPECT_NEAR(t->at(rec.frameTime() + 2).opacity, 0, 3) << "down in the next";
    EXPECT_NEAR(t->range(ShowTrack::opacityOf).second, 125, 2);
    const float at = rec.now();
    const int from = middle->opacity();
    ASSERT_GT(from, 0);
    shine->stopAnimation();
    rec.run(frame, 40);
    const ShowTrack::Span out = t->changeSpan(ShowTrack::opacityOf, at);
    EXPECT_NEAR(out.duration(), 0.5f, 2.5f * rec.frameTime());
    EXPECT_EQ(t->last().opacity, 0);
}

// The lever's parts: the knob's shadow under it, the faint light on the base, the rod reaching
// up from the base towards the knob.
TEST_F(SlotsShowsTest, TheLeversRodShadowAndBaseLightSitOnTheLever) {
    const float P = HXPTMRatio;
    HXSlotsKnob* knob = machine()->knob();
    ASSERT_TRUE(knob && knob->stick() && knob->gripShadow() && knob->baseSpecular());
    QKNode* grip = knob->gripShadow()->parent();
    ASSERT_TRUE(grip);
    const Size g = grip->contentSize();
    EXPECT_TRUE(showsFrame(knob->gripShadow(), "GrumboSlots_BAR-handle_2.png"));
    EXPECT_NEAR(knob->gripShadow()->position().x, g.width / 2, 0.5f);
    EXPECT_NEAR(knob->gripShadow()->position().y, 0.35f * g.height, 0.5f);
    EXPECT_EQ(knob->gripShadow()->zOrder(), -1);
    EXPECT_TRUE(showsFrame(knob->baseSpecular(), "GrumboSlots_BAR-base-specular.png"));
    EXPECT_EQ(knob->baseSpecular()->opacity(), 10);
    EXPECT_EQ(knob->baseSpecular()->zOrder(), 1);
    EXPECT_TRUE(showsFrame(knob->stick(), "GrumboSlots_BAR-handle_0.png"));
    EXPECT_FLOAT_EQ(knob->stick()->anchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(knob->stick()->anchorPoint().y, 0.43f);
    EXPECT_EQ(knob->stick()->zOrder(), 1);
    frame();
    // At rest the knob stands 5.6 m up; the rod follows it at 2.03 / 5.6 of its height.
    EXPECT_NEAR(knob->stick()->position().y, 2.03f * P, 0.05f * P);
    EXPECT_NEAR(knob->baseSpecular()->position().y, knob->stick()->position().y - 2 * P, 0.05f * P) << "the rod points up";
}

// A won card grows out of the reels: from their middle it swings down and up to the middle of
// the screen in 0.6 s, fading in over 0.2 s; 2.4 s after the win it flies into the grand prix
// button, shrinking to nothing in 0.6 s, and its layer goes.
TEST_F(SlotsShowsTest, AWonCardSwingsToTheMiddleThenFliesIntoTheGrandPrixButton) {
    const Size win = hxWinSize();
    const float W = win.width, H = win.height, s = qkContentScaleFactor();
    HXSlotsManager* slots = HXGlobalStatistic::sharedStatistic()->slotsManager();
    const std::string card = slots->elements()[0].cards[0].id;
    ShowRecorder rec(scene.get());
    machine()->startWinningAnimationWithCardAndElementUnlock(card, false);
    ASSERT_TRUE(machine()->cardLayer());
    rec.sample();  // as the win begins
    rec.run(frame, 190);
    const ShowTrack* t = rec.track(slots->cardLargeFrameNameByID(card));
    ASSERT_TRUE(t);
    const float f = rec.frameTime();
    EXPECT_NEAR(t->first().at.x, 0.415f * W, 1.5f);
    EXPECT_NEAR(t->first().at.y, 0.437f * H, 1.5f);
    // Times from the first frame the card moves (the engine starts a new action a frame or so late).
    const float go = t->changeSpan(ShowTrack::xOf).start;
    EXPECT_NEAR(go, f, 4 * f);
    EXPECT_NEAR(t->changeSpan(ShowTrack::opacityOf, 0, 0.5f).duration(), 0.2f, 2.5f * f);
    EXPECT_EQ(t->at(go + 0.3f).opacity, 255);
    // The first curve ends low at (0.47 W, 0.2 H) after 0.3 s, the second in the middle after 0.6 s.
    EXPECT_NEAR(t->at(go + 0.3f).at.x, 0.47f * W, 0.02f * W);
    EXPECT_NEAR(t->at(go + 0.3f).at.y, 0.2f * H, 0.02f * H);
    EXPECT_NEAR(t->at(go + 0.6f).at.x, 0.5f * W, 1.5f);
    EXPECT_NEAR(t->at(go + 0.6f).at.y, 0.5f * H, 1.5f);
    EXPECT_NEAR(t->at(go + 0.6f).scaleX, 0.9f, 0.02f);
    EXPECT_NEAR(t->at(go + 2.3f).scaleX, 1.0f, 0.02f);
    EXPECT_NEAR(t->at(go + 2.35f).at.x, 0.5f * W, 1.5f) << "still in the middle";
    // The way out, 2.4 s after the win: by (0.58 W, 0.5 H) into the button, shrinking all the way.
    const ShowTrack::Span out = t->changeSpan(ShowTrack::xOf, go + 2.0f);
    EXPECT_NEAR(out.start, go + 2.4f, 4 * f);
    EXPECT_NEAR(t->at(out.start + 0.3f).at.x, 0.58f * W, 0.02f * W);
    EXPECT_NEAR(t->at(out.start + 0.3f).at.y, 0.5f * H, 0.02f * H);
    EXPECT_NEAR(t->last().time, out.start + 0.6f, 2.5f * f) << "its layer goes as the card arrives";
    EXPECT_NEAR(t->last().at.x, 0.415f * W - 120 * s, 0.05f * W);
    EXPECT_NEAR(t->last().at.y, 0.087f * H, 0.05f * H);
    EXPECT_LT(t->last().scaleX, 0.05f);
    EXPECT_NEAR(t->at(out.start + 0.3f).scaleX, 0.5f, 0.03f) << "shrinking evenly over 0.6 s";
    EXPECT_EQ(machine()->cardLayer(), nullptr) << "its layer goes once the card is in";
    EXPECT_TRUE(machine()->grandPrixButtonShine()->isShining());
}

// The card pages grow out of the tapped small card in 0.1 s, the tapped card in the middle at
// full size and its neighbours smaller; a slow drag of 65 % of a card turns the page, one of
// 55 % springs back, a quick flick of 15 % turns it; a tap shrinks the pages back into the row,
// 62 points (times the scale) along for each page turned.
TEST_F(SlotsShowsTest, CardPagesGrowOutOfTheRowTurnByDragsAndFlicksAndShrinkBack) {
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("GrandPrixCollection.plist",
                                                                                    "GrandPrixCollection.png");
    auto clock = std::make_shared<ManualClock>(10);
    Clock::setShared(clock);
    const Size screen = hxWinSize();
    const float f = qkContentScaleFactor();
    HXSlotsManager* slots = HXGlobalStatistic::sharedStatistic()->slotsManager();
    const HXSlotsManager::Element& e = slots->elements()[0];
    win(slots, e.key, 3);
    const Point row(120, 90);
    Ptr<HXCollectionLayer> pages = HXCollectionLayer::layerWithItemIdAndPageAndPosition(e.key, 2, row);
    ASSERT_TRUE(pages);
    pages->setScale(0.23256f);
    scene->addChildZ(pages.get(), 20);
    ASSERT_EQ(pages->spritesArray().size(), 5u);
    const float w = pages->pageWidth();
    EXPECT_TRUE(showsFrame(pages->spritesArray()[2].get(), e.cards[2].largeFrameName));
    EXPECT_TRUE(showsFrame(pages->smallSprites()[2].get(), e.cards[2].smallFrameName));
    EXPECT_TRUE(showsFrame(pages->spritesArray()[3].get(), "GrandPrix_???_CardLARGE.png")) << "not won yet";
    EXPECT_TRUE(showsFrame(pages->smallSprites()[4].get(), "GrandPrix_???_CardSMALL.png"));
    // At first the small card is drawn at its size in the row, over the row's own card.
    const Size small = drawnSize(pages->smallSprites()[2].get());
    EXPECT_NEAR(small.width, pages->smallSprites()[2]->contentSize().width, 0.5f);
    ShowRecorder rec(scene.get());
    rec.sample();
    pages->showCollection();
    rec.run(frame, 20);
    const ShowTrack* layer = rec.trackOf(pages.get());
    ASSERT_TRUE(layer);
    EXPECT_NEAR(layer->changeSpan(ShowTrack::scaleOf).duration(), 0.1f, 2.5f * rec.frameTime());
    EXPECT_NEAR(layer->last().scaleX, 1, 1e-3);
    const ShowTrack* middle = rec.trackOf(pages->spritesArray()[2].get());
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->last().at.x, screen.width / 2, 1);
    EXPECT_NEAR(middle->last().at.y, screen.height / 2, 1);
    EXPECT_NEAR(middle->last().scaleX, 1, 1e-3);
    const float side = std::max(0.8f, 1 - 0.2f * w / (screen.width / 2));
    EXPECT_NEAR(pages->spritesArray()[1]->scaleX(), side, 1e-3);
    EXPECT_NEAR(pages->spritesArray()[3]->scaleX(), side, 1e-3);
    EXPECT_NEAR(pages->smallSprites()[3]->scaleX(), 4.3f * side, 1e-3);
    EXPECT_FALSE(pages->smallSprites()[2]->visible()) << "the small cards go once the pages have grown";

    long id = 40;
    const Point centre(screen.width / 2, screen.height / 2);
    auto drag = [&](float fraction, int steps, double perStep) {
        Ptr<QKTouch> t = make<QKTouch>(++id, QKDirector::sharedDirector()->convertToUI(centre), 0.0);
        QKTouchDispatcher::sharedDispatcher()->touchesBeganWithEvent({t}, nullptr);
        // The drag counts from where the finger first moves.
        for (int k = 0; k <= steps; ++k) {
            clock->advance(perStep);
            t->moveTo(QKDirector::sharedDirector()->convertToUI(Point(centre.x + fraction * w * static_cast<float>(k) / static_cast<float>(steps), centre.y)), 0.1);
            QKTouchDispatcher::sharedDispatcher()->touchesMovedWithEvent({t}, nullptr);
        }
        t->setPhase(QKTouchPhase::Ended);
        QKTouchDispatcher::sharedDispatcher()->touchesEndedWithEvent({t}, nullptr);
        run(0.7f);
    };
    struct Case { const char* what; float fraction; int steps; double perStep; int page; };
    const Case cases[] = {
        {"a slow drag of 65 % to the left turns to the next card", -0.65f, 10, 0.1, -3},
        {"a slow drag of 55 % springs back", 0.55f, 10, 0.1, -3},
        {"a quick flick of 15 % to the right turns back", 0.15f, 1, 0.01, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drag(c.fraction, c.steps, c.perStep);
        EXPECT_EQ(pages->currentPage(), c.page);
        EXPECT_NEAR(pages->dynamicNode()->position().x, w * static_cast<float>(c.page), 0.5f);
        EXPECT_NEAR(slotsShowsWorld(pages->spritesArray()[static_cast<size_t>(-c.page)].get()).x, screen.width / 2, 1);
    }
    drag(-0.65f, 10, 0.1);
    ASSERT_EQ(pages->currentPage(), -3);
    // A tap: back into the row, one card (62 points times the scale) right of the tapped one.
    ShowRecorder closing(scene.get());
    closing.sample();
    Ptr<QKTouch> t = make<QKTouch>(++id, QKDirector::sharedDirector()->convertToUI(centre), 0.0);
    QKTouchDispatcher::sharedDispatcher()->touchesBeganWithEvent({t}, nullptr);
    t->setPhase(QKTouchPhase::Ended);
    QKTouchDispatcher::sharedDispatcher()->touchesEndedWithEvent({t}, nullptr);
    closing.run(frame, 15);
    const ShowTrack* back = closing.trackOf(pages.get());
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->last().time, closing.frameTime() + 0.1f, 2.5f * closing.frameTime()) << "gone after 0.1 s";
    EXPECT_NEAR(pages->scaleX(), 0.23256f, 1e-3);
    EXPECT_NEAR(pages->position().x, row.x + 62 * f, 0.5f);
    EXPECT_NEAR(pages->position().y, row.y, 0.5f);
    EXPECT_EQ(pages->parent(), nullptr) << "the pages go once shrunk";
    Clock::setShared(nullptr);
}

// Over the won card: a gleam, turned -45 degrees, sweeps from its top-left to its bottom-right
// corner in 0.4 s, 0.8 s after the win; 1.2 s after it a star twinkles on its top edge, fading
// in over 0.25 s while it grows to twice its size and back, turning half round in 0.5 s.
TEST_F(SlotsShowsTest, TheWonCardGleamsAndItsStarTwinklesOnItsTopEdge) {
    HXSlotsManager* slots = HXGlobalStatistic::sharedStatistic()->slotsManager();
    const std::string card = slots->elements()[0].cards[0].id;
    ShowRecorder rec(scene.get());
    machine()->startWinningAnimationWithCardAndElementUnlock(card, false);
    ASSERT_TRUE(machine()->cardLayer());
    QKSprite* large = machine()->cardLayer()->card();
    ASSERT_TRUE(large);
    rec.sample();
    rec.run(frame, 110);
    const float f = rec.frameTime();
    const ShowTrack* gleam = nullptr;
    const ShowTrack* star = nullptr;
    for (const ShowTrack& t : rec.all()) {
        QKNode* n = t.node.get();
        if (t.kind == "HXMaskedSprite" && !gleam) gleam = &t;
        (void)n;
        // The star is made see-through and at no size, over the card.
        if (t.kind == "QKSprite" && t.first().z == 3 && t.first().opacity == 0 && t.first().time > 1 && !star) star = &t;
    }
    ASSERT_TRUE(gleam);
    EXPECT_NEAR(gleam->firstShown(), f + 0.8f, 3 * f);
    EXPECT_NEAR(gleam->first().rotation, -45, 0.1f);
    EXPECT_EQ(gleam->first().z, 3);
    const DrawnSample& cardThen = rec.trackOf(large)->at(gleam->first().time);
    const Size k(large->contentSize().width * cardThen.scaleX, large->contentSize().height * cardThen.scaleY);
    EXPECT_NEAR(gleam->first().at.x, cardThen.at.x - k.width / 2, 2);
    EXPECT_NEAR(gleam->first().at.y, cardThen.at.y + k.height / 2, 2);
    EXPECT_NEAR(gleam->last().time - gleam->first().time, 0.4f, 2.5f * f) << "gone once across";
    EXPECT_NEAR(gleam->last().at.x, cardThen.at.x + k.width / 2, 0.05f * k.width);
    EXPECT_NEAR(gleam->last().at.y, cardThen.at.y - k.height / 2, 0.05f * k.height);
    ASSERT_TRUE(star);
    const float born = star->first().time;
    EXPECT_NEAR(born, f + 1.2f, 3 * f);
    EXPECT_EQ(star->first().z, 3);
    // Where it sits on the card: 0.98 of its height up, 0.75 to 0.9 of its width along.
    const DrawnSample& onCard = rec.trackOf(large)->at(born);
    const Size cs = large->contentSize();
    const float up = (star->first().at.y - onCard.at.y) / onCard.scaleY + cs.height / 2;
    const float along = (star->first().at.x - onCard.at.x) / onCard.scaleX + cs.width / 2;
    EXPECT_NEAR(up, 0.98f * cs.height, 1);
    EXPECT_GE(along, 0.75f * cs.width * large->scaleX() - 1);
    EXPECT_LE(along, 0.9f * cs.width * large->scaleX() + 1);
    EXPECT_EQ(star->range(ShowTrack::opacityOf).second, 255);
    EXPECT_NEAR(star->at(born + 0.25f).opacity, 255, 20) << "faded in over 0.25 s";
    const float cardScale = rec.trackOf(large)->at(born + 0.25f).scaleX;
    EXPECT_NEAR(star->range(ShowTrack::scaleOf).second / cardScale, 2, 0.1f) << "twice its size at the top";
    const ShowTrack::Span turn = star->changeSpan(ShowTrack::rotationOf);
    EXPECT_NEAR(turn.duration(), 0.5f, 2.5f * f);
}

// A completing card, tapped: a white silhouette fades in over it for a second while it shakes
// ever harder round the middle (up to half a metre); a flash fills the window at 0.8 s, the card
// becomes the prize's icon with two warm shines turning either way, and the flash fades in 0.3 s.
TEST_F(SlotsShowsTest, ACompletingCardShakesWhiteAndFlashesIntoItsPrize) {
    const Size screen = hxWinSize();
    const Point middle(screen.width / 2, screen.height / 2);
    const float P = HXPTMRatio;
    HXSlotsManager* slots = HXGlobalStatistic::sharedStatistic()->slotsManager();
    const HXSlotsManager::Element& e = slots->elements()[2];
    for (int i = 0; i < 4; ++i) slots->fillUpCollectionWithCard(e.cards[static_cast<size_t>(i)].id);
    machine()->startWinningAnimationWithCardAndElementUnlock(e.cards[4].id, true);
    run(2.5f);
    HXCardLayer* layer = machine()->cardLayer();
    ASSERT_TRUE(layer && layer->card());
    QKSprite* card = layer->card();
    ShowRecorder rec(scene.get());
    rec.sample();
    // The card goes at the flash: its track is found while it lives, and stays as it is recorded on.
    const ShowTrack* shaking = rec.trackOf(card);
    ASSERT_TRUE(shaking);
    Ptr<QKTouch> touch = make<QKTouch>(9, Point(10, 10), 0.0);
    ASSERT_TRUE(layer->touchBeganWithEvent(touch.get(), nullptr));
    rec.run(frame, 90);
    const float f = rec.frameTime();
    for (float t : {0.25f, 0.5f, 0.75f}) {
        const DrawnSample& d = shaking->at(f + t);
        const float off = std::hypot(d.at.x - middle.x, d.at.y - middle.y);
        EXPECT_NEAR(off, t * P / 2, 0.1f * P) << "at " << t << " s";
    }
    const ShowTrack* silhouette = nullptr;
    const ShowTrack* flash = nullptr;
    for (const ShowTrack& t : rec.all()) {
        if (t.kind == "HXMaskedSprite" && !silhouette) silhouette = &t;
        if (t.kind == "QKSprite" && std::abs(t.first().box.size.width - screen.width) < 1 &&
            std::abs(t.first().box.size.height - screen.height) < 1 && !flash)
            flash = &t;
    }
    ASSERT_TRUE(silhouette && flash);
    EXPECT_NEAR(silhouette->at(f + 0.5f).opacity, 128, 12) << "half white after half a second";
    EXPECT_NEAR(flash->at(f + 0.75f).opacity, 0, 1) << "the flash waits 0.8 s";
    EXPECT_NEAR(flash->range(ShowTrack::opacityOf).second, 255, 2);
    const float peak = flash->firstTime([](const DrawnSample& d) { return d.opacity >= 250; });
    EXPECT_NEAR(peak, f + 1.0f, 3 * f);
    EXPECT_NEAR(flash->lastShown() - peak, 0.3f, 3 * f) << "and fades in 0.3 s";
    ASSERT_NE(layer->card(), card) << "the card became the icon";
    QKSprite* icon = layer->card();
    EXPECT_TRUE(showsFrame(icon, e.iconWinFrameName));
    EXPECT_TRUE(icon->visible());
    EXPECT_NEAR(slotsShowsWorld(icon).x, middle.x, 1);
    EXPECT_NEAR(slotsShowsWorld(icon).y, middle.y, 1);
    struct Shine { float scale, perSecond; int z; };
    const Shine shines[] = {{0.9f, 15, -2}, {1, -15, -1}};
    std::vector<QKSprite*> glow;
    for (const Ptr<QKNode>& c : icon->children())
        if (auto* s = dynamic_cast<QKSprite*>(c.get())) glow.push_back(s);
    ASSERT_EQ(glow.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QKSprite* s = glow[i];
        EXPECT_FLOAT_EQ(s->scaleX(), shines[i].scale);
        EXPECT_EQ(s->zOrder(), shines[i].z);
        EXPECT_EQ(s->color().r, 200);
        EXPECT_EQ(s->color().g, 130);
        EXPECT_EQ(s->color().b, 70);
        EXPECT_NEAR(s->position().x, icon->contentSize().width / 2, 0.5f);
        const float before = s->rotation();
        run(1);
        EXPECT_NEAR(std::remainder(s->rotation() - before, 360.0f), shines[i].perSecond, 1);
    }
}
