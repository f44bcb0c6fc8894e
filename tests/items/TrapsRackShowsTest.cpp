// The rack as the player meets it: its four chains' holders and ends at the screen's corners
// and their ropes, the clamps on the limbs, the wheel rising from below the screen once all are
// chained, the tear that throws the limbs and the chains to the corners, and the wheel sinking.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "items/traps/HXRackChain.h"
#include "items/traps/HXRackController.h"
#include "items/traps/HXRackWheel.h"
#include "tests/items/TrapsRulesTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

// Opens the "Rack" stage but leaves the controller to each test, which calls choose() for it; the
// fixture keeps the reference so that TearDown can take the controller off again.
struct RackShowsTest : TrapsStageTest {
    Ptr<HXGameItemController> controller;
    void SetUp() override {
        TrapsStageTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so the failure has
        // to be asked for before the stage is opened.
        if (!HasFatalFailure()) openStage("Rack");
    }
    void TearDown() override {
        // This comes before the base TearDown, which empties the registry's characters and exits
        // the layer.
        takeControllerOffLayer(layer.get(), controller);
        TrapsStageTest::TearDown();
    }
    HXRackController* choose() { return putControllerOnLayer<HXRackController>(layer.get(), controller, nullptr); }
    // One frame: physics first, then the scheduler, then the stage's own tick, in the same order
    // as the fixtures of the shared support headers.
    void frame() {
        physics->step(kDt, 10, 3);
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
    }
    void chainAll(HXRackController* rack) { trapsChainEveryLimb(rack, grumbo.get()); }
};

TEST_F(RackShowsTest, FourChainsHangFromTheCornersOnRopesOneMetreShortOfTheirEnds) {
    HXRackController* rack = choose();
    ASSERT_TRUE(rack);
    ASSERT_EQ(rack->chains().size(), 4u);
    const float W = HXWorldSize.x, H = HXWorldSize.y;
    // Index k runs bottom left, bottom right, top left, top right, here and in the ends below;
    // each holder sits 1 m outside its corner on both axes.
    const b2Vec2 holders[4] = {{-1, -1}, {W + 1, -1}, {-1, H + 1}, {W + 1, H + 1}};
    const b2Vec2 ends[4] = {{-1, -24}, {W + 1, -24}, {-1, H - 23}, {W, H - 23}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        HXRackChain* chain = rack->chains()[k].get();
        b2Body* holder = chain->holderBody();
        b2Body* end = chain->connectedBody();
        ASSERT_TRUE(holder && end);
        EXPECT_EQ(holder->GetType(), b2_staticBody);
        EXPECT_EQ(end->GetType(), b2_dynamicBody);
        EXPECT_NEAR((holder->GetPosition() - holders[k]).Length(), 0, 1e-3f);
        EXPECT_NEAR((end->GetPosition() - ends[k]).Length(), 0, 1e-3f);
        EXPECT_FLOAT_EQ(end->GetLinearDamping(), 0.4f);
        // Box2D stops simulating a sleeping body, so an end allowed to sleep could stay still
        // while its holder is moved.
        EXPECT_FALSE(end->IsSleepingAllowed());
        for (b2Body* b : {holder, end}) {
            const b2Fixture* f = b->GetFixtureList();
            ASSERT_TRUE(f);
            const TrapsBox box = TrapsBox::of(f);
            EXPECT_NEAR(box.hx, 0.5f, 1e-3f);
            EXPECT_NEAR(box.hy, 0.5f, 1e-3f);
            EXPECT_FLOAT_EQ(f->GetDensity(), 300);
            EXPECT_FLOAT_EQ(f->GetFriction(), 10);
            EXPECT_FLOAT_EQ(f->GetRestitution(), 0);
            ASSERT_TRUE(HXBodyData(b));
            EXPECT_EQ(HXBodyData(b)->kind, 25);
        }
        b2DistanceJoint* rope = nullptr;
        // The joint's type isn't checked before the cast, so this relies on a distance joint being
        // what ties the end to its holder.
        for (b2JointEdge* e = end->GetJointList(); e; e = e->next)
            if (e->other == holder) rope = static_cast<b2DistanceJoint*>(e->joint);
        ASSERT_TRUE(rope);
        EXPECT_EQ(rope->GetBodyA(), holder);
        EXPECT_NEAR(rope->GetLocalAnchorA().Length(), 0, 1e-4f);
        EXPECT_NEAR(rope->GetLocalAnchorB().x, 0, 1e-4f);
        EXPECT_NEAR(rope->GetLocalAnchorB().y, -0.2f, 1e-4f);
        // The bottom ends lie 23 m under their holders, so their ropes reach 22 m; the third lies
        // 24 m under and reaches 23 m; the fourth is also 1 m to the side, which makes about 23.02
        // m.
        EXPECT_NEAR(rope->GetMaxLength(), (holders[k] - ends[k]).Length() - 1, 1e-3f);
        EXPECT_FALSE(rope->GetCollideConnected());
    }
}

TEST_F(RackShowsTest, ChainedTheWheelRisesTornTheLimbsFlyToTheCornersAndTheWheelSinks) {
    HXRackController* rack = choose();
    ASSERT_TRUE(rack);
    const float P = HXPTMRatio;
    QKNode* wheel = nullptr;
    for (const Ptr<QKNode>& c : layer->children())
        if (dynamic_cast<HXRackWheel*>(c.get())) wheel = c.get();
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->zOrder(), 1000) << "over the stage";
    QKSprite* wheelSprite = static_cast<HXRackWheel*>(wheel)->wheelSprite();
    ASSERT_TRUE(wheelSprite);
    EXPECT_NEAR(wheelSprite->position().x, 6 * P, 0.5f);
    EXPECT_NEAR(wheelSprite->position().y, -10 * P, 0.5f) << "below the screen";
    chainAll(rack);
    ASSERT_TRUE(rack->isAllChainsConnected());
    // Each limb clamped at its centre by a weld to its chain's end.
    for (const Ptr<HXRackChain>& c : rack->chains()) {
        b2WeldJoint* clamp = c->grumboJoint();
        ASSERT_TRUE(clamp);
        EXPECT_EQ(clamp->GetBodyA(), c->connectedBody());
        EXPECT_NEAR((c->connectedBody()->GetPosition() - clamp->GetBodyB()->GetWorldCenter()).Length(), 0, 0.05f);
    }
    // Up over the bottom edge to 7.3 m in 0.25 s, down to rest at 6.3 m in another.
    ShowRecorder rec(layer.get());
    // Sampling follows each frame, so a move is read up to a frame late; hence the added f in the
    // checks below.
    for (int i = 0; i < 40; ++i) frame(), rec.sample();
    const float f = rec.frameTime();
    const ShowTrack* up = rec.trackOf(wheelSprite);
    ASSERT_TRUE(up);
    EXPECT_NEAR(up->range(ShowTrack::yOf).second, 7.3f * P, 1);
    EXPECT_NEAR(up->at(0.25f + f).at.y, 7.3f * P, 1);
    EXPECT_NEAR(up->at(0.5f + f).at.y, 6.3f * P, 1);
    EXPECT_NEAR(up->changeSpan(ShowTrack::yOf).end, 0.5f + f, 2 * f);
    // Torn past 900 degrees: the limbs thrown to the corners, the chains' ends back to their holders.
    struct Throw {
        int part;
        float sx, sy;
    };
    const Throw throws[] = {{kGrumboPartLeftArm, -1, 1}, {kGrumboPartLeftLeg, -1, -1}, {kGrumboPartRightArm, 1, 1}, {kGrumboPartRightLeg, 1, -1}};
    b2Vec2 before[4];
    // No physics step runs between these readings and the checks after the tear, so the difference
    // in velocity is the tear's impulse alone, whatever motion the limbs already had.
    for (int k = 0; k < 4; ++k) before[k] = grumbo->getPartBodyForType(throws[k].part)->GetLinearVelocity();
    b2Vec2 endsBefore[4];
    for (int k = 0; k < 4; ++k) endsBefore[k] = rack->chains()[k]->connectedBody()->GetLinearVelocity();
    while (!rack->isGrumboBroken() && rack->wheelRotation() < 1000) rack->turnWheel(40);
    // Turned by 40 from 0, the wheel stands at 880 after 22 turns and tears at 920 on the 23rd;
    // the bound of 1000 ends the loop if it climbs that far with no tear.
    ASSERT_TRUE(rack->isGrumboBroken());
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(throws[k].part);
        b2Body* limb = grumbo->getPartBodyForType(throws[k].part);
        const b2Vec2 kick = limb->GetLinearVelocity() - before[k];
        const float m = limb->GetMass();
        // Velocity change times mass gives back the impulse, so one figure of 1000 on each axis
        // fits limbs of different mass.
        EXPECT_NEAR(kick.x * m, throws[k].sx * 1000, 30);
        EXPECT_NEAR(kick.y * m, throws[k].sy * 1000, 30);
    }
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        HXRackChain* c = rack->chains()[k].get();
        b2Body* end = c->connectedBody();
        const b2Vec2 kick = end->GetLinearVelocity() - endsBefore[k];
        const b2Vec2 toHolder = c->holderBody()->GetPosition() - end->GetPosition();
        // The unit box at density 300 weighs 300, so an end 9 m from its holder gains 10 / 300 * 9
        // = 0.3 m/s. Positions read after the tear still serve, as an impulse moves nothing until
        // the next step.
        const b2Vec2 wanted = (10 / end->GetMass()) * toHolder;  // ten times the way, as an impulse
        EXPECT_NEAR(kick.x, wanted.x, 0.02f * wanted.Length() + 0.01f);
        EXPECT_NEAR(kick.y, wanted.y, 0.02f * wanted.Length() + 0.01f);
    }
    // The wheel goes back down: to 7.3 m in 0.25 s, below the screen in another.
    ShowRecorder down(layer.get());
    // A second recorder is used so that its times count from the tear and not from the wheel's
    // rise.
    for (int i = 0; i < 40; ++i) frame(), down.sample();
    const ShowTrack* d = down.trackOf(wheelSprite);
    ASSERT_TRUE(d);
    EXPECT_NEAR(d->at(0.25f + f).at.y, 7.3f * P, 1);
    EXPECT_NEAR(d->at(0.5f + f).at.y, -10 * P, 1);
}

}  // namespace
