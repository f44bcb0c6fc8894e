// Explosives: the push of an explosion against distance and its radius edge, whom it
// spares, the character hurt and paid once, the fuse with and without the swell, the
// filter time between explosions of one item, the screen shake, chain reactions, the
// flash, and an explosive whose body is gone.
#include <gtest/gtest.h>

#include <memory>

#include "core/HXShakeObject.h"
#include "items/framework/HXExplosiveObject.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// The tests either call createExplosionAtPosWithInfo directly, with an info filled in by hand, or
// build a bomb from a dictionary and let it explode by a call, a fuse, a neighbour or a hit. For a
// bomb, isExploded turns true first and blastsCount rises when the swell is over, or in the same
// call when there is none. Time is moved by hand through a manual clock and two schedulers. The
// explosion log and the shake counter belong to the class, not to a bomb, so they are cleared
// before each test.
struct ExplosiveObjectTest : ItemsTest {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(100.0);

    // The clock is put in place before a test makes any bomb, so fuses and filter times count from
    // a known 100 s.
    void SetUp() override {
        ItemsTest::SetUp();
        Clock::setShared(clock);
        HXWorld->SetGravity(b2Vec2(0, 0));
        HXExplosiveObject::explosionLog().clear();
        HXExplosiveObject::shakeCounter() = 0;
    }
    // The base fixture goes first, while the manual clock is still the shared one; the clock is
    // given back last.
    void TearDown() override {
        ItemsTest::TearDown();
        Clock::setShared(nullptr);
    }
    // A free dynamic ball of radius 0.5 at the point, with or without a record.
    b2Body* ball(b2Vec2 at, GameObjectData* data = nullptr) {
        // The mass is the area times the density of 1, about 0.785. The record is handed to the
        // body as it is, and a test that passes one also deletes it.
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = at;
        b2Body* b = physics->createBody(bd);
        b2CircleShape c;
        c.m_radius = 0.5f;
        b->CreateFixture(&c, 1.0f);
        if (data) HXSetBodyData(b, data);
        return b;
    }
    // Frames of both schedulers (delayed calls and node actions), the clock moving along.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the schedulers run, so whatever they call already sees the
            // time of the new frame. Leaving out either scheduler would stall the delayed calls or
            // the swell.
            clock->advance(kDt);
            tick(1);
            QKScheduler::sharedScheduler()->tick(kDt);
        }
    }
    Ptr<HXExplosiveObject> bomb(Dictionary::Map keys, b2Vec2 at = b2Vec2(8, 8)) {
        // emplace does not replace a key that is already there, so a test may pass its own sprite
        // or item ID.
        keys.emplace("SpriteFrameName", Value("TestBrick.png"));
        keys.emplace("itemID", Value("TestBomb"));
        auto def = definition(std::move(keys));
        auto b = objectWith<HXExplosiveObject>(def.get(), at);
        if (b && b->sprite()) b->sprite()->onEnter();  // its swell runs on the node's actions
        return b;
    }
};
}  // namespace

TEST_F(ExplosiveObjectTest, ThePushGrowsWithTheDistanceAndStopsAtTheRadius) {
    const b2Vec2 c(10, 10);
    // The distances are 2.5, 5 and exactly 6, against the default radius of 6. The firework is
    // only about 1.4 away, so nothing but its record can spare it.
    b2Body* near = ball(c + b2Vec2(2.5f, 0));
    b2Body* far = ball(c + b2Vec2(0, -5));
    b2Body* edge = ball(c + b2Vec2(-6, 0));
    auto* fireworkData = new GameObjectData(kGameObjectDataTypeObject, 114);
    b2Body* firework = ball(c + b2Vec2(1, 1), fireworkData);
    ExplosiveObjectData info;
    EXPECT_FLOAT_EQ(info.explosionRadius, 6);
    EXPECT_FLOAT_EQ(info.explosionPower, 30500);
    EXPECT_EQ(info.explosionDamageCategory, "Explosives");
    // The impulse is the power times the distance: 100 * 2.5 = 250 on the near ball and 500 on the
    // far one. Divided by a mass of about 0.785 that is some 318 and 637. An impulse changes the
    // velocity at once, so no step is needed before reading it.
    info.explosionPower = 100;
    const unsigned pushed = HXExplosiveObject::createExplosionAtPosWithInfo(c, &info);
    // The result counts the bodies pushed, here near and far, and leaves out the edge and the
    // firework.
    EXPECT_EQ(pushed, 2u);
    const float m = near->GetMass();
    EXPECT_NEAR(near->GetLinearVelocity().x, 100 / m * 2.5f, 1e-3f);
    EXPECT_NEAR(far->GetLinearVelocity().y, -100 / m * 5.0f, 1e-3f);
    EXPECT_NEAR(far->GetLinearVelocity().Length(), 2 * near->GetLinearVelocity().Length(), 1e-3f)
        << "twice as far, twice the push";
    EXPECT_EQ(near->GetAngularVelocity(), 0) << "pushed at the centre of mass";
    EXPECT_EQ(edge->GetLinearVelocity().Length(), 0) << "exactly on the radius is outside";
    EXPECT_EQ(firework->GetLinearVelocity().Length(), 0) << "the fireworks' bodies are spared";
    HXDeleteBodyData(firework);
}

TEST_F(ExplosiveObjectTest, ObjectsOfTheSameItemAreSparedWhenAskedButStillSetOff) {
    // All the others are within the radius, at 2 or less from the source, so distance does not
    // explain who is spared. Only the source carries the flag; the stranger has no record and
    // therefore counts as another type.
    auto source = bomb({{"DoesntApplyImpulseToSameTypeObjects", Value(true)}, {"ExplosionDelay", Value(-1.0f)}});
    auto other = bomb({{"ExplodesFromObjects", Value(Array::create({Value("TestBomb")}))}}, b2Vec2(10, 8));
    auto deaf = bomb({}, b2Vec2(9, 9));
    b2Body* stranger = ball(b2Vec2(8, 10));
    ASSERT_TRUE(source && other && deaf);
    source->explode();
    EXPECT_EQ(source->blastsCount(), 0u) << "it swells first";
    // The swell lasts 0.1 s, six frames, and the two extra ones cover the late start of scheduled
    // steps.
    frames(8);
    EXPECT_EQ(source->blastsCount(), 1u);
    EXPECT_EQ(other->objBody()->GetLinearVelocity().Length(), 0) << "the same item is not pushed";
    EXPECT_GT(stranger->GetLinearVelocity().Length(), 0);
    // Setting off a neighbour is not part of the blast itself but follows on a tick, so it needs
    // frames of its own.
    frames(3);
    EXPECT_TRUE(other->isExploded()) << "but the listed item set it off, at the next tick";
    EXPECT_FALSE(deaf->isExploded()) << "an explosive with neither list is never set off";
}

TEST_F(ExplosiveObjectTest, TheFuseCountsFromCreationWithTheSwellAfterIt) {
    struct Case {
        float delay, scale;
        int explodeFrame, blastFrame;  // first frame at which each has happened
    };
    // A delayed call and each step of a sequence begin at the tick after they are
    // started, so the frames run up to two behind the seconds.
    const Case cases[] = {
        {3.0f, 1.5f, 180, 186},  // explode at 3.0 s, blast after the 0.1 s swell
        {3.0f, 1.0f, 174, 174},  // no swell: both at 2.9 s
        {0.05f, 0.0f, 1, 1},     // no swell and under 0.1 s: at the first tick
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delay + c.scale);
        auto b = bomb({{"ExplosionDelay", Value(c.delay)}, {"ExplosionSpriteScale", Value(c.scale)}});
        ASSERT_TRUE(b);
        // -1 stands for "not yet". A bomb that never explodes keeps it and fails the lower bound
        // below.
        int exploded = -1, blasted = -1;
        // 200 frames leave room for the latest blast expected, frame 186 plus two.
        for (int f = 1; f <= 200 && blasted < 0; ++f) {
            frames(1);
            if (exploded < 0 && b->isExploded()) exploded = f;
            if (blasted < 0 && b->blastsCount() > 0) blasted = f;
        }
        EXPECT_GE(exploded, c.explodeFrame);
        EXPECT_LE(exploded, c.explodeFrame + 2);
        // The late start shifts both frames alike, so their difference can be checked exactly: 6
        // with the swell, 0 without.
        EXPECT_EQ(blasted - exploded, c.blastFrame - c.explodeFrame) << "the swell takes 0.1 s";
    }
}

TEST_F(ExplosiveObjectTest, TheFilterTimeHoldsASecondExplosionBackForTheRest) {
    auto first = bomb({{"ExplosionFilterTime", Value(1.0f)}, {"ExplosionSpriteScale", Value(1.0f)}});
    // At 12 from the first bomb it is outside the radius of 6, so the blast does not reach it.
    // What links the two is the item ID they share.
    auto second = bomb({{"ExplosionFilterTime", Value(1.0f)}, {"ExplosionSpriteScale", Value(1.0f)}}, b2Vec2(20, 8));
    first->explode();
    EXPECT_EQ(first->blastsCount(), 1u);
    // 18 frames of the 60 in the filter second leave 42. The held explosion is therefore still
    // waiting after 40 more frames and done after 44. It is delayed, not dropped, and needs no
    // second call to explode.
    frames(18);  // 0.3 s
    second->explode();
    EXPECT_FALSE(second->isExploded()) << "held back for the remaining 0.7 s";
    frames(40);
    EXPECT_FALSE(second->isExploded());
    frames(4);
    EXPECT_TRUE(second->isExploded());
    EXPECT_EQ(second->blastsCount(), 1u);
}

TEST_F(ExplosiveObjectTest, EveryThirdShakingExplosionShakesTheScreen) {
    // A new bomb each round, since the count runs across bombs. The first two only raise it; the
    // third shakes the layer and sets it back to 0.
    for (int i = 0; i < 3; ++i) {
        auto b = bomb({{"shakeScreen", Value(true)}, {"ExplosionSpriteScale", Value(1.0f)}}, b2Vec2(8 + 2.0f * i, 8));
        // The number of shakes is taken anew each round, so only one added by this very explosion
        // counts.
        const size_t before = layer->shakeObjects().size();
        b->explode();
        EXPECT_EQ(layer->shakeObjects().size() > before, i == 2) << i;
    }
    EXPECT_EQ(HXExplosiveObject::shakeCounter(), 0) << "the counter restarts";
}

TEST_F(ExplosiveObjectTest, TheDollIsHurtAndPaidOnceButEveryPartIsPushed) {
    addDoll();
    ASSERT_TRUE(grumbo);
    const float health = grumbo->health();
    const long money = HXGlobalStatistic::sharedStatistic()->money();
    ExplosiveObjectData info;
    info.explosionDamage = 100;
    info.explosionMoney = 7;
    // One unit below the body, so the push on the head points upwards and must raise its vertical
    // velocity.
    const b2Vec2 at = grumbo->body()->GetPosition() + b2Vec2(0, -1);
    const b2Vec2 v0 = grumbo->head()->GetLinearVelocity();
    // The blast reaches several bodies of the doll, yet health falls by 100 and money rises by 7
    // just once. Paying or hurting per body would give multiples of these.
    HXExplosiveObject::createExplosionAtPosWithInfo(at, &info);
    EXPECT_FLOAT_EQ(grumbo->health(), health - 100);
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money() - money, 7);
    EXPECT_GT(grumbo->head()->GetLinearVelocity().y, v0.y);
    EXPECT_GT(grumbo->body()->GetLinearVelocity().Length(), 0);

    // The default info carries neither damage nor money, so a second blast at the same point
    // leaves both totals as they were.
    ExplosiveObjectData harmless;
    HXExplosiveObject::createExplosionAtPosWithInfo(at, &harmless);
    EXPECT_FLOAT_EQ(grumbo->health(), health - 100) << "no damage, no pay";
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money() - money, 7);
}

TEST_F(ExplosiveObjectTest, TheBlastFlashesEmitsAndGoesAndABodilessBombIsSkipped) {
    // A count of 3 with a single entry draws that entry three times, which makes the number of
    // shards certain.
    auto def = definition({{"Objects", Value(Array::create({Value(definition({{"SpriteFrameName", Value("TestBrick.png")},
                                                                              {"itemID", Value("TestShard")}}))}))},
                           {"ObjectsCount", Value(3)}});
    auto b = bomb({{"hasExplosionBlink", Value(true)},
                   {"ExplosionSpriteScale", Value(1.0f)},
                   {"EmittedOnExplosionObjects", Value(def)}});
    // The bomb must be in the registry first, or finding no "TestBomb" there after the blast would
    // prove nothing.
    registry()->addNewObject(b.get());
    // With a scale of 1 the blast happens inside this call, so flash, shards and removal can be
    // checked without running frames.
    b->explode();
    QKNode* flare = layer->getChildByTag(HXExplosiveObject::kFlareTag);
    ASSERT_TRUE(flare) << "the flash is on the game layer";
    EXPECT_EQ(flare->zOrder(), HXExplosiveObject::kFlareZ);
    EXPECT_EQ(registry()->getObjectsOfType("TestShard").size(), 3u) << "three shards thrown out";
    EXPECT_TRUE(registry()->getObjectsOfType("TestBomb").empty()) << "removed after the blast";

    auto gone = bomb({{"ExplosionSpriteScale", Value(1.0f)}});
    // Without a body there is no place to explode at. The call then leaves the bomb unmarked, so
    // isExploded stays false and no blast is counted.
    gone->destroyObjBody();
    gone->explode();
    EXPECT_FALSE(gone->isExploded());
    EXPECT_EQ(gone->blastsCount(), 0u);
}

TEST_F(ExplosiveObjectTest, AHitExplodesItFromTheBreakVelocityOn) {
    struct Case {
        float breakVelocity;
        bool explodes;
    };
    // The bomb hits the floor at about 25, which is above 0 and 15 but below 40. A break velocity
    // of 0 does not switch the collision trigger off.
    const Case cases[] = {{0, true}, {15, true}, {40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breakVelocity);
        auto b = bomb({{"AutoExplodesFromCollision", Value(true)},
                       {"BreakVelocity", Value(c.breakVelocity)},
                       {"ExplosionSpriteScale", Value(1.0f)}},
                      b2Vec2(8, 6));
        // Gravity is off in this fixture, so the speed on impact is close to the one set here.
        b->objBody()->SetLinearVelocity(b2Vec2(0, -25));  // down onto the floor
        for (int i = 0; i < 40 && !b->isExploded(); ++i) frame({b.get()});
        EXPECT_EQ(b->isExploded(), c.explodes);
        // The body is removed so that the next bomb, made at the same point, does not meet the one
        // left on the floor.
        b->destroyObjBody();
    }
}
