// The character's temperature and the glaze of ice, at fixed 1/60 s steps: the states
// and tints a temperature gives, the freezing threshold of an aimed chill and the rigid
// weld it makes, the timer that thaws, and shattering into ice pieces.
#include <cmath>
#include <numbers>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "core/HXGameObject.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXHittingUpEffect.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Clock.h"
#include "tests/character/CharacterTestSupport.h"

namespace {
struct TemperatureTest : CharacterTest {
    HXHittingUpEffect* hitting = nullptr;
    HXFreezeEffect* freeze = nullptr;
    void SetUp() override {
        CharacterTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Freezer.plist", "Freezer.png");
        hitting = grumbo->hittingEffect();
        freeze = grumbo->freezeEffect();
        ASSERT_TRUE(hitting && freeze);
    }
    b2WeldJoint* weldOf(tGrumboPart p) const {
        for (b2JointEdge* e = part(p)->GetJointList(); e; e = e->next)
            if (HXFreezeEffect::isFreezeJoint(e->joint)) return static_cast<b2WeldJoint*>(e->joint);
        return nullptr;
    }
    // An aimed cold source: small steps on one part until it freezes.
    void chill(tGrumboPart p, int hits) {
        for (int i = 0; i < hits; ++i) hitting->addTemperatureForPart(-0.1f, part(p));
    }
};
}  // namespace

TEST_F(TemperatureTest, StatesAndTintsFollowTheTemperature) {
    struct Case {
        float t;
        int state;
    };
    const Case freezable[] = {{1.5f, 2}, {1.0f, 1}, {0.7f, 1}, {0.5f, 0}, {0.0f, 0}, {-0.29f, 0}, {-0.3f, 3},
                              {-0.4f, 3}, {-0.5f, 4}, {-2.0f, 4}};
    ASSERT_TRUE(hitting->isFrozenEnabled());
    for (const Case& c : freezable) EXPECT_EQ(hitting->stateForTemperature(c.t), c.state) << "T " << c.t;
    // A general chill past the threshold switches freezing off: cold, never frozen.
    hitting->addTemperature(-0.6f);
    EXPECT_FALSE(hitting->isFrozenEnabled());
    EXPECT_EQ(hitting->stateForTemperature(-0.5f), 3);
    EXPECT_EQ(hitting->stateForTemperature(-3.0f), 3);

    const qkColor3B white{255, 255, 255};
    EXPECT_EQ(HXHittingUpEffect::colorForTemperature(0, white), white);
    EXPECT_EQ(HXHittingUpEffect::colorForTemperature(-1, white), (qkColor3B{128, 191, 255}));
    EXPECT_EQ(HXHittingUpEffect::colorForTemperature(-7, white), (qkColor3B{128, 191, 255})) << "full tint at |T| >= 1";
    EXPECT_EQ(HXHittingUpEffect::colorForTemperature(2, white), (qkColor3B{255, 128, 128}));
    // Half way: each term floored on its own.
    EXPECT_EQ(HXHittingUpEffect::colorForTemperature(-0.5f, white), (qkColor3B{191, 222, 254}));
    EXPECT_EQ(HXHittingUpEffect::colorForTemperature(-0.5f, (qkColor3B{200, 100, 50})), (qkColor3B{164, 145, 152}));
}

TEST_F(TemperatureTest, AGeneralChillShiversButNeverFreezes) {
    Random::seed(7);  // the shiver's swings are drawn at random: the same ones whatever ran before
    grumbo->setHeadColor(qkColor3B{250, 220, 200});
    hitting->addTemperature(-1.0f);
    frames(2);
    EXPECT_EQ(hitting->curState(), HXHittingUpEffect::kStateCold);
    EXPECT_FALSE(freeze->isGrumboHasEffectedParts());
    EXPECT_TRUE(raised(kHXFlagDisableInactivitySpeech)) << "cold keeps him from chatting";
    EXPECT_TRUE(hitting->isColdSoundRunning());
    EXPECT_EQ(grumbo->face()->mood(), 0);
    // The tint: blue on the body, mixed with the head's own colour on the head.
    const float t = hitting->curTemperature();
    EXPECT_EQ(grumbo->getSpriteForPart(part(kGrumboPartBody))->color(),
              HXHittingUpEffect::colorForTemperature(t, qkColor3B{255, 255, 255}));
    EXPECT_EQ(grumbo->getSpriteForPart(part(kGrumboPartHead))->color(),
              HXHittingUpEffect::colorForTemperature(t, qkColor3B{250, 220, 200}));

    // The shiver: impulses of alternating sense every 0.04 s make the trunk tremble.
    frames(60);
    const float x0 = part(kGrumboPartBody)->GetPosition().x;
    int reversals = 0;
    float previous = part(kGrumboPartBody)->GetLinearVelocity().x;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        const float vx = part(kGrumboPartBody)->GetLinearVelocity().x;
        if (vx * previous < 0 && std::fabs(vx - previous) > 1) ++reversals;
        previous = vx;
    }
    EXPECT_GE(reversals, 10) << "the trunk trembles";
    EXPECT_LT(std::fabs(part(kGrumboPartBody)->GetPosition().x - x0), 2.0f) << "in place (one-sided kicks drift it 4 to 5 m)";

    // Warming up: stopHittingEffect brings him back to 0 within a few frames.
    hitting->stopHittingEffect();
    frames(30);
    EXPECT_EQ(hitting->curTemperature(), 0);
    EXPECT_EQ(hitting->curState(), HXHittingUpEffect::kStateNormal);
    EXPECT_FALSE(raised(kHXFlagDisableInactivitySpeech));
    EXPECT_FALSE(hitting->isColdSoundRunning());
    EXPECT_EQ(grumbo->getSpriteForPart(part(kGrumboPartBody))->color(), (qkColor3B{255, 255, 255}));
}

TEST_F(TemperatureTest, TheShiverAloneMovesTheTrunkNowhereThroughItsNewSwings) {
    // The shiver's kicks on their own, without the world's step: the trunk's velocity is the
    // sum of the kicks so far, and its travel the sum of that over time. Trembling in place,
    // the travel stays within a swing through every new swing drawn (every 2 s).
    hitting->addTemperature(-3.0f);  // cold, not frozen, for the 20 s
    b2Body* trunk = part(kGrumboPartBody);
    trunk->SetLinearVelocity(b2Vec2(0, 0));
    const float swing = 12000 / trunk->GetMass() * 0.04f;
    b2Vec2 travel(0, 0);
    float farthest = 0;
    for (int i = 0; i < 20 * 60; ++i) {
        hitting->update(kDt);
        travel += kDt * trunk->GetLinearVelocity();
        farthest = std::max(farthest, travel.Length());
    }
    EXPECT_EQ(hitting->curState(), HXHittingUpEffect::kStateCold);
    EXPECT_LT(farthest, 2 * swing) << "a swing is " << swing << " m";
}

TEST_F(TemperatureTest, AnAimedChillFreezesThatPartAtTheThresholdAndWeldsItRigidly) {
    chill(kGrumboPartLeftArm, 4);
    EXPECT_FALSE(freeze->isGrumboHasEffectedParts()) << "-0.4 is not cold enough";
    chill(kGrumboPartLeftArm, 1);
    EXPECT_TRUE(freeze->isPartFrozen(kGrumboPartLeftArm));
    EXPECT_EQ(freeze->frozenParts(), 1);
    EXPECT_NEAR(freeze->freezeTime(), -0.01f + 0.1f, 1e-5f);
    EXPECT_FALSE(grumbo->actionManager()->isInactivityChainActive());
    b2WeldJoint* weld = weldOf(kGrumboPartLeftArm);
    ASSERT_TRUE(weld);
    EXPECT_EQ(weld->GetBodyA(), part(kGrumboPartBody));
    EXPECT_EQ(weld->GetStiffness(), 0) << "0 Hz: a rigid weld";
    EXPECT_FALSE(weld->GetCollideConnected());

    // Further cold hits on the part add 0.1 s each, but no second weld.
    chill(kGrumboPartLeftArm, 30);
    EXPECT_EQ(freeze->freezeJointsOnPart(part(kGrumboPartLeftArm)), 1);
    EXPECT_NEAR(freeze->freezeTime(), 3.09f, 1e-3f);
    chill(kGrumboPartLeftArm, 200);
    EXPECT_NEAR(freeze->freezeTime(), 15.0f, 0.1f);
    EXPECT_LE(freeze->freezeTime(), 15.1f);

    // The trunk freezes without a weld of its own.
    chill(kGrumboPartBody, 1);
    EXPECT_TRUE(freeze->isPartFrozen(kGrumboPartBody));
    EXPECT_EQ(freeze->freezeJointsOnPart(part(kGrumboPartBody)), 1) << "only the arm's weld touches the trunk";

    // The weld holds the arm still relative to the trunk while the doll falls and tumbles.
    const float angle0 = part(kGrumboPartLeftArm)->GetAngle() - part(kGrumboPartBody)->GetAngle();
    const b2Vec2 local0 = part(kGrumboPartBody)->GetLocalPoint(part(kGrumboPartLeftArm)->GetPosition());
    part(kGrumboPartBody)->ApplyAngularImpulse(2000, true);
    frames(90);
    EXPECT_EQ(hitting->curState(), HXHittingUpEffect::kStateFrozen);
    const float angle1 = part(kGrumboPartLeftArm)->GetAngle() - part(kGrumboPartBody)->GetAngle();
    const b2Vec2 local1 = part(kGrumboPartBody)->GetLocalPoint(part(kGrumboPartLeftArm)->GetPosition());
    EXPECT_NEAR(angle1, angle0, 0.05f);
    EXPECT_LT((local1 - local0).Length(), 0.1f);
}

TEST_F(TemperatureTest, NothingFreezesDuringAShockOrWhileKnockedOut) {
    {
        HXFlagsHandler shock;
        shock.addFlag(flag(kHXFlagElectroshoking));
        chill(kGrumboPartRightLeg, 6);
        EXPECT_FALSE(freeze->isGrumboHasEffectedParts());
        EXPECT_FALSE(weldOf(kGrumboPartRightLeg));
    }
    hitting->addTemperature(-hitting->curTemperature());
    grumbo->setIsKnockedOut(true);
    chill(kGrumboPartRightLeg, 6);
    EXPECT_EQ(hitting->curTemperature(), 0) << "a knocked-out doll keeps his temperature";
    grumbo->setIsKnockedOut(false);
}

TEST_F(TemperatureTest, TheTimerThawsEverythingWithAFadeAndTheDollWarmsToNormal) {
    chill(kGrumboPartRightLeg, 5);
    freeze->setFreezeTime(0.5f);
    frames(3);
    EXPECT_EQ(hitting->curState(), HXHittingUpEffect::kStateFrozen);
    EXPECT_TRUE(freeze->vapourForPart(kGrumboPartRightLeg) && freeze->vapourForPart(kGrumboPartRightLeg)->active());
    const float t = hitting->curTemperature();
    frames(10);
    EXPECT_EQ(hitting->curTemperature(), t) << "no decay while frozen";
    frames(20);  // past 0.5 s
    EXPECT_FALSE(freeze->isGrumboHasEffectedParts());
    EXPECT_FALSE(weldOf(kGrumboPartRightLeg));
    EXPECT_EQ(hitting->curTemperature(), 0);
    EXPECT_EQ(hitting->curState(), HXHittingUpEffect::kStateNormal);
    EXPECT_EQ(grumbo->face()->mood(), 2);
    EXPECT_EQ(freeze->trackedIcePieces(), 0u) << "a timed thaw fades, it does not shatter";
    EXPECT_FALSE(freeze->vapourForPart(kGrumboPartRightLeg)->active());
}

TEST_F(TemperatureTest, BreakingTheGlazeShattersEveryFrozenPartIntoIcePieces) {
    freeze->addEffect();
    EXPECT_EQ(freeze->frozenParts(), 6);
    EXPECT_EQ(freeze->freezeTime(), 15.0f);
    frames(1);
    freeze->breakGlaze();
    frames(1);
    EXPECT_FALSE(freeze->isGrumboHasEffectedParts());
    ASSERT_EQ(freeze->trackedIcePieces(), 16u) << "4 for the trunk and the head, 2 for each limb";
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(weldOf(i + 1)) << "part " << i + 1;
    // Each piece flies outward at 20 m/s from its part.
    HXGameObject* first = freeze->trackedIcePiece(0);  // the head's first, thrown at angle 0
    ASSERT_TRUE(first && first->objBody());
    EXPECT_NEAR(first->objBody()->GetLinearVelocity().x, 20.0f, 2.0f);

    // The 17th piece lets the oldest go from the tracking list.
    chill(kGrumboPartLeftLeg, 5);
    freeze->breakGlaze();
    frames(1);
    EXPECT_EQ(freeze->trackedIcePieces(), 16u);
    EXPECT_NE(freeze->trackedIcePiece(0), first);
}

TEST_F(TemperatureTest, ABreakTakesTheAttachedFrozenFigureOrATornOffLimbAlone) {
    freeze->addEffect();
    // An attached limb breaks: every frozen attached part goes.
    freeze->breakPart(part(kGrumboPartRightArm));
    frames(1);
    EXPECT_FALSE(freeze->isGrumboHasEffectedParts());

    freeze->addEffect();
    grumbo->destroyLLEGJointWithTearingRope(false);
    freeze->breakPart(part(kGrumboPartLeftLeg));
    frames(1);
    EXPECT_FALSE(freeze->isPartFrozen(kGrumboPartLeftLeg));
    EXPECT_EQ(freeze->frozenParts(), 5) << "the torn-off leg shatters alone";
}
