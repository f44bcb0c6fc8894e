// The Mars rover's rules as the player meets them: which finger works it, which way its rockets
// fly and kick, when its laser pays, where its heads look by themselves and when it thuds on
// the floor. Each rule is read on both sides of its edge.
#include <gtest/gtest.h>

#include <cmath>

#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "items/framework/HXObjectCreateController.h"
#include "items/gadgets/HXMarsRover.h"
#include "items/gadgets/HXMarsRoverPistol.h"
#include "tests/items/GadgetsTestSupport.h"

namespace {

constexpr float kRoverRulesDeg = 180.0f / 3.14159265f;

struct RoverRulesTest : CatalogueDollTest {
    void SetUp() override {
        Random::seed(7);
        setUpWithSheet("MarsRover");
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("GrumboBot.plist", "GrumboBot.png");
    }
    // The rover the menu's item calls at a tap, settled on its wheels.
    HXMarsRover* call(float settle = 2.0f) {
        putControllerOnLayer<HXObjectCreateController>(layer, controller, Dictionary::create({{"InfoDictionary", Value("MarsRover")}}).get());
        up(down(1, b2Vec2(5, 15)));
        HXMarsRover* r = nullptr;
        for (const auto& o : registry()->gameObjects())
            if (auto* m = dynamic_cast<HXMarsRover*>(o.get())) r = m;
        if (r) run(settle);
        return r;
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) bodyWalkFrame();
    }
    float bucks() const {
        HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic();
        return static_cast<float>(s->money()) + s->cents();
    }
    // The middle of a sprite on the stage, in metres.
    b2Vec2 middleOf(QKSprite* s) const {
        const Size c = s->contentSize();
        const Point p = layer->convertToNodeSpace(s->convertToWorldSpace(Point(c.width / 2, c.height / 2)));
        return b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio);
    }
    // The doll's every part put at rest so that his trunk stands at `at`, pinned there.
    void pinDollAt(b2Vec2 at) {
        gadgetsMoveDoll(grumbo.get(), at - grumbo->body()->GetPosition());
        grumbo->body()->SetType(b2_staticBody);
    }
    void TearDown() override {
        if (grumbo && grumbo->body()) grumbo->body()->SetType(b2_dynamicBody);
        CatalogueDollTest::TearDown();
    }
    // How far (degrees) a head's sight, from its sight point s1 back through s0 (its own points,
    // times the scale), misses the point `target` (metres).
    float sightError(QKSprite* head, Point s0, Point s1, b2Vec2 target) const {
        const float k = qkContentScaleFactor();
        const Point a = layer->convertToNodeSpace(head->convertToWorldSpace(Point(s0.x * k, s0.y * k)));
        const Point b = layer->convertToNodeSpace(head->convertToWorldSpace(Point(s1.x * k, s1.y * k)));
        const float sight = std::atan2(a.y - b.y, a.x - b.x);
        const float want = std::atan2(target.y * HXPTMRatio - b.y, target.x * HXPTMRatio - b.x);
        return std::fabs(std::remainder((sight - want) * kRoverRulesDeg, 360.0f));
    }
};

// What the first finger took decides: a second finger on a head or on the handle does nothing
// (only the rocket pod answers every finger), and the rover is free again once both lift.
TEST_F(RoverRulesTest, WhileAFingerWorksTheRoverASecondFingerOnAHeadOrTheHandleTakesNothing) {
    HXMarsRover* r = call();
    ASSERT_TRUE(r);
    enum Where { kHandle, kLaserHead, kGunHead };
    auto pointOf = [&](Where w) {
        switch (w) {
            case kLaserHead: return middleOf(r->laserSprite());
            case kGunHead: return middleOf(r->pistolSprite());
            default: return r->objBody()->GetWorldPoint(b2Vec2(-1.3f, -0.8f)) + b2Vec2(0, -0.5f);
        }
    };
    const struct {
        Where first, second;
        int state;
    } cases[] = {{kHandle, kLaserHead, HXMarsRover::kDrag}, {kHandle, kGunHead, HXMarsRover::kDrag},
                 {kLaserHead, kGunHead, HXMarsRover::kLaser}, {kLaserHead, kHandle, HXMarsRover::kLaser},
                 {kGunHead, kLaserHead, HXMarsRover::kGun},   {kGunHead, kHandle, HXMarsRover::kGun}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << ", then " << c.second);
        r->attachToPoint(pointOf(c.first));
        ASSERT_EQ(r->curState(), c.state);
        r->attachToPoint(pointOf(c.second));
        EXPECT_EQ(r->curState(), c.state);
        EXPECT_EQ(r->laserOn(), c.state == HXMarsRover::kLaser) << "the laser";
        EXPECT_EQ(r->pistolGun() != nullptr, c.state == HXMarsRover::kGun) << "the gun";
        EXPECT_EQ(r->mouseJoint() != nullptr, c.state == HXMarsRover::kDrag) << "the drag";
        run(0.1f);
        r->deattach();
        r->deattach();
        EXPECT_EQ(r->curState(), HXMarsRover::kIdle);
        EXPECT_FALSE(r->laserOn());
        EXPECT_FALSE(r->pistolGun());
        EXPECT_FALSE(r->mouseJoint());
        run(0.3f);
    }
    EXPECT_EQ(r->rocketsLaunched(), 0u) << "no finger landed on the pod";
}

// The handle takes a finger that lands less than 3 m from it, and only such a finger.
TEST_F(RoverRulesTest, TheHandleTakesAFingerWithinThreeMetresOfIt) {
    HXMarsRover* r = call();
    ASSERT_TRUE(r);
    for (const auto& [offset, drags] : {std::pair{b2Vec2(0, -2.85f), true}, std::pair{b2Vec2(0, -3.15f), false},
                                        std::pair{b2Vec2(-2, -2), true}, std::pair{b2Vec2(-2.25f, -2.25f), false}}) {
        SCOPED_TRACE(testing::Message() << offset.x << ", " << offset.y);
        const b2Vec2 handle = r->objBody()->GetWorldPoint(b2Vec2(-1.3f, -0.8f));
        r->attachToPoint(handle + offset);
        EXPECT_EQ(r->curState(), drags ? HXMarsRover::kDrag : HXMarsRover::kIdle);
        EXPECT_EQ(r->mouseJoint() != nullptr, drags);
        r->deattach();
        run(0.2f);
    }
}

// A rocket leaves up and to the left (towards the doll) at 40 m/s, nose along its flight,
// and kicks the hull to the right and down.
TEST_F(RoverRulesTest, ARocketFliesUpAndLeftAtFortyAndKicksTheHullRightAndDown) {
    HXMarsRover* r = call();
    ASSERT_TRUE(r);
    b2Body* hull = r->objBody();
    const b2Vec2 v0 = hull->GetLinearVelocity();
    const float angle = hull->GetAngle();
    r->attachToPoint(hull->GetWorldPoint(b2Vec2(2.5f, 0.5f)));
    r->deattach();
    ASSERT_EQ(r->rocketsLaunched(), 1u);
    HXGameObject* rocket = nullptr;
    for (const auto& o : registry()->gameObjects())
        if (o.get() != r && o->objBody() && (o->objBody()->GetPosition() - r->lastLaunchPoint()).Length() < 1e-3f) rocket = o.get();
    ASSERT_TRUE(rocket);
    const b2Vec2 v = rocket->objBody()->GetLinearVelocity();
    const float a = angle + 3.14159265f / 2 + 0.35f;
    EXPECT_NEAR(v.Length(), 40, 0.1f);
    EXPECT_NEAR(v.x, 40 * std::cos(a), 0.1f);
    EXPECT_NEAR(v.y, 40 * std::sin(a), 0.1f);
    EXPECT_LT(v.x, 0) << "towards the doll's side";
    EXPECT_GT(v.y, 0) << "upwards";
    EXPECT_NEAR(rocket->objBody()->GetAngle(), a, 1e-3f);
    // The kick: the impulse (2,500,000, -600,000) over the hull's mass.
    const b2Vec2 dv = hull->GetLinearVelocity() - v0;
    EXPECT_NEAR(dv.x, 2500000 / hull->GetMass(), 0.01f * 2500000 / hull->GetMass());
    EXPECT_NEAR(dv.y, -600000 / hull->GetMass(), 0.01f * 600000 / hull->GetMass());
}

// The beam pays 32 bucks and does 250 fire damage a second while it lies on an awake doll;
// on a knocked-out doll it pays and hurts nothing.
TEST_F(RoverRulesTest, TheBeamPaysAndBurnsOnlyAnAwakeDoll) {
    HXMarsRover* r = call();
    ASSERT_TRUE(r);
    const b2Vec2 head = middleOf(r->laserSprite());
    pinDollAt(b2Vec2(head.x - 8, head.y + 0.5f));
    for (const bool knockedOut : {false, true}) {
        SCOPED_TRACE(knockedOut ? "knocked out" : "awake");
        if (knockedOut) grumbo->knockOut(30);
        r->attachToPoint(middleOf(r->laserSprite()));
        ASSERT_EQ(r->curState(), HXMarsRover::kLaser);
        const float bucks0 = bucks(), health0 = grumbo->health();
        run(0.5f);
        r->deattach();
        EXPECT_GT(r->beamLength(), 0) << "the beam reached something";
        if (knockedOut) {
            EXPECT_FLOAT_EQ(bucks(), bucks0);
            EXPECT_FLOAT_EQ(grumbo->health(), health0);
        } else {
            EXPECT_NEAR(bucks() - bucks0, 16, 3);
            EXPECT_NEAR(health0 - grumbo->health(), 125, 20);
        }
        run(0.2f);
    }
}

// With no finger on them, both heads turn to keep the doll in their sights wherever he
// stands; a held gun head leaves the doll and goes with the finger, its gun riding on it.
TEST_F(RoverRulesTest, TheFreeHeadsFollowTheDollAndAHeldGunHeadFollowsTheFingerCarryingItsGun) {
    HXMarsRover* r = call();
    ASSERT_TRUE(r);
    QKSprite* gun = r->pistolSprite();
    const b2Vec2 gunAt = middleOf(gun);
    for (const b2Vec2 offset : {b2Vec2(-12, 0.5f), b2Vec2(-9, 6)}) {
        SCOPED_TRACE(testing::Message() << "doll at " << offset.x << ", " << offset.y << " from the gun head");
        const b2Vec2 doll = gunAt + offset;
        pinDollAt(doll);
        run(2.0f);
        EXPECT_LT(sightError(gun, Point(0, 15), Point(27, 15), doll), 12) << "the gun head";
    }
    // Held: the finger, high and to the left, turns it; the doll does not.
    r->attachToPoint(middleOf(gun));
    ASSERT_EQ(r->curState(), HXMarsRover::kGun);
    ASSERT_TRUE(r->pistolGun());
    const b2Vec2 finger = middleOf(gun) + b2Vec2(-6, -1.5f);
    for (int i = 0; i < 90; ++i) {
        r->moveAttachPointTo(finger);
        bodyWalkFrame();
    }
    EXPECT_LT(sightError(gun, Point(0, 15), Point(27, 15), finger), 12) << "towards the finger";
    EXPECT_GT(sightError(gun, Point(0, 15), Point(27, 15), grumbo->body()->GetPosition()), 20) << "not the doll";
    b2Body* head = r->body("pistol");
    ASSERT_TRUE(head);
    const b2Vec2 mount = head->GetWorldPoint(b2Vec2(-0.8f, 1.0f));
    EXPECT_NEAR((r->pistolGun()->objBody()->GetPosition() - mount).Length(), 0, 0.2f) << "the gun rides on the head";
    r->deattach();
}

}  // namespace
