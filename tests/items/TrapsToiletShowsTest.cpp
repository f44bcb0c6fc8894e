// The toilet as the player meets it: its pictures (seat, tank, hook, handle, chain, flies,
// splash) where and over what they are drawn, the handle's body and rope, its ride in and
// out, the dust and flies when it stands, and the flush's copies of the doll swirling and
// sinking (the head's shrinking).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKScheduler.h"
#include "items/traps/HXWC.h"
#include "tests/items/TrapsShowsTestSupport.h"
#include "tests/items/TrapsTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

struct ToiletShowsTest : ToiletOnFieldTest {
    // A frame, and the sounds it started played on.
    void frame() {
        ToiletOnFieldTest::frame();
        HXAudioPlayer::sharedPlayer()->update(kDt);
    }
    QKSprite* sprite(QKNode* in, const char* picture) {
        for (const Ptr<QKNode>& c : in->children())
            if (auto* s = dynamic_cast<QKSprite*>(c.get()); s && showsFrame(s, picture)) return s;
        return nullptr;
    }
    static Point centreOf(const Rect& r) { return Point(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2); }
};

TEST_F(ToiletShowsTest, ItsPicturesBodiesAndRopeAreWhereTheyBelongAndItRidesInAndOut) {
    makeToilet();
    const float P = HXPTMRatio;
    // The pictures: (parent, picture, z, anchor, place as shares of the parent's size).
    QKSprite* seat = sprite(layer.get(), "WC_seat.png");
    ASSERT_TRUE(seat);
    QKSprite* tank = sprite(seat, "WC_tank.png");
    ASSERT_TRUE(tank);
    QKSprite* hook = sprite(tank, "WC_hook.png");
    ASSERT_TRUE(hook);
    struct Picture {
        QKSprite* sprite;
        int z;
        Point anchor;
        float x, y;  // shares of the parent's size (the seat: none)
    };
    const Picture pictures[] = {
        {seat, 680, Point(0.5f, 0.5f), -1, -1},
        {tank, -2, Point(0.45f, 0), 0.5f, 0.98f},
        {hook, -1, Point(0, 0.5f), 0.95f, 0.8f},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.z);
        EXPECT_EQ(p.sprite->zOrder(), p.z);
        EXPECT_NEAR(p.sprite->anchorPoint().x, p.anchor.x, 1e-4f);
        EXPECT_NEAR(p.sprite->anchorPoint().y, p.anchor.y, 1e-4f);
        if (p.x < 0) continue;
        const Size parent = p.sprite->parent()->contentSize();
        EXPECT_NEAR(p.sprite->position().x, p.x * parent.width, 0.5f);
        EXPECT_NEAR(p.sprite->position().y, p.y * parent.height, 0.5f);
    }
    QKSprite* handlePicture = sprite(layer.get(), "WC_handle.png");
    ASSERT_TRUE(handlePicture);
    EXPECT_EQ(handlePicture->zOrder(), 300);
    // On the layer: the chain behind the doll, the splash under the seat, the flies over all.
    bool chain = false, flies = false, splash = false;
    for (const Ptr<QKNode>& c : layer->children()) {
        const std::string kind = c->className();
        chain |= kind.find("Verlet") != std::string::npos && c->zOrder() == 200;
        if (!dynamic_cast<QKParticleSystem*>(c.get())) continue;
        if (c->zOrder() == 900) flies = std::fabs(c->position().x - 10 * P) < 1 && std::fabs(c->position().y - 5.1f * P) < 1;
        splash |= c->zOrder() == 670;
    }
    EXPECT_TRUE(chain);
    EXPECT_TRUE(flies);
    EXPECT_TRUE(splash);
    // The bodies: the seat where it comes from, the handle hanging 7 m right and 6.8 m up.
    b2Body* seatBody = toilet->seatBody();
    b2Body* handle = toilet->handle();
    ASSERT_TRUE(seatBody && handle);
    EXPECT_EQ(seatBody->GetType(), b2_kinematicBody);
    EXPECT_TRUE(seatBody->IsFixedRotation());
    EXPECT_NEAR(seatBody->GetPosition().x, -12, 0.5f);
    EXPECT_NEAR(seatBody->GetPosition().y, 5.1f, 1e-3f);
    EXPECT_EQ(handle->GetType(), b2_dynamicBody);
    EXPECT_FALSE(handle->IsSleepingAllowed());
    EXPECT_FLOAT_EQ(handle->GetAngularDamping(), 0.5f);
    const b2Fixture* grip = handle->GetFixtureList();
    ASSERT_TRUE(grip);
    EXPECT_EQ(grip->GetNext(), nullptr);
    const TrapsBox box = TrapsBox::of(grip);
    EXPECT_NEAR(box.hx, 0.5f, 1e-4f);
    EXPECT_NEAR(box.hy, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(grip->GetShape()->m_radius, 0.01f);
    EXPECT_FLOAT_EQ(grip->GetDensity(), 40000);
    EXPECT_FLOAT_EQ(grip->GetFriction(), 0.2f);
    EXPECT_FLOAT_EQ(grip->GetRestitution(), 0);
    EXPECT_TRUE(grip->IsSensor());
    auto* rope = static_cast<b2DistanceJoint*>(toilet->ropeJoint());  // a rope: a distance joint with only a longest length
    ASSERT_TRUE(rope);
    EXPECT_EQ(rope->GetBodyA(), seatBody);
    EXPECT_EQ(rope->GetBodyB(), handle);
    EXPECT_TRUE(rope->GetCollideConnected());
    EXPECT_NEAR(rope->GetLocalAnchorA().x, 7, 1e-3f);
    EXPECT_NEAR(rope->GetLocalAnchorA().y, 11.8f, 1e-3f);
    EXPECT_NEAR(rope->GetLocalAnchorB().x, 0, 1e-3f);
    EXPECT_NEAR(rope->GetLocalAnchorB().y, 1.3f, 1e-3f);
    EXPECT_FLOAT_EQ(rope->GetMaxLength(), 5);

    // It rides in in 0.7 s to the middle of the stage (10 m, 5.1 m), then stands.
    ShowRecorder rec(layer.get());
    for (int i = 0; i < 60; ++i) frame(), rec.sample();
    const float f = rec.frameTime();
    const ShowTrack* t = rec.trackOf(seat);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->changeSpan(ShowTrack::xOf).end, 0.7f, 2 * f);
    EXPECT_NEAR(centreOf(t->last().box).x, 10 * P, 1);
    EXPECT_NEAR(centreOf(t->last().box).y, 5.1f * P, 1);
    EXPECT_EQ(toilet->cState(), HXWC::kReady);
    EXPECT_NEAR(seatBody->GetPosition().x, 10, 1e-3f);
    EXPECT_NEAR(seatBody->GetPosition().y, 5.1f, 1e-3f);
    // Standing: the flies buzz over the tank and the dust rises at its foot, in front of all.
    bool fliesOver = false, dust = false;
    for (const Ptr<QKNode>& c : layer->children()) {
        if (!dynamic_cast<QKParticleSystem*>(c.get())) continue;
        if (c->zOrder() == 900) fliesOver = std::fabs(c->position().x - 10 * P) < 1 && std::fabs(c->position().y - 10.6f * P) < 1;
        if (c->zOrder() == 750) dust |= std::fabs(c->position().x - 10 * P) < 1 && std::fabs(c->position().y - 1.6f * P) < 1;
    }
    EXPECT_TRUE(fliesOver);
    EXPECT_TRUE(dust);

    // Chosen away, it rides back out to 12 m left of the screen in 0.7 s.
    toilet->objectWillRemoveFromCache();
    ShowRecorder out(layer.get());
    for (int i = 0; i < 50; ++i) frame(), out.sample();
    const ShowTrack* leaving = out.trackOf(seat);
    ASSERT_TRUE(leaving);
    EXPECT_NEAR(leaving->changeSpan(ShowTrack::xOf).end, 0.7f, 2 * f);
    EXPECT_NEAR(centreOf(leaving->last().box).x, -12 * P, 1);
    EXPECT_NEAR(centreOf(leaving->last().box).y, 5.1f * P, 1);
}

TEST_F(ToiletShowsTest, TheFlushSwirlsCopiesOfTheDollOverHimIntoTheBowlAndShrinksTheHeadFromThreeSeconds) {
    addDoll();
    makeToilet();
    for (int i = 0; i < 48; ++i) frame();
    ASSERT_EQ(toilet->cState(), HXWC::kReady);
    holdSeated = true;
    frame();
    ASSERT_TRUE(toilet->isGrumboHolded());
    const b2Vec2 h = toilet->handle()->GetPosition();
    ASSERT_TRUE(toilet->queryTouchPoint(h));
    toilet->attachToPoint(h);
    toilet->setIsObjectTaken(true);
    toilet->moveAttachPointTo(h - b2Vec2(0, 8));
    for (int i = 0; i < 120 && toilet->cState() == HXWC::kReady; ++i) frame();
    holdSeated = false;
    toilet->deattach();
    toilet->setIsObjectTaken(false);
    ASSERT_EQ(toilet->cState(), HXWC::kFlushing);
    const float P = HXPTMRatio;
    // The splash at the bowl's mouth.
    bool splash = false;
    for (const Ptr<QKNode>& c : layer->children())
        if (dynamic_cast<QKParticleSystem*>(c.get()) && c->zOrder() == 670)
            splash = std::fabs(c->position().x - 10 * P) < 0.5f && std::fabs(c->position().y - (8 * P + 5.1f)) < 0.5f;
    EXPECT_TRUE(splash);
    // Six copies at the doll's depth, swirling toward the bowl's middle.
    std::vector<QKNode*> copies;
    for (const Ptr<QKNode>& c : layer->children())
        if (dynamic_cast<QKSprite*>(c.get()) && c->zOrder() == 400) copies.push_back(c.get());
    ASSERT_EQ(copies.size(), 6u);
    ShowRecorder rec(layer.get());
    rec.sample();
    // The copies' tracks by their place in the recorder (their nodes go at the end).
    std::vector<size_t> copyTracks;
    for (QKNode* c : copies)
        for (size_t k = 0; k < rec.all().size(); ++k)
            if (rec.all()[k].node.get() == c) copyTracks.push_back(k);
    ASSERT_EQ(copyTracks.size(), 6u);
    for (int i = 1; i < static_cast<int>(60 * 4.7f); ++i) frame(), rec.sample();
    const float f = rec.frameTime();
    // The head's copy (the second) keeps its size for 3 s, then shrinks to half in 1.5 s.
    const ShowTrack* head = &rec.all()[copyTracks[1]];
    const float size = head->first().scaleX;
    const ShowTrack::Span shrinks = head->changeSpan(ShowTrack::scaleOf, 0.5f);
    EXPECT_NEAR(shrinks.start, 3.0f, 4 * f);  // a delayed call and a show's first frame
    EXPECT_NEAR(head->at(shrinks.start + 0.75f).scaleX, (size + 0.5f) / 2, 0.02f) << "half way to half size in half of 1.5 s";
    for (size_t k : copyTracks) {
        const ShowTrack* t = &rec.all()[k];
        const float toMiddle0 = std::fabs(t->first().at.x - 10 * P);
        EXPECT_LT(std::fabs(t->at(2).at.x - 10 * P), std::max(toMiddle0, P) + 0.5f) << "drawn toward the middle";
        EXPECT_GT(t->range(ShowTrack::rotationOf, 0, 2).second - t->range(ShowTrack::rotationOf, 0, 2).first, 4) << "wobbling";
        EXPECT_NEAR(t->lastShown(), 4.5f, 3 * f) << "the copies go at 4.5 s";
    }
    EXPECT_EQ(toilet->cState(), HXWC::kWaiting);
}

}  // namespace
