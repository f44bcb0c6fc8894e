// Light physical particles: the pool's bound and eviction, life and fade, bounces and
// their squash, sticking to the ground, passing through, righting while falling.
#include <gtest/gtest.h>

#include <cmath>

#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXDroppedMoneyController.h"
#include "core/HXPhysicParticleContainer.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "tests/core/FieldTestSupport.h"
#include "tests/core/fixture/HXTestBall.h"

namespace {
// Steps the particle pool by fixed frames and reads the particles' fields directly. The pool owns
// the particles and hands out plain pointers, which are good only until it evicts, ends or clears
// the particle. The helpers take points and divide by 15 to give the pool metres, while a
// particle's own position and direction are in points again. Later tests follow those that refer
// to particles: the dropped money, the container in the registry and the doll that a flame can set
// alight.
struct LightParticlesTest : FieldTest {
    HXPhysicalParticlesCache* pool() { return HXPhysicalParticlesCache::sharedCache(); }
    Ptr<Dictionary> debris(float life = 2.0f) {
        // The dictionary refers to the frame by name, so the frame has to exist before a particle
        // is made from it.
        HXTestBallObject::ensureBallFrame();
        return Dictionary::create({{"SpriteFrameName", Value(HXTestBallObject::kFrameName)}, {"LifeTime", Value(life)}});
    }
    // A particle at the point (points) moving at the velocity (points per second).
    PhysicParticle* particle(Point at, Point v, float life = 2.0f) {
        PhysicParticle* p = pool()->createParticleWithDictionaryPositionVelocityAngleAngularVelocity(
            debris(life).get(), b2Vec2(at.x / 15, at.y / 15), b2Vec2(v.x / 15, v.y / 15), 0, 0);
        // Without damping the velocity stays as given, so the distances and bounce speeds can be
        // worked out by hand.
        p->linearDamping = 0;
        return p;
    }
};
}  // namespace

namespace {
// Particles are told apart by a number kept in their restitution (freed records may
// be reused at the same address).
std::vector<int> poolIds(HXPhysicalParticlesCache* pool) {
    std::vector<int> ids;
    for (uint32_t i = 0; i < pool->count(); ++i) ids.push_back(static_cast<int>(pool->particleAt(i)->restitution));
    return ids;
}
void makeNumbered(HXPhysicalParticlesCache* pool, int id, bool evictable = true) {
    // Making a particle may itself evict an older one. The flags set below therefore matter for
    // later evictions, not for this one.
    PhysicParticle* p = pool->createDefaultParticle();
    p->restitution = static_cast<float>(id);
    p->removeFromCacheOnOverflow = evictable;
}
}  // namespace

TEST_F(LightParticlesTest, ThePoolHoldsItsSizePlusOneAndEvictsTheOldestEvictable) {
    makeNumbered(pool(), 0, false);
    // With number 0 this makes 121 particles, one more than the default size of 120, and none has
    // been evicted yet.
    for (int i = 1; i < 121; ++i) makeNumbered(pool(), i);
    EXPECT_EQ(pool()->count(), 121u) << "the pool reaches its size + 1 before evicting";
    makeNumbered(pool(), 121);
    std::vector<int> ids = poolIds(pool());
    ASSERT_EQ(ids.size(), 121u);
    EXPECT_EQ(ids[0], 0) << "the one that may not be evicted stays";
    EXPECT_EQ(ids[1], 2) << "the oldest evictable one went";
    EXPECT_EQ(ids.back(), 121);

    pool()->removeAllParticles();
    // Size 2 holds three particles, so the fourth pushes out number 0 although it is marked as not
    // evictable. The mark gives preference, not a guarantee.
    pool()->setParticlesCacheSize(2);
    for (int i = 0; i < 4; ++i) makeNumbered(pool(), i, false);
    EXPECT_EQ(poolIds(pool()), (std::vector<int>{1, 2, 3})) << "with none evictable the oldest of all goes";
}

TEST_F(LightParticlesTest, AnEvictedCoinIsForgottenByTheDroppedMoney) {
    // Size 0 still holds one particle, the coin, and the next creation evicts it. The coin pointer
    // must not be followed after that.
    pool()->setParticlesCacheSize(0);
    PhysicParticle* coin = particle(Point(100, 200), Point(0, 0));
    HXDroppedMoneyController::sharedController()->addMoneyParticle(coin);
    pool()->createDefaultParticle();
    pool()->createDefaultParticle();
    EXPECT_EQ(HXDroppedMoneyController::sharedController()->particles().count, 0u);
    // The touch is on the coin's old place: a controller that still kept the coin would be reading
    // a freed record.
    EXPECT_FALSE(HXDroppedMoneyController::sharedController()->handleTouchAtPosition(Point(100, 200)));
}

TEST_F(LightParticlesTest, LifeZeroFadesOnTheFirstUpdateAndEndsAfterTheFade) {
    PhysicParticle* p = particle(Point(200, 200), Point(0, 0), 0);
    // A weak pointer, so that the test does not itself keep the sprite alive past the end of the
    // fade.
    WeakPtr<QKNode> node = p->sprite;
    ASSERT_TRUE(node);
    // Three frames of 1/60 s make up the fade. One update starts it, and the five that follow are
    // more than enough to finish it.
    p->fadeTime = 0.05f;
    pool()->update(1.0f / 60);
    EXPECT_TRUE(p->isFading);
    EXPECT_EQ(pool()->count(), 1u);
    for (int i = 0; i < 5; ++i) pool()->update(1.0f / 60);
    EXPECT_EQ(pool()->count(), 0u) << "the node was removed at the end of the fade";
    EXPECT_FALSE(node) << "and freed";
}

// A particle that has all but stopped creeps by less than a float step once its place is in
// metres: the step's ray has no length then, and the physics library aborts on such a ray.
// The particle still moves on by its step, and the game goes on.
TEST_F(LightParticlesTest, ACreepTooSmallForMetresMovesOnWithoutARay) {
    const float dt = 1.0f / 60;
    float x = 0, step = 0;
    // Looks for a place where the next float in points gives the same float in metres. From 480 to
    // 512 points floats lie 2^-15 apart, about 0.000002 m after the division by 15, while floats
    // just above 32 m lie about 0.0000038 apart, so neighbours can round to one value.
    for (float at = 301; at < 2000 && step == 0; at += 1) {
        const float next = std::nextafter(at, 3000.0f);
        const float v = (next - at) / dt;
        // The first condition makes sure that one step lands exactly on the neighbouring float;
        // the second, that the move vanishes in metres.
        if (at + v * dt == next && at / 15 == next / 15) x = at, step = v;
    }
    ASSERT_GT(step, 0) << "no place where a point step vanishes in metres";
    // Gravity would add to the velocity, and the step would no longer be the tiny one searched
    // for.
    HXWorld->SetGravity(b2Vec2(0, 0));
    PhysicParticle* p = particle(Point(x, 200), Point(0, 0));
    // Set again in points, because the way through metres at creation may have rounded the place.
    p->position = Point(x, 200);
    p->dir = Point(step, 0);
    pool()->update(dt);
    EXPECT_EQ(p->position.x, std::nextafter(x, 3000.0f)) << "moved on by its step";
    EXPECT_EQ(p->position.y, 200);
}

TEST(BounceSquashTest, ScaleBySpeed) {
    struct Case {
        // From 85 to 100 the width grows by 0.004 and the height shrinks by 0.005 per unit of
        // speed. Carried on to 120 that would give 1.29 and 0.6; the expected 1.25 and 0.65 show
        // that the squash grows more slowly there.
        float speed, sx, sy;
    } cases[] = {{120, 1.25f, 0.65f}, {100, 1.21f, 0.7f}, {85, 1.15f, 0.775f}};
    for (const Case& c : cases) {
        const Point s = PhysicParticleBounceScale(c.speed);
        EXPECT_NEAR(s.x, c.sx, 1e-4f) << c.speed;
        EXPECT_NEAR(s.y, c.sy, 1e-4f) << c.speed;
    }
}

TEST_F(LightParticlesTest, BouncesOffTheGroundWithRestitutionAndSquashesWhenFast) {
    // The bottom edge's top is at 1.9 m = 28.5 points: one step reaches it.
    struct Case {
        float speed;
        bool squash;
    } cases[] = {{120, true}, {60, false}};
    for (const Case& c : cases) {
        // The gap to the ground is half a point, and one frame covers 120 / 60 = 2 points or 60 /
        // 60 = 1 point, so both speeds hit it in the first update.
        PhysicParticle* p = particle(Point(200, 29), Point(0, -c.speed));
        p->restitution = 1.0f;
        p->needPlayBounceEffect = true;
        pool()->update(1.0f / 60);
        EXPECT_GT(p->dir.y, 0) << c.speed;
        EXPECT_NEAR(p->dir.y, c.speed, 0.01f);
        EXPECT_FLOAT_EQ(p->position.y, 29) << "the position does not move in a bounce";
        EXPECT_TRUE(p->bottomCollisionOccured);
        EXPECT_EQ(p->sprite->getActionByTag(kPhysicParticleBounceTag) != nullptr, c.squash) << c.speed;
        pool()->removeAllParticles();
    }
}

TEST_F(LightParticlesTest, StuckParticlesStopAndKindOneNineteenLetsThemThrough) {
    // One frame would carry the particle 300 / 60 = 5 points down to 25, below the ground, so it
    // has to stop on the edge at 28.5. The second update shows that it stays there.
    PhysicParticle* sticky = particle(Point(100, 30), Point(0, -300));
    sticky->isNeedSetStatic = true;
    pool()->update(1.0f / 60);
    EXPECT_TRUE(sticky->isStatic);
    EXPECT_NEAR(sticky->position.y, 28.5f, 0.01f);
    pool()->update(1.0f / 60);
    EXPECT_NEAR(sticky->position.y, 28.5f, 0.01f);

    b2BodyDef bd;
    bd.position = b2Vec2(20, 10);
    b2Body* wall = physics->createBody(bd);
    b2PolygonShape box;
    // The wall's centre is at 300 points and its half width is 7.5, so the near face is at 292.5.
    // The particles start at 291 and a frame takes them 10 points on, into the wall.
    box.SetAsBox(0.5f, 3);
    wall->CreateFixture(&box, 0);
    auto* data = new GameObjectData(kGameObjectDataTypeObject, 119);
    HXSetBodyData(wall, data);
    PhysicParticle* through = particle(Point(20 * 15 - 9, 150), Point(600, 0));
    pool()->update(1.0f / 60);
    EXPECT_GT(through->position.x, 20 * 15 - 9) << "it moved on through the wall";
    EXPECT_GT(through->dir.x, 0);
    // The kind is looked up again when a particle meets the wall, so changing it in place is
    // enough.
    data->kind = 0;
    PhysicParticle* bounced = particle(Point(20 * 15 - 9, 150), Point(600, 0));
    pool()->update(1.0f / 60);
    EXPECT_LT(bounced->dir.x, 0) << "a wall of another kind turns it back";
    HXDeleteBodyData(wall);
    physics->destroyBody(wall);
}

TEST_F(LightParticlesTest, RightingTurnsTowardsTheSpin) {
    struct Case {
        // From 45 degrees the particle turns on in the direction of its spin to the next upright
        // position: forward to 360 or back to 0.
        float spin, end;
    } cases[] = {{90, 360}, {-90, 0}};
    for (const Case& c : cases) {
        PhysicParticle* p = particle(Point(200, 90), Point(0, -30));
        p->isRestrictedRotation = true;
        p->isFixedRotation = true;
        p->rotationSpeed = c.spin;
        p->sprite->setRotation(45);
        pool()->update(1.0f / 60);
        EXPECT_TRUE(p->isRotationRestrictionStarted);
        EXPECT_FLOAT_EQ(p->endRotationForRestriction, c.end) << c.spin;
        // The limit of 200 frames ends the loop even if the particle should never land; the check
        // after it then fails instead of the test hanging.
        for (int i = 0; i < 200 && !p->bottomCollisionOccured; ++i) pool()->update(1.0f / 60);
        EXPECT_TRUE(p->bottomCollisionOccured);
        // Both cases finish at 0, so a turn that ended at 360 has been brought back to the plain
        // upright value.
        EXPECT_FLOAT_EQ(p->sprite->rotation(), 0);
        pool()->removeAllParticles();
    }
}

TEST_F(LightParticlesTest, AContainerIsAMissileThatLeavesTheRegistryWhenItsParticleEnds) {
    HXTestBallObject::ensureBallFrame();
    // A factory of its own with a single definition, so the test does not depend on the fixture
    // catalogue.
    auto factory = make<HXObjectFactory>();
    factory->initWithDefinitions(Dictionary::create({{"Spark", Value(Dictionary::create({
        {"ClassName", Value("HXPhysicParticleContainer")}, {"itemID", Value("Spark")},
        {"SpriteFrameName", Value(HXTestBallObject::kFrameName)}, {"LifeTime", Value(0.1)}, {"FadeTime", Value(0.05)}}))}}).get());
    // Held weakly, so the test can see the object freed once the registry lets go of it.
    WeakPtr<HXGameObject> spark = factory->createMissileObjectPositionVelocityAngleAngularVelocity(
        "Spark", b2Vec2(10, 10), b2Vec2(2, 0), 0, 0).get();
    ASSERT_TRUE(spark);
    EXPECT_EQ(registry()->getObjectsOfType("Spark").size(), 1u);
    tick(3);
    // The start at 10 m is 150 points; three frames at 2 m/s add about 1.5 points.
    EXPECT_GT(static_cast<HXPhysicParticleContainer*>(spark.get())->particle().position.x, 150) << "it flies";
    // Life and fade together last 0.15 s, or 9 frames, well within the 23 ticked by now.
    tick(20);
    EXPECT_TRUE(registry()->getObjectsOfType("Spark").empty());
    EXPECT_FALSE(spark) << "freed once its particle ended";
}

TEST_F(LightParticlesTest, AStuckFlameSetsTheDollAlightOnlyWithinReachOfALeg) {
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(GRUMBO_RESOURCES "/Grumbo.plist",
                                                                                    GRUMBO_RESOURCES "/Grumbo.png");
    Ptr<NewGrumbo> grumbo = NewGrumbo::node();
    ASSERT_TRUE(grumbo);
    layer->addChildZ(grumbo.get(), 400);
    grumbo->resetPosition();
    // Squared distances in metres from one leg, on the side away from the other.
    struct Case {
        bool right;
        float squared;
        bool burns;
    } cases[] = {{true, 1.4f, true}, {true, 1.6f, false}, {false, 1.4f, true}, {false, 1.6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.right ? "right leg " : "left leg ") << c.squared);
        b2Body* leg = c.right ? grumbo->rightLeg() : grumbo->leftLeg();
        b2Body* other = c.right ? grumbo->leftLeg() : grumbo->rightLeg();
        // Pointing away from the other leg keeps the flame out of that leg's reach, so the result
        // depends on the leg under test.
        b2Vec2 away = leg->GetPosition() - other->GetPosition();
        away.Normalize();
        // The unit vector is stretched by the root of the squared distance: 1.4 gives about 1.18 m
        // and 1.6 about 1.26 m, so the limit lies between them.
        const b2Vec2 at = leg->GetPosition() + std::sqrt(c.squared) * away;
        PhysicParticle* flame = particle(Point(at.x * 15, at.y * 15), Point(0, 0));
        flame->isFire = true;
        // Marked as stuck by hand, so the flame need not fall and land first.
        flame->isStatic = true;
        flame->grumbo = grumbo;
        pool()->update(1.0f / 60);
        EXPECT_EQ(grumbo->particleEffect()->currentState() == HXGrumboParticleEffect::kStateBurning, c.burns);
        // Puts the doll out, since a fire left over from one case would make the next one appear
        // to burn.
        grumbo->particleEffect()->setFireGrumbo(false);
        pool()->removeAllParticles();
    }
    removeDoll(grumbo);
}
