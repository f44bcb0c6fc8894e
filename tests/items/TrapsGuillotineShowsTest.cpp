// The guillotine over its life as the player meets it: it slides in to its place, its pictures
// lie where they belong in the frame, the doll's parts are held where the frame wants them,
// the lunette drops, the blade dragged down cuts and throws the head and trunk, is winched back
// with the wheel turning, the lunette lifts, and removed the frame slides out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboFace.h"
#include "core/HXGlobalStatistic.h"
#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "engine/QKParticleSystem.h"
#include "items/traps/HXGuillotine.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

// A reading over time: (seconds, value) pairs, read at a time.
struct GuillotineSeries {
    std::vector<std::pair<float, float>> v;
    void add(float t, float x) { v.emplace_back(t, x); }
    std::pair<float, float> range(float from, float to) const {
        std::pair<float, float> r{1e30f, -1e30f};
        for (auto [s, x] : v)
            if (s >= from - 1e-4f && s <= to + 1e-4f) r = {std::min(r.first, x), std::max(r.second, x)};
        return r;
    }
    float at(float t) const {
        for (auto [s, x] : v)
            if (s >= t - 1e-4f) return x;
        return v.empty() ? 0 : v.back().second;
    }
};

struct GuillotineShowsTest : ItemsTest {
    Ptr<HXGuillotine> guillotine;
    void SetUp() override {
        ItemsTest::SetUp();
        addDoll();
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Guillotine.plist", "Guillotine.png");
        layer->onEnter();  // its nodes' shows run
    }
    void TearDown() override {
        if (guillotine) guillotine->objectWillRemoveFromCache();
        guillotine = nullptr;
        layer->onExit();
        ItemsTest::TearDown();
    }
    void bringIn() {
        guillotine = objectWith<HXGuillotine>(nullptr, b2Vec2(0, 0));
        ASSERT_TRUE(guillotine);
        grumbo->setNewPosition(b2Vec2(10, HXGroundHeight() + 3));
    }
    void frame() {
        physics->step(kDt, 10, 3);
        guillotine->update(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
    }
    // Frames sampled until the state is reached (at most `seconds`); whether it was.
    bool runUntil(ShowRecorder& rec, int state, float seconds, const std::function<void()>& each = {}) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && guillotine->state() != state; ++i) {
            frame();
            rec.sample();
            if (each) each();
        }
        return guillotine->state() == state;
    }
    QKSprite* child(const char* picture) {
        for (const Ptr<QKNode>& c : guillotine->mainSprite()->children())
            if (auto* s = dynamic_cast<QKSprite*>(c.get()); s && showsFrame(s, picture)) return s;
        return nullptr;
    }
    static Point boxCentre(const Rect& r) { return Point(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2); }
};

TEST_F(GuillotineShowsTest, ItSlidesInToItsPlaceHoldsEachPartWhereTheFrameWantsItAndDropsTheLunette) {
    bringIn();
    const float ptm = HXPTMRatio, g = HXGroundHeight();
    QKSprite* base = guillotine->mainSprite();
    ASSERT_TRUE(base);
    const float w = base->contentSize().width, h = base->contentSize().height;
    // Before it moves: beyond the left edge, its lower right corner 8 m left of the screen.
    EXPECT_EQ(base->parent(), layer.get());
    EXPECT_EQ(base->zOrder(), 500) << "in front of the doll";
    EXPECT_NEAR(base->anchorPoint().x, 1, 1e-4f);
    EXPECT_NEAR(base->anchorPoint().y, 0, 1e-4f);
    EXPECT_NEAR(base->position().x, -8 * ptm, 0.5f);
    EXPECT_NEAR(base->position().y, g * ptm + 0.04f * h, 0.5f);
    // Its parts in the frame: behind it, each at its place (shares of the frame's size).
    struct Piece {
        const char* picture;
        int z;
        float x, y;
    };
    const Piece pieces[] = {{"Guillotine_BLADE.png", -3, 0.5f, 0.75f},
                            {"Guillotine_CAP.png", -2, 0.5f, 0.5f},
                            {"Guillotine_ WHEEL.png", -1, 0.527f, 0.932f}};
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.picture);
        QKSprite* s = child(p.picture);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->zOrder(), p.z);
        EXPECT_NEAR(s->position().x, p.x * w, 0.5f);
        EXPECT_NEAR(s->position().y, p.y * h, 0.5f);
    }
    // The doll's head is drawn again in front of the frame; the rope behind the doll.
    bool headInFront = false;
    for (const Ptr<QKNode>& c : base->children()) headInFront |= c->zOrder() == 1 && !dynamic_cast<QKSprite*>(c.get());
    EXPECT_TRUE(headInFront);
    bool ropeBehind = false;
    for (const Ptr<QKNode>& c : layer->children()) ropeBehind |= c->zOrder() == 200 && std::string(c->className()).find("Verlet") != std::string::npos;
    EXPECT_TRUE(ropeBehind);

    // It slides in in 0.6 s, its middle to (10 m, the ground + 0.46 of its height), and starts catching.
    ShowRecorder rec(layer.get());
    float catchingAt = -1;
    ASSERT_TRUE(runUntil(rec, HXGuillotine::kCatching, 2, [&] {
        if (guillotine->state() == HXGuillotine::kCatching && catchingAt < 0) catchingAt = rec.now();
    }));
    const float f = rec.frameTime();
    EXPECT_NEAR(catchingAt, 0.6f, 2 * f);
    for (int i = 0; i < 6; ++i) frame(), rec.sample();
    const ShowTrack* baseTrack = rec.trackOf(base);
    ASSERT_TRUE(baseTrack);
    EXPECT_NEAR(baseTrack->changeSpan(ShowTrack::xOf).end, 0.6f, 2 * f);
    const Point middle = boxCentre(baseTrack->last().box);
    EXPECT_NEAR(middle.x, 10 * ptm, 1);
    EXPECT_NEAR(middle.y, g * ptm + 0.46f * h, 1);
    // Its dust settles at its foot in front of everything.
    bool dust = false;
    for (const Ptr<QKNode>& c : layer->children())
        if (dynamic_cast<QKParticleSystem*>(c.get()) && c->zOrder() == 750)
            dust |= std::fabs(c->position().x - 10 * ptm) < 1 && std::fabs(c->position().y - g * ptm) < 1;
    EXPECT_TRUE(dust);

    // The doll is pulled in and each part held at its place in the frame.
    QKSprite* cap = child("Guillotine_CAP.png");
    GuillotineSeries capY;
    float lockingAt = -1, armedAt = -1;
    ASSERT_TRUE(runUntil(rec, HXGuillotine::kArmed, 10, [&] {
        capY.add(rec.now(), cap->position().y);
        if (lockingAt < 0 && guillotine->state() == HXGuillotine::kLocking) {
            lockingAt = rec.now();
            // The holds, by part: where, how long, how stiff.
            struct Hold {
                b2Body* part;
                b2Vec2 target;
                bool weld;
                float length, hz;
            };
            const Hold holds[] = {
                {grumbo->body(), {10, g + 3}, false, 0.1f, 10},      {grumbo->head(), {10, g + 5}, false, 0.1f, 20},
                {grumbo->rightArm(), {12.5f, g + 4.2f}, true, 0, 0}, {grumbo->leftArm(), {7.5f, g + 4.2f}, true, 0, 0},
                {grumbo->rightLeg(), {12, g + 1.9f}, false, 1.3f, 20}, {grumbo->leftLeg(), {8, g + 1.9f}, false, 1.3f, 20},
            };
            for (const Hold& hold : holds) {
                SCOPED_TRACE(hold.target.x * 10 + hold.target.y);
                b2Joint* joint = nullptr;
                for (b2JointEdge* e = hold.part->GetJointList(); e; e = e->next)
                    if (e->other == HXGroundBody) joint = e->joint;
                ASSERT_TRUE(joint);
                EXPECT_LT((hold.part->GetPosition() - hold.target).Length(), hold.length + 0.6f);
                if (hold.weld) {
                    EXPECT_EQ(joint->GetType(), e_weldJoint);
                    EXPECT_TRUE(joint->GetCollideConnected());
                    continue;
                }
                ASSERT_EQ(joint->GetType(), e_distanceJoint);
                auto* d = static_cast<b2DistanceJoint*>(joint);
                EXPECT_NEAR(d->GetAnchorA().x, hold.target.x, 1e-3f);
                EXPECT_NEAR(d->GetAnchorA().y, hold.target.y, 1e-3f);
                EXPECT_NEAR(d->GetLength(), hold.length, 1e-3f);
                b2DistanceJointDef spring;
                spring.Initialize(d->GetBodyA(), d->GetBodyB(), d->GetAnchorA(), d->GetAnchorB());
                b2SetFrequencyAndDampingRatio(spring, hold.hz, 0);
                EXPECT_NEAR(d->GetStiffness(), spring.stiffness, 1e-3f * spring.stiffness) << hold.hz << " Hz";
                EXPECT_FLOAT_EQ(d->GetDamping(), 0);
                EXPECT_FALSE(d->GetCollideConnected());
                EXPECT_EQ(hold.part->IsFixedRotation(), hold.length > 1) << "the legs stand fixed";
            }
        }
        if (armedAt < 0 && guillotine->state() == HXGuillotine::kArmed) armedAt = rec.now();
    }));
    ASSERT_GT(lockingAt, 0);
    // The lunette drops onto his neck in 0.13 s, bounces 0.2 m in 0.1 s and settles in 0.05 s;
    // the blade can be taken 0.3 s after all were held. (A show starts on the frame after the
    // one that starts it.)
    const float open = 0.5f * h, shut = 0.32f * h, L = lockingAt;
    EXPECT_NEAR(capY.at(L), open, 0.5f);
    EXPECT_NEAR(capY.at(L + 0.13f + f), shut, 1);
    EXPECT_NEAR(capY.range(L + 0.13f, L + 0.3f).second, shut + 0.2f * ptm, 1) << "the bounce's top";
    EXPECT_NEAR(capY.at(L + 0.23f + f), shut + 0.2f * ptm, 1.5f);
    EXPECT_NEAR(capY.at(L + 0.28f + f), shut, 1);
    EXPECT_NEAR(armedAt - L, 0.3f, 2 * f);
    EXPECT_FALSE(grumbo->isTakeable());

    // Removed, it slides back out in 0.5 s, its middle to 8 m left of the screen.
    guillotine->objectWillRemoveFromCache();
    ShowRecorder out(layer.get());
    for (int i = 0; i < 60; ++i) {
        physics->step(kDt, 10, 3);
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
        out.sample();
    }
    const ShowTrack* leaving = out.trackOf(base);
    ASSERT_TRUE(leaving);
    EXPECT_NEAR(leaving->changeSpan(ShowTrack::xOf).end, 0.5f, 2 * f);
    EXPECT_NEAR(boxCentre(leaving->last().box).x, -8 * ptm, 1);
    EXPECT_NEAR(boxCentre(leaving->last().box).y, g * ptm + 0.46f * h, 1);
    guillotine = nullptr;
}

TEST_F(GuillotineShowsTest, TheBladeDraggedDownCutsThrowsTheHeadAndTrunkAndIsWinchedBackWithTheWheel) {
    bringIn();
    ShowRecorder rec(layer.get());
    ASSERT_TRUE(runUntil(rec, HXGuillotine::kArmed, 12));
    const float ptm = HXPTMRatio, f = rec.frameTime();
    const float h = guillotine->mainSprite()->contentSize().height;
    QKSprite* blade = guillotine->blade();
    QKSprite* wheel = child("Guillotine_ WHEEL.png");
    QKSprite* cap = child("Guillotine_CAP.png");
    ASSERT_TRUE(blade && wheel && cap);
    // A finger on the blade drags it right down: the lowest place cuts, no flick wanted.
    const Size s = blade->contentSize();
    const Point on = layer->convertToNodeSpace(blade->convertToWorldSpace(Point(s.width / 2, s.height / 2)));
    const b2Vec2 at(on.x / ptm, on.y / ptm);
    ASSERT_TRUE(guillotine->queryTouchPoint(at));
    guillotine->attachToPoint(at);
    guillotine->moveAttachPointTo(at);
    guillotine->moveAttachPointTo(at - b2Vec2(0, h / ptm));
    EXPECT_NEAR(blade->position().y, 0.366f * h, 0.5f) << "no lower than its stop";
    const long bucks = HXGlobalStatistic::sharedStatistic()->money();
    const b2Vec2 headBefore = grumbo->head()->GetLinearVelocity(), trunkBefore = grumbo->body()->GetLinearVelocity();
    guillotine->update(kDt);
    ASSERT_EQ(guillotine->state(), HXGuillotine::kCut);
    // The head is thrown right and down by 10 +- 6 and 15 m/s, the trunk three times as far left and 45 down.
    const b2Vec2 headKick = grumbo->head()->GetLinearVelocity() - headBefore;
    const b2Vec2 trunkKick = grumbo->body()->GetLinearVelocity() - trunkBefore;
    EXPECT_NEAR(headKick.y, -15, 0.1f);
    EXPECT_NEAR(trunkKick.y, -45, 0.1f);
    EXPECT_GE(headKick.x, 4 - 0.01f);
    EXPECT_LE(headKick.x, 16 + 0.01f);
    EXPECT_NEAR(trunkKick.x, -3 * headKick.x, 0.1f);
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money() - bucks, 42);
    EXPECT_TRUE(grumbo->isKnockedOut());
    for (b2Fixture* fx = grumbo->head()->GetFixtureList(); fx; fx = fx->GetNext()) EXPECT_FLOAT_EQ(fx->GetRestitution(), 0.65f);
    for (b2JointEdge* e = grumbo->head()->GetJointList(); e; e = e->next) EXPECT_NE(e->other, grumbo->body()) << "cut off";
    EXPECT_TRUE(grumbo->isTakeable());

    // The blade hops up 0.3 m and back in 0.4 s, waits 1.2 s and is winched up to the top in 3 s;
    // the wheel turns a full turn a point of rope; the lunette lifts 4.9 s after the cut.
    GuillotineSeries bladeY, wheelTurn, capY;
    std::vector<std::pair<float, int>> states;
    ShowRecorder after(layer.get());
    float restitutionLeftAt = -1;
    for (int i = 0; i < 60 * 8; ++i) {
        frame();
        after.sample();
        bladeY.add(after.now(), blade->position().y);
        wheelTurn.add(after.now(), wheel->rotation());
        capY.add(after.now(), cap->position().y);
        states.emplace_back(after.now(), guillotine->state());
        if (restitutionLeftAt < 0 && grumbo->head()->GetFixtureList()->GetRestitution() == 0) restitutionLeftAt = after.now();
    }
    const float low = 0.366f * h, top = 0.75f * h, hop = 0.3f * ptm;
    EXPECT_NEAR(bladeY.at(0.2f), low + hop, 1);
    EXPECT_NEAR(bladeY.at(0.4f), low, 1);
    EXPECT_NEAR(bladeY.at(1.55f), low, 1) << "waits";
    EXPECT_NEAR(bladeY.at(1.6f + 1.5f), (low + top) / 2, 2) << "half way up";
    EXPECT_NEAR(bladeY.at(4.6f), top, 1);
    for (float t : {0.2f, 1.0f, 3.1f, 4.7f}) EXPECT_NEAR(wheelTurn.at(t), -6.283185307f * (top - bladeY.at(t)), 0.5f) << t;
    auto stateAt = [&](float t) {
        for (auto [s2, st] : states)
            if (s2 >= t - 1e-4f) return st;
        return states.back().second;
    };
    EXPECT_EQ(stateAt(1.6f - 2 * f), HXGuillotine::kCut);
    EXPECT_EQ(stateAt(1.6f + 2 * f), HXGuillotine::kRestoring);
    EXPECT_EQ(stateAt(7 - 2 * f), HXGuillotine::kRestoring);
    EXPECT_NE(stateAt(7 + 2 * f), HXGuillotine::kRestoring);
    const float shut = 0.32f * h, open = 0.5f * h;
    EXPECT_NEAR(capY.at(4.85f), shut, 1);
    EXPECT_GT(capY.at(4.9f + 0.5f), shut + 0.5f * (open - shut)) << "lifting";
    EXPECT_NEAR(capY.at(5.9f + 2 * f), open, 1);
    EXPECT_NEAR(restitutionLeftAt, 4.9f, 2 * f) << "the head stops bouncing as the lunette lifts";
}

TEST_F(GuillotineShowsTest, LockedInHeFidgetsASmallStepEitherWay) {
    bringIn();
    ShowRecorder rec(layer.get());
    ASSERT_TRUE(runUntil(rec, HXGuillotine::kArmed, 12));
    HXGrumboActionManager* actions = grumbo->actionManager();
    HXGrumboFace* face = grumbo->face();
    ASSERT_TRUE(actions && face);
    // Each time his tears start he steps aside, left or right at an even chance.
    int left = 0, right = 0;
    for (int i = 0; i < 40; ++i) {
        if (face->isCrying()) face->stopCrying();
        actions->resetQueue();
        guillotine->startOrStopCrying();
        auto* walk = dynamic_cast<HXGrumboActionMove*>(actions->currentAction());
        ASSERT_TRUE(walk);
        (walk->isWalkDirectionLeft() ? left : right) += 1;
    }
    EXPECT_GT(left, 5);
    EXPECT_GT(right, 5);
}

}  // namespace
