// The black widow's rules once it is on the doll or in the air: where it sits on each part and
// which way it faces; on the head it goes into the mouth after a second and pays, on any other
// part it stays and bites once a second; a knocked-out doll is neither bitten nor entered while
// the time runs on; a shaken doll throws it off; in flight it turns its head along its way.
#include <gtest/gtest.h>

#include <cmath>

#include "core/HXGlobalStatistic.h"
#include "items/creatures/HXBlackWidow.h"
#include "items/creatures/HXBlackWidowIteractionController.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct WidowRulesTest : CatalogueItemsTest {
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        HXBlackWidowIteractionController::purgeSharedController();
        loadCatalogue("HXShapes", "BlackWidow");
        addDoll();
        layer->onEnter();
    }
    void TearDown() override {
        layer->onExit();
        CatalogueItemsTest::TearDown();
        HXBlackWidowIteractionController::purgeSharedController();
    }
    Ptr<HXBlackWidow> thrownAt(b2Vec2 at, b2Vec2 v = b2Vec2(0, 0)) {
        auto w = make<HXBlackWidow>();
        if (!w->initWithDictionaryPositionVelocityAngleAngularVelocity(def("BlackWidow"), at, v, 0, 0)) return nullptr;
        return w;
    }
    long bucks() const { return HXGlobalStatistic::sharedStatistic()->money(); }
};

TEST_F(WidowRulesTest, EachPartSeatsTheWidowAtItsOwnDistanceFacingOutwards) {
    struct Case {
        int part;
        const char* name;
        float nearest, farthest;  // metres from the part's centre
    };
    const Case cases[] = {{kGrumboPartBody, "trunk", 1.2f, 1.2f},       {kGrumboPartHead, "head", 0.7f, 1.7f},
                          {kGrumboPartRightArm, "right arm", 0, 0.8f}, {kGrumboPartLeftArm, "left arm", 0, 0.8f},
                          {kGrumboPartRightLeg, "right leg", 0, 0.8f}, {kGrumboPartLeftLeg, "left leg", 0, 0.8f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        b2Body* part = grumbo->getPartBodyForType(k.part);
        for (b2Vec2 from : {b2Vec2(3, 0.5f), b2Vec2(-3, 1)}) {
            Ptr<HXBlackWidow> w = thrownAt(part->GetWorldCenter() + from);
            ASSERT_TRUE(w);
            w->clingTo(part);
            ASSERT_TRUE(w->clingJoint());
            const b2Vec2 off = w->objBody()->GetPosition() - part->GetWorldCenter();
            // A limb's seat lies from 0.2 m inside its centre to 0.8 m out, on the side it came from.
            const float along = off.x * from.x + off.y * from.y > 0 ? off.Length() : -off.Length();
            EXPECT_GE(along, k.nearest - (k.nearest == 0 ? 0.2f : 0) - 1e-3f);
            EXPECT_LE(along, k.farthest + 1e-3f);
            if (off.Length() > 0.05f) {
                // Facing out: its up is the direction away from the part.
                const float a = w->objBody()->GetAngle() - b2_pi / 2;
                const b2Vec2 out = (1 / off.Length()) * off;
                EXPECT_NEAR(std::cos(a) * out.x + std::sin(a) * out.y, along > 0 ? 1 : -1, 1e-3f);
            }
            w->decling();
        }
    }
}

TEST_F(WidowRulesTest, OnlyOnTheHeadDoesItGoIntoTheMouthAfterASecondAndPayFive) {
    struct Case {
        int part;
        const char* name;
        bool mouth;
    };
    const Case cases[] = {{kGrumboPartHead, "head", true}, {kGrumboPartBody, "trunk", false}, {kGrumboPartLeftLeg, "left leg", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HXBlackWidowIteractionController::purgeSharedController();
        grumbo->setHealth(2000);
        b2Body* part = grumbo->getPartBodyForType(k.part);
        Ptr<HXBlackWidow> w = thrownAt(part->GetWorldCenter() + b2Vec2(2, 0));
        ASSERT_TRUE(w);
        w->clingTo(part);
        ASSERT_TRUE(w->clingJoint());
        const long before = bucks();
        const long eaten = HXGlobalStatistic::sharedStatistic()->getStatistcsForKey("spiderEaten");
        int enteredAt = -1;
        for (int f = 0; f < 150 && !w->wentIntoMouth(); ++f) {
            w->update(kDt);
            if (w->wentIntoMouth()) enteredAt = f;
        }
        EXPECT_EQ(w->wentIntoMouth(), k.mouth);
        if (k.mouth) {
            EXPECT_NEAR(enteredAt, 60, 2) << "after a second on the head";
            EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->getStatistcsForKey("spiderEaten"), eaten + 1);
            EXPECT_EQ(w->bites(), 1u) << "the bite at once, then the mouth";
        } else {
            EXPECT_EQ(w->bites(), 3u) << "at once, after 1 s and after 2 s";
            EXPECT_EQ(w->cState(), HXBlackWidow::kClinging);
        }
        if (k.mouth) {
            EXPECT_GE(bucks() - before, 5) << "the mouth pays 5 besides the bite";
        }
        w->decling();
    }
}

TEST_F(WidowRulesTest, AKnockedOutDollIsNeitherBittenNorEnteredAndTheTimeRunsOn) {
    for (bool head : {false, true}) {
        SCOPED_TRACE(head ? "on the head" : "on an arm");
        HXBlackWidowIteractionController::purgeSharedController();
        grumbo->setHealth(2000);
        b2Body* part = head ? grumbo->head() : grumbo->rightArm();
        Ptr<HXBlackWidow> w = thrownAt(part->GetWorldCenter() + b2Vec2(2, 0));
        ASSERT_TRUE(w);
        grumbo->knockOut(3);
        w->clingTo(part);
        ASSERT_TRUE(w->clingJoint());
        const float health = grumbo->health();
        for (int f = 0; f < 90; ++f) w->update(kDt);
        EXPECT_EQ(w->bites(), 0u) << "no bite while knocked out";
        EXPECT_FALSE(w->wentIntoMouth());
        EXPECT_FLOAT_EQ(grumbo->health(), health);
        grumbo->wakeUp();
        w->update(kDt);
        if (head) EXPECT_TRUE(w->wentIntoMouth()) << "past its second on the head, in it goes at once";
        else EXPECT_EQ(w->bites(), 1u) << "the bite comes at once on waking";
        w->decling();
    }
}

TEST_F(WidowRulesTest, AShakenDollThrowsItOffWithinHalfASecondAndAStillOneKeepsIt) {
    for (bool shaken : {false, true}) {
        SCOPED_TRACE(shaken ? "shaken" : "still");
        HXBlackWidowIteractionController::purgeSharedController();
        grumbo->setHealth(shaken ? 50 : 2000);
        Ptr<HXBlackWidow> w = thrownAt(grumbo->leftLeg()->GetWorldCenter() + b2Vec2(2, 0));
        ASSERT_TRUE(w);
        w->clingTo(grumbo->leftLeg());
        ASSERT_TRUE(w->clingJoint());
        if (shaken) {
            HXBlackWidowIteractionController::sharedController()->applyDamage(10);  // near death: the shaking starts
            tick(1);
            ASSERT_TRUE(HXBlackWidowIteractionController::sharedController()->isShake());
        }
        int offAt = -1;
        for (int f = 0; f < 60 && offAt < 0; ++f) {
            w->update(kDt);
            if (!w->clingJoint()) offAt = f;
        }
        if (shaken) {
            EXPECT_GE(offAt, 0) << "thrown off";
            EXPECT_LE(offAt, 31) << "within half a second";
            EXPECT_EQ(w->cState(), HXBlackWidow::kFallen);
            EXPECT_FALSE(w->shouldClingTo(grumbo->head())) << "a fallen widow clings no more";
        } else {
            EXPECT_LT(offAt, 0);
            EXPECT_EQ(w->cState(), HXBlackWidow::kClinging);
            w->decling();
        }
    }
}

TEST_F(WidowRulesTest, InFlightItTurnsItsHeadAlongItsWay) {
    struct Case {
        b2Vec2 v;
        const char* way;
    };
    const Case cases[] = {{b2Vec2(10, 0), "right"}, {b2Vec2(-10, 0), "left"}, {b2Vec2(0, 10), "up"}, {b2Vec2(3, -8), "down and right"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.way);
        Ptr<HXBlackWidow> w = thrownAt(b2Vec2(6, 14), k.v);
        ASSERT_TRUE(w);
        w->update(kDt);
        const b2Vec2 v = w->objBody()->GetLinearVelocity();
        // Its up (the head) points along the velocity.
        const float a = w->objBody()->GetAngle() + b2_pi / 2;
        EXPECT_NEAR(std::cos(a) * v.x + std::sin(a) * v.y, v.Length(), 1e-3f * v.Length());
    }
}

}  // namespace
