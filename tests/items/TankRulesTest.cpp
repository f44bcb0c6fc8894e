// The tank's rules over its whole run as the player meets it: in each state which way it
// drives, whether it stands, rolls or passes through things, where its shell flies, whom its
// blast pushes and which way it leaves when the player sends it away.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "items/gadgets/HXTankMissile.h"
#include "tests/items/GadgetsTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

// Whether every fixture of the body is a sensor.
bool tankRulesAllSensors(b2Body* b) {
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        if (!f->IsSensor()) return false;
    return b->GetFixtureList() != nullptr;
}

struct TankRulesTest : TankFieldTest {
    HXTankMissile* shell() const {
        for (const auto& o : registry()->gameObjects())
            if (auto* m = dynamic_cast<HXTankMissile*>(o.get())) return m;
        return nullptr;
    }
};

// One look at the tank in a state: its body's type and whether it passes through things as
// it enters the state, and which way it went while in it.
struct TankRulesLook {
    int state;
    b2BodyType type;
    int direction;  // -1 left, 0 still, +1 right
    bool sensor;
    float from = 0, to = 0;  // x on entering and on leaving
};

// Brought by a touch it rolls in from the right, stands, aims, fires and recoils to the right
// through everything, stands, runs over to the left with a solid hull, stands beyond the left
// edge and is gone four seconds later.
TEST_F(TankRulesTest, EachStateOfTheRunDrivesItsWayAndTheShellFliesAlongTheBarrel) {
    HXTank* tank = bring();
    ASSERT_TRUE(tank);
    Ptr<HXTank> keep(tank);
    std::vector<TankRulesLook> seen;
    auto look = [&] {
        b2Body* b = tank->objBody();
        if (!b) return;
        const float x = b->GetPosition().x;
        if (seen.empty() || seen.back().state != tank->tState())
            seen.push_back(TankRulesLook{tank->tState(), b->GetType(), 0, tankRulesAllSensors(b), x, x});
        TankRulesLook& last = seen.back();
        last.to = x;
        last.direction = last.to < last.from - 0.05f ? -1 : last.to > last.from + 0.05f ? 1 : 0;
    };
    look();
    bool shellChecked = false;
    float gone = -1, ended = -1, t = 0;
    for (int i = 0; i < 60 * 30 && gone < 0; ++i) {
        frame();
        t += kDt;
        if (registry()->isRegistered(tank)) look();
        else gone = t;
        if (ended < 0 && tank->objBody() && tank->objBody()->GetPosition().x < HXTank::kLeftEnd) ended = t;
        if (!shellChecked && tank->shellsFired() > 0) {
            shellChecked = true;
            HXTankMissile* m = shell();
            ASSERT_TRUE(m);
            const float alpha = -tank->canonSprite()->rotation() * 3.14159265f / 180;
            const b2Vec2 v = m->objBody()->GetLinearVelocity();
            EXPECT_NEAR(v.x, -100 * std::cos(alpha), 0.5f) << "along the barrel, to the left";
            EXPECT_NEAR(v.y, -100 * std::sin(alpha), 0.5f);
            EXPECT_LT(v.x, 0);
            EXPECT_NEAR(m->objBody()->GetAngle(), alpha, 1e-3f);
        }
    }
    EXPECT_TRUE(shellChecked) << "it fired";
    const std::vector<TankRulesLook> want = {
        {HXTank::kArriving, b2_kinematicBody, -1, false},   {HXTank::kStanding, b2_staticBody, 0, false},
        {HXTank::kAiming, b2_staticBody, 0, false},         {HXTank::kStanding, b2_staticBody, 0, false},
        {HXTank::kRecoil, b2_kinematicBody, 1, true},       {HXTank::kStanding, b2_staticBody, 0, true},
        {HXTank::kRunningOver, b2_kinematicBody, -1, false}, {HXTank::kStanding, b2_staticBody, 0, false}};
    ASSERT_EQ(seen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "look " << i << ", state " << want[i].state);
        EXPECT_EQ(seen[i].state, want[i].state);
        EXPECT_EQ(seen[i].type, want[i].type);
        EXPECT_EQ(seen[i].direction, want[i].direction);
        EXPECT_EQ(seen[i].sensor, want[i].sensor);
    }
    ASSERT_GT(ended, 0) << "it went past the left edge";
    EXPECT_NEAR(gone - ended, 4, 0.1f) << "gone four seconds after it stopped";
}

// The blast pushes the doll to the left only when he stands within 10 m of the right edge.
TEST_F(TankRulesTest, TheBlastPushesOnlyADollNearTheRightEdgeAndToTheLeft) {
    const float W = HXWorldSize.x;
    for (const auto& [x, pushed] : {std::pair{W - 6, true}, std::pair{W - 14, false}}) {
        SCOPED_TRACE(testing::Message() << "the doll at " << x);
        HXTank* tank = bring();
        ASSERT_TRUE(tank);
        Ptr<HXTank> keep(tank);
        NewGrumbo::setTesterHoldsFlag("Idle", true);
        for (int i = 0; i < 60 * 10 && tank->shellsFired() == 0; ++i) {
            // He stays where the test puts him (the tank would walk him off to the left).
            grumbo->resetPositionAtPoint(b2Vec2(x, NewGrumbo::kStartY));
            frame();
        }
        ASSERT_GT(tank->shellsFired(), 0u);
        EXPECT_EQ(tank->blastPushed(), pushed);
        frame();  // the push acts in the next step
        const float vx = grumbo->head()->GetLinearVelocity().x;
        if (pushed) {
            EXPECT_LT(vx, -1) << "pushed to the left";
        } else {
            EXPECT_GT(vx, -1) << "not pushed";
        }
        tanks->removeTank();
        for (int i = 0; i < 60 * 8 && registry()->isRegistered(tank); ++i) frame();
        takeControllerOffLayer(layer.get(), controller);
    }
}

// Sent away while it still rolls in it turns back and leaves to the right; sent away once it
// runs over it leaves to the left; either way it passes through everything and is gone past
// the edge.
TEST_F(TankRulesTest, SentAwayItLeavesByTheSideItCameFromOrTheOneItHeadsFor) {
    for (const bool running : {false, true}) {
        SCOPED_TRACE(running ? "running over" : "arriving");
        HXTank* tank = bring();
        ASSERT_TRUE(tank);
        Ptr<HXTank> keep(tank);
        if (running)
            for (int i = 0; i < 60 * 12 && (tank->tState() != HXTank::kRunningOver || tank->objBody()->GetPosition().x > HXWorldSize.x);
                 ++i)
                frame();
        else
            frame();
        ASSERT_EQ(tank->tState(), running ? HXTank::kRunningOver : HXTank::kArriving);
        tanks->removeTank();
        EXPECT_EQ(tank->tState(), running ? HXTank::kLeavingLeft : HXTank::kLeavingRight);
        frame();
        b2Body* b = tank->objBody();
        ASSERT_TRUE(b);
        EXPECT_EQ(b->GetType(), b2_kinematicBody);
        EXPECT_TRUE(tankRulesAllSensors(b));
        if (running) {
            EXPECT_LT(b->GetLinearVelocity().x, -15);
        } else {
            EXPECT_GT(b->GetLinearVelocity().x, 10);
        }
        bool goneAtTheEdge = false;
        for (int i = 0; i < 60 * 8 && registry()->isRegistered(tank); ++i) {
            const float x = b->GetPosition().x;
            frame();
            if (!registry()->isRegistered(tank))
                goneAtTheEdge = running ? x < HXTank::kLeftEnd + 1 : x > HXWorldSize.x + HXTank::kStartOffsetX - 1;
        }
        EXPECT_TRUE(goneAtTheEdge);
        takeControllerOffLayer(layer.get(), controller);
    }
}

// The shell's blast flares on the stage over everything: it swells from 5 to 30 times its size
// in 0.3 s while it fades out in 0.5 s, and is gone then.
TEST_F(TankRulesTest, TheBlastFlaresSwellingInAThirdOfASecondAndFadingInHalfASecond) {
    HXTank* tank = bring();
    ASSERT_TRUE(tank);
    Ptr<HXTank> keep(tank);
    ShowRecorder rec(layer.get());
    const float f = rec.frameTime();
    const ShowTrack* flare = nullptr;
    for (int i = 0; i < 60 * 12 && !flare; ++i) {
        rec.run([&] { frame(); }, 1);
        for (const ShowTrack& t : rec.all())
            if (t.first().z == 800 && t.first().scaleX > 4.5f && t.first().scaleX < 8) flare = &t;
    }
    ASSERT_TRUE(flare) << "the shell went off";
    const float start = flare->first().time - f;  // its actions take a frame's step before the first look
    rec.run([&] { frame(); }, 60);
    const ShowTrack::Span grow = flare->changeSpan(ShowTrack::scaleOf, start - f, start + 2);
    EXPECT_NEAR(grow.end - start, 0.3f, 1.5f * f);
    EXPECT_NEAR(flare->range(ShowTrack::scaleOf).second, 30, 0.5f);
    const ShowTrack::Span fade = flare->changeSpan(ShowTrack::opacityOf, start - f, start + 2);
    EXPECT_NEAR(fade.end - start, 0.5f, 1.5f * f) << "faded out in half a second";
    EXPECT_NEAR(flare->last().time - start, 0.5f, 1.5f * f) << "and taken off the stage";
    EXPECT_NEAR(flare->at(start + 0.25f).opacity, 255 / 2, 12) << "half way through its fade";
}

}  // namespace
