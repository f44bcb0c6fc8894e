// The facehugger's rule of which part it meets: the head takes it, an arm lets it fly on, the
// trunk or a leg kills it, its death burst turned from the way it flew; the dead one falls
// through the doll and lies on the floor.
#include <gtest/gtest.h>

#include <cmath>

#include "items/creatures/HXAlienController.h"
#include "items/creatures/HXFacehugger.h"
#include "tests/items/CreatureRulesSupport.h"

namespace {

struct HuggerRulesTest : AlienItemStage {};

TEST_F(HuggerRulesTest, TheHeadTakesItAnArmLetsItFlyOnTheTrunkOrALegKillsIt) {
    enum Outcome { kClings, kFliesOn, kDies };
    struct Case {
        int part;
        const char* name;
        b2Vec2 v;  // thrown from the part's centre, out of the doll
        Outcome outcome;
    };
    const Case cases[] = {{kGrumboPartHead, "head", b2Vec2(0, 0), kClings},
                          {kGrumboPartLeftArm, "left arm", b2Vec2(-6, -3), kFliesOn},
                          {kGrumboPartRightArm, "right arm", b2Vec2(6, -3), kFliesOn},
                          {kGrumboPartBody, "trunk", b2Vec2(-7, -2), kDies},
                          {kGrumboPartLeftLeg, "left leg", b2Vec2(-6, 2), kDies},
                          {kGrumboPartRightLeg, "right leg", b2Vec2(6, 2), kDies}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        registry()->removeAllObjects();
        grumbo->resetPosition();
        runScene(1.0f);
        b2Body* part = grumbo->getPartBodyForType(k.part);
        Ptr<HXFacehugger> f = k.part == kGrumboPartHead
                                  ? thrownHugger(part->GetPosition() + b2Vec2(-2.5f, 0.3f), b2Vec2(25, 0))
                                  : thrownHugger(part->GetPosition() + b2Vec2(0, 0.3f), k.v);
        ASSERT_TRUE(f);
        const b2Vec2 v = f->objBody()->GetLinearVelocity();
        for (int i = 0; i < 12 && f->cState() == HXFacehugger::kStateFlying; ++i) runScene(kDt);
        switch (k.outcome) {
            case kClings: EXPECT_EQ(f->cState(), HXFacehugger::kStateClinging); break;
            case kFliesOn: EXPECT_EQ(f->cState(), HXFacehugger::kStateFlying) << "it flies on"; break;
            case kDies: {
                EXPECT_TRUE(f->cState() == HXFacehugger::kStateDying || !registry()->isRegistered(f.get())) << "it dies";
                // The burst leaves against its flight: minus its heading, a quarter turn on.
                const float due = -(std::atan2(v.y, v.x) * 180 / b2_pi) - 90;
                EXPECT_NEAR(std::remainder(f->emisionRotation() - due, 360.0f), 0, 3) << "the burst's turn";
                EXPECT_FALSE(f->needBloodPool()) << "no slop off the floor";
                break;
            }
        }
    }
}

TEST_F(HuggerRulesTest, TheDeadOneFallsThroughTheDollAndLiesOnTheFloorUntilItGoes) {
    Ptr<HXFacehugger> f = thrownHugger(grumbo->head()->GetPosition() + b2Vec2(-2.5f, 0.3f), b2Vec2(25, 0));
    ASSERT_TRUE(f);
    for (int i = 0; i < 40 && f->cState() == HXFacehugger::kStateFlying; ++i) runScene(kDt);
    ASSERT_EQ(f->cState(), HXFacehugger::kStateClinging);
    runScene(3.6f);
    ASSERT_EQ(f->cState(), HXFacehugger::kStateDead);
    // It is let go over the head; it falls past the trunk to the floor.
    float lowest = f->objBody()->GetPosition().y;
    for (int i = 0; i < 120; ++i) {
        runScene(kDt);
        lowest = std::min(lowest, f->objBody()->GetPosition().y);
    }
    EXPECT_LT(lowest, grumbo->leftLeg()->GetPosition().y) << "through the doll, down to the floor";
    EXPECT_EQ(f->cState(), HXFacehugger::kStateDead) << "the floor does not kill it";
    EXPECT_TRUE(registry()->isRegistered(f.get()));
}

}  // namespace
