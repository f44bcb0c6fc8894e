// The fireworks of the Independence Day pack: the effect library (records, bursts, rings), the
// sizzles, the gun rockets and their volley, the battery and the simple rocket, and the show's
// launchers and programme, on the player's catalogue.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "audio/HXAudioPlayer.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXObjectFactory.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteBatchNode.h"
#include "items/framework/HXExplosiveObject.h"
#include "packs/independence/HX4thJulyFireWork.h"
#include "packs/independence/HXFireWorkGunShot.h"
#include "packs/independence/HXFireWorkSimpleRocket.h"
#include "packs/independence/HXFireWorkUSA.h"
#include "packs/independence/QKParticleSystemSizzling.h"
#include "character/HXGrumboDamageHandler.h"
#include "tests/items/GradesTestSupport.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Colours are compared exactly, channel by channel, with no tolerance. That suits colours expected
// to pass through unaltered from a constant; one that had been blended or rounded on the way would
// fail.
bool sameColor(const qkColor4F& a, const qkColor4F& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Fixture for the fireworks on the player's catalogue. It owns the gun rockets a test makes
// through gunRocket(), and play() drives them together with the registry's objects and both
// schedulers.
struct FireworksTest : CatalogueItemsTest {
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        // A fatal assertion returns only from the function it stands in, so the base's failure has
        // to be asked for here, or the lines below would run on a half-made stage.
        if (HasFatalFailure()) return;
        layer->onEnter();
        loadCatalogue("HXShapes", "Fireworks");
        // The count of running bursts is static and outlives a test. Tests below expect exactly 1
        // and exactly 10, so each has to start from nothing.
        HXFireWorkGunMissile::resetExplosionCount();
    }
    void TearDown() override {
        // The rockets are let go first, while the layer and the base's stage still stand; the base
        // is taken down last, the reverse of SetUp.
        rockets.clear();
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }

    // Frames of the scene: the step, the update of every body's object (rockets included),
    // the engine's and the world's schedulers.
    void play(float seconds) {
        // Rounded to the nearest whole frame, because a product such as 1.0f / 60 * 60 may land
        // just under 1 and cutting it off would play no frame. So 0.45 s plays 27 frames.
        const int n = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < n; ++i) {
            physics->step(kDt, 10, 3);
            // An owning copy, taken after the step: an update may add or remove objects, which
            // would upset a loop over the registry's own list, and an object removed by another's
            // update must live until its turn is over.
            std::vector<Ptr<HXGameObject>> objects(registry()->gameObjects().begin(), registry()->gameObjects().end());
            // The rockets' list holds plain pointers. Wrapping them in the copy keeps a rocket
            // that bursts in this frame alive until the frame ends.
            for (HXFireWorkMissile* r : HXFireWorkMissile::liveRockets()) objects.emplace_back(r);
            for (auto& o : objects) o->update(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
            // Drained every frame, so that what was released during the frame really goes. The
            // tests that look through a WeakPtr after play() rely on it. The copy of the objects
            // is let go just after, at the end of the loop's body.
            AutoreleasePool::drain();
        }
    }
    // Makes a rocket at angle 0 without spin and keeps it in the fixture, so a test can still
    // question it after it has burst. The check is an EXPECT because gtest's ASSERT cannot stand
    // in a function that returns a value.
    Ptr<HXFireWorkGunMissile> gunRocket(b2Vec2 at, b2Vec2 v, MissileDef def = {}) {
        auto r = make<HXFireWorkGunMissile>();
        EXPECT_TRUE(r->initWithDefinitionPositionVelocityAngleAngularVelocity(def, at, v, 0, 0));
        rockets.push_back(r);
        return r;
    }
    unsigned childrenNamed(const char* cls) {
        unsigned n = 0;
        for (const auto& c : layer->children())
            if (c && c->className() == cls) ++n;
        return n;
    }
    std::vector<Ptr<HXFireWorkMissile>> rockets;
};

// ---- the effect library --------------------------------------------------------------------

TEST_F(FireworksTest, ARecordHasItsDefaultsAndReadsADefinition) {
    const MissileDef plain;
    EXPECT_TRUE(plain.systems.empty());
    EXPECT_FALSE(plain.onExlode);
    EXPECT_FLOAT_EQ(plain.linearDamping, 4.0f);
    EXPECT_FLOAT_EQ(plain.gravityScale, 0.2f);
    EXPECT_FLOAT_EQ(plain.lifeTime, 1.0f);
    EXPECT_TRUE(sameColor(plain.color, qkColor4F{1, 1, 1, 1}));
    auto d = definition({{"systems", Value(Array::create({Value("A.plist"), Value("B.plist")}))},
                         {"linearDamping", Value(1.5f)},
                         {"lifeTime", Value(0.25f)}});
    // gravityScale is left out of the definition on purpose: the 0.2 found below shows that a
    // missing key keeps its default while the given ones replace theirs.
    const MissileDef read(d.get());
    EXPECT_EQ(read.systems, (std::vector<std::string>{"A.plist", "B.plist"}));
    EXPECT_FLOAT_EQ(read.linearDamping, 1.5f);
    EXPECT_FLOAT_EQ(read.gravityScale, 0.2f);
    EXPECT_FLOAT_EQ(read.lifeTime, 0.25f);
}

TEST_F(FireworksTest, ARocketIsAFixturelessBodyOfKind114WithASharedAdditiveHeadAndExplodesOnItsLifetime) {
    MissileDef def;
    def.systems = {HXFireWorkMissile::kTailFile, "NoSuchTail.plist"};  // a missing tail file: one log line, no harm
    def.lifeTime = 0.5f;
    def.gravityScale = 0.5f;
    def.color = HXFireWorkColors[1];
    b2Vec2 seen(0, 0);
    // The callback writes to a local of this test, so the burst has to come before the test ends.
    // Had it never run, seen would stay at (0, 0) and the last check would fail.
    def.onExlode = [&](HXFireWorkMissile* r) { seen = r->objBody()->GetPosition(); };
    auto rocket = make<HXFireWorkMissile>();
    ASSERT_TRUE(rocket->initWithDefinitionPositionVelocityAngleAngularVelocity(def, b2Vec2(10, 10), b2Vec2(4, 0), 0.3f, 1));
    b2Body* body = rocket->objBody();
    ASSERT_TRUE(body);
    // Box2D makes contacts between fixtures only, so a body without one flies through everything;
    // nothing in the step can stop or turn the rocket.
    EXPECT_EQ(body->GetFixtureList(), nullptr);
    EXPECT_EQ(HXBodyData(body)->kind, 114);
    EXPECT_FLOAT_EQ(body->GetGravityScale(), 0.5f);
    EXPECT_FLOAT_EQ(body->GetAngle(), 0.3f);
    EXPECT_TRUE(body->IsAwake());
    ASSERT_FALSE(rocket->systems().empty());
    EXPECT_TRUE(sameColor(rocket->systems()[0]->startColor(), HXFireWorkColors[1]));
    QKSpriteBatchNode* batch = HXFireWorkMissile::headBatch();
    ASSERT_TRUE(batch);
    EXPECT_EQ(rocket->starSprite()->parent(), batch);
    EXPECT_EQ(batch->zOrder(), 700);
    // An explosion next to it does not push it.
    ExplosiveObjectData blast;
    // The blast is one metre to the right of the rocket. No step has run since the launch, so
    // neither damping nor gravity has touched the speed of 4, and any change would come from the
    // blast.
    HXExplosiveObject::createExplosionAtPosWithInfo(b2Vec2(11, 10), &blast);
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, 4);
    WeakPtr<HXFireWorkMissile> weak(rocket.get());
    rocket = nullptr;  // only its timed explosion holds it now
    // 36 frames, against a lifetime of 0.5 s or 30 frames. The test gave up its own pointer above,
    // so the rocket living until its burst shows that the timed explosion holds it.
    play(0.6f);
    EXPECT_FALSE(weak.lock());
    EXPECT_GT(seen.x, 10) << "the callback sees the body where the rocket burst";
}

TEST_F(FireworksTest, ARocketWithoutLifetimeGoesWithItsCreatorAndABurstOfNoTailsIsOnlyAFlash) {
    MissileDef def;
    def.lifeTime = 0;
    const size_t before = HXFireWorkMissile::liveRockets().size();
    // The returned pointer is a temporary that dies at the end of this statement. With a lifetime
    // of 0 no timed explosion holds the rocket either, so it leaves the live list at once.
    make<HXFireWorkMissile>()->initWithDefinitionPositionVelocityAngleAngularVelocity(def, b2Vec2(5, 5), b2Vec2(0, 0), 0, 0);
    EXPECT_EQ(HXFireWorkMissile::liveRockets().size(), before);
    const size_t children = layer->children().size();
    HXFireWorkMissile::createExplosionAtPointWithColorTailsCount(b2Vec2(5, 5), HXFireWorkColors[0], 0);
    EXPECT_EQ(HXFireWorkMissile::liveRockets().size(), before);
    // Counted before any frame is played, while the flash is still there. A ring or a tail system
    // added to the layer would make it more than one.
    EXPECT_EQ(layer->children().size(), children + 1) << "the white flash alone";
    HXFireWorkMissile::createExplosionAtPointWithColorTailsCount(b2Vec2(5, 5), HXFireWorkColors[0], 4);
    EXPECT_EQ(HXFireWorkMissile::liveRockets().size(), before + 4);
    play(1.1f);
    EXPECT_EQ(HXFireWorkMissile::liveRockets().size(), before) << "the tails end at the burst's duration";
}

TEST_F(FireworksTest, TheMenusRingGrowsUnderItsParentAndIsGone) {
    auto parent = QKNode::node();
    layer->addChild(parent.get());
    Ptr<QKNode> ring = HXFireWorkMissile::createCircleAtPointWithColorAfterDelayWithDurationRadiusWithZOrderWithNodeParent(
        b2Vec2(2, 2), qkColor4F{1.0f, 0.8f, 0.14f, 1.0f}, 0, 0.15f, 2.0f, 4, parent.get());
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->parent(), parent.get());
    EXPECT_EQ(ring->zOrder(), 4);
    EXPECT_FLOAT_EQ(ring->scale(), 0.1f);
    // 12 frames, past the ring's 0.15 s, which is 9. The test's own pointer keeps the ring alive
    // after it has left its parent, so the parent can still be asked for.
    play(0.2f);
    EXPECT_EQ(ring->parent(), nullptr);
    // Without a parent there is nowhere to put the ring, and the call answers with null instead of
    // a loose node; a caller has to allow for that.
    EXPECT_EQ(HXFireWorkMissile::createCircleAtPointWithColorAfterDelayWithDurationRadiusWithZOrderWithNodeParent(
                  b2Vec2(2, 2), qkColor4F{1, 1, 1, 1}, 0, 0.1f, 1, 1, nullptr),
              nullptr);
}

TEST_F(FireworksTest, ABurstsRingShootsOutAndSlowsWhileTheMenusRingGrowsEvenly) {
    auto parent = QKNode::node();
    layer->addChild(parent.get());
    // The burst's ring eases out: after a sixth of its time it has gone 1 - 2^(-10/6), about 0.69
    // of the way. The menu's ring grows evenly and has gone 1/6, about 0.17.
    const struct {
        bool burst;
        float share;  // of the way to its full size, a sixth of the way through
    } rings[] = {{true, 1 - std::pow(2.0f, -10.0f / 6)}, {false, 1.0f / 6}};
    for (const auto& r : rings) {
        Ptr<QKNode> ring =
            r.burst ? HXFireWorkMissile::createCircleAtPointWithColorAfterDelayWithDurationRadius(b2Vec2(8, 8), HXFireWorkColors[0], 0, 0.6f, 3)
                    : HXFireWorkMissile::createCircleAtPointWithColorAfterDelayWithDurationRadiusWithZOrderWithNodeParent(
                          b2Vec2(8, 8), HXFireWorkColors[0], 0, 0.6f, 3, 1, parent.get());
        ASSERT_TRUE(ring);
        // The scale at full size: the diameter of a ring of radius 3 m, turned into points, over
        // the width of the unscaled ring.
        const float full = 2 * 3 * HXPTMRatio / ring->contentSize().width;
        play(0.1f);
        // The growth is measured from the starting scale of 0.1. One frame of the 36 early or late
        // shifts the even share by about 0.03 and the burst's by up to 0.07, so 0.08 forgives a
        // frame yet keeps the two curves well apart.
        EXPECT_NEAR((ring->scale() - 0.1f) / (full - 0.1f), r.share, 0.08f) << (r.burst ? "the burst's ring" : "the menu's ring");
    }
}

TEST_F(FireworksTest, AVolleyIntoTheDollBurnsItAndPaysAtTheGunsGrade) {
    addDoll();
    ASSERT_FALSE(HasFatalFailure());
    upgradeItemToGrade("FireWorkGun", {"FireWorkGunShotDefinition"}, 3);
    ASSERT_FALSE(HasFatalFailure());
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    // Launched 6 m to the left of the trunk at 30 m/s, the volley is about 0.2 s away; the half
    // second played below leaves room for the flight and the burst.
    Ptr<HXGameObject> shot = HXObjectFactory::sharedFactory()->createMissileObjectPositionVelocityAngleAngularVelocity(
        "FireWorkGunShotDefinition", trunk - b2Vec2(6, 0), b2Vec2(30, 0), 0, 0);
    ASSERT_TRUE(shot);
    const size_t history = HXExplosiveObject::explosionsHistory().size();
    play(0.5f);
    // An ASSERT, since the next line takes the last entry of the history, which needs at least one
    // to be there.
    ASSERT_GT(HXExplosiveObject::explosionsHistory().size(), history);
    EXPECT_TRUE(HXExplosiveObject::explosionsHistory().back().hurtCharacter);
    // The rockets wobble at random, so which part they strike differs from run to run. The marks
    // of all six parts are added up and only the sum is checked.
    int burns = 0;
    for (b2Body* part : {grumbo->body(), grumbo->head(), grumbo->leftArm(), grumbo->rightArm(), grumbo->leftLeg(), grumbo->rightLeg()})
        burns += grumbo->grumboDamageHandler()->burnMarkCount(part);
    EXPECT_GE(burns, 1) << "a burst of fire leaves burn marks";
    EXPECT_EQ(lastMoneyLevel(), 3u) << "the burst pays at the gun's grade";
}

// ---- sizzles -------------------------------------------------------------------------------

TEST_F(FireworksTest, ASizzlesRateFollowsItsAreaDensityLifeAndScale) {
    struct Case {
        // The rates fit 0.016 * area * density / (life * scale * scale). For 1000, 1, 0.5 and 1
        // that is 16 / 0.5 = 32; scale 2 quarters it to 8; density 3, life 1 and scale 2 give 48 /
        // 4 = 12. A life of 0 gives 0 and no division by zero.
        float area, density, life, scale, rate;
    } cases[] = {{1000, 1, 0.5f, 1, 32}, {1000, 1, 0.5f, 2, 8}, {1000, 3, 1, 2, 12},
                 {0, 1, 0.5f, 1, 0},     {1000, 0, 0.5f, 1, 0}, {1000, 1, 0, 1, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(QKParticleSystemSizzling::emissionRateForAreaDensityLifeScale(c.area, c.density, c.life, c.scale),
                        c.rate)
            << c.area << " " << c.density << " " << c.life << " " << c.scale;
    Ptr<QKParticleSystem> rect =
        QKParticleSystemSizzling::createSizzlingSystemInRectWithColor(Rect(40, 100, 200, 20), HXFireWorkColors[0]);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->parent(), layer.get());
    EXPECT_EQ(rect->zOrder(), 700);
    // The emitter sits at the middle of the rectangle, 40 + 200 / 2 and 100 + 20 / 2, and spreads
    // by half its sides each way, which is the 100 and 10 below. Its area for the rate is 200 * 20
    // = 4000.
    EXPECT_EQ(rect->position(), Point(140, 110));
    EXPECT_EQ(rect->posVar(), Point(100, 10));
    EXPECT_FLOAT_EQ(rect->emissionRate(), QKParticleSystemSizzling::emissionRateForAreaDensityLifeScale(
                                              4000, 1, rect->life(), qkContentScaleFactor()));
    Ptr<QKParticleSystem> disc = QKParticleSystemSizzling::createSizzlingSystemWithRadiusWithColor(30, HXFireWorkColors[2]);
    ASSERT_TRUE(disc);
    EXPECT_FLOAT_EQ(disc->posRadius(), 30);
    EXPECT_EQ(disc->posVar(), Point(0, 0));
    // The swell: from nothing back to the definition's sizes in 0.8 s.
    const float size = disc->startSize();
    // The start size has to be read before this call, which sets it to 0 at once. The 0.9 s played
    // afterwards run past the end of the swell.
    QKParticleSystemSizzling::swellIn(disc.get());
    EXPECT_FLOAT_EQ(disc->startSize(), 0);
    play(0.9f);
    EXPECT_FLOAT_EQ(disc->startSize(), size);
}

// ---- gun rockets ---------------------------------------------------------------------------

TEST_F(FireworksTest, AGunRocketKeepsItsSpeedAlongTheLaunchLineAndWobblesSideways) {
    auto r = gunRocket(b2Vec2(5, 12), b2Vec2(20, 0));
    // Frequency and amplitude are drawn at random, so only their ranges can be checked here;
    // setWobble then fixes them for the exact figures below.
    EXPECT_GE(r->frequencyHz(), 1.5f);
    EXPECT_LT(r->frequencyHz(), 3.1f);
    EXPECT_GE(r->amplitude(), 0.6f);
    EXPECT_LT(r->amplitude(), 1.8f);
    r->setWobble(2, 1, 0);
    // The update is called by hand, without a physics step, so damping and gravity have no part in
    // the speeds read below.
    r->update(0.125f);  // a quarter period: the sideways speed is at its top
    const b2Vec2 v = r->objBody()->GetLinearVelocity();
    EXPECT_TRUE(r->directionCatched());
    EXPECT_FLOAT_EQ(r->direction().x, 1);
    EXPECT_FLOAT_EQ(v.x, 20);
    // At 2 Hz a quarter period is 0.125 s. The top of the sideways speed is 2 * pi * frequency *
    // amplitude = 2 * pi * 2 * 1 = 4 * pi, about 12.6 m/s.
    EXPECT_NEAR(v.y, 4 * std::numbers::pi_v<float>, 1e-4);
    // Launched still, it keeps a zero direction and hangs.
    auto still = gunRocket(b2Vec2(5, 15), b2Vec2(0, 0));
    play(0.5f);
    // A speed of zero has no line to keep to, and without a line there is no sideways either. So
    // the wobble adds nothing, and the rocket neither drifts nor sinks.
    EXPECT_EQ(still->direction(), b2Vec2(0, 0));
    EXPECT_LT(still->objBody()->GetLinearVelocity().Length(), 0.01f);
    EXPECT_NEAR(still->objBody()->GetPosition().y, 15, 0.01f);
}

TEST_F(FireworksTest, AGunRocketBurstsInAFixtureUnlessCollisionsAreOffAndBurstsAreCappedAtTen) {
    // The type is left at Box2D's default, static, so the block stays where it is. SetAsBox takes
    // half the sides: it is 6 m square, with the rockets placed right at its centre.
    b2BodyDef bd;
    bd.position.Set(12, 8);
    b2Body* block = HXWorld->CreateBody(&bd);
    b2PolygonShape box;
    box.SetAsBox(3, 3);
    block->CreateFixture(&box, 1);
    blocks.push_back(block);
    HXSetBodyData(block, new GameObjectData(kGameObjectDataTypeObject));
    auto passing = gunRocket(b2Vec2(12, 8), b2Vec2(0, 0));
    // Set before the first frame is played, as the update of that frame would already burst the
    // rocket inside the block.
    passing->setDisableCollision(true);
    auto hitting = gunRocket(b2Vec2(12, 8), b2Vec2(0, 0));
    const size_t history = HXExplosiveObject::explosionsHistory().size();
    play(1.0f / 60);
    EXPECT_TRUE(hitting->isExploded());
    EXPECT_FALSE(passing->isExploded());
    EXPECT_EQ(HXFireWorkGunMissile::explosionCount(), 1u);
    EXPECT_EQ(HXExplosiveObject::explosionsHistory().size(), history + 1);
    // Nine more fill the counter; an eleventh is silent and harmless.
    for (int i = 0; i < 9; ++i) gunRocket(b2Vec2(12, 8), b2Vec2(0, 0));
    // The first burst is one frame old and still holds its place, so the nine new ones bring the
    // count to 1 + 9 = 10.
    play(1.0f / 60);
    EXPECT_EQ(HXFireWorkGunMissile::explosionCount(), 10u);
    EXPECT_FALSE(HXFireWorkGunMissile::canRunExplosion());
    auto eleventh = gunRocket(b2Vec2(12, 8), b2Vec2(0, 0));
    const size_t full = HXExplosiveObject::explosionsHistory().size();
    play(1.0f / 60);
    // Past the cap a rocket still counts as exploded and ends its flight; only the blast is left
    // out, as the unchanged history shows.
    EXPECT_TRUE(eleventh->isExploded());
    EXPECT_EQ(HXExplosiveObject::explosionsHistory().size(), full);
    // After the 0.4 s of their sizzles the places are free again.
    play(0.45f);
    // Some 30 frames have run since the passing rocket was made, half of the default lifetime of 1
    // s, so its own timed burst has not taken a place in the count.
    EXPECT_EQ(HXFireWorkGunMissile::explosionCount(), 0u);
    HXFireWorkGunMissile::decreaseExplosionCount();
    EXPECT_EQ(HXFireWorkGunMissile::explosionCount(), 0u) << "never below nothing";
}

TEST_F(FireworksTest, ABurstGivesItsPlaceBackWhenItsSizzleIsClearedAway) {
    for (int i = 0; i < 10; ++i) gunRocket(b2Vec2(8 + i, 6), b2Vec2(0, 0))->explode();
    EXPECT_EQ(HXFireWorkGunMissile::explosionCount(), 10u);
    // The stage is cleared before the sizzles end: their actions are dropped with them.
    std::vector<Ptr<QKNode>> systems;
    // Collected first and removed afterwards: taking a child off the layer inside the loop over
    // its children would spoil the loop.
    for (const auto& c : layer->children())
        if (dynamic_cast<QKParticleSystem*>(c.get())) systems.push_back(c);
    for (auto& s : systems) s->removeFromParentAndCleanup(true);
    // The vector still owns the systems here, so the places come back with the removal itself and
    // do not wait for the systems to be destroyed.
    EXPECT_EQ(HXFireWorkGunMissile::explosionCount(), 0u) << "a cleared stage must not silence every later burst";
    auto next = gunRocket(b2Vec2(10, 6), b2Vec2(0, 0));
    // The history keeps the newest 64 of the process: emptied, it shows this one burst alone.
    HXExplosiveObject::explosionsHistory().clear();
    next->explode();
    EXPECT_EQ(HXExplosiveObject::explosionsHistory().size(), 1u);
}

TEST_F(FireworksTest, TheGunShotFiresAVolleyOfRedBlueWhiteAndARandomColourAndLeavesWithItsLastRocket) {
    EXPECT_EQ(HXFireWorkGunShot::volleyColors(6).size(), 6u);
    Ptr<HXGameObject> shot = HXObjectFactory::sharedFactory()->createMissileObjectPositionVelocityAngleAngularVelocity(
        "FireWorkGunShotDefinition", b2Vec2(4, 6), b2Vec2(30, 0), 0, 0);
    auto* volley = dynamic_cast<HXFireWorkGunShot*>(shot.get());
    ASSERT_TRUE(volley);
    ASSERT_EQ(volley->missiles().size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(sameColor(volley->missiles()[i]->color(), HXFireWorkColors[i]));
    // The fourth colour is random; the test can only ask that it is one of the known ones.
    bool known = false;
    for (const auto& c : HXFireWorkColors) known = known || sameColor(volley->missiles()[3]->color(), c);
    EXPECT_TRUE(known);
    for (const auto& m : volley->missiles()) {
        EXPECT_EQ(m->itemID(), "HXFireWorkGunShot");
        EXPECT_EQ(m->systems().size(), 1u);
        EXPECT_EQ(m->objBody()->GetPosition(), b2Vec2(4, 6));
    }
    EXPECT_TRUE(volley->shouldReleaseOnSwitchItem());
    WeakPtr<HXGameObject> weak(shot.get());
    // The plain pointer `volley` is good only as long as the shot lives, so it is not used from
    // here on. The 1.1 s that follow outlast the rockets.
    shot = nullptr;
    play(1.1f);
    EXPECT_FALSE(weak.lock()) << "the shot posts its suicide when its last rocket has burst";
}

// ---- the battery and the simple rocket -----------------------------------------------------

TEST_F(FireworksTest, TheFlagStretchesWithTheWindow) {
    const auto& stripes = HXFireWorkUSA::flagStripes();
    EXPECT_EQ(stripes[0].row, 0u);
    EXPECT_EQ(stripes[11].row, 7u);
    // The stripes are laid out on a grid of 480 by 320 and each axis is stretched by itself. At
    // 960 by 640 both factors are 2. At 1136 by 640 the height still doubles, while x and width
    // grow by 1136 / 480, so the row stays 40 high.
    EXPECT_EQ(HXFireWorkUSA::stripeRectForWindow(stripes[1], Size(960, 640)), Rect(400, 520, 480, 40));
    const Rect wide = HXFireWorkUSA::stripeRectForWindow(stripes[8], Size(1136, 640));
    EXPECT_FLOAT_EQ(wide.origin.x, 40 * 1136 / 480.0f);
    EXPECT_FLOAT_EQ(wide.origin.y, 360);
    EXPECT_FLOAT_EQ(wide.size.width, 400 * 1136 / 480.0f);
    EXPECT_FLOAT_EQ(wide.size.height, 40);
}

TEST_F(FireworksTest, ATouchOnTheBatteryShakesFiresAndPaintsTheFlagWhileTheDollDances) {
    addDoll();
    registry()->characters().push_back(grumbo);
    Ptr<HXGameObject> box = HXObjectFactory::sharedFactory()->createNewObjectInPosition("FireWorkUSADefinition", b2Vec2(1, 9));
    auto* battery = dynamic_cast<HXFireWorkUSA*>(box.get());
    ASSERT_TRUE(battery);
    EXPECT_EQ(battery->objBody()->GetType(), b2_kinematicBody);
    // The factory was asked for (1, 9), but the battery chooses its own place: the middle of the
    // window, standing on the floor.
    EXPECT_FLOAT_EQ(battery->objBody()->GetPosition().x, QKDirector::sharedDirector()->winSize().width / 2 / HXPTMRatio);
    const float half = battery->sprite()->contentSize().height / 2 / HXPTMRatio;
    EXPECT_NEAR(battery->objBody()->GetPosition().y, std::max(1.1f, HXGroundHeight() + half), 1e-4) << "on the floor";
    EXPECT_FALSE(battery->queryTouchPoint(battery->objBody()->GetPosition() + b2Vec2(8, 8)));
    EXPECT_FALSE(battery->isShowRunnig()) << "a touch away from the box starts nothing";
    // The answer is false for a hit as well as for a miss, so a caller cannot tell from it that
    // the show began; isShowRunnig() tells.
    EXPECT_FALSE(battery->queryTouchPoint(battery->objBody()->GetPosition()));
    EXPECT_TRUE(battery->isShowRunnig());
    EXPECT_TRUE(battery->danceAction());
    play(0.5f);
    EXPECT_GT(battery->shakeAmplitude(), 0.1f);
    EXPECT_EQ(battery->rocketsFired(), 0u);
    battery->touchBegan();
    EXPECT_EQ(battery->showsStarted(), 1u) << "a touch during the show does nothing";
    play(2.0f);
    EXPECT_GT(battery->rocketsFired(), 5u);
    EXPECT_TRUE(battery->sizzlingEmitters().empty());
    play(0.7f);  // t = 3.2: the flag's first rows light up
    EXPECT_EQ(battery->sizzlingEmitters().size(), 12u);
    play(0.9f);
    // Read at t = 4.1, just after the salvo's end. Read any earlier, the last rockets would still
    // raise the number during the second that follows.
    const unsigned fired = battery->rocketsFired();
    play(1.0f);
    EXPECT_EQ(battery->rocketsFired(), fired) << "the salvo stops at 4 s";
    play(2.0f);
    EXPECT_FALSE(battery->isShowRunnig());
    EXPECT_TRUE(battery->sizzlingEmitters().empty());
    EXPECT_FALSE(battery->danceAction());
    battery->touchBegan();
    EXPECT_EQ(battery->showsStarted(), 2u);
    // Removed mid-show, it stops the flag and the dance at once.
    play(3.5f);
    EXPECT_FALSE(battery->sizzlingEmitters().empty());
    // The test still holds the box, so the battery outlives its removal from the registry and its
    // state can be read below.
    registry()->removeAllObjects();
    EXPECT_FALSE(battery->isShowRunnig());
    EXPECT_TRUE(battery->sizzlingEmitters().empty());
    registry()->characters().clear();
}

TEST_F(FireworksTest, TheSimpleRocketBurstsIntoFourTails) {
    Ptr<HXGameObject> o = HXObjectFactory::sharedFactory()->createNewObjectInPosition("FireWorkSimpleRocketDefinition", b2Vec2(10, 10));
    auto* rocket = dynamic_cast<HXFireWorkSimpleRocket*>(o.get());
    ASSERT_TRUE(rocket);
    // Live rockets and bursts are counted for the whole process, so both are compared with their
    // values before the explosion. The 0.2 s are short enough to find the four tails still flying.
    const size_t before = HXFireWorkMissile::liveRockets().size();
    const unsigned bursts = HXFireWorkMissile::burstsCount();
    rocket->explode();
    play(0.2f);
    EXPECT_EQ(HXFireWorkMissile::burstsCount(), bursts + 1);
    EXPECT_EQ(HXFireWorkMissile::liveRockets().size(), before + 4);
}

// ---- the show ------------------------------------------------------------------------------

TEST_F(FireworksTest, LaunchersMoveThroughOneInstallSlotAndTheSaluteRecoilsAndReturns) {
    auto gun = HX4thJulyGun::gunWithPos<HX4thJulySalutGun>(Point(100, 10));
    ASSERT_TRUE(gun && gun->gunSprite());
    Ptr<QKSprite> sprite(gun->gunSprite());  // held: the removal lets go of it
    EXPECT_LT(sprite->position().y, 0) << "waiting below the screen";
    gun->install();
    play(0.1f);
    gun->deinstall();  // removed while still sliding in: the removal takes the slot
    // One action, not two: the slide out has replaced the slide in. Were both running, they would
    // pull the sprite in opposite directions.
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u);
    play(0.3f);
    EXPECT_EQ(sprite->parent(), nullptr);

    auto salute = HX4thJulyGun::gunWithPos<HX4thJulySalutGun>(Point(200, 20));
    salute->setXVelocityBase(-20);
    salute->install();
    play(3.5f);  // up at 2 m/s
    QKSprite* barrel = salute->gunSprite();
    EXPECT_NEAR(barrel->position().y, 20, 0.01f);
    const size_t before = HXFireWorkMissile::liveRockets().size();
    salute->shoot();
    // A reference to the living list, which therefore shows the salvo. New rockets join at its end
    // and no frame is played in between, so those from index `before` on are this gun's.
    const auto& live = HXFireWorkMissile::liveRockets();
    ASSERT_EQ(live.size(), before + HX4thJulySalutGun::volleySize());
    for (size_t i = before; i < live.size(); ++i) {
        auto* r = dynamic_cast<HXFireWorkGunMissile*>(live[i]);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->disableCollision());
        EXPECT_TRUE(r->hasExplodeCallback());
        const float vx = r->objBody()->GetLinearVelocity().x;
        // With a base of -20 the sideways speeds lie from -40 up to, but not including, 0: between
        // nothing and twice the base, and never to the other side.
        EXPECT_GE(vx, -40);
        EXPECT_LT(vx, 0);
        if (i - before < 3) {
            EXPECT_TRUE(sameColor(r->color(), HXFireWorkColors[i - before]));
        }
    }
    play(0.1f);
    EXPECT_LT(barrel->position().y, 20 - 2 * HXPTMRatio) << "the recoil";
    salute->shoot();  // a recoil during the return replaces it
    play(4.0f);
    // The second shot came while the barrel was already low. It still returns to 20, so the
    // resting height is not taken from where a recoil happens to begin.
    EXPECT_NEAR(barrel->position().y, 20, 0.01f) << "back at its place";
    EXPECT_EQ(HX4thJulySalutGun::volleySizeForScale(1), 6u);
    EXPECT_EQ(HX4thJulySalutGun::volleySizeForScale(2), 12u);
    EXPECT_EQ(HX4thJulySalutGun::volleySize(), HX4thJulySalutGun::volleySizeForScale(qkContentScaleFactor()));
    salute->deinstall();
}

TEST_F(FireworksTest, TheShowsTimetableAndTheStarsBuiltOnce) {
    const auto& steps = HX4thJulyFireWork::timetable();
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_FLOAT_EQ(steps.front().first, 3.0f);
    EXPECT_EQ(steps.front().second, "installSparklers");
    EXPECT_FLOAT_EQ(steps.back().first, 56.0f);
    EXPECT_EQ(steps.back().second, "stopShow");
    EXPECT_EQ(HX4thJulyFireWork::figure(1).size(), 31u);
    EXPECT_EQ(HX4thJulyFireWork::figure(2).size(), 33u);
    EXPECT_EQ(HX4thJulyFireWork::figure(3).size(), 39u);
    EXPECT_EQ(HX4thJulyFireWork::figure(4).size(), 12u);
    const auto& stars = HX4thJulyFireWork::figure(0);
    ASSERT_EQ(stars.size(), 63u);
    // The same address means that the same stored list is handed out. Had the second call built
    // the points again into it, the size below would be 126.
    EXPECT_EQ(&HX4thJulyFireWork::figure(0), &stars);
    EXPECT_EQ(HX4thJulyFireWork::figure(0).size(), 63u) << "built once";
    EXPECT_FLOAT_EQ(stars[1].x, 242);
    EXPECT_FLOAT_EQ(stars[1].y, 227);  // the first ray points up
    // The rays are a fifth of a turn apart, 1.2566 radians. The next one leans to the left, and at
    // a distance of 29 its x is 242 - 0.951 * 29, about 214.4.
    EXPECT_NEAR(stars[5].x, 242 - std::sin(1.2566371f) * 29, 1e-3);
    // Point 21 is a third of the way through the 63. Here the second star begins, with the next
    // colour and its own centre line.
    EXPECT_EQ(stars[21].colorIndex, 1u);
    EXPECT_FLOAT_EQ(stars[21].x, 109);
}

TEST_F(FireworksTest, TheShowRunsItsProgrammeAndEndsItselfEvenWithoutItsItemIDOrMusic) {
    addDoll();
    registry()->characters().push_back(grumbo);
    // With the music silent the show has to keep time by itself. The player is shared by the whole
    // process, so the flag is set back at the end.
    HXAudioPlayer::sharedPlayer()->setMusicIsPlaying(false);
    auto def = definition({{"ClassName", Value("HX4thJulyFireWork")}});
    auto show = make<HX4thJulyFireWork>();
    ASSERT_TRUE(show->initWithDictionaryPosition(def.get(), b2Vec2(0, 0)));
    // The registry holds the show from now on and play() updates it through there; the test can
    // later drop its own pointer without ending the show.
    registry()->addNewObject(show.get());
    EXPECT_EQ(show->getItemID(), "");
    EXPECT_TRUE(show->isShowRunnig());
    EXPECT_TRUE(show->danceAction()) << "the dance starts at once";
    // Just past the first step of the timetable, the sparklers at 3 s.
    play(3.1f);
    EXPECT_EQ(show->sparklers().size(), 6u);
    play(6.0f);
    EXPECT_EQ(show->salutGuns().size(), 2u);
    EXPECT_EQ(show->fireWorkGuns().size(), 8u);
    play(8.0f);  // t = 17.1: the stars are on show
    EXPECT_TRUE(show->sparklers().empty());
    EXPECT_EQ(show->currentFigure(), 0);
    EXPECT_EQ(show->sizzlingEmitters().size(), 63u);
    play(3.0f);
    EXPECT_EQ(show->currentFigure(), -1);
    WeakPtr<HX4thJulyFireWork> weak(show.get());
    show = nullptr;
    // 20.1 s have been played, so this reaches t = 57.1, past the last step at 56 s.
    play(37.0f);
    EXPECT_FALSE(weak.lock()) << "the show ends itself at 56 s";
    HXAudioPlayer::sharedPlayer()->setMusicIsPlaying(true);
    registry()->characters().clear();
}

}  // namespace
