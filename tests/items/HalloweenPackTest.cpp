// The Halloween pack's deadly skull and jack-o-lantern on the field: the flames kept in
// the pumpkin's box, the fire out at once when it explodes, and the skull's burning eye on
// its top jaw, stopped when the skull goes.
#include <gtest/gtest.h>

#include "engine/HXWorldGlobals.h"
#include "packs/halloween/HXBroom.h"
#include "packs/halloween/HXDeadlySkull.h"
#include "packs/halloween/HXJackOLantern.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// A broom that has just touched a body at a point of it (local, metres) at that speed.
struct TouchedBroom : HXBroom {
    void touched(b2Body* body, b2Vec2 local, float speed) {
        collidedBody_ = body;
        collidedBodyLocalContactPoint_ = local;
        contactVelocity_ = speed;
    }
};

struct HalloweenPackTest : ItemsTest {
    // A frame of that name showing the test brick.
    static void addFrame(const std::string& name) {
        QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
        frames->addSpriteFrameName(frames->spriteFrameByName("TestBrick.png"), name);
    }
};
}  // namespace

TEST_F(HalloweenPackTest, TheFlamesBounceOffTheWallsOfThePumpkinsBox) {
    const float P = HXPTMRatio;
    struct Case {
        Point at, dir, want;
    } cases[] = {
        {Point(-1.35f * P, 0), Point(-3, 1), Point(3, 1)},        // the left wall, going out: turned
        {Point(-1.35f * P, 0), Point(3, 1), Point(3, 1)},         // going in already: kept
        {Point(1.36f * P, 0), Point(2, -1), Point(-2, -1)},       // the right wall
        {Point(0, 10 - 0.68f * P), Point(1, -4), Point(1, 4)},    // the floor, 10 points above -0.68 m
        {Point(0, -0.68f * P), Point(1, -4), Point(1, 4)},        // under it
        {Point(0, 11 - 0.68f * P), Point(1, -4), Point(1, -4)},   // a point above that floor: free
        {Point(0, 0.68f * P), Point(1, 4), Point(1, -4)},         // the ceiling
        {Point(0.5f * P, 0.2f * P), Point(5, 5), Point(5, 5)},    // inside: untouched
    };
    Ptr<HXJackOLanternFireSystem> fire = make<HXJackOLanternFireSystem>();
    ASSERT_TRUE(fire->initWithTotalParticles(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) ASSERT_TRUE(fire->addParticle());
    for (size_t i = 0; i < std::size(cases); ++i) {
        fire->particles()[i].position = cases[i].at;
        fire->particles()[i].mode.A.direction = cases[i].dir;
    }
    fire->preStep(kDt);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(fire->particles()[i].mode.A.direction.x, cases[i].want.x) << i;
        EXPECT_EQ(fire->particles()[i].mode.A.direction.y, cases[i].want.y) << i;
    }
}

TEST_F(HalloweenPackTest, ThePumpkinsFireGoesOutTheMomentItExplodes) {
    addFrame("Jack`o`Lantern_back.png");
    auto def = definition({{"itemID", Value("JackOLantern")}, {"SpriteFrameName", Value("TestBrick.png")},
                           {"ExplosionDelay", Value(5.0)}, {"ExplosionRadius", Value(4.0)}});
    Ptr<HXJackOLantern> pumpkin = objectWith<HXJackOLantern>(def.get(), b2Vec2(8, 8));
    ASSERT_TRUE(pumpkin);
    ASSERT_TRUE(pumpkin->backSprite());
    EXPECT_EQ(pumpkin->backSprite()->zOrder(), HXJackOLantern::kLayerZ);
    HXJackOLanternFireSystem* fire = pumpkin->fireEmitter();
    ASSERT_TRUE(fire) << "FX_fire_JackOLatern.plist is in the items' resources";
    EXPECT_TRUE(fire->active());
    fire->onEnter();  // the layer is not on the stage here: the binding runs on the fire's actions
    for (int i = 0; i < 3; ++i) {
        tick(1);
        QKScheduler::sharedScheduler()->tick(kDt);
    }
    EXPECT_NEAR(fire->position().x, 8 * HXPTMRatio, 0.5f) << "kept on the body";
    EXPECT_NEAR(fire->position().y, (8 - 0.3f) * HXPTMRatio, 0.5f) << "0.3 m below its centre";
    pumpkin->explode();
    EXPECT_FALSE(fire->active());
    EXPECT_EQ(fire->position(), Point(-1000, -1000));
    for (int i = 0; i < 3; ++i) {
        tick(1);
        QKScheduler::sharedScheduler()->tick(kDt);
    }
    EXPECT_EQ(fire->position(), Point(-1000, -1000)) << "no longer bound to the body";
}

TEST_F(HalloweenPackTest, TheSkullsEyeBurnsOnItsTopJawAndStopsWithTheSkull) {
    EXPECT_EQ(HXDeadlySkull::eyePositionForJawSize(Size(62, 30)), Point(31 + 0.9f * HXPTMRatio, 15 - 0.4f * HXPTMRatio));
    // A definition without jaw frames: the skull still stands and goes safely.
    auto def = definition({{"itemID", Value("DeadlySkull")}, {"SpriteFrameName", Value("TestBrick.png")}});
    Ptr<HXDeadlySkull> skull = objectWith<HXDeadlySkull>(def.get(), b2Vec2(8, 8));
    ASSERT_TRUE(skull);
    QKParticleSystem* eye = skull->eyeSystem();
    ASSERT_TRUE(eye) << "FX_DeadlySkull_0.plist is in the items' resources";
    Ptr<QKParticleSystem> keep(eye);
    EXPECT_TRUE(eye->active());
    tick(5);
    registry()->removeAllObjects();
    skull = nullptr;
    EXPECT_FALSE(keep->active()) << "the eye stops with the skull";
}

TEST_F(HalloweenPackTest, TheBroomTrailsMoreTheFasterItIsCarriedAndHitsHardAtFortyMetresASecond) {
    auto emitter = [](const char* file) {
        return Value(definition({{"ParticleSystemName", Value(file)}}).get());
    };
    auto emitters = Array::create({emitter("FX_Broom_STARS.plist"), emitter("FX_Broom_TAIL.plist")});
    auto def = definition({{"itemID", Value("Broom")}, {"SpriteFrameName", Value("TestBrick.png")}, {"IsDragable", Value(true)},
                           {"ParticleEmitter", Value(emitters.get())}, {"ObjectHitEmitter", Value("FX_Broom_HIT.plist")}});
    Ptr<TouchedBroom> broom = objectWith<TouchedBroom>(def.get(), b2Vec2(8, 8));
    ASSERT_TRUE(broom);
    ASSERT_EQ(broom->particleExplosionSystems().size(), 2u) << "both emitter files are in the resources";
    EXPECT_EQ(broom->objBody()->GetAngularDamping(), 0) << "it spins freely";
    QKParticleSystem* stars = broom->particleExplosionSystems().at("FX_Broom_STARS.plist").get();
    QKParticleSystem* tail = broom->particleExplosionSystems().at("FX_Broom_TAIL.plist").get();
    const float rate = broom->initialEmissionRateOfStars(), life = broom->initialLifeOfStars();
    const float tailRate = broom->initialEmissionRateOfTails();
    ASSERT_GT(rate, 0);
    ASSERT_GT(tailRate, 0);
    struct Case {
        float speed, k;
    } cases[] = {{0, 0}, {30, 0.3f}, {100, 1}, {250, 1}};
    for (const Case& c : cases) {
        broom->objBody()->SetLinearVelocity(b2Vec2(0.6f * c.speed, -0.8f * c.speed));
        broom->updateEmitter(kDt);
        EXPECT_NEAR(stars->emissionRate(), c.k * rate, 1e-3) << c.speed;
        EXPECT_NEAR(stars->life(), (1 - 0.5f * c.k) * life, 1e-4) << "fast stars live shorter";
        EXPECT_NEAR(tail->emissionRate(), c.k * tailRate, 1e-3) << c.speed;
    }
    broom->deattach();
    EXPECT_FALSE(stars->active()) << "let go, it stops emitting";
    EXPECT_FALSE(tail->active());
    // A hit on a body: one effect at 40 m/s, none at 39.
    b2BodyDef bd;
    bd.position.Set(12, 6);
    bd.angle = 0.5f;
    b2Body* part = HXWorld->CreateBody(&bd);
    broom->touched(part, b2Vec2(1, 0), 39);
    broom->resetObjectHitSystems();
    EXPECT_EQ(broom->hitEffects(), 0u);
    broom->touched(part, b2Vec2(1, 0), 40);
    broom->resetObjectHitSystems();
    EXPECT_EQ(broom->hitEffects(), 1u);
    broom = nullptr;
    HXWorld->DestroyBody(part);
}
