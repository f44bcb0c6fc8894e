// The doll's whole-body effects (fire, smoke, the locked state, the delay) and its shadow.
#include <gtest/gtest.h>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXShadow.h"
#include "engine/QKSprite.h"
#include "tests/character/CharacterTestSupport.h"

namespace {
// Checks the state machine of the doll's whole-body effects, and how its shadow follows height and
// tilt. A test switches an effect on, lets the timers run with wait() and reads the current state;
// no physics is stepped. Fire and smoke also hand a "Running" action to the action manager, so
// state and action queue have to stay in step. The effect node must be on the layer before time
// passes, which SetUp sees to.
struct EffectsTest : CharacterTest {
    HXGrumboParticleEffect* effect() const { return grumbo->particleEffect(); }
    void SetUp() override {
        CharacterTest::SetUp();
        layer->addChildZ(effect(), 650);  // as the game scene does: its timers run
    }
    // A run may still wait in the queue or already be the current action, so both places are
    // counted; the null test covers a doll with nothing to do.
    size_t runningActions() const {
        size_t n = 0;
        for (const auto& a : grumbo->actionManager()->queue()) n += std::string(a->actionName()) == "Running";
        HXGrumboAction* current = grumbo->actionManager()->currentAction();
        return n + (current && std::string(current->actionName()) == "Running");
    }
};
}  // namespace

TEST_F(EffectsTest, AFireBurnsThirtySecondsFromItsLastStartWithOneRunAround) {
    effect()->setFireGrumbo(true);
    EXPECT_EQ(effect()->currentState(), HXGrumboParticleEffect::kStateBurning);
    EXPECT_EQ(runningActions(), 1u);
    wait(20);
    effect()->setFireGrumbo(true);  // again: one fire, one run, the timer starts over
    EXPECT_EQ(runningActions(), 1u);
    // 40 s after the first start but 20 s after the second: still burning shows that the timer was
    // restarted.
    wait(20);
    EXPECT_EQ(effect()->currentState(), HXGrumboParticleEffect::kStateBurning);
    // Now 30.1 s after the second start; the extra 0.1 covers rounding in the summed frame times.
    wait(10.1f);
    EXPECT_EQ(effect()->currentState(), HXGrumboParticleEffect::kStateNone);
    EXPECT_EQ(runningActions(), 0u);
    EXPECT_EQ(effect()->burningSound(), nullptr);
}

TEST_F(EffectsTest, SmokeGivesWayToFireAndTheRunIsReplaced) {
    effect()->setSmoking(true);
    // Holding the first action keeps its address from being reused by the new one, which could
    // make the comparison below fail by chance.
    Ptr<HXGrumboAction> firstRun(effect()->grumboAction());
    ASSERT_TRUE(firstRun);
    effect()->setFireGrumbo(true);
    EXPECT_EQ(effect()->currentState(), HXGrumboParticleEffect::kStateBurning);
    EXPECT_NE(effect()->grumboAction(), firstRun.get());
    EXPECT_EQ(runningActions(), 1u);
}

TEST_F(EffectsTest, TheLockAndTheDelayHoldEffectsBack) {
    effect()->setCurrentState(HXGrumboParticleEffect::kStateLocked);
    effect()->setFireGrumbo(true);
    effect()->setLaserEffect(true);
    effect()->setFumeEffect(true);
    EXPECT_EQ(effect()->currentState(), HXGrumboParticleEffect::kStateLocked);
    wait(30.1f);
    EXPECT_EQ(effect()->currentState(), HXGrumboParticleEffect::kStateNone) << "the lock ends after 30 s";
    // No time passes after this, so the delay is still in force for both calls that follow.
    effect()->setEffectDelay(2);
    effect()->setFireGrumbo(true);
    EXPECT_EQ(effect()->currentState(), HXGrumboParticleEffect::kStateNone);
    effect()->setLaserEffect(true);
    EXPECT_EQ(effect()->currentState(), HXGrumboParticleEffect::kStateLaserFire) << "the delay does not hold the laser";
    // Disabling freezes the state in both directions: switching the laser off is ignored too.
    effect()->setEffectsDisabled(true);
    effect()->setLaserEffect(false);
    EXPECT_EQ(effect()->currentState(), HXGrumboParticleEffect::kStateLaserFire) << "switched off: nothing changes";
}

TEST_F(EffectsTest, TheShadowFadesWithHeightAndWidensWithTilt) {
    HXShadow* shadow = grumbo->grumboShadow();
    ASSERT_TRUE(shadow && shadow->sprite());
    // Opacity drops with height, from 255 at 4 to 130 at 10 and 0 at 16. The last case tilts by a
    // quarter turn: the width becomes 1 + 1 / 1.5, about 1.667, while the opacity at 5 stays full.
    const struct {
        float y, angle;
        int opacity;
        float scaleX;
    } cases[] = {{4, 0, 255, 1}, {10, 0, 130, 1}, {16, 0, 0, 1}, {5, 1.5707964f, 255, 1 + 1 / 1.5f}};
    for (const auto& c : cases) {
        shadow->updateWithBodyPosAngle(b2Vec2(12, c.y), c.angle);
        EXPECT_EQ(shadow->sprite()->opacity(), c.opacity) << c.y;
        EXPECT_NEAR(shadow->sprite()->scaleX(), c.scaleX, 1e-4f);
        EXPECT_FLOAT_EQ(shadow->sprite()->position().x, 12 * HXPTMRatio);
    }
}
