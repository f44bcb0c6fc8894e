// The M93 Hornet launcher's rules as the player meets them: it plants only on the floor, its
// bodies let things through by its state, its arms and fans spring as mirror images of each
// other, its front flap folds under its back, and stood up from a side it rocks towards it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/items/GadgetsTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

struct HornetRulesTest : HornetFieldTest {
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) bodyWalkFrame();
    }
    bool runUntil(HXM93Hornet* h, int state, float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60); i < n && h->curState() < state; ++i) bodyWalkFrame();
        return h->curState() >= state;
    }
    // The falling launcher laid at x turned by the degrees, its floor sensors with it.
    static void lay(HXM93Hornet* h, float x, float degrees) {
        b2Body* body = h->objBody();
        body->SetTransform(b2Vec2(x, body->GetPosition().y), degrees * 3.14159265f / 180);
        const b2Vec2 anchors[3] = {b2Vec2(-1.567f, 1.0f), b2Vec2(1.567f, 1.0f), b2Vec2(0, -1.35f)};
        for (int i = 0; i < 3; ++i)
            if (b2Body* s = h->sensorBody(i)) s->SetTransform(body->GetWorldPoint(anchors[i]), body->GetAngle());
    }
};

// The index-th child of `parent` that shows the picture, or null.
QKSprite* hornetRulesChild(ShowRecorder& rec, QKNode* parent, const std::string& picture, int index) {
    for (const Ptr<QKNode>& c : parent->children())
        if (auto* s = dynamic_cast<QKSprite*>(c.get()); s && rec.pictureOf(s) == picture && index-- == 0) return s;
    return nullptr;
}

// Its sensors watch for the floor: landed on anything else it lies there as an object and
// never plants.
TEST_F(HornetRulesTest, ItPlantsOnlyWhenItLandsOnTheFloor) {
    for (const bool onBlock : {false, true}) {
        SCOPED_TRACE(onBlock ? "on a block" : "on the floor");
        if (onBlock) block(kGameObjectDataTypeObject, b2Vec2(20, 5), 2);
        Ptr<HXM93Hornet> h = drop(b2Vec2(onBlock ? 20 : 8, 14));
        ASSERT_TRUE(h);
        const bool planted = runUntil(h.get(), HXM93Hornet::kPlanted, 3);
        EXPECT_EQ(planted, !onBlock);
        if (onBlock) {
            EXPECT_EQ(h->curState(), HXM93Hornet::kFalling);
            EXPECT_GT(h->objBody()->GetPosition().y, 7) << "it lies on the block";
        }
        registry()->removeObjectAnimated(h.get(), false);
        takeControllerOffLayer(layer, controller);
        run(0.1f);
    }
}

// While it aims, a brick laid on the turret (its support body) rests there; once it fires,
// the turret lets such a brick fall through.
TEST_F(HornetRulesTest, ABrickRestsOnTheAimingTurretAndFallsThroughOnceItFires) {
    grumbo->resetPositionAtPoint(b2Vec2(26, NewGrumbo::kStartY));
    Ptr<HXM93Hornet> h = drop(b2Vec2(8, 8));
    ASSERT_TRUE(h);
    for (const int state : {HXM93Hornet::kAiming, HXM93Hornet::kFiring}) {
        SCOPED_TRACE(state == HXM93Hornet::kAiming ? "aiming" : "firing");
        ASSERT_TRUE(runUntil(h.get(), state, 3));
        ASSERT_TRUE(h->supportBody());
        run(0.05f);  // the support body takes the turret's place
        const b2Vec2 top = h->supportBody()->GetWorldPoint(b2Vec2(0, 3.6f));
        b2Body* brick = block(kGameObjectDataTypeObject, top + b2Vec2(0, 0.45f), 0.4f, b2_dynamicBody);
        run(0.25f);  // before the turret turns
        ASSERT_EQ(h->curState(), state);
        if (state == HXM93Hornet::kAiming) {
            EXPECT_GT(brick->GetPosition().y, top.y) << "held up by the turret";
        } else {
            EXPECT_LT(brick->GetPosition().y, top.y - 0.2f) << "falling through the turret";
        }
        HXDeleteBodyData(brick);
        HXWorld->DestroyBody(brick);
        blocks.pop_back();
    }
}

// Arms and fans open and spring as mirror images; at the shot the arms flick apart (left
// one way, right the other, 15 units) and spring back at half the opening's amplitude.
TEST_F(HornetRulesTest, TheArmsAndFansSpringAsMirrorImagesAtTheOpeningAndTheShot) {
    grumbo->resetPositionAtPoint(b2Vec2(26, NewGrumbo::kStartY));
    Ptr<HXM93Hornet> h = drop(b2Vec2(8, 8));
    ASSERT_TRUE(h);
    ShowRecorder rec(layer.get());
    QKSprite* base = h->baseBodySprite();
    QKSprite* leftArm = hornetRulesChild(rec, base, "M93Hornet_SENSOR.png", 0);
    QKSprite* rightArm = hornetRulesChild(rec, base, "M93Hornet_SENSOR.png", 1);
    QKSprite* rightFan = hornetRulesChild(rec, base, "M93Hornet_FAN_side-Right.png", 0);
    QKSprite* leftFan = hornetRulesChild(rec, base, "M93Hornet_FAN_side-Right.png", 1);
    ASSERT_TRUE(leftArm && rightArm && leftFan && rightFan);
    ASSERT_TRUE(runUntil(h.get(), HXM93Hornet::kOpening, 3));
    // The opening: the arms' bounce goes to 8 units first (left negative), the fans' likewise.
    float armFirst = 0, fanFirst = 0, armPeak = 0, fanPeak = 0;
    while (h->curState() < HXM93Hornet::kFiring) {
        bodyWalkFrame();
        SCOPED_TRACE(testing::Message() << "opening, state " << h->curState());
        EXPECT_NEAR(leftArm->skewY(), -rightArm->skewY(), 0.01f) << "the arms mirror each other";
        EXPECT_NEAR(leftFan->skewX(), -rightFan->skewX(), 0.01f) << "the fans mirror each other";
        if (armFirst == 0 && std::fabs(leftArm->skewY()) > 0.01f) armFirst = leftArm->skewY();
        if (fanFirst == 0 && std::fabs(leftFan->skewX()) > 0.01f) fanFirst = leftFan->skewX();
        armPeak = std::max(armPeak, std::fabs(leftArm->skewY()));
        fanPeak = std::max(fanPeak, std::fabs(leftFan->skewX()));
        if (HasFailure()) return;
    }
    EXPECT_LT(armFirst, 0) << "the left arm springs the negative way first";
    EXPECT_LT(fanFirst, 0) << "the left fan springs the negative way first";
    EXPECT_NEAR(armPeak, u(8), 0.1f * u(8)) << "a frame or so short of the peak at most";
    EXPECT_NEAR(fanPeak, u(8), 0.1f * u(8));
    // The shot comes 0.5 s after the lock-on.
    const unsigned fired = h->bombsFired();
    for (int i = 0; i < 60 && h->bombsFired() == fired; ++i) bodyWalkFrame();
    ASSERT_GT(h->bombsFired(), fired);
    float flick = 0, springPeak = 0;
    for (int i = 0; i < 60; ++i) {
        bodyWalkFrame();
        SCOPED_TRACE(testing::Message() << "after the shot, frame " << i);
        EXPECT_NEAR(leftArm->skewY(), -rightArm->skewY(), 0.01f) << "the arms mirror each other";
        if (HasFailure()) return;
        if (i < 6) flick = std::min(flick, leftArm->skewY());
        springPeak = std::max(springPeak, leftArm->skewY());
    }
    EXPECT_NEAR(flick, -u(15), 0.1f * u(15)) << "the left arm flicks the negative way";
    EXPECT_NEAR(springPeak, u(4), 0.1f * u(4)) << "then the positive way, half the opening's 8 units";
}

// Lying on a side it stands up about its lower corner; near the edge it lies towards, it is
// shifted in so that it ends wholly on the stage; elsewhere it stands up where it lay.
TEST_F(HornetRulesTest, StandingUpNearEitherEdgeShiftsItOntoTheStageAndElsewhereNot) {
    const float W = HXWorldSize.x;
    const struct {
        float x, degrees;
        bool nearEdge;
    } cases[] = {{1.0f, -91, true}, {W - 1.0f, 91, true}, {7, -91, false}, {W - 7, 91, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "lying at " << c.x << " turned " << c.degrees);
        Ptr<HXM93Hornet> h = drop(b2Vec2(c.x, 16));
        ASSERT_TRUE(h);
        b2Body* body = h->objBody();
        lay(h.get(), c.x, c.degrees);
        ASSERT_TRUE(runUntil(h.get(), HXM93Hornet::kOpening, 3));
        const float lay = body->GetPosition().x;
        run(0.4f);
        EXPECT_EQ(body->GetAngle(), 0) << "upright";
        const float x = body->GetPosition().x;
        EXPECT_GT(x - 1.567f, 0) << "wholly on the stage";
        EXPECT_LT(x + 1.567f, W) << "wholly on the stage";
        if (!c.nearEdge) {
            EXPECT_NEAR(x, lay, 3) << "stood up where it lay";
        }
        registry()->removeObjectAnimated(h.get(), false);
        takeControllerOffLayer(layer, controller);
        run(0.1f);
    }
}

// Opened, the front flap folds down to 0.066 of its height and its back hangs from the folded
// flap's top edge, right over it.
TEST_F(HornetRulesTest, TheOpenedFlapsBackHangsFromTheFoldedFlapsTopEdge) {
    Ptr<HXM93Hornet> h = drop(b2Vec2(8, 8));
    ASSERT_TRUE(h);
    ASSERT_TRUE(runUntil(h.get(), HXM93Hornet::kPlanted, 4));
    ShowRecorder rec(layer.get());
    QKSprite* flap = hornetRulesChild(rec, h->baseBodySprite(), "M93Hornet_FAN_front.png", 0);
    QKSprite* back = hornetRulesChild(rec, h->baseBodySprite(), "M93Hornet_FAN_front-butt.png", 0);
    ASSERT_TRUE(flap && back);
    run(0.5f);
    const float folded = 0.066f * flap->contentSize().height;
    EXPECT_NEAR(flap->scaleY(), 0.066f, 1e-3f);
    EXPECT_NEAR(back->position().x, flap->position().x, 0.01f);
    EXPECT_NEAR(back->position().y - flap->position().y, folded, 0.05f) << "the back's top edge on the folded flap's";
}

// Landed on a side it stands up as the fans open, and 0.15 s later its base rocks, first
// 8 degrees towards the side it lay on, hopping to 0.2 m under its body.
TEST_F(HornetRulesTest, StoodUpFromEitherSideItsBaseRocksTowardsThatSideASixthOfASecondLater) {
    const float W = HXWorldSize.x;
    struct Case { float x, degrees, rock; };
    for (const Case c : {Case{W - 9, 91, 8}, Case{9, -91, -8}}) {
        SCOPED_TRACE(testing::Message() << "lying turned " << c.degrees);
        Ptr<HXM93Hornet> h = drop(b2Vec2(c.x, 16));
        ASSERT_TRUE(h);
        lay(h.get(), c.x, c.degrees);
        ASSERT_TRUE(runUntil(h.get(), HXM93Hornet::kPlanted, 3));
        QKSprite* base = h->baseBodySprite();
        int still = -1;  // the last frame the base stood unturned
        float first = 0, peak = 0, highest = -1e9f;
        for (int i = 0; i < 30; ++i) {
            if (first == 0 && std::fabs(base->rotation()) > 0.01f) first = base->rotation();
            if (first == 0) still = i;
            peak = std::max(peak, std::fabs(base->rotation()));
            highest = std::max(highest, base->position().y);
            bodyWalkFrame();
        }
        EXPECT_NEAR(still * kDt, 0.05f + 0.15f, 1.5f * kDt) << "0.05 s to the opening, 0.15 s more to the rock";
        EXPECT_GT(first * c.rock, 0) << "towards the side it lay on";
        EXPECT_NEAR(peak, std::fabs(c.rock), 0.3f);
        EXPECT_NEAR(highest, -0.2f * HXPTMRatio, 0.2f * HXPTMRatio) << "up to 0.2 m under the body, within a frame of its hop";
        registry()->removeObjectAnimated(h.get(), false);
        takeControllerOffLayer(layer, controller);
        run(0.1f);
    }
}

}  // namespace
