// Grenades, bombs and rockets: the launched grenades, the rocket's weaving path and its mirror-image neighbour, its
// blast at a touch, the volley's launch points and its one-at-a-time rule, the holy
// grenade's slow motion in real seconds, the cluster bomb's blocked throw, the round bomb's
// fuse tip and its chain reaction, and the F1's notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/HXModHandler.h"
#include "items/weapons/ExplosionObject.h"
#include "items/weapons/HXClusterBombController.h"
#include "items/weapons/HXHolyGrenade.h"
#include "items/weapons/HXM202FlashController.h"
#include "items/weapons/HXMGL_MK_1.h"
#include "items/weapons/HXNewM202.h"
#include "items/weapons/HXPistolGrenade.h"
#include "items/weapons/HXRoundedBomb.h"
#include "tests/items/ExplosivesTestSupport.h"

namespace {

// Base for the tests below. They build an object straight from a small dictionary, register it and
// then drive it frame by frame, so a result depends on the object and the step count and not on a
// running game scene.
struct BombsTest : ClockedItemsTest {
    void SetUp() override {
        ClockedItemsTest::SetUp();
        // Without gravity a body keeps to its launch line, and the round bomb stays where it was
        // put.
        HXWorld->SetGravity(b2Vec2(0, 0));
    }
    void TearDown() override {
        // The scheduler is shared, so a test that stopped in the middle of the slow motion would
        // otherwise pass its time scale on to the next one. Speed 1 goes back before the base
        // takes its own setup down.
        HXModHandler::sharedHandler()->setSlowSoundSlowActionSlow(1, false, true);
        ClockedItemsTest::TearDown();
    }
    static Ptr<Dictionary> def(Dictionary::Map keys, const char* item = "TestBombs") {
        return brickDefinition(std::move(keys), item);
    }
    // Creates, initialises and registers in the order the game needs: the controllers' checks for
    // objects still in flight find an object only once it is in the registry. A failed init gives
    // null and registers nothing, so callers assert the result before using it.
    template <class T>
    Ptr<T> launched(const Dictionary* d, b2Vec2 at, b2Vec2 v, float angle = 0) {
        auto o = make<T>();
        if (!o->initWithDictionaryPositionVelocityAngleAngularVelocity(d, at, v, angle, 0)) return nullptr;
        registry()->addNewObject(o.get());
        return o;
    }
    // Game frames: the objects' scheduler gets the slowed step, as under the game scene.
    void frames(int n, std::initializer_list<HXSimpleObject*> objects = {}) {
        // Only the listed objects are updated here, and the caller keeps them alive. Each frame
        // steps the physics first, so a contact found in the step is already known to the update
        // that follows.
        for (int i = 0; i < n; ++i) {
            // Read again in every frame, because an object's update may change the scale for the
            // next one.
            const float dt = kDt * QKScheduler::sharedScheduler()->timeScale();
            physics->step(dt, 10, 3);
            for (HXSimpleObject* o : objects) o->update(dt);
            // The clock moves by the full frame while physics and updates get the slowed step.
            // That gap is what lets a test tell real seconds from slowed ones.
            clock->advance(kDt);
            tick(1, dt);
        }
    }
};
}  // namespace

TEST_F(BombsTest, TheRocketWeavesAlongItsShotAndItsNeighbourInMirrorImage) {
    // The path itself: a quarter period out it is a full amplitude to the side, nose along the path.
    const HXNewM202::Pose start = HXNewM202::poseAt({5, 5}, {1, 0}, 40, 1, 1.5f, 0, 0);
    EXPECT_EQ(start.position, b2Vec2(5, 5));
    // At time 0 the nose's tangent is 2π × 1.5 × 1.5 / 40, about 0.353, which is an angle of about
    // 0.34 rad.
    EXPECT_NEAR(start.angle, std::atan(2 * kAnglePi * 1.5f * 1.5f / 40), 1e-6f);
    const HXNewM202::Pose quarter = HXNewM202::poseAt({5, 5}, {1, 0}, 40, 1, 1.5f, 0, 0.25f);
    // 0.25 s at 40 m/s is 10 m forward, so x goes from 5 to 15, and the amplitude of 1.5 lifts y
    // to 6.5.
    EXPECT_NEAR(quarter.position.x, 15, 1e-4f);
    EXPECT_NEAR(quarter.position.y, 6.5f, 1e-4f);
    EXPECT_NEAR(quarter.angle, 0, 1e-5f);
    const HXNewM202::Pose up = HXNewM202::poseAt({5, 5}, {0, 1}, 40, 1, 1.5f, 0, 0.25f);
    EXPECT_NEAR(up.position.x, 5 - 1.5f, 1e-4f) << "the side is to the left of the shot";
    EXPECT_NEAR(up.angle, kAnglePi / 2, 1e-5f);

    auto d = def({});
    auto a = launched<HXNewM202>(d.get(), {5, 5}, {30, 0});
    auto b = launched<HXNewM202>(d.get(), {5, 12}, {30, 0});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->phi(), b->phi());
    // Two rockets launched one after the other are half a turn apart. The absolute value leaves
    // open which of them has the larger phase.
    EXPECT_NEAR(std::fabs(a->phi() - b->phi()), kAnglePi, 1e-6f);
    // Speed, frequency and amplitude differ from rocket to rocket, so only their half-open ranges
    // can be checked.
    for (auto* r : {a.get(), b.get()}) {
        EXPECT_GE(r->speed(), 30.0f);
        EXPECT_LT(r->speed(), 50.0f);
        EXPECT_GE(r->frequencyHz(), 0.8f);
        EXPECT_LT(r->frequencyHz(), 1.04f);
        EXPECT_GE(r->amplitude(), 1.28f);
        EXPECT_LT(r->amplitude(), 2.08f);
        EXPECT_EQ(r->objBody()->GetGravityScale(), 0);
    }
    frames(10, {a.get(), b.get()});
    // The expected pose is computed from the rocket's own speed, frequency, amplitude and phase,
    // so the check holds whatever values it received.
    const HXNewM202::Pose want = HXNewM202::poseAt({5, 5}, {1, 0}, a->speed(), a->frequencyHz(), a->amplitude(),
                                                   a->phi(), a->flyTime());
    EXPECT_NEAR((a->objBody()->GetPosition() - want.position).Length(), 0, 1e-3f);
    EXPECT_NEAR(a->objBody()->GetAngle(), want.angle, 1e-4f);
    // The velocity is the straight shot's alone, without the sideways part of the weave.
    EXPECT_EQ(a->objBody()->GetLinearVelocity(), a->speed() * b2Vec2(1, 0)) << "contacts see it move";
    // Ten frames, a sixth of a second, advance a phase by 0.13 to 0.17 of a turn, so unequal
    // frequencies hardly disturb the half turn between the two. A negative product means one is
    // above its line and the other below.
    EXPECT_LT((a->objBody()->GetPosition().y - 5) * (b->objBody()->GetPosition().y - 12), 0) << "opposite sides";
    EXPECT_FALSE(a->isExploded());

    // Anything in its way sets it off.
    b2BodyDef bd;
    // The box is 0.5 m to either side, so its near face is 2.5 m ahead. At 30 m/s or more the
    // rocket covers at least 10 m in the 20 frames allowed, and the 6 m half height is far more
    // than the weave.
    bd.position = a->objBody()->GetPosition() + b2Vec2(3, 0);
    b2Body* wall = physics->createBody(bd);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 6);
    wall->CreateFixture(&box, 0);
    for (int i = 0; i < 20 && !a->isExploded(); ++i) frames(1, {a.get()});
    EXPECT_TRUE(a->isExploded());
    physics->destroyBody(wall);
}

TEST_F(BombsTest, AVolleyStartsInsideTheEdgesAndWaitsForTheLastOne) {
    const Point w(32, 20);
    // The touch lies too near the corner, so the centre is moved to 1.5 m from both edges, (1.5,
    // 18.5). The rockets stand 0.7 m from it on the diagonals, s ≈ 0.495 each way, and points 0
    // and 2 are opposite each other.
    const auto corner = HXM202FlashController::launchPoints({0.2f, 19.9f}, w);
    ASSERT_EQ(corner.size(), 4u);
    const float s = 0.7f / std::sqrt(2.0f);
    EXPECT_NEAR(corner[0].x, 1.5f + s, 1e-5f);
    EXPECT_NEAR(corner[0].y, 18.5f + s, 1e-5f);
    EXPECT_NEAR(corner[2].x, 1.5f - s, 1e-5f);
    EXPECT_NEAR(corner[2].y, 18.5f - s, 1e-5f);

    auto volley = make<HXM202FlashController>();
    ASSERT_TRUE(volley->initWithDictionary(Dictionary::create({}).get()));
    EXPECT_TRUE(volley->canCreateNewObjectInPosition({10, 10}));
    auto rocket = launched<HXNewM202>(def({}).get(), {5, 5}, {30, 0});
    EXPECT_FALSE(volley->canCreateNewObjectInPosition({10, 10})) << "a rocket of the last volley flies";

    auto cluster = make<HXClusterBombController>();
    ASSERT_TRUE(cluster->initWithDictionary(Dictionary::create({}).get()));
    EXPECT_TRUE(cluster->canAddNewTrajectoryInPosition(Point(100, 100)));
    auto small = make<HXExplosiveObject>();
    // A plain HXExplosiveObject that carries the small bomb's item name instead of the fixture's
    // default.
    ASSERT_TRUE(small->initWithDictionaryPosition(def({}, "ClusterBombSmall").get(), {20, 10}));
    registry()->addNewObject(small.get());
    EXPECT_FALSE(cluster->canAddNewTrajectoryInPosition(Point(100, 100))) << "a small bomb is still there";
}

TEST_F(BombsTest, TheHolyGrenadeSlowsTheWorldForFourRealSeconds) {
    struct {
        // The factor holds 0.05 for 1.5 s, then rises evenly to 1 at 2 s. Halfway, at 1.75 s, it
        // is 0.05 + 0.95 / 2 = 0.525.
        float t, factor;
    } curve[] = {{0, 0.05f}, {1.5f, 0.05f}, {1.75f, 0.525f}, {2.0f, 1.0f}, {3.0f, 1.0f}};
    for (const auto& c : curve) EXPECT_NEAR(HXHolyGrenade::slowFactorAt(c.t), c.factor, 1e-5f) << c.t;

    auto holy = make<HXHolyGrenade>();
    // The blast itself must not remove the grenade, since its later updates bring the speed back.
    ASSERT_TRUE(holy->initWithDictionaryPosition(def({{"RemoveAfterExplosion", Value(false)}}).get(), {10, 10}));
    registry()->addNewObject(holy.get());
    holy->explosionAction();
    EXPECT_TRUE(holy->slowing());
    EXPECT_FLOAT_EQ(QKScheduler::sharedScheduler()->timeScale(), 0.05f);
    EXPECT_FALSE(holy->sprite()->visible());
    frames(60, {holy.get()});  // one real second
    EXPECT_NEAR(holy->explosionDuration(), 1.0f, 0.03f) << "real seconds, not slowed ones";
    EXPECT_FLOAT_EQ(QKScheduler::sharedScheduler()->timeScale(), 0.05f);
    // 105 frames are 1.75 s, in the middle of the rise. One frame changes the factor by about 0.03
    // there, hence the wide tolerance.
    frames(45, {holy.get()});
    EXPECT_NEAR(QKScheduler::sharedScheduler()->timeScale(), HXHolyGrenade::slowFactorAt(holy->explosionDuration()),
                0.05f);
    EXPECT_GT(QKScheduler::sharedScheduler()->timeScale(), 0.4f);
    // 2.75 s: the world is back at full speed, yet the grenade counts as slowing until its four
    // seconds are over.
    frames(60, {holy.get()});
    EXPECT_FLOAT_EQ(QKScheduler::sharedScheduler()->timeScale(), 1.0f);
    EXPECT_TRUE(holy->slowing());
    frames(90, {holy.get()});
    EXPECT_FALSE(holy->slowing());
    EXPECT_FLOAT_EQ(QKScheduler::sharedScheduler()->timeScale(), 1.0f);
    // The test's own pointer keeps the grenade alive after its removal, so it can still be updated
    // and compared by address.
    const auto& left = registry()->gameObjects();
    EXPECT_EQ(std::find_if(left.begin(), left.end(), [&](const auto& o) { return o.get() == holy.get(); }), left.end())
        << "gone after four real seconds";
}

TEST_F(BombsTest, TheRoundBombsSparksRideItsFuseAndAChainFiresItAtOnce) {
    const Point tip = HXRoundedBomb::fuseTipAt({10, 10}, 0);
    // In points, 10 m is 150. The tip is 21 points from the centre and leans 0.2 rad to the right
    // of upright; turning the bomb by 0.2 rad cancels the lean and puts it at (150, 171).
    EXPECT_NEAR(tip.x, 150 + 21 * std::sin(0.2f), 1e-3f);
    EXPECT_NEAR(tip.y, 150 + 21 * std::cos(0.2f), 1e-3f);
    const Point turned = HXRoundedBomb::fuseTipAt({10, 10}, 0.2f);
    EXPECT_NEAR(turned.x, 150, 1e-3f);
    EXPECT_NEAR(turned.y, 171, 1e-3f);

    auto bomb = launched<HXRoundedBomb>(def({{"ExplosionDelay", Value(2.0f)}}).get(), {10, 10}, {0, 0});
    ASSERT_TRUE(bomb);
    frames(1, {bomb.get()});
    bomb->explodeRequest();  // its own fuse has just been lit: a plain explosive would keep it
    // Three frames are 0.05 s, far short of the 2 s delay, so the request and not the fuse fired
    // it.
    frames(3, {bomb.get()});
    EXPECT_TRUE(bomb->isExploded());

    size_t heard = 0;
    auto listener = make<Object>();
    // The observer must be in place before the F1 is initialised, because the init alone posts the
    // notice. It writes to a local counter, so it is removed before the test ends.
    NotificationCenter::defaultCenter().addObserver(listener.get(), ExplosionObject::kUsedNotification,
                                                    [&](Notification*) { ++heard; });
    auto f1 = make<ExplosionObject>();
    ASSERT_TRUE(f1->initWithDictionaryPosition(def({}).get(), {12, 10}));
    EXPECT_EQ(heard, 1u);
    NotificationCenter::defaultCenter().removeObserver(listener.get());
}

TEST_F(BombsTest, ALaunchedGrenadeLeavesBoostedHeavyAndSpinFreeAndTheLauncherOnesBlowAtAHardHit) {
    const b2Vec2 aim(0.6f, 0.8f);  // the gun's unit aim: the base gives it as the velocity first
    auto grenade = launched<HXPistolGrenade>(def({{"fireSound", Value("Rocket_launch.wav")}}).get(), {10, 10}, aim);
    ASSERT_TRUE(grenade);
    b2Body* b = grenade->objBody();
    // The unit aim is scaled by 61 and 20 is added upwards: (36.6, 48.8 + 20) = (36.6, 68.8).
    EXPECT_NEAR(b->GetLinearVelocity().x, 61 * aim.x, 1e-3f);
    EXPECT_NEAR(b->GetLinearVelocity().y, 61 * aim.y + 20, 1e-3f);
    EXPECT_EQ(b->GetGravityScale(), 2);
    EXPECT_TRUE(b->IsBullet());
    EXPECT_FLOAT_EQ(b->GetAngularDamping(), 100500);
    ASSERT_TRUE(grenade->tail());
    // The trail starts 1.5 m behind the centre along the body's own axis, so it follows the
    // grenade's angle; the sprite side counts in points.
    const b2Vec2 behind = b->GetWorldPoint(b2Vec2(-1.5f, 0));
    EXPECT_NEAR(grenade->tail()->position().x, behind.x * HXPTMRatio, 1e-3f);

    struct {
        float breakVelocity;
        bool explodes;
    } hits[] = {{0, true}, {20, false}};  // a touch (no speed) against no threshold, and against 20 m/s
    for (const auto& h : hits) {
        auto mgl = make<HXMGL_MK_1>();
        // With the automatic explosion off, the hit speed alone decides. Nothing has touched the
        // grenade, so that speed is 0, and a threshold of 0 is met by equality.
        ASSERT_TRUE(mgl->initWithDictionaryPosition(
            def({{"BreakVelocity", Value(h.breakVelocity)}, {"AutoExplodesFromCollision", Value(false)}}).get(), {5, 5}));
        registry()->addNewObject(mgl.get());
        mgl->otherObjectWasHit();
        EXPECT_EQ(mgl->isExploded(), h.explodes) << h.breakVelocity;
    }
}
