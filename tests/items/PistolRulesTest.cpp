// The held guns' rules the player meets beyond their clocks: the machine gun's laser sight
// drawn from the finger along the barrel across the whole stage and following the finger; the
// pencil gun's shavings falling on the side it aims at; the cases a gun throws as it reloads.
#include <gtest/gtest.h>

#include <cmath>

#include "core/HXObjectFactory.h"
#include "engine/QKParticleSystem.h"
#include "items/weapons/HXHilzController.h"
#include "items/weapons/HXPistolController.h"
#include "items/weapons/Pistol.h"
#include "tests/items/GunsDollTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

struct PistolRulesTest : GunsDollTest {
    void SetUp() override {
        GunsDollTest::SetUp();
        if (HasFatalFailure()) return;
        holdDollStill();
    }
};

}  // namespace

// The machine gun held on either side of the doll draws its sight from the finger along the
// barrel, towards him, as long as the stage's diagonal; the sight follows the finger as it
// moves and goes with the gun when the finger lifts.
TEST_F(PistolRulesTest, TheMachineGunsLaserSightRunsFromTheFingerAlongTheBarrelAcrossTheStage) {
    HXPistolController* guns = choose<HXPistolController>("Stoner96Definition");
    ASSERT_TRUE(guns);
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    const float diagonal = std::hypot(HXWorldSize.x, HXWorldSize.y) * HXPTMRatio;
    struct Case {
        const char* what;
        b2Vec2 from, to;  // the finger's first and moved places, from the trunk (m)
    } cases[] = {
        {"left of the doll, below him", b2Vec2(-8, -2), b2Vec2(-6, 3)},
        {"right of the doll, above him", b2Vec2(9, 4), b2Vec2(7, -1)},
    };
    long id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ptr<QKTouch> finger = down(id++, trunk + c.from);
        Pistol* gun = guns->pistolForTouch(finger.get());
        ASSERT_TRUE(gun);
        QKSprite* sight = gun->laserSprite();
        ASSERT_TRUE(sight) << "the machine gun has a laser sight";
        ShowRecorder rec(layer.get());
        rec.sample();
        const ShowTrack* seen = rec.trackOf(sight);
        ASSERT_TRUE(seen);
        const DrawnSample& s = seen->last();
        EXPECT_TRUE(s.shown);
        const Point at = onScreen(trunk + c.from);
        EXPECT_NEAR(s.at.x, at.x, 1.0f);
        EXPECT_NEAR(s.at.y, at.y, 1.0f);
        const b2Vec2 toDoll = -1 * c.from;
        const float heading = std::atan2(toDoll.y, toDoll.x) * kAngleRadToDeg;
        EXPECT_LT(gunsdolltest::turnGap(s.rotation, -heading), 0.5f) << s.rotation << " for a barrel at " << heading;
        EXPECT_NEAR(s.scaleX * sight->contentSize().width, diagonal, 1.5f) << "as long as the stage's diagonal";
        EXPECT_NEAR(sight->anchorPoint().x, 0, 1e-4f) << "it starts at the gun";

        // Moved, the sight comes along with the finger.
        move(finger, trunk + c.to);
        rec.sample();
        const Point moved = onScreen(trunk + c.to);
        EXPECT_NEAR(seen->last().at.x, moved.x, 1.0f);
        EXPECT_NEAR(seen->last().at.y, moved.y, 1.0f);

        up(finger);
        rec.sample();
        EXPECT_FALSE(seen->node && seen->node->parent() && shows(seen->node.get())) << "it goes with the gun";
    }
}

// The pencil gun's shavings fall down when it aims left and up when it aims right: their
// gravity turns with the side, its size as the particle file has it. Without a muzzle flash
// its muzzle is the gun's body itself, where they leave.
TEST_F(PistolRulesTest, ThePencilGunsShavingsFallOnTheSideItAims) {
    const Dictionary* d = def("PencilGunDefinition");
    ASSERT_TRUE(d);
    const b2Vec2 trunk = grumbo->body()->GetWorldCenter();
    struct Case {
        const char* what;
        b2Vec2 from;  // where the gun is, from the doll
        bool fallsDown;
    } cases[] = {{"right of the doll and above, aiming left and down", b2Vec2(7, 3), true},
                 {"left of the doll and below, aiming right and up", b2Vec2(-7, -3), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const b2Vec2 at = trunk + c.from;
        auto gun = make<Pistol>();
        ASSERT_TRUE(gun->initWithStartPositionTargetAndInfo(at, grumbo->body(), d));
        ASSERT_EQ(gun->particleSystems().size(), 1u);
        QKParticleSystem* shavings = gun->particleSystems()[0].get();
        const float gy = std::fabs(shavings->gravity().y);
        ASSERT_GT(gy, 0);
        // Both ways round to start with, so that the shot alone sets the side.
        shavings->setGravity(Point(shavings->gravity().x, c.fallsDown ? gy : -gy));
        const float gx = shavings->gravity().x;
        const unsigned before = gun->shotsFired();
        for (int i = 0; i < 120 && gun->shotsFired() == before; ++i) gun->update(kDt);
        ASSERT_GT(gun->shotsFired(), before) << "it fired";
        EXPECT_FLOAT_EQ(shavings->gravity().y, c.fallsDown ? -gy : gy);
        EXPECT_FLOAT_EQ(shavings->gravity().x, gx);
        const Point muzzle = pointsOf(gun->objBody()->GetPosition());
        EXPECT_NEAR(shavings->position().x, muzzle.x, 0.5f);
        EXPECT_NEAR(shavings->position().y, muzzle.y, 0.5f);
        EXPECT_LT(gunsdolltest::turnGap(shavings->rotation(), -gun->objBody()->GetAngle() * kAngleRadToDeg), 0.5f)
            << "turned with the barrel";
    }
}

// A gun made to throw three cases on each reload throws them from its body, each against a
// direction of its own drawn up to half aside either way and up to two up: 55 N·s against it
// and 45 up, on a case of 100 kg/m² × 0.4 × 0.2 m.
TEST_F(PistolRulesTest, AGunThrowsItsReloadCasesFromItsBodyEachItsOwnWay) {
    Random::seed(57);
    Ptr<Dictionary> d = defWith("PistolDefinition", {{"hilzesOnReload", Value(3)}, {"hasHilzes", Value(false)},
                                                      {"bullets", Value(2)}, {"time", Value(0.05)}, {"reloadDelay", Value(0.2)}});
    const b2Vec2 at = grumbo->body()->GetWorldCenter() + b2Vec2(-7, 0);
    auto gun = make<Pistol>();
    ASSERT_TRUE(gun->initWithStartPositionTargetAndInfo(at, grumbo->body(), d.get()));
    HXHilzController* cases = HXHilzController::sharedController();
    cases->removeALLHilz();
    const float mass = 100 * 0.4f * 0.2f;
    float widest = 0, lowest = 1e9f, highest = -1e9f;
    for (int reload = 0; reload < 3; ++reload) {
        SCOPED_TRACE("reload " + std::to_string(reload));
        // A reload comes on the attempt after the clip is empty.
        const unsigned fired = gun->bulletsFired();
        for (int i = 0; i < 200 && gun->bulletsFired() < fired + 2; ++i) {
            gun->update(kDt);
            EXPECT_EQ(cases->count(), 0u) << "no case with a shot of this gun";
        }
        ASSERT_EQ(gun->bulletsFired(), fired + 2);
        for (int i = 0; i < 20 && cases->count() == 0; ++i) gun->update(kDt);
        ASSERT_EQ(cases->count(), 3u);
        for (const Ptr<HXGameObject>& c : cases->hilzes()) {
            b2Body* b = c->objBody();
            ASSERT_TRUE(b);
            EXPECT_NEAR(b->GetPosition().x, gun->objBody()->GetPosition().x, 0.05f);
            EXPECT_NEAR(b->GetPosition().y, gun->objBody()->GetPosition().y, 0.05f);
            const b2Vec2 v = mass * b->GetLinearVelocity();  // the impulse
            widest = std::max(widest, std::fabs(v.x));
            lowest = std::min(lowest, v.y);
            highest = std::max(highest, v.y);
        }
        cases->removeALLHilz();
    }
    EXPECT_LE(widest, 55 * 0.5f + 0.5f);
    EXPECT_GT(widest, 55 * 0.5f * 0.3f) << "thrown aside";
    EXPECT_GE(lowest, 45 - 55 * 2 - 0.5f);
    EXPECT_LE(highest, 45 + 0.5f);
    EXPECT_LT(lowest, 45 - 55 * 2 * 0.4f) << "each one against its own draw";
}
