// What the player sees of the Christmas pack's shows, read frame by frame from the drawn nodes:
// the bada-boom's pop-in, fuse, swell and rockets; the tree's bulbs jiggling and flashing on a hit;
// the garland's bulbs along its cable, their glimmer and their shock blinking; the party popper's
// bounce and its string snapping back; the Christmas night's moon, smoke and roof;
// the candle's wobble in the ground; the gingerbread man's smile and streaks; the fire wheels'
// flashes and flares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/HXBatchNodeCache.h"
#include "core/HXModHandler.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "items/framework/HXItemTail.h"
#include "packs/holidays/HXBadaBoom.h"
#include "packs/holidays/HXCandle.h"
#include "packs/holidays/HXConfetti.h"
#include "packs/holidays/HXElectricGarland.h"
#include "packs/holidays/HXFireWheel.h"
#include "packs/holidays/HXFireWheelAuto.h"
#include "packs/holidays/HXFonXmas.h"
#include "packs/holidays/HXGingerbreadMan.h"
#include "packs/holidays/HXLightBulb.h"
#include "packs/holidays/HXXmasTree.h"
#include "tests/items/HolidayTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {
// The base class builds the stage and this one puts it into its running state, without which
// actions such as the pop-in or the jiggle would stand still. The tests then step the scene
// through a ShowRecorder and judge the drawn samples, not the items' own timers.
struct HolidayShowsTest : HolidayItemsTest {
    void SetUp() override {
        HolidayItemsTest::SetUp();
        // A fatal assertion inside the base SetUp leaves that function alone, not this one, so the
        // failure has to be asked for before the layer is used.
        if (HasFatalFailure()) return;
        layer->onEnter();  // on the stage: the sprites' own actions run
    }
    // One frame of the stage, sampled.
    void holidayFrames(ShowRecorder& rec, int n) {
        // Stepping through the recorder keeps its clock in line with the scene. Times in the tests
        // are read on that clock, so a moment of interest is noted with rec.now() before the
        // frames that follow it.
        rec.run([&] { runScene(kDt); }, n);
    }
};

float holidayDistance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

// ---- the bada-boom --------------------------------------------------------------------------

TEST_F(HolidayShowsTest, TheBadaBoomPopsInShakesForItsFuseSwellsAndSendsFourRocketsUp) {
    // The recorder is made before the bomb, so that the pop-in is sampled from its first frame.
    // Samples come one frame apart, which is why the time limits below are given in multiples of
    // that frame.
    ShowRecorder rec(layer.get());
    Ptr<HXBadaBoom> bomb = placed<HXBadaBoom>("BadaBoomDefinition", b2Vec2(3, 30));
    ASSERT_TRUE(bomb && bomb->sprite() && bomb->container());
    const float frame = rec.frameTime();
    // The pop-in: from half its size to its own in 0.3 s.
    EXPECT_NEAR(bomb->sprite()->scale(), 0.5f, 1e-4f);
    holidayFrames(rec, 40);
    const ShowTrack* body = rec.trackOf(bomb->sprite());
    ASSERT_TRUE(body);
    EXPECT_LT(body->first().scaleX, 0.95f) << "it starts small";
    const ShowTrack::Span pop = body->changeSpan(ShowTrack::scaleOf, 0, 1, 1e-4f);
    EXPECT_NEAR(pop.end, 0.3f, 3 * frame) << "it has its size at 0.3 s";
    EXPECT_NEAR(body->last().scaleX, 1.0f, 1e-3f);
    EXPECT_TRUE(body->last().shown);

    // A touch anywhere lights the fuse: 1.5 s of growing shaking, a swell, then the rockets.
    const float lit = rec.now();
    // The touch lands 27 m to the right of the bomb and 15 m below it, so lighting the fuse cannot
    // depend on hitting its picture.
    Ptr<QKTouch> t = down(1, b2Vec2(30, 15));
    up(t);
    ASSERT_TRUE(bomb->isShowRunnig());
    ASSERT_EQ(bomb->rockets().size(), 4u);
    const Size win = QKDirector::sharedDirector()->winSize();
    std::vector<Point> startAt;
    for (const auto& r : bomb->rockets()) {
        EXPECT_EQ(r->parent(), layer.get());
        EXPECT_EQ(r->zOrder(), 400) << "the rockets fly over the items";
        EXPECT_FALSE(r->visible()) << "hidden until the bomb bursts";
        EXPECT_NEAR(r->rotation(), -90, 1e-3f) << "nose up";
        EXPECT_NEAR(r->position().x, HXWorldCenter.x * HXPTMRatio, 1e-3f);
        // All four rockets wait at one spot in the middle of the world. Turned by -90 degrees, a
        // rocket stands on end and its picture's width becomes its height, so half the width plus
        // a quarter of a metre keeps the tail just above the ground.
        EXPECT_NEAR(r->position().y, r->contentSize().width / 2 + HXPTMRatio / 4, 1e-3f);
        startAt.push_back(r->position());
    }
    // The frames have to reach past the whole show: 1.5 s of fuse, 0.1 s of swell and 0.4 s of
    // flight, 2 s in all.
    holidayFrames(rec, 150);
    body = rec.trackOf(bomb->sprite());
    // The sway is measured against the container at the same moment, so that any movement of the
    // whole bomb does not count as shaking.
    const ShowTrack* box = rec.trackOf(bomb->container());
    ASSERT_TRUE(body && box);
    // The shake: the bomb sways in its box by up to 0.35 m a second of fuse, each way.
    float widest = 0, early = 0;
    for (size_t i = 0; i < body->samples.size(); ++i) {
        const DrawnSample& s = body->samples[i];
        const float fuse = s.time - lit;
        // Samples before the touch belong to the pop-in, and the fuse's last frame is left out
        // because the shaking may already have stopped there.
        if (fuse <= 0 || fuse > 1.5f - frame) continue;
        const DrawnSample& c = box->at(s.time);
        const float off = std::max(std::fabs(s.at.x - c.at.x), std::fabs(s.at.y - c.at.y));
        // The limit grows with the fuse and holds for each axis by itself: one second in, it is
        // 0.35 m. One extra frame and half a point allow for the sampling.
        EXPECT_LE(off, 0.35f * (fuse + frame) * HXPTMRatio + 0.5f) << fuse;
        widest = std::max(widest, off);
        if (fuse < 0.3f) early = std::max(early, off);
    }
    // The shake could reach 0.35 x 1.5 = 0.525 m, but the largest offset need not fall on a
    // sample, so the test asks for no more than 0.35 x 1.2 x 0.8 = 0.336 m.
    EXPECT_GT(widest, 0.35f * 1.2f * HXPTMRatio * 0.8f) << "by the end of the fuse it shakes by about half a metre";
    // Before 0.3 s the sway can reach 0.35 x 0.3 = 0.105 m, which leaves a little room under this
    // limit of about 0.12 m.
    EXPECT_LT(early, 0.35f * 0.35f * HXPTMRatio) << "it starts gently";
    // The fuse burns 1.5 s; as the shaking stops the bomb swells by 1.1 in 0.1 s and is gone.
    const float still = body->lastTime([&](const DrawnSample& s) { return holidayDistance(s.at, box->at(s.time).at) > 1e-3f; });
    EXPECT_NEAR(still - lit, 1.5f, 3 * frame) << "the fuse";
    // The search starts half a second after the touch, so that the change of scale it finds is the
    // swell and not the pop-in.
    const ShowTrack::Span swell = body->changeSpan(ShowTrack::scaleOf, lit + 0.5f, lit + 3);
    EXPECT_NEAR(swell.start, still, 3 * frame) << "it swells as the shaking stops";
    EXPECT_NEAR(swell.duration(), 0.1f, 1.5f * frame);
    EXPECT_NEAR(body->range(ShowTrack::scaleOf, lit + 0.5f, lit + 3).second, 1.1f, 0.01f);
    EXPECT_NEAR(body->lastShown(), swell.end, 1.5f * frame) << "the bomb bursts after the swell";
    EXPECT_TRUE(bomb->isRocketStart());
    // The rockets: shown at the burst, each flies 0.4 s from the ground to its own point above.
    for (size_t i = 0; i < 4; ++i) {
        const ShowTrack* rocket = rec.trackOf(bomb->rockets()[i].get());
        ASSERT_TRUE(rocket) << i;
        EXPECT_NEAR(rocket->firstShown(), body->lastShown(), 2 * frame) << i;
        const ShowTrack::Span fly = rocket->changeSpan(ShowTrack::yOf);
        EXPECT_NEAR(fly.start, rocket->firstShown(), 2 * frame) << i;
        // A rocket leaves the stage when it bursts and its track stops there, so the time of its
        // last sample serves as the time of the burst.
        EXPECT_NEAR(rocket->last().time - fly.start, 0.4f, 2 * frame) << "it bursts at the end of its flight " << i;
        const Point burst = bomb->rockets()[i]->explosivePosition();
        // The burst points stand in the middle of four equal columns of the window: at 1/8, 3/8,
        // 5/8 and 7/8 of its width.
        EXPECT_NEAR(burst.x, (i + 0.5f) * win.width / 4, 1e-3f);
        const Point end = rocket->last().at;
        // The last sample is drawn before the burst, so the rocket may still be short of its goal.
        // It may miss by 0.3 x 0.3 = 9 % of its path plus 0.3 m.
        EXPECT_LE(holidayDistance(end, burst), 0.3f * 0.3f * holidayDistance(burst, startAt[i]) + 0.3f * HXPTMRatio) << i;
        EXPECT_GT(end.y, startAt[i].y + win.height * 0.4f) << "up in the sky " << i;
        EXPECT_FALSE(bomb->rockets()[i]->parent()) << "a burst rocket leaves the stage " << i;
    }
}

// ---- the Christmas tree ---------------------------------------------------------------------

TEST_F(HolidayShowsTest, AHitJigglesEveryBulbOfTheTreeAndFlashesItForHalfASecond) {
    Ptr<HXXmasTree> tree = placed<HXXmasTree>("XmasTreeDefinition", b2Vec2(10, 10));
    ASSERT_TRUE(tree && tree->sprite());
    tree->objBody()->SetType(b2_staticBody);  // held still: the jiggle alone moves the bulbs
    ShowRecorder rec(layer.get());
    holidayFrames(rec, 30);
    std::vector<HXLightBulb*> bulbs;
    for (const auto& g : tree->bulbs())
        for (const auto& b : g) bulbs.push_back(b.get());
    ASSERT_EQ(bulbs.size(), 15u);
    for (HXLightBulb* b : bulbs) {
        ASSERT_TRUE(b->bulb() && b->light());
        EXPECT_EQ(b->bulb()->parent(), tree->sprite()) << "hung on the tree";
        EXPECT_EQ(b->bulb()->zOrder(), 10);
        EXPECT_EQ(b->light()->parent(), tree->sprite());
        const auto& hung = tree->sprite()->children();
        // This gives a node's place among the tree's children. A node that is not found gets the
        // number of children, so a glow missing from the list would fail the comparison below.
        const auto order = [&](QKNode* n) { return std::find_if(hung.begin(), hung.end(), [n](const Ptr<QKNode>& c) { return c.get() == n; }) - hung.begin(); };
        EXPECT_LT(order(b->light()), order(b->bulb())) << "the glow is drawn under its bulb";
        EXPECT_EQ(b->light()->blendType(), QKBlendAdditive);
        EXPECT_EQ(b->bulb()->anchorPoint(), Point(0.5f, -0.03125f));
        EXPECT_EQ(b->light()->anchorPoint(), Point(0.48f, 0.4f));
        // The glimmer: between half and full power, glow opacity 191 to 255.
        const ShowTrack* glow = rec.trackOf(b->light());
        ASSERT_TRUE(glow);
        // Half power is 0.75 x 255 = 191.25 in opacity, so a floor of 190 leaves room for
        // rounding. The first two frames are skipped, as the glimmer may not have been applied
        // yet.
        EXPECT_GE(glow->range(ShowTrack::opacityOf, 2 * kDt).first, 190);
    }
    const float hit = rec.now();
    tree->grumboWasHit();
    holidayFrames(rec, 45);
    const float frame = rec.frameTime();
    size_t dark = 0;
    for (HXLightBulb* b : bulbs) {
        const ShowTrack* bulb = rec.trackOf(b->bulb());
        const ShowTrack* glow = rec.trackOf(b->light());
        ASSERT_TRUE(bulb && glow);
        // The jiggle: out and back twice, 0.1 s each way, by at most 4 points.
        const Point home = bulb->at(hit).at;
        // A change span follows a single number, so both coordinates are packed into one. The
        // factor of 1000 keeps opposite moves from cancelling: a step of (1, -1) gives -999, where
        // a plain sum would give 0.
        const ShowTrack::Span jiggle = bulb->changeSpan([](const DrawnSample& s) { return s.at.x + 1000 * s.at.y; }, hit);
        if (jiggle.moved()) {
            EXPECT_NEAR(jiggle.start, hit, 2 * frame);
            // Two trips out and back are four moves of 0.1 s each, hence 0.4 s.
            EXPECT_NEAR(jiggle.end, hit + 0.4f, 2 * frame);
        }
        float widest = 0;
        for (const DrawnSample& s : bulb->samples)
            if (s.time > hit) widest = std::max(widest, holidayDistance(s.at, home));
        // The limit of 4 points holds for each axis, so the farthest corner is 4 x 1.414 = 5.66
        // points from home; the 0.1 is slack for sampling.
        EXPECT_LE(widest, 4 * std::sqrt(2.0f) + 0.1f);
        EXPECT_LT(holidayDistance(bulb->last().at, home), 0.01f) << "back where it hangs";
        // The flash: the full range for half a second, then the glimmer or dark.
        const auto flash = glow->range(ShowTrack::opacityOf, hit + frame, hit + 0.5f - frame);
        EXPECT_LT(flash.first, 64) << "it goes nearly dark while flashing";
        EXPECT_GT(flash.second, 220);
        const auto calm = glow->range(ShowTrack::opacityOf, hit + 0.5f + 3 * frame, rec.now());
        // A highest opacity of 0 means that the glow did not show once in the calm stretch. The
        // other bulbs have to be back in their glimmer, and exactly one of the 15 may be dark,
        // which agrees with the 14 lit.
        if (calm.second == 0) {
            ++dark;
        } else {
            EXPECT_GE(calm.first, 190) << "back to the glimmer";
        }
    }
    EXPECT_EQ(dark, 1u) << "one bulb went dark";
    EXPECT_EQ(tree->bulbsLit(), 14u);
}

// ---- the electric garland -------------------------------------------------------------------

TEST_F(HolidayShowsTest, TheGarlandsBodiesHangItsBulbsToEitherSideOfTheCableAndItsPlugAtTheEnd) {
    addDoll();
    // An assertion that fails inside addDoll() returns from that helper alone, so the test has to
    // stop itself here before it relies on the doll.
    ASSERT_FALSE(HasFatalFailure());
    const b2Vec2 at(14, 9);
    Ptr<HXElectricGarland> g = placed<HXElectricGarland>("ElectricGarlandDefinition", at);
    ASSERT_TRUE(g && g->verletNode() && g->finish());
    const float H = HXWorldSize.y;
    // Both ends: a circle of 0.2 m, friction 1, restitution 0.01, density 10, colliding with all.
    struct End {
        const char* name;
        b2Body* body;
        b2BodyType type;
    } ends[] = {{"anchor", g->objBody(), b2_staticBody}, {"plug", g->secondBody(), b2_dynamicBody}};
    // Both ends must have the same single circle; they differ in the body type. The static anchor
    // holds the cable up, while the dynamic plug is free to swing and fall.
    for (const End& e : ends) {
        ASSERT_TRUE(e.body) << e.name;
        EXPECT_EQ(e.body->GetType(), e.type) << e.name;
        const b2Fixture* f = e.body->GetFixtureList();
        ASSERT_TRUE(f && !f->GetNext()) << e.name;
        ASSERT_EQ(f->GetType(), b2Shape::e_circle) << e.name;
        EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.2f) << e.name;
        EXPECT_FLOAT_EQ(f->GetFriction(), 1.0f) << e.name;
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.01f) << e.name;
        EXPECT_FLOAT_EQ(f->GetDensity(), 10.0f) << e.name;
        EXPECT_FALSE(f->IsSensor()) << e.name;
        EXPECT_EQ(f->GetFilterData().categoryBits, 1) << e.name;
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF) << e.name;
        EXPECT_EQ(f->GetFilterData().groupIndex, 0) << e.name;
    }
    EXPECT_FALSE(HXBodyData(g->objBody())) << "the anchor carries no record";
    ASSERT_TRUE(HXBodyData(g->secondBody()));
    EXPECT_EQ(HXBodyData(g->secondBody())->type, 1);
    EXPECT_EQ(HXBodyData(g->secondBody())->handler, g.get());
    EXPECT_EQ(g->objBody()->GetPosition(), b2Vec2(at.x, H + 0.5f)) << "hung just above the top of the world";
    // The plug starts at the top within a metre of the touch's x, pushed sideways by 3 to 5 m/s.
    EXPECT_LE(std::fabs(g->secondBody()->GetPosition().x - at.x), 1.0f);
    EXPECT_FLOAT_EQ(g->secondBody()->GetPosition().y, H);
    const float push = std::fabs(g->secondBody()->GetLinearVelocity().x);
    // The 3 and 5 act as impulses here, as they are divided by the plug's mass. A circle of 0.2 m
    // at density 10 weighs 3.1416 x 0.04 x 10 = 1.257 kg, so the speed lies between about 2.39 and
    // 3.98 m/s, to either side.
    EXPECT_GE(push, 3 / g->secondBody()->GetMass() - 1e-3f);
    EXPECT_LE(push, 5 / g->secondBody()->GetMass() + 1e-3f);
    EXPECT_NEAR(g->length(), H + 0.5f - at.y, 1e-4f) << "down to the touch";
    // The cable on the game layer at z 600, the glows added into the lights' batch at z 700.
    EXPECT_EQ(g->verletNode()->parent(), layer.get());
    EXPECT_EQ(g->verletNode()->zOrder(), 600);
    QKSpriteBatchNode* glows = HXBatchNodeCache::sharedBatchNodeCache()->getNodeForFrame(HXLightBulb::glowFrameName(2));
    ASSERT_TRUE(glows);
    EXPECT_GE(glows->zOrder(), 700);
    EXPECT_EQ(glows->blendType(), QKBlendAdditive);
    ASSERT_EQ(g->bulbs().size(), static_cast<size_t>(std::ceil(g->length())));

    ShowRecorder rec(layer.get());
    holidayFrames(rec, 60);
    HXVerletNode* cable = g->verletNode();
    for (size_t i = 0; i < g->bulbs().size(); ++i) {
        const HXLightBulb& b = *g->bulbs()[i];
        ASSERT_TRUE(b.bulb() && b.light()) << i;
        EXPECT_EQ(b.light()->parent(), glows) << i;
        // A bulb sits on every third point of the cable, beginning at the third and not at the
        // anchor: bulb 0 is on point 3, bulb 1 on point 6.
        const unsigned k = 3 * static_cast<unsigned>(i + 1);
        const Point on = cable->pointAtIndex(k);
        EXPECT_LT(holidayDistance(b.bulb()->position(), on), 0.01f) << "bulb " << i << " on the cable's point " << k;
        EXPECT_LT(holidayDistance(b.light()->position(), on), 0.01f) << i;
        // The bulb's turn is taken relative to the cable at its own point, so the check holds
        // however the cable swings. The remainder below folds it into -180 to 180, so that 270
        // reads as -90. Even bulbs hang at 90 and odd ones at -90.
        const float side = b.rotation() - cable->angleAtIndex(k);
        EXPECT_NEAR(std::remainder(side, 360.0f), i % 2 == 0 ? 90.0f : -90.0f, 0.01f) << "bulbs hang to either side " << i;
        // Free, they glimmer dim: glow opacity 0 to 127.
        const ShowTrack* glow = rec.trackOf(b.light());
        ASSERT_TRUE(glow) << i;
        EXPECT_LE(glow->range(ShowTrack::opacityOf, 2 * kDt).second, 127) << i;
    }
    EXPECT_LT(holidayDistance(g->finish()->position(), cable->lastPoint()), 0.01f) << "the plug at the cable's end";
    EXPECT_NEAR(g->finish()->rotation(), cable->lastAngle(), 0.01f);
    EXPECT_EQ(g->finish()->anchorPoint(), Point(0.5f, 0.1f));
}

// The test goes through both changes of the bulbs' mode: the plug is welded to the doll and the
// blinking sampled, then it is torn off and the dim glimmer sampled by a second recorder.
TEST_F(HolidayShowsTest, AShockedDollMakesTheGarlandsBulbsBlinkFullAndTheTearCalmsThem) {
    addDoll();
    ASSERT_FALSE(HasFatalFailure());
    const b2Vec2 doll = grumbo->body()->GetPosition();
    Ptr<HXElectricGarland> g = placed<HXElectricGarland>("ElectricGarlandDefinition", doll);
    ASSERT_TRUE(g && !g->bulbs().empty());
    // The plug brought onto the doll's trunk sticks there.
    g->secondBody()->SetTransform(doll, 0);
    // SetTransform moves a body but keeps its velocity, and the plug was given a sideways push
    // when it was placed; left with that, it could slide off the trunk before the contact welds
    // it.
    g->secondBody()->SetLinearVelocity(b2Vec2(0, 0));
    for (int i = 0; i < 30 && !g->secondBodyAttached(); ++i) runScene(kDt);
    ASSERT_TRUE(g->secondBodyAttached());
    ShowRecorder rec(layer.get());
    holidayFrames(rec, 30);
    // Full-range blinking at 3 Hz: within a third of a second each glow goes dark and full.
    for (const auto& b : g->bulbs()) {
        const ShowTrack* glow = rec.trackOf(b->light());
        ASSERT_TRUE(glow);
        // At 3 Hz a whole swing takes 0.333 s, so this stretch holds both its darkest and its
        // brightest moment. The limits of 40 and 200 leave room for peaks that fall between two
        // samples.
        const auto r = glow->range(ShowTrack::opacityOf, 2 * kDt, 0.4f);
        EXPECT_GT(r.second, 200);
        EXPECT_LT(r.first, 40);
    }
    // Torn off, they go back to the dim glimmer (until the plug meets the doll again).
    g->secondBody()->ApplyLinearImpulseToCenter(b2Vec2(0, 1e6f), true);
    for (int i = 0; i < 30 && g->secondBodyAttached(); ++i) runScene(kDt);
    ASSERT_FALSE(g->secondBodyAttached());
    // A new recorder starts its clock and its tracks afresh, so the bright samples of the shock
    // cannot enter the range read below.
    ShowRecorder after(layer.get());
    // The frames are taken one by one because the loose plug may fall back onto the doll; the loop
    // ends as soon as it sticks again.
    for (int i = 0; i < 20 && !g->secondBodyAttached(); ++i) holidayFrames(after, 1);
    // If the plug stuck again, the last frame already belongs to the new shock and is taken off:
    // stuck on the fifth frame, it hung free for four. The assertion that follows asks for at
    // least one free frame, so that the range below has something to read.
    const float free = after.now() - (g->secondBodyAttached() ? kDt : 0);  // the frames it hung free
    ASSERT_GE(free, kDt - 1e-4f);
    for (const auto& b : g->bulbs()) {
        const ShowTrack* glow = after.trackOf(b->light());
        ASSERT_TRUE(glow);
        EXPECT_LE(glow->range(ShowTrack::opacityOf, 0, free).second, 127);
    }
}

// ---- the party popper -----------------------------------------------------------------------

TEST_F(HolidayShowsTest, APopperFiredFromASqueezeBouncesAndSnapsItsStringBack) {
    const b2Vec2 start(15, 8);
    Ptr<HXConfetti> popper = placed<HXConfetti>("ConfettiDefinition", start);
    ASSERT_TRUE(popper && popper->sprite() && popper->rope() && popper->mainNode());
    EXPECT_EQ(popper->mainNode()->parent(), layer.get());
    EXPECT_EQ(popper->mainNode()->zOrder(), 600);
    EXPECT_EQ(popper->mainNode()->position(), Point(start.x, start.y) * HXPTMRatio);
    EXPECT_EQ(popper->rope()->parent(), popper->sprite());
    EXPECT_EQ(popper->rope()->zOrder(), -1) << "the string behind the popper";
    // With its anchor at the top and its position one height up, the popper's top stays fixed and
    // its lower edge rests on the main node's origin. Any stretch therefore moves the lower edge,
    // where the string comes out.
    EXPECT_EQ(popper->sprite()->anchorPoint(), Point(0.5f, 1.0f));
    EXPECT_EQ(popper->rope()->anchorPoint(), Point(0.5f, 0));
    const Size s = popper->sprite()->contentSize();
    const float rh = popper->rope()->contentSize().height;
    EXPECT_EQ(popper->sprite()->position(), Point(0, s.height));
    EXPECT_EQ(popper->rope()->position(), Point(s.width / 2, -0.3f * rh)) << "30 % of the string shows";
    ASSERT_TRUE(popper->confettiSystem());
    EXPECT_EQ(popper->confettiSystem()->parent(), layer.get());
    EXPECT_EQ(popper->confettiSystem()->zOrder(), 750);
    ASSERT_TRUE(popper->smokeSystem());
    EXPECT_EQ(popper->smokeSystem()->zOrder(), 500);

    popper->attachToPoint(start);
    // Pulled straight down into the squeeze: it points up, narrower and taller, the string out.
    const float pull = 1.5f * rh;  // within the squeeze band, 1.04 to 2.015 string heights
    popper->moveAttachPointTo(start - b2Vec2(0, pull / HXPTMRatio));
    const float v = 1.3f * rh;
    // The stretch starts from 1 where the squeeze begins: at a pull of 0.8 v = 1.04 rh, pull / 2
    // equals 0.4 v. Here it is (0.75 - 0.52) rh x 0.25 = 0.0575 rh over the popper's height. The
    // width takes the inverse, so the drawn area stays the same.
    const float sy = 1 + (pull / 2 - 0.4f * v) * 0.25f / s.height;
    EXPECT_NEAR(popper->sprite()->scaleY(), sy, 1e-4f);
    EXPECT_NEAR(popper->sprite()->scaleX(), 1 / sy, 1e-4f);
    EXPECT_NEAR(popper->rope()->scaleY(), sy, 1e-4f);
    EXPECT_NEAR(popper->rope()->scaleX(), 1 / sy, 1e-4f);
    // In string heights the three parts are 0.4 x 1.3 = 0.52, (1.5 - 1.04) x 0.2 = 0.092 and the
    // 0.3 that shows at rest. The string's foot thus hangs 0.912 of its height below the popper's
    // origin.
    EXPECT_NEAR(popper->rope()->position().y, -(0.4f * v + (pull - 0.8f * v) * 0.2f + 0.3f * rh), 0.01f);
    EXPECT_NEAR(std::remainder(popper->mainNode()->rotation(), 360.0f), 0, 0.01f);
    // Past the limit it fires: a bounce to (1.2, 0.8) in 0.1 s and back in 0.05 s, the string
    // back to its size in 0.1 s and into the popper in 0.05 s.
    ShowRecorder rec(layer.get());
    // The string's position inside the popper is noted by hand at each step, as its drawn position
    // would also carry the popper's bounce.
    std::vector<float> ropeY;
    rec.run(
        [&] {
            // The shot is fired inside the first recorded step, while the list is still empty, so
            // the recorder's time 0 is the moment of firing. Later steps just run the scene.
            if (ropeY.empty()) popper->moveAttachPointTo(start - b2Vec2(0, 2.2f * rh / HXPTMRatio));
            runScene(kDt);
            ropeY.push_back(popper->rope()->position().y);
        },
        30);
    EXPECT_TRUE(popper->isShooted());
    const float frame = rec.frameTime();
    const ShowTrack* body = rec.trackOf(popper->sprite());
    const ShowTrack* rope = rec.trackOf(popper->rope());
    ASSERT_TRUE(body && rope);
    const ShowTrack::Span bounce = body->changeSpan(ShowTrack::scaleOf);
    EXPECT_NEAR(bounce.start, 0, 2 * frame);
    EXPECT_NEAR(bounce.end, 0.15f, 2 * frame) << "0.1 s out and 0.05 s back";
    EXPECT_NEAR(body->range(ShowTrack::scaleOf).second, 1.2f, 0.02f);
    EXPECT_NEAR(body->range(ShowTrack::scaleYOf).first, 0.8f, 0.02f);
    EXPECT_FLOAT_EQ(body->last().scaleX, 1);
    EXPECT_FLOAT_EQ(body->last().scaleY, 1);
    // The string's own scale: its drawn scale over the popper's.
    const auto ropeOwn = [&](float t) { return rope->at(t).scaleY / body->at(t).scaleY; };
    // A child is drawn at its parent's scale times its own, so dividing by the popper's scale at
    // the same moment leaves the string's. It takes 0.1 s to shrink, so at 0.05 s it must still be
    // above 1.
    EXPECT_GT(ropeOwn(0.05f), 1.0f + 1e-3f) << "still stretched half way";
    EXPECT_NEAR(ropeOwn(0.1f + 2 * frame), 1.0f, 1e-3f);
    EXPECT_NEAR(popper->rope()->scaleY(), 1.0f, 1e-4f);
    // Snapping back: from v/2 out to the popper's bottom in 0.05 s.
    ASSERT_FALSE(ropeY.empty());
    size_t arrived = 0;
    while (arrived < ropeY.size() && std::fabs(ropeY[arrived]) > 1e-3f) ++arrived;
    // Entry 0 was noted after one frame, so entry n stands for n + 1 frames. If the string had not
    // arrived at all, the count would be the full 30 entries and the time far too long to pass.
    EXPECT_NEAR((arrived + 1) * frame, 0.05f, 1.5f * frame);
    EXPECT_EQ(popper->rope()->position(), Point(s.width / 2, 0));
}

// ---- the Christmas night --------------------------------------------------------------------

TEST_F(HolidayShowsTest, TheChristmasNightsMoonCrossesItsArcInFourteenMinutesBehindTheSmokeAndTheRoof) {
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("FonXmas.plist", "FonXmas.png");
    // Each row holds what one screen class expects. R and E are the x of the left and right ends
    // of the moon's path, T is its highest y and D the radius of the arc, all in points.
    struct Device {
        float scale;
        HXFon::DeviceClass device;
        Point smoke;
        float R, E, T, D;
    } devices[] = {{1, HXFon::kScale1, Point(288, 120), 80, 400, 300, 300}, {2, HXFon::kPhone4Inch, Point(665, 235), 160, 976, 600, 700}};
    for (const Device& d : devices) {
        QKDirector::sharedDirector()->setContentScaleFactor(d.scale);
        ASSERT_EQ(HXFon::deviceClass(), d.device) << "the test's screen at scale " << d.scale;
        Ptr<QKNode> root = QKNode::node();
        Ptr<HXFonXmas> fon = make<HXFonXmas>();
        root->addChild(fon.get());
        root->onEnter();
        ASSERT_TRUE(fon->moon() && fon->roof() && fon->smoke()) << d.scale;
        EXPECT_FALSE(fon->barretHolesCanBePlaced());
        // In front of the night: the moon at z 0, the smoke at 2, the roof at 3.
        EXPECT_EQ(fon->moonAnchor()->parent(), fon.get());
        EXPECT_EQ(fon->moonAnchor()->zOrder(), 0);
        EXPECT_EQ(fon->smoke()->parent(), fon.get());
        EXPECT_EQ(fon->smoke()->zOrder(), 2);
        EXPECT_EQ(fon->roof()->parent(), fon.get());
        EXPECT_EQ(fon->roof()->zOrder(), 3);
        EXPECT_EQ(fon->smoke()->position(), d.smoke) << d.scale;
        const Rect roof = drawnRect(fon->roof());
        EXPECT_NEAR(roof.origin.x, 0, 0.01f) << "the roof stands in the lower-left corner";
        EXPECT_NEAR(roof.origin.y, 0, 0.01f);
        // The moon: from the right end of its path, over the top, to the left end in 840 s, and back.
        const float px = (d.R + d.E) / 2, py = d.T - d.D;
        // The centre of the arc lies D below its top, midway between the ends. Half the distance
        // between the ends over the radius gives the sine of the widest turn: on the first screen
        // 160 / 300, about 32.2 degrees; on the second 408 / 700, about 35.7.
        const float max = std::asin((d.E - d.R) / 2 / d.D) * 57.29578f;
        ShowRecorder rec(root.get(), 10.0f);
        QKScheduler::sharedScheduler()->tick(0.001f);  // the swing's first step starts it
        rec.sample();
        // 168 steps of 10 s make 1680 s, twice 840, so the samples cover the way across and the
        // whole way back.
        rec.run([] { QKScheduler::sharedScheduler()->tick(10.0f); }, 168);
        const ShowTrack* moon = rec.trackOf(fon->moon());
        ASSERT_TRUE(moon);
        for (const DrawnSample& s : moon->samples) {
            const float t = s.time - 10.0f;  // the first sample is at the start
            // The expected turn runs evenly from max to -max and back: it is 0 at 420 s, -max at
            // 840 s, 0 again at 1260 s and max at 1680 s.
            const float turn = t <= 840 ? max - 2 * max * t / 840 : -max + 2 * max * (t - 840) / 840;
            const std::string when = std::to_string(d.scale) + " at " + std::to_string(t) + " s";
            // The x offset is passed first, so the angle is measured from straight up and grows to
            // the right. That fits a start at the right end with a positive turn.
            EXPECT_NEAR(std::atan2(s.at.x - px, s.at.y - py) * 57.29578f, turn, 0.15f) << when;
            EXPECT_NEAR(std::hypot(s.at.x - px, s.at.y - py), d.D, 0.5f) << "on its arc, " << when;
        }
        EXPECT_NEAR(moon->first().at.x, d.E, 1.0f) << "it starts at the right end";
        EXPECT_NEAR(moon->at(10 + 420).at.y, d.T, 1.0f) << "at the top half way";
        EXPECT_NEAR(moon->at(10 + 840).at.x, d.R, 2.0f) << "at the left end after 840 s";
        root->onExit();
    }
    // The director is shared by all tests, so the second screen's scale must not be left behind
    // for the next one.
    QKDirector::sharedDirector()->setContentScaleFactor(1.0f);
}

TEST_F(HolidayShowsTest, TheChristmasNightsSmokeBlowsSidewaysWithTheTilt) {
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("FonXmas.plist", "FonXmas.png");
    Ptr<HXFonXmas> fon = make<HXFonXmas>();
    ASSERT_TRUE(fon->smoke());
    // The smoke's vertical pull is kept from before any tilt, to show that tilting changes its
    // sideways pull alone.
    const float rise = fon->smoke()->gravity().y;
    struct Tilt {
        float ay;
        int side;
        float want;
    } tilts[] = {{1, 0, 200}, {-0.5f, 0, -100}, {1, 1, -200}, {0, 0, 0}};
    // The sideways pull is 200 times the y of the tilt, with its sign turned for ground side 1:
    // -0.5 gives -100, and 1 on side 1 gives -200. The x and z parts stay the same throughout and
    // must not show in the result.
    for (const Tilt& t : tilts) {
        HXModHandler::sharedHandler()->setGroundSide(t.side);
        HXModHandler::sharedHandler()->setPreviosAcceleration(HXAcceleration::accelerationWithXYZ(0.2f, t.ay, -0.5f).get());
        fon->update(kDt);
        EXPECT_FLOAT_EQ(fon->smoke()->gravity().x, t.want) << t.ay << " " << t.side;
        EXPECT_FLOAT_EQ(fon->smoke()->gravity().y, rise);
    }
    // The handler is shared too, so its tilt and ground side are put back; otherwise a later test
    // would start with a tilted device.
    HXModHandler::sharedHandler()->setPreviosAcceleration(nullptr);
    HXModHandler::sharedHandler()->setGroundSide(0);
}

// ---- the candle -----------------------------------------------------------------------------

TEST_F(HolidayShowsTest, ACandleStuckInTheGroundWobblesForAFifthOfASecondAndSettlesUpright) {
    Ptr<HXCandle> candle = placed<HXCandle>("CandleDefinition", b2Vec2(12, 10));
    ASSERT_TRUE(candle && candle->sprite());
    // The wobble's turns are 0.04 to 0.05 s apart, so it is stepped by a hundredth of a second to
    // place at least four samples in each turn.
    const float step = 0.01f;
    ShowRecorder rec(layer.get(), step);
    candle->objectDidClungTo(HXGroundBody);
    ASSERT_TRUE(candle->wobble());
    QKNode* copy = candle->wobble();
    EXPECT_EQ(copy->parent(), candle->sprite());
    EXPECT_EQ(copy->anchorPoint(), Point(0.5f, 0)) << "it rocks on its foot";
    EXPECT_EQ(copy->position(), Point(candle->sprite()->contentSize().width / 2, 0));
    std::vector<float> turned;  // the copy's own turn each step while it rocks
    rec.run(
        [&] {
            QKScheduler::sharedScheduler()->tick(step);
            // The copy exists just while the candle rocks, so the number of entries times the step
            // is also the length of the wobble. The 30 steps run on to 0.3 s, which shows that it
            // really ends.
            if (candle->wobble()) turned.push_back(candle->wobble()->rotation());
        },
        30);
    const ShowTrack* own = rec.trackOf(candle->sprite());
    // The copy has left the candle by now and can no longer be asked for by pointer. It is found
    // as the other track under the same picture name.
    const ShowTrack* rocking = nullptr;  // the copy, gone by now: the other track of the candle's picture
    for (const ShowTrack* t : rec.tracks(own ? own->name : "?"))
        if (t != own) rocking = t;
    ASSERT_TRUE(rocking && own);
    // Its turns (to a step): 1 degree at 0.05 s, -0.75 at 0.1 s, 0.5 at 0.14 s, -0.25 at 0.18 s, and
    // at 0.2 s it is gone.
    struct Turn {
        float t, degrees;
    } turns[] = {{0.05f, 1.0f}, {0.10f, -0.75f}, {0.14f, 0.5f}, {0.18f, -0.25f}};
    for (const Turn& t : turns) {
        // Rounding is needed because 0.14 / 0.01 may come out just under 14 in floating point, and
        // a plain cast would then cut it to 13. The assertion keeps both reads below inside the
        // list.
        const size_t n = static_cast<size_t>(std::lround(t.t / step));
        ASSERT_GT(turned.size(), n) << t.t;
        // Entry n - 1 was taken at the named time and entry n one step later. Either may match, as
        // the rocking may run one step behind the clock: for 0.05 s these are entries 4 and 5.
        EXPECT_NEAR(std::min(std::fabs(turned[n - 1] - t.degrees), std::fabs(turned[n] - t.degrees)), 0, 0.02f) << t.t;
    }
    EXPECT_NEAR(turned.size() * step, 0.2f, 1.5f * step) << "it rocks a fifth of a second";
    for (const DrawnSample& s : rocking->samples)
        if (s.time < 0.2f - step) {
            EXPECT_TRUE(s.shown) << s.time;
            EXPECT_EQ(own->at(s.time).opacity, 0) << "the copy shows instead, " << s.time;
        }
    EXPECT_NEAR(rocking->last().time, 0.2f, 1.5f * step) << "the copy goes after the wobble";
    EXPECT_EQ(candle->wobble(), nullptr);
    EXPECT_EQ(own->last().opacity, 255) << "the candle itself shows again";
    EXPECT_EQ(candle->wobbles(), 1u);
}

// ---- the gingerbread man --------------------------------------------------------------------

TEST_F(HolidayShowsTest, TheGingerbreadManSmilesAndDrawsFourBrownStreaksBehindHisLegs) {
    Ptr<HXGingerbreadMan> man = placed<HXGingerbreadMan>("GingerbreadManDefinition", b2Vec2(18, 12));
    ASSERT_TRUE(man && man->sprite() && man->mouse());
    const Size s = man->sprite()->contentSize();
    EXPECT_EQ(man->mouse()->parent(), man->sprite());
    EXPECT_EQ(man->mouse()->position(), Point(s.width / 2, 0.3f * s.height)) << "the mouth under his eyes";
    // The mouth shows its mood through its picture, so the test looks for the closing bracket of a
    // smile in the frame's name.
    EXPECT_NE(QKSpriteFrameCache::sharedSpriteFrameCache()->nameOfFrame(man->mouse()->displayedFrame().get()).find(")"),
              std::string::npos)
        << "he smiles";
    struct Streak {
        bool left;
        b2Vec2 offset;
        float halfHeight, lengthFactor;
        qkColor3B color;
    } streaks[] = {{true, b2Vec2(-1.9f, -7.7f), 0.57f, 0.6f, {151, 66, 33}},
                   {true, b2Vec2(-1.9f, -9.0f), 0.28f, 0.55f, {161, 83, 43}},
                   {false, b2Vec2(1.9f, -7.4f), 0.52f, 0.6f, {151, 66, 33}},
                   {false, b2Vec2(1.9f, -8.8f), 0.31f, 0.55f, {161, 83, 43}}};
    ASSERT_EQ(man->tailsL().size(), 2u);
    ASSERT_EQ(man->tailsR().size(), 2u);
    for (size_t i = 0; i < 4; ++i) {
        const Streak& w = streaks[i];
        // The four rows are two for the left side and then two for the right, so i % 2 picks the
        // streak within its side: row 2 is the first on the right, row 3 the second.
        HXItemTail* t = (w.left ? man->tailsL() : man->tailsR())[i % 2].get();
        ASSERT_TRUE(t) << i;
        EXPECT_EQ(t->tailedBody(), man->objBody()) << i;
        EXPECT_EQ(t->bodyOffset(), w.offset) << i;
        EXPECT_FLOAT_EQ(t->tailHalfHeight(), w.halfHeight * HXPTMRatio) << i;
        EXPECT_FLOAT_EQ(t->tailLengthFactor(), w.lengthFactor) << i;
        EXPECT_EQ(t->color(), w.color) << i;
        EXPECT_FLOAT_EQ(t->minTailSpeed(), 0) << i;
        EXPECT_FALSE(t->isTailHeightChangable()) << i;
        EXPECT_FALSE(t->connectedToCenter()) << i;
        EXPECT_EQ(t->parent(), layer.get()) << i;
        EXPECT_EQ(t->zOrder(), 200) << i;
    }
}

// ---- the fire wheels --------------------------------------------------------------------------

namespace {
// Where a fire wheel's flash k and flare k sit (metres from its centre): (a c - b s, b c + a s).
b2Vec2 holidayWheelOffset(float a, float b, int k) {
    // The offset (a, b) is turned anticlockwise by k quarter turns. For a = 1.4 and b = 4.4, k = 1
    // gives (-4.4, 1.4) and k = 2 gives (-1.4, -4.4).
    const float phi = k * 90.0f * 0.017453293f;
    return b2Vec2(a * std::cos(phi) - b * std::sin(phi), b * std::cos(phi) + a * std::sin(phi));
}
}  // namespace

// Flashes and flares are placed in different spaces: a flash hangs on the disc and turns with it,
// while a flare lies on the stage and has to be moved to follow the body. Both kinds of wheel go
// through the same checks with their own distances.
TEST_F(HolidayShowsTest, AFireWheelsFourFlashesAndFlaresStandRoundItsDiscAQuarterTurnApart) {
    struct Wheel {
        const char* definition;
        float flashA, flashB, flareA, flareB;
    } wheels[] = {{"FireWheelDefinition", 1.4f, 4.4f, 2.8f, 4.4f}, {"FireWheelAutoDefinition", 1.1f, 3.5f, 2.4f, 3.5f}};
    for (const Wheel& w : wheels) {
        Ptr<HXSimpleObject> wheel;
        const HXFireWheelFlashes* flashes = nullptr;
        // The first distance tells the rows apart: 1.4 is the wheel held by hand, 1.1 the one with
        // a button. The two types are placed separately because each gives out its own flashes.
        // These belong to the wheel, so the common pointer keeps it alive while they are read.
        if (w.flashA > 1.2f) {
            Ptr<HXFireWheel> hand = placed<HXFireWheel>(w.definition, b2Vec2(20, 12));
            if (hand) flashes = &hand->flashes();
            wheel = hand;
        } else {
            Ptr<HXFireWheelAuto> fixed = placed<HXFireWheelAuto>(w.definition, b2Vec2(20, 12));
            if (fixed) flashes = &fixed->flashes();
            wheel = fixed;
        }
        ASSERT_TRUE(wheel && wheel->sprite() && flashes) << w.definition;
        ASSERT_EQ(flashes->arrayFires().size(), 4u) << w.definition;
        ASSERT_EQ(flashes->arrayBlincks().size(), 4u) << w.definition;
        const Size disc = wheel->sprite()->contentSize();
        wheel->objBody()->SetTransform(wheel->objBody()->GetPosition(), 0);
        wheel->attachToPoint(wheel->objBody()->GetPosition());  // held, or its button pressed: it burns
        // If the first touch left the flares hidden, a second one is made, so that either wheel is
        // burning before its flares are checked.
        if (!flashes->arrayBlincks()[0]->visible()) wheel->attachToPoint(wheel->objBody()->GetPosition());
        runScene(kDt);
        const b2Vec2 centre = wheel->objBody()->GetPosition();
        for (int k = 0; k < 4; ++k) {
            const std::string what = std::string(w.definition) + " " + std::to_string(k);
            QKSprite* flash = flashes->arrayFires()[k].get();
            EXPECT_EQ(flash->parent(), wheel->sprite()) << what;
            EXPECT_EQ(flash->zOrder(), -1) << "behind the disc, " << what;
            EXPECT_EQ(flash->anchorPoint(), Point(0, 0.5f)) << what;
            // Node rotation counts clockwise while the offset's angle counts anticlockwise, so
            // flash k is turned by -90 k degrees. Adding 90 k must leave a whole number of turns.
            EXPECT_NEAR(std::remainder(flash->rotation() + k * 90.0f, 360.0f), 0, 0.01f) << what;
            const b2Vec2 f = holidayWheelOffset(w.flashA, w.flashB, k);
            // A child's position is counted from the lower left corner of its parent, so half the
            // disc's size is added to the offset from the centre.
            EXPECT_NEAR(flash->position().x, disc.width / 2 + f.x * HXPTMRatio, 0.01f) << what;
            EXPECT_NEAR(flash->position().y, disc.height / 2 + f.y * HXPTMRatio, 0.01f) << what;
            QKSprite* flare = flashes->arrayBlincks()[k].get();
            EXPECT_EQ(flare->parent(), layer.get()) << what;
            EXPECT_EQ(flare->zOrder(), 1000) << what;
            EXPECT_EQ(flare->blendType(), QKBlendAdditive) << what;
            EXPECT_TRUE(flare->visible()) << "burning, " << what;
            const b2Vec2 at = centre + holidayWheelOffset(w.flareA, w.flareB, k);
            // The wheel may turn or drift a little during the frame that was run, so a flare is
            // allowed a whole point of error, against a hundredth for the flashes fixed to the
            // disc.
            EXPECT_NEAR(flare->position().x, at.x * HXPTMRatio, 1.0f) << what;
            EXPECT_NEAR(flare->position().y, at.y * HXPTMRatio, 1.0f) << what;
        }
        registry()->removeAllObjects();
    }
}
