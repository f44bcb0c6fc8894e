// The rack's rules at their edges, as the player meets them once all four limbs are chained:
// the groans only strictly between 400 and 500 degrees of wheel, the soft limbs only strictly
// between 450 and 500, every holder walking out from the middle on both axes, the tear only
// past 900 degrees (limbs and chain ends flung their own ways), the doll whole again at 5 s
// and not before, and the finger on the wheel: clockwise stretches, from too far it turns nothing;
// while one finger drags a chain a second one chains nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboSpeech.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "items/traps/HXRackChain.h"
#include "items/traps/HXRackController.h"
#include "items/traps/HXRackWheel.h"
#include "tests/items/TrapsRulesTestSupport.h"

namespace {

struct RackRulesTest : TrapsChosenControllerTest<HXRackController> {
    HXRackController* rack = nullptr;
    void SetUp() override {
        TrapsStageTest::SetUp();
        if (HasFatalFailure()) return;
        HXAudioPlayer::sharedPlayer()->setVoiceIsPlayng(true);
        rack = choose("Rack");
        ASSERT_TRUE(rack);
    }
    void chainAll() {
        trapsChainEveryLimb(rack, grumbo.get());
        ASSERT_TRUE(rack->isAllChainsConnected());
    }
    // The doll's voice free to take a line again.
    void quietVoice() {
        grumbo->speech()->stop();
        grumbo->speech()->update(3.0f);
    }
    // The wheel turned to `r` degrees in moves small enough to count.
    void turnTo(float r) {
        while (std::fabs(r - rack->wheelRotation()) > 1e-4f) {
            const float d = r - rack->wheelRotation();
            rack->turnWheel(std::fabs(d) > 40 ? std::copysign(40.0f, d) : d);
        }
    }
    float limbJointLength() { return grumbo->partJoint(kGrumboPartLeftArm, 0)->GetLength(); }
    float money() {
        HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
        return static_cast<float>(stats->money()) + stats->cents();
    }
};

TEST_F(RackRulesTest, TheDollGroansOnlyBetweenFourAndFiveHundredDegreesAndGoesSoftOnlyBetweenFourFiftyAndFiveHundred) {
    chainAll();
    ASSERT_FALSE(HasFatalFailure());
    const float firm = limbJointLength();
    struct Row {
        float wheel;
        bool groans;
        bool soft;  // the limbs' joints long and loose once the wheel has passed this far
    } rows[] = {{390, false, false}, {400, false, false}, {410, true, false}, {450, true, false},
                {460, true, true},   {490, true, true},   {500, false, true}, {510, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.wheel);
        turnTo(row.wheel - 10);
        quietVoice();
        ASSERT_LE(grumbo->speech()->delayTime(), 0);
        rack->turnWheel(10);
        ASSERT_FLOAT_EQ(rack->wheelRotation(), row.wheel);
        EXPECT_EQ(grumbo->speech()->delayTime() > 0, row.groans) << "a stretching groan";
        if (row.groans) {
            EXPECT_EQ(grumbo->speech()->linePlaying().rfind("Voice_Stretching", 0), 0u);
        }
        EXPECT_NEAR(limbJointLength(), row.soft ? 0.2f : firm, 1e-4f);
    }
}

TEST_F(RackRulesTest, EveryHolderWalksOutFromTheMiddleOnBothAxesAsTheWheelTurns) {
    chainAll();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(rack->chains().size(), 4u);
    std::vector<b2Vec2> before;
    for (const auto& c : rack->chains()) before.push_back(c->holderBody()->GetPosition());
    rack->turnWheel(40);
    // Chains in order: bottom left, bottom right, top left, top right; each outward by about 0.4 m.
    const float way[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const b2Vec2 moved = rack->chains()[i]->holderBody()->GetPosition() - before[i];
        EXPECT_NEAR(moved.x, 0.4f * way[i][0], 0.05f);
        EXPECT_NEAR(moved.y, 0.4f * way[i][1], 0.05f);
    }
    // Turned back 30 degrees, each comes in by about as much: some 0.1 m out of its corner is left.
    rack->turnWheel(-30);
    EXPECT_FLOAT_EQ(rack->wheelRotation(), 10);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const b2Vec2 moved = rack->chains()[i]->holderBody()->GetPosition() - before[i];
        EXPECT_NEAR(moved.x, 0.1f * way[i][0], 0.02f);
        EXPECT_NEAR(moved.y, 0.1f * way[i][1], 0.03f);
    }
}

TEST_F(RackRulesTest, TheTearComesOnlyPastNineHundredAndFlingsEachLimbAndChainEndItsOwnWay) {
    chainAll();
    ASSERT_FALSE(HasFatalFailure());
    const float paidBefore = money();
    turnTo(900);
    ASSERT_FLOAT_EQ(rack->wheelRotation(), 900);
    EXPECT_FALSE(rack->isGrumboBroken()) << "exactly 900 degrees holds";
    EXPECT_FALSE(grumbo->isKnockedOut());
    grumbo->enumerateGrumboPartsUsingBlock([](b2Body* p) { p->SetLinearVelocity(b2Vec2(0, 0)); });
    for (const auto& c : rack->chains()) c->connectedBody()->SetLinearVelocity(b2Vec2(0, 0));
    rack->turnWheel(1);
    ASSERT_TRUE(rack->isGrumboBroken());
    EXPECT_TRUE(grumbo->isKnockedOut());
    EXPECT_NEAR(money() - paidBefore, 90, 1e-3f);
    struct Limb {
        int part;
        float sx, sy;
    } limbs[] = {{kGrumboPartLeftArm, -1, 1}, {kGrumboPartLeftLeg, -1, -1}, {kGrumboPartRightArm, 1, 1},
                 {kGrumboPartRightLeg, 1, -1}};
    for (const Limb& l : limbs) {
        SCOPED_TRACE(l.part);
        const b2Vec2 v = grumbo->getPartBodyForType(l.part)->GetLinearVelocity();
        EXPECT_GT(v.x * l.sx, 1) << "toward its own side";
        EXPECT_GT(v.y * l.sy, 1) << "up for an arm, down for a leg";
    }
    for (size_t i = 0; i < rack->chains().size(); ++i) {
        SCOPED_TRACE(i);
        HXRackChain* c = rack->chains()[i].get();
        EXPECT_FALSE(c->isChainConnectedToGrumbo());
        const b2Vec2 toHolder = c->holderBody()->GetPosition() - c->connectedBody()->GetPosition();
        EXPECT_GT(b2Dot(c->connectedBody()->GetLinearVelocity(), toHolder), 0) << "its end flies to its corner";
    }
    // Torn: a finger takes no chain and the wheel no longer turns; nothing more is paid.
    rack->turnWheel(10);
    const float P = HXPTMRatio;
    auto t = touchAt(9, Point(P, P));
    rack->touchesBegin({t});
    rack->touchesMoved({t});
    rack->touchesEnded({t});
    EXPECT_FALSE(rack->isAllChainsConnected());
    EXPECT_NEAR(money() - paidBefore, 90, 1e-3f);
    EXPECT_EQ(rack->tears(), 1u);
    // Whole again 5 s after the tear, not before.
    frames(5 * 60 - 6);
    EXPECT_TRUE(rack->isGrumboBroken());
    EXPECT_TRUE(grumbo->isGrumboHasDisassembledParts());
    frames(12);
    EXPECT_FALSE(rack->isGrumboBroken());
    EXPECT_FALSE(grumbo->isGrumboHasDisassembledParts());
    EXPECT_FLOAT_EQ(rack->wheelRotation(), 0);
    // The holders crawl back to their corners and stop there.
    frames(12 * 60);
    const float w = HXWorldSize.x, h = HXWorldSize.y;
    const b2Vec2 corners[4] = {{-1, -1}, {w + 1, -1}, {-1, h + 1}, {w + 1, h + 1}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(rack->chains()[i]->holderBody()->GetPosition().x, corners[i].x, 1e-4f);
        EXPECT_NEAR(rack->chains()[i]->holderBody()->GetPosition().y, corners[i].y, 1e-4f);
        EXPECT_FALSE(rack->chains()[i]->isRestoringPosition());
    }
}

TEST_F(RackRulesTest, AFingerTurningTheWheelClockwiseStretchesAndOneFromTooFarTurnsNothing) {
    chainAll();
    ASSERT_FALSE(HasFatalFailure());
    frames(40);  // the wheel has risen to its place
    const float P = HXPTMRatio;
    const b2Vec2 centre(6, 6.3f);
    // A finger 3 m from the wheel's centre, going round clockwise from straight above it.
    auto on = [&](float degrees, float radius) {
        const float a = degrees * b2_pi / 180;
        return Point((centre.x + radius * std::sin(a)) * P, (centre.y + radius * std::cos(a)) * P);
    };
    auto t = touchAt(20, on(5, 3));
    rack->touchesBegin({t});
    const float x0 = rack->chains()[0]->holderBody()->GetPosition().x;
    for (float a = 10; a <= 60; a += 5) {
        t->moveTo(QKDirector::sharedDirector()->convertToUI(on(a, 3)), 0.1);
        rack->touchesMoved({t});
    }
    EXPECT_NEAR(rack->wheelRotation(), 55, 0.5f);
    EXPECT_LT(rack->chains()[0]->holderBody()->GetPosition().x, x0 - 0.5f) << "the holders pulled out";
    // Round the other way: back to 0, never below.
    for (float a = 55; a >= -30; a -= 5) {
        t->moveTo(QKDirector::sharedDirector()->convertToUI(on(a, 3)), 0.1);
        rack->touchesMoved({t});
    }
    EXPECT_GE(rack->wheelRotation(), 0);
    EXPECT_LT(rack->wheelRotation(), 5.5f);
    rack->touchesEnded({t});
    // A finger put down 7 m from the wheel turns nothing however it goes round.
    const float was = rack->wheelRotation();
    auto far = touchAt(21, on(5, 7));
    rack->touchesBegin({far});
    for (float a = 10; a <= 60; a += 5) {
        far->moveTo(QKDirector::sharedDirector()->convertToUI(on(a, 7)), 0.1);
        rack->touchesMoved({far});
    }
    EXPECT_FLOAT_EQ(rack->wheelRotation(), was);
    rack->touchesEnded({far});
}

TEST_F(RackRulesTest, WhileOneFingerDragsAChainASecondFingerChainsNothing) {
    const float P = HXPTMRatio;
    auto at = [&](int part) {
        const b2Vec2 m = grumbo->getPartBodyForType(part)->GetPosition();
        return Point(m.x * P, m.y * P);
    };
    auto chained = [&] {
        int n = 0;
        for (const auto& c : rack->chains()) n += c->isChainConnectedToGrumbo();
        return n;
    };
    auto first = touchAt(1, at(kGrumboPartLeftArm));
    rack->touchesBegin({first});
    auto second = touchAt(2, at(kGrumboPartRightLeg));
    rack->touchesBegin({second});
    rack->touchesMoved({second});
    rack->touchesEnded({second});
    EXPECT_EQ(chained(), 0) << "the second finger takes no chain";
    rack->touchesMoved({first});
    EXPECT_EQ(chained(), 1) << "the first one's chain goes on the arm";
    rack->touchesEnded({first});
}

}  // namespace
