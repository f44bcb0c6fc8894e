// The freezer's charge and beam as the player meets them: one finger charges at a time, the
// cloud under it and the charge sound on until it lifts; other fingers neither move nor end
// the charge. After four seconds the beam is drawn from the finger to the doll's trunk (its
// length a metre short of it, half height, above the cloud's controller at z 1) for a fifth of
// a second, the cloud flies onto the trunk in a tenth and stops a fifth of a second after the
// fire, the sound stops and the doll is sobered.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/JQLoopedSoundsPlayerPad.h"
#include "character/NewGrumbo.h"
#include "damage/HXAlcoholEffect.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteBatchNode.h"
#include "items/gadgets/HXFreezerController.h"
#include "tests/items/GadgetsRulesTestSupport.h"

namespace {

struct FreezerChargeRulesTest : GadgetsDollStageTest {
    HXFreezerController* freezer = nullptr;

    void SetUp() override {
        GadgetsDollStageTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("FreezerGadget.plist",
                                                                                        "FreezerGadget.png");
        openDollStage("HXShapes", "BearTrap");
        if (HasFatalFailure()) return;
        freezer = putControllerOnLayer<HXFreezerController>(layer.get(), controller, nullptr);
        ASSERT_TRUE(freezer && freezer->godEmitter());
    }
    void freezerFrames(int n) { runScene(n * kDt); }
    bool freezerCharges() const {
        return freezer->loopedSoundsPad() && freezer->loopedSoundsPad()->isPlayingSound(HXFreezerController::kChargeSound);
    }
    static void expectAtPoint(Point got, Point want, const char* what) {
        EXPECT_NEAR(got.x, want.x, 1.5f) << what;
        EXPECT_NEAR(got.y, want.y, 1.5f) << what;
    }
};

TEST_F(FreezerChargeRulesTest, OnlyTheChargingFingerMovesTheCloudAndEndsTheCharge) {
    QKParticleSystem* cloud = freezer->godEmitter();
    auto mine = down(1, b2Vec2(6, 14));
    EXPECT_TRUE(freezer->isCharging());
    EXPECT_TRUE(freezerCharges());
    EXPECT_TRUE(cloud->active());
    expectAtPoint(cloud->position(), pointsOf(b2Vec2(6, 14)), "the cloud under the finger");
    freezerFrames(60);
    auto other = down(2, b2Vec2(20, 10));
    expectAtPoint(cloud->position(), pointsOf(b2Vec2(6, 14)), "a second finger does not take the cloud");
    EXPECT_GT(freezer->delayTime(), 0.9f) << "nor restart the charge";
    move(other, b2Vec2(22, 12));
    expectAtPoint(cloud->position(), pointsOf(b2Vec2(6, 14)), "nor move it");
    move(mine, b2Vec2(8, 15));
    expectAtPoint(cloud->position(), pointsOf(b2Vec2(8, 15)), "the charging finger drags it");
    up(other);
    EXPECT_TRUE(freezer->isCharging()) << "the other finger's lift ends nothing";
    EXPECT_TRUE(freezerCharges());
    EXPECT_TRUE(cloud->active());
    up(mine);
    EXPECT_FALSE(freezer->isCharging());
    EXPECT_FALSE(freezerCharges());
    EXPECT_FALSE(cloud->active());
    freezerFrames(4 * 60);
    EXPECT_EQ(freezer->beams(), 0u) << "a lifted charge never fires";
}

TEST_F(FreezerChargeRulesTest, TheBeamRunsFromTheFingerToTheTrunkForAFifthOfASecondAsTheCloudFliesThere) {
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    const b2Vec2 at = trunk + b2Vec2(-8, 6);
    auto t = down(1, at);
    int frames = 0;
    while (freezer->beams() == 0 && frames < 5 * 60) {
        grumbo->alcoholEffect()->setAlcoholAmount(5);  // drunk up to the fire
        freezerFrames(1);
        ++frames;
    }
    ASSERT_EQ(freezer->beams(), 1u);
    EXPECT_NEAR(frames * kDt, HXFreezerController::kChargeTime, 2 * kDt) << "fires once four seconds are past";
    EXPECT_FALSE(freezerCharges()) << "the charge sound stops at the fire";
    EXPECT_LE(grumbo->alcoholEffect()->alcoholAmount(), 1) << "the cold sobers him";
    const Point touch = pointsOf(at);
    const Point d = pointsOf(grumbo->body()->GetPosition()) - touch;
    QKSpriteBatchNode* beam = freezer->beam();
    ASSERT_TRUE(beam);
    EXPECT_EQ(beam->parent(), static_cast<QKNode*>(freezer));
    EXPECT_EQ(beam->zOrder(), 1);
    ASSERT_EQ(beam->children().size(), 1u);
    auto* ray = dynamic_cast<QKSprite*>(beam->children().front().get());
    ASSERT_TRUE(ray);
    expectAtPoint(ray->position(), touch, "the ray starts at the finger");
    EXPECT_FLOAT_EQ(ray->anchorPoint().x, 0);
    EXPECT_FLOAT_EQ(ray->anchorPoint().y, 0.5f);
    EXPECT_NEAR(ray->rotation(), -std::atan2(d.y, d.x) * 180 / b2_pi, 0.5f) << "turned towards the trunk";
    EXPECT_NEAR(ray->textureRect().size.width, d.length() - HXPTMRatio, 1.5f) << "a metre short of it";
    EXPECT_FLOAT_EQ(ray->scaleY(), 0.5f);
    QKParticleSystem* cloud = freezer->godEmitter();
    freezerFrames(9);  // 0.15 s after the fire
    expectAtPoint(cloud->position(), touch + d, "the cloud has flown onto the trunk in a tenth of a second");
    EXPECT_TRUE(cloud->active());
    EXPECT_TRUE(beam->parent()) << "the beam shows for a fifth of a second";
    freezerFrames(6);  // 0.25 s
    EXPECT_FALSE(beam->parent());
    EXPECT_FALSE(cloud->active()) << "and the cloud stops with it";
    up(t);
}

}  // namespace
