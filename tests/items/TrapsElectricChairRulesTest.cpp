// The electric chair's rules as the player meets them on the catalogue's stage with its wall
// switch: sitting on the seat straps the doll in, a touch on the cap sends it travelling only
// while he is strapped and free of fingers and current, the lever pulled down runs the current
// only with the cap down (else it springs back), the chair shakes side to side while it runs,
// and a knocked-out doll stops it once; another item chosen slides the switch off to the right
// and takes it away.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "character/HXGrumboActionManager.h"
#include "engine/QKScheduler.h"
#include "items/traps/HXElectricChair.h"
#include "items/traps/HXElectricChairController.h"
#include "platform/Clock.h"
#include "tests/items/TrapsShowsTestSupport.h"

namespace {

struct ElectricChairRulesTest : TrapsStageTest {
    Ptr<HXGameItemController> controller;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(100.0);
    HXElectricChairController* chairSwitch = nullptr;
    HXElectricChair* chair = nullptr;

    void SetUp() override {
        TrapsStageTest::SetUp();
        if (HasFatalFailure()) return;
        Clock::setShared(clock);
        openStage("ElectricTraps");
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        Clock::setShared(nullptr);
        TrapsStageTest::TearDown();
    }
    // The item chosen: the chair slides in and stands, the switch on the wall.
    void chooseChair() {
        chairSwitch = putControllerOnLayer<HXElectricChairController>(
            layer.get(), controller,
            Dictionary::create({{"InfoDictionary", Value("ElectricChair")}, {"CreateObjectOnInit", Value(true)}}).get());
        ASSERT_TRUE(chairSwitch);
        chair = chairSwitch->electricChair();
        ASSERT_TRUE(chair);
        if (HXGrumboActionManager* m = grumbo->actionManager()) m->stopCurrentAction();
        chairFrames(60);
        ASSERT_FALSE(chair->isChairGoIn());
    }
    void chairFrame() {
        physics->step(kDt, 10, 3);
        if (chair && chair->chairBody()) chair->update(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
        clock->advance(kDt);
    }
    void chairFrames(int n) {
        for (int i = 0; i < n; ++i) chairFrame();
    }
    // The doll strapped in and the cap brought down on him.
    void strapAndCap() {
        grumbo->resetPositionAtPoint(chair->chairBody()->GetPosition() + b2Vec2(0, 3.8f));
        chair->sitGrumboOnAChair();
        chair->moveCapBody();
        for (int i = 0; i < 200 && chair->isCapMoving(); ++i) chair->update(kDt);
        ASSERT_TRUE(chair->isCapDown());
    }
    // The chair chosen, the doll strapped in under the cap and the lever pulled down.
    void runCurrent() {
        chooseChair();
        if (HasFatalFailure()) return;
        strapAndCap();
        if (HasFatalFailure()) return;
        pullLeverDown();
        ASSERT_TRUE(chair->isElectroshockOn());
    }
    // The lever, where it is on the screen, in metres.
    b2Vec2 leverAt() {
        QKSprite* lever = chairSwitch->switchSprite();
        const Point p = lever->parent()->convertToWorldSpace(lever->position());
        return b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio);
    }
    // A point of the switch base's own space (points) on the screen, in metres.
    b2Vec2 onSwitch(float x, float y) {
        const Point p = chairSwitch->switchSprite()->parent()->convertToWorldSpace(Point(x, y));
        return b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio);
    }
    float leverY() { return chairSwitch->switchSprite()->position().y; }
    // A finger pulls the lever all the way down and lets go.
    void pullLeverDown() {
        Ptr<QKTouch> f = down(7, leverAt());
        move(f, onSwitch(1.85f * HXPTMRatio, 0.5f * HXPTMRatio));
        up(f);
    }
    void pushLeverUp() {
        Ptr<QKTouch> f = down(8, leverAt());
        move(f, onSwitch(1.85f * HXPTMRatio, 5 * HXPTMRatio));
        up(f);
    }
    // A tap on the stage at a point in metres.
    void tapAt(b2Vec2 at) { up(down(9, at)); }
};

TEST_F(ElectricChairRulesTest, BothFeetOnTheSeatStrapTheDollInAndStandingBesideItDoesNot) {
    chooseChair();
    if (HasFatalFailure()) return;
    const b2Vec2 c = chair->chairBody()->GetPosition();
    struct Case {
        const char* what;
        b2Vec2 at;  // his trunk
        bool strapped;
    };
    const Case cases[] = {{"beside the chair", b2Vec2(c.x + 9, 4), false}, {"on the seat", c + b2Vec2(0, 4), true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        grumbo->resetPositionAtPoint(k.at);
        chairFrames(40);
        EXPECT_EQ(chair->isGrumboSitting(), k.strapped);
        EXPECT_EQ(chair->rightArmBodyJoint() != nullptr, k.strapped);
        EXPECT_EQ(grumbo->isFlagRaised("DisableArmsReturnTorque"), k.strapped);
    }
}

TEST_F(ElectricChairRulesTest, ATouchOnTheCapMovesItOnlyForAStrappedDollFreeOfFingersAndCurrent) {
    chooseChair();
    if (HasFatalFailure()) return;
    const float x = chair->chairBody()->GetPosition().x;
    // Not strapped in: the cap stays where it is.
    tapAt(b2Vec2(x, 14.3f));
    EXPECT_FALSE(chair->isCapMoving());
    EXPECT_FALSE(chair->capBody());
    grumbo->resetPositionAtPoint(chair->chairBody()->GetPosition() + b2Vec2(0, 3.8f));
    chair->sitGrumboOnAChair();
    // Strapped: a touch two metres off the cap does nothing, one on it sends it down.
    tapAt(b2Vec2(x + 2, 14.3f));
    EXPECT_FALSE(chair->isCapMoving());
    tapAt(b2Vec2(x + 1, 14.3f));
    EXPECT_TRUE(chair->isCapMoving());
    for (int i = 0; i < 200 && chair->isCapMoving(); ++i) chair->update(kDt);
    ASSERT_TRUE(chair->isCapDown());
    // Down, it is touched lower, at 12.5 m; while the current runs a touch there does nothing.
    pullLeverDown();
    ASSERT_TRUE(chair->isElectroshockOn());
    tapAt(b2Vec2(x, 12.5f));
    EXPECT_FALSE(chair->isCapMoving()) << "the current runs";
    pushLeverUp();
    ASSERT_FALSE(chair->isElectroshockOn());
    tapAt(b2Vec2(x, 14.3f));
    EXPECT_FALSE(chair->isCapMoving()) << "the cap is down, not up there";
    tapAt(b2Vec2(x, 12.5f));
    EXPECT_TRUE(chair->isCapMoving()) << "going up";
    for (int i = 0; i < 200 && chair->isCapMoving(); ++i) chair->update(kDt);
    ASSERT_FALSE(chair->isCapDown());
    // With no current, the lever pushed up leaves the cap up.
    pushLeverUp();
    EXPECT_GT(chair->capBody()->GetPosition().y, 15) << "still up";
}

TEST_F(ElectricChairRulesTest, TheLeverRunsTheCurrentOnlyWithTheCapDownAndElseSpringsBack) {
    chooseChair();
    if (HasFatalFailure()) return;
    const float P = HXPTMRatio;
    ASSERT_NEAR(leverY(), 4.2f * P, 0.5f);
    // Strapped with the cap up: the lever goes down and springs back to rest in 0.4 s.
    grumbo->resetPositionAtPoint(chair->chairBody()->GetPosition() + b2Vec2(0, 3.8f));
    chair->sitGrumboOnAChair();
    // Half way down it follows the finger and stays there.
    Ptr<QKTouch> f = down(7, leverAt());
    move(f, onSwitch(1.85f * P, 2.5f * P));
    chairFrames(30);
    EXPECT_NEAR(leverY(), 2.5f * P, 0.5f) << "where the finger holds it";
    up(f);
    pullLeverDown();
    EXPECT_FALSE(chair->isElectroshockOn());
    chairFrames(12);
    EXPECT_GT(leverY(), 1.2f * P + 1) << "on its way back";
    EXPECT_LT(leverY(), 4.2f * P - 1);
    chairFrames(14);
    EXPECT_NEAR(leverY(), 4.2f * P, 0.5f) << "back at rest";
    // The cap down: the current runs and the lever stays down.
    chair->moveCapBody();
    for (int i = 0; i < 200 && chair->isCapMoving(); ++i) chair->update(kDt);
    ASSERT_TRUE(chair->isCapDown());
    const float health = grumbo->health();
    pullLeverDown();
    EXPECT_TRUE(chair->isElectroshockOn());
    EXPECT_TRUE(chair->isSwitchOn());
    chairFrames(30);
    EXPECT_NEAR(leverY(), 1.2f * P, 0.5f) << "held down";
    EXPECT_LT(grumbo->health(), health);
    // Pushed up, it stops: the chair stands still again, level at its height, the cap over him.
    pushLeverUp();
    EXPECT_FALSE(chair->isElectroshockOn());
    EXPECT_FALSE(chair->isSwitchOn());
    EXPECT_NEAR(leverY(), 4.2f * P, 0.5f);
    EXPECT_NEAR(chair->chairBody()->GetPosition().y, 3.6f, 1e-3f);
    EXPECT_NEAR(chair->chairBody()->GetAngle(), 0, 1e-4f);
    EXPECT_NEAR(chair->capBody()->GetPosition().y, 13, 1e-3f);
    EXPECT_NEAR(chair->capBody()->GetPosition().x, chair->chairBody()->GetPosition().x, 1e-3f);
    const float after = grumbo->health();
    chairFrames(10);
    EXPECT_FLOAT_EQ(grumbo->health(), after) << "no current";
}

TEST_F(ElectricChairRulesTest, WhileTheCurrentRunsTheChairShakesSideToSideTurningEachWayInTurn) {
    runCurrent();
    if (HasFatalFailure()) return;
    b2Body* body = chair->chairBody();
    struct Shake {
        float dx, angle;
    };
    std::vector<Shake> shakes;
    for (int i = 0; i < 60; ++i) {
        const b2Vec2 before = body->GetPosition();
        const float turnedBefore = body->GetAngle();
        chairFrame();
        if (std::fabs(body->GetAngle() - turnedBefore) > 1e-6f || std::fabs(body->GetPosition().x - before.x) > 1e-6f)
            shakes.push_back({body->GetPosition().x - before.x, body->GetAngle()});
        // The cap rides on the chair, turned with it.
        const float a = body->GetAngle();
        const b2Vec2 offset(-std::sin(a) * 9.385f, std::cos(a) * 9.385f);
        EXPECT_NEAR(chair->capBody()->GetPosition().x, body->GetPosition().x + offset.x, 0.25f) << i;
        EXPECT_NEAR(chair->capBody()->GetAngle(), a, 1e-4f) << i;
    }
    // A shake once more than 0.05 s have passed: every third or fourth frame.
    EXPECT_GE(shakes.size(), 14u);
    EXPECT_LE(shakes.size(), 21u);
    ASSERT_GE(shakes.size(), 2u);
    EXPECT_GT(shakes[0].dx, 0) << "the first shake goes right, turned clockwise";
    EXPECT_LT(shakes[0].angle, 0);
    for (size_t k = 0; k < shakes.size(); ++k) {
        SCOPED_TRACE(k);
        const float side = k % 2 == 0 ? 1.0f : -1.0f;
        EXPECT_GE(side * shakes[k].dx, 0.01f - 1e-4f);
        EXPECT_LE(side * shakes[k].dx, 0.40f + 1e-4f);
        EXPECT_GE(-side * shakes[k].angle, 0.01f - 1e-5f);
        EXPECT_LE(-side * shakes[k].angle, 0.07f + 1e-5f);
    }
}

TEST_F(ElectricChairRulesTest, AKnockedOutDollStopsTheCurrentOnceAndTheLeverGoesBack) {
    runCurrent();
    if (HasFatalFailure()) return;
    chairFrames(5);
    EXPECT_EQ(chair->executions(), 0u) << "awake, he takes the current";
    grumbo->knockOut(15);
    const float health = grumbo->health();
    chairFrame();
    EXPECT_FALSE(chair->isElectroshockOn());
    EXPECT_FALSE(chair->isSwitchOn());
    EXPECT_EQ(chair->executions(), 1u);
    chairFrames(30);
    EXPECT_EQ(chair->executions(), 1u) << "once";
    EXPECT_FLOAT_EQ(grumbo->health(), health);
    EXPECT_NEAR(leverY(), 4.2f * HXPTMRatio, 0.5f) << "the lever went back";
    // Knocked out, the lever pulled down again runs nothing.
    pullLeverDown();
    EXPECT_FALSE(chair->isElectroshockOn());
}

// Another item chosen: the switch backs off a little and then slides 7.25 m off to the right
// in 0.3 s (an ease that starts backwards), and is taken off the wall; its lever is gone.
TEST_F(ElectricChairRulesTest, AnotherItemChosenSlidesTheSwitchOffToTheRightInAThirdOfASecond) {
    ASSERT_NO_FATAL_FAILURE(chooseChair());
    ASSERT_TRUE(chairSwitch->switchSprite());
    const Ptr<QKNode> wall(chairSwitch->switchSprite()->parent()->parent());
    ASSERT_TRUE(wall && wall->parent());
    const float shownX = wall->position().x, P = HXPTMRatio;
    chairSwitch->controllerWillChangedTo(nullptr);
    EXPECT_TRUE(chairSwitch->isSwitchButtonHidden());
    chairFrames(9);  // half of its time: an ease back in is still behind where it started
    EXPECT_LT(wall->position().x, shownX);
    EXPECT_GT(wall->position().x, shownX - 0.15f * 7.25f * P);
    ASSERT_TRUE(wall->parent());
    chairFrames(10);  // 0.32 s
    EXPECT_NEAR(wall->position().x, shownX + 7.25f * P, 1) << "7.25 m to the right";
    EXPECT_FALSE(wall->parent()) << "taken off the wall at the end";
    EXPECT_FALSE(chairSwitch->switchSprite());
}

}  // namespace
