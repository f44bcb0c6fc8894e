// The smoke monster by the finger, as the player calls it: chosen, it hangs at the stage's
// middle 18 m up, its smoke on the stage above the doll; one finger leads it (its appearing
// sound on while it follows), a second finger is ignored, and a lift sends it on to where the
// finger was last, silent, where it catches the doll under it (its attack sound on). Flying, it
// keeps 350 points a second. A reset lets the doll go.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/JQLoopedSoundsPlayerPad.h"
#include "character/NewGrumbo.h"
#include "engine/NSObjectScheduling.h"
#include "items/gadgets/HXSmokeMonster.h"
#include "items/gadgets/HXSmokeMonsterController.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct SmokeMonsterTouchRulesTest : ItemsTest {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(100);
    Ptr<HXGameItemController> controller;
    HXSmokeMonster* monster = nullptr;

    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        Clock::setShared(clock);
        addDoll();
        if (HasFatalFailure()) return;
        NewGrumbo::setTesterHoldsFlag("Idle", true);
        layer->onEnter();
        monsterFrames(90);  // the doll stands on the floor
        auto* c = putControllerOnLayer<HXSmokeMonsterController>(layer.get(), controller, nullptr);
        ASSERT_TRUE(c && c->smokeMonster());
        monster = c->smokeMonster();
    }
    void TearDown() override {
        monster = nullptr;
        takeControllerOffLayer(layer.get(), controller);
        NewGrumbo::setTesterHoldsFlag("Idle", false);
        layer->onExit();
        ItemsTest::TearDown();
        Clock::setShared(nullptr);
    }
    void monsterFrames(int n) {
        for (int i = 0; i < n; ++i) {
            physics->step(kDt, 10, 3);
            grumbo->updateGrumbo(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
            clock->advance(kDt);
        }
    }
    bool monsterSounds(const char* sound) const {
        return monster->loopedSoundsPad() && monster->loopedSoundsPad()->isPlayingSound(sound);
    }
    static float monsterDistance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

TEST_F(SmokeMonsterTouchRulesTest, OneFingerLeadsTheMonsterAtItsSpeedAndItsLiftSendsItOnToCatchTheDoll) {
    const Point home(HXWorldCenter.x * HXPTMRatio, 18 * HXPTMRatio);
    EXPECT_EQ(monster->currentState(), HXSmokeMonster::kStateIdle);
    EXPECT_NEAR(monster->position().x, home.x, 0.5f);
    EXPECT_NEAR(monster->position().y, home.y, 0.5f);
    ASSERT_TRUE(monster->monsterSystem());
    EXPECT_EQ(monster->monsterSystem()->parent(), static_cast<QKNode*>(layer.get()));
    EXPECT_EQ(monster->monsterSystem()->zOrder(), HXSmokeMonster::kSystemZ);
    // The finger far to the left of the middle, then dragged over the doll's trunk.
    const b2Vec2 first(HXWorldCenter.x - 14, 18);
    auto finger = down(1, first);
    EXPECT_EQ(monster->currentState(), HXSmokeMonster::kStateFollowing);
    EXPECT_TRUE(monsterSounds(HXSmokeMonster::kAppearSound));
    auto other = down(2, b2Vec2(30, 5));
    EXPECT_NEAR(monster->monsterTarget().x, pointsOf(first).x, 1) << "a second finger leads nothing";
    const Point before = monster->position();
    ASSERT_GT(monsterDistance(before, pointsOf(first)), 0.5f * 350 + 10);
    monsterFrames(30);
    EXPECT_NEAR(monsterDistance(monster->position(), before), 0.5f * 350, 6) << "350 points a second";
    EXPECT_EQ(monster->currentState(), HXSmokeMonster::kStateFollowing);
    const b2Vec2 over(grumbo->body()->GetPosition().x, grumbo->body()->GetPosition().y);
    move(finger, over);
    const Point goal = pointsOf(over);
    EXPECT_NEAR(monster->monsterTarget().x, goal.x, 1) << "the finger leads it";
    EXPECT_NEAR(monster->monsterTarget().y, goal.y, 1);
    monsterFrames(10);
    up(finger);
    EXPECT_EQ(monster->currentState(), HXSmokeMonster::kStateGoing) << "let go, it flies on";
    EXPECT_FALSE(monsterSounds(HXSmokeMonster::kAppearSound)) << "silent";
    for (int i = 0; i < 600 && monster->currentState() == HXSmokeMonster::kStateGoing; ++i) monsterFrames(1);
    EXPECT_EQ(monster->currentState(), HXSmokeMonster::kStateHolding) << "over the doll, it takes him";
    EXPECT_TRUE(monster->catcher().holding());
    EXPECT_TRUE(monsterSounds(HXSmokeMonster::kAttackSound));
    // A finger now leads nothing until it lets go; a reset lets go of him.
    auto third = down(3, b2Vec2(5, 5));
    EXPECT_EQ(monster->currentState(), HXSmokeMonster::kStateHolding);
    monsterFrames(1);
    EXPECT_TRUE(monster->catcher().holding());
    up(third);
    controller->gameWillResetObjects();
    EXPECT_FALSE(monster->catcher().holding());
    EXPECT_EQ(monster->currentState(), HXSmokeMonster::kStateIdle);
    EXPECT_FALSE(monsterSounds(HXSmokeMonster::kAttackSound));
    up(other);
}

}  // namespace
