// The rules of the weapons at their edges, each read on both sides: the doll in the flooded
// stage (when it rocks back upright, when a falling part splashes and with which sound, when
// the surface splash sounds, which fires the water puts out); the armed C4's countdown; what a
// physical bullet sets off; when the claws cut, whoosh, show the glove and run on; what a sniper's
// shot does where it lands; how far the nuclear blast reaches; one path, one cruise missile; how
// fast the mace's ball must come to be heard and to strike; which way the turret shoots.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "audio/HXAudioPlayer.h"
#include "audio/HXSoundObject.h"
#include "audio/JQLoopedSoundsPlayerPad.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXGasolineHelper.h"
#include "core/HXGlobalStatistic.h"
#include "items/weapons/HXBarrettController.h"
#include "items/weapons/HXC4.h"
#include "items/weapons/HXBulletController.h"
#include "items/weapons/HXClaws.h"
#include "items/weapons/HXMace.h"
#include "items/weapons/HXNavalMineGrumboController.h"
#include "items/weapons/HXNuclearBobmController.h"
#include "items/weapons/HXNuclearBomb.h"
#include "items/weapons/HXPhysBullet.h"
#include "items/weapons/HXTomahawk.h"
#include "items/weapons/HXTurel.h"
#include "items/weapons/HXTomahawkController.h"
#include "items/weapons/HXWeaponTrajectory.h"
#include "platform/PropertyList.h"
#include "tests/items/ExplosivesTestSupport.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/items/SelectedControllerTestSupport.h"
#include "tests/items/WeaponsTestSupport.h"

namespace {

// Whether the one-shot sound played since the last look (each look takes it off the record).
bool weaponRulesHeard(const char* name) {
    HXSoundObject* record = HXAudioPlayer::sharedPlayer()->singleSoundRecord(name);
    if (!record || !record->source()) return false;
    record->setSource(nullptr);
    return true;
}

constexpr const char* kWeaponRulesSlaps[] = {"water_slap_1.wav", "water_slap_2.wav", "water_slap_3.wav", "water_slap_4.wav"};

// The doll afloat: the swimming controller of the flooded stage over the registered doll.
struct SwimRulesTest : ItemsTest {
    Ptr<HXNavalMineGrumboController> swim;

    void SetUp() override {
        HXGasolineHelper::purgeSharedHelper();
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        Random::seed(11);
        addDoll();
        if (HasFatalFailure()) return;
        registry()->characters().push_back(grumbo);
        swim = make<HXNavalMineGrumboController>();
        ASSERT_TRUE(swim->init());
    }
    void TearDown() override {
        if (swim) swim->stopSwimming();
        swim = nullptr;
        registry()->characters().clear();
        HXGasolineHelper::purgeSharedHelper();
        ItemsTest::TearDown();
    }
    // Every part moved by the same shift so that the body part's centre is `depth` metres under
    // the water line, upright and still.
    void sinkBody(float depth, float water) {
        b2Body* body = grumbo->body();
        const b2Vec2 shift = b2Vec2(body->GetPosition().x, water / HXPTMRatio - depth) - body->GetPosition();
        for (int i = 0; i < kGrumboPartsCount; ++i) {
            b2Body* b = grumbo->getPartBodyForType(i);
            b->SetTransform(b->GetPosition() + shift, 0);
            b->SetLinearVelocity(b2Vec2(0, 0));
            b->SetAngularVelocity(0);
        }
    }
    static bool slapped() {
        bool any = false;
        for (const char* s : kWeaponRulesSlaps) any = weaponRulesHeard(s) || any;
        return any;
    }
};

// An awake doll rocks back towards upright only when it turns back already or has tilted past
// the limit (12 degrees at first); a new limit of 10 to 15 degrees is drawn each time it is
// passed. Only the trunk turns here: its joints are gone and the head is held.
TEST_F(SwimRulesTest, AwakeDollRocksBackOnlyPastTheLimitOrWhenTurningBack) {
    const float water = 110;  // too low to swim: no joints pull the limbs
    const float limit = 12 * std::numbers::pi_v<float> / 180;
    struct Case {
        const char* what;
        float tilt, spin;  // radians, radians a second
        bool pushed, newLimit;
        bool taken = false;
    } cases[] = {
        {"leaning right inside the limit, turning further", 0.1f, 0.5f, false, false},
        {"leaning right inside the limit, still", 0.1f, 0, false, false},
        {"leaning right inside the limit, turning back", 0.1f, -0.5f, true, false},
        {"leaning left inside the limit, turning further", -0.1f, -0.5f, false, false},
        {"leaning left inside the limit, still", -0.1f, 0, false, false},
        {"leaning left inside the limit, turning back", -0.1f, 0.5f, true, false},
        {"leaning right past the limit, turning further", 0.3f, 0.5f, true, true},
        {"leaning left past the limit, turning further", -0.3f, -0.5f, true, true},
        {"upside down, leaning right inside the limit, turning further", std::numbers::pi_v<float> - 0.1f, -0.5f, true, false},
        {"held by a finger past the limit", 0.3f, 0.5f, false, false, true},
    };
    grumbo->destroyGrumboJoints();
    grumbo->head()->SetType(b2_staticBody);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grumbo->setIsTakenByUser(c.taken);
        swim->setWaterHeight(water);
        sinkBody(2.5f, water);
        swim->update(kDt);  // measures the water
        ASSERT_FLOAT_EQ(swim->percentBodyInWater(), 1);
        const float before = swim->angleOfSlope();
        b2Body* trunk = grumbo->body();
        trunk->SetTransform(trunk->GetPosition(), c.tilt);
        trunk->SetAngularVelocity(c.spin);
        physics->world()->ClearForces();
        swim->update(kDt);
        physics->step(kDt, 10, 3);
        // One step of the torque -50000 × the tilt folded into [-90°, 90°], against the water's
        // angular damping of 5.
        const float folded = std::asin(std::sin(c.tilt));
        const float push = c.pushed ? -50000 * folded * kDt / trunk->GetInertia() : 0;
        const float expected = (c.spin + push) / (1 + 5 * kDt);
        EXPECT_NEAR(trunk->GetAngularVelocity(), expected, 0.02f + 0.02f * std::fabs(expected));
        if (c.pushed) {
            EXPECT_LT(trunk->GetAngularVelocity() * folded, c.spin * folded) << "back towards upright";
        }
        if (c.newLimit) {
            EXPECT_GE(swim->angleOfSlope(), 10 * std::numbers::pi_v<float> / 180 - 1e-5f);
            EXPECT_LT(swim->angleOfSlope(), 15 * std::numbers::pi_v<float> / 180);
        } else {
            EXPECT_FLOAT_EQ(swim->angleOfSlope(), before);
        }
        if (&c == &cases[0]) {
            EXPECT_FLOAT_EQ(before, limit);
        }
    }
    grumbo->setIsTakenByUser(false);
    grumbo->head()->SetType(b2_dynamicBody);
}

// A part that falls into the water faster than 10 m/s splashes once while it lies 5 to 20 points
// above the line: the trunk with a splash, the head and the limbs with one of the slaps. It
// splashes again only after it has risen clear of the water.
TEST_F(SwimRulesTest, PartsFallingInFastSplashOnceWithTheirOwnSound) {
    const float water = 110, s = qkContentScaleFactor();
    struct Case {
        const char* what;
        int part;  // the controller's order: head, trunk, left arm, right arm, left leg, right leg
        float above;  // points above the water line
        float speed;  // m/s downwards
        bool splashes;
    } cases[] = {
        {"trunk in the band", 1, 12 * s, 12, true},
        {"head in the band", 0, 12 * s, 12, true},
        {"left arm near the band's top", 2, 19 * s, 12, true},
        {"right arm", 3, 12 * s, 12, true},
        {"left leg near the band's foot", 4, 6 * s, 12, true},
        {"right leg", 5, 12 * s, 12, true},
        {"trunk falling at 9 m/s", 1, 12 * s, 9, false},
        {"leg falling at 9 m/s", 5, 12 * s, 9, false},
        {"trunk above the band", 1, 24 * s, 12, false},
        {"arm below the band", 2, 3 * s, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        swim->stopSwimming();
        swim = make<HXNavalMineGrumboController>();
        ASSERT_TRUE(swim->init());
        swim->setWaterHeight(water);
        sinkBody(-30, water);  // all of it far above the water
        swim->update(kDt);
        weaponRulesHeard("water_splash.wav");
        slapped();
        b2Body* part = swim->grumboPart(c.part);
        const float y = (water + c.above) / HXPTMRatio;
        part->SetTransform(b2Vec2(part->GetPosition().x, y), 0);
        part->SetLinearVelocity(b2Vec2(0, -c.speed));
        swim->update(kDt);
        EXPECT_EQ(swim->fallInSplashes(), c.splashes ? 1u : 0u);
        EXPECT_EQ(swim->isUseDipSplash(c.part), c.splashes);
        QKParticleSystem* splash = swim->dipSplash(c.part);
        ASSERT_TRUE(splash) << "every part has its splash";
        EXPECT_EQ(splash->active(), c.splashes);
        if (c.splashes) {
            EXPECT_NEAR(splash->position().x, part->GetPosition().x * HXPTMRatio, 1) << "under the part";
            EXPECT_NEAR(splash->position().y, water, 1) << "on the water line";
        }
        const bool trunk = c.part == 1;
        EXPECT_EQ(weaponRulesHeard("water_splash.wav"), c.splashes && trunk);
        EXPECT_EQ(slapped(), c.splashes && !trunk);
        if (!c.splashes) continue;
        // Still in the band and falling: no second splash.
        swim->update(kDt);
        EXPECT_EQ(swim->fallInSplashes(), 1u) << "once a dip";
        // Up clear of the water (1.5 radii above the line) and in again: a second one.
        part->SetTransform(b2Vec2(part->GetPosition().x, water / HXPTMRatio + 1.6f * swim->partRadius(c.part)), 0);
        part->SetLinearVelocity(b2Vec2(0, 0));
        swim->update(kDt);
        EXPECT_FALSE(swim->isUseDipSplash(c.part)) << "re-armed above the water";
        part->SetTransform(b2Vec2(part->GetPosition().x, y), 0);
        part->SetLinearVelocity(b2Vec2(0, -c.speed));
        swim->update(kDt);
        EXPECT_EQ(swim->fallInSplashes(), 2u) << "a new dip";
    }
}

// The lapping of a floating thing sounds while the trunk is within 40 points of the water line,
// above or below it, and stops when it leaves that band.
TEST_F(SwimRulesTest, SurfaceSoundPlaysOnlyWhileTheTrunkIsAtTheWaterLine) {
    const float water = 110, s = qkContentScaleFactor();
    struct Case {
        const char* what;
        float above;  // points, the trunk's centre over the line
        bool sounds;
    } cases[] = {
        {"deep under", -60 * s, false}, {"just inside, under", -38 * s, true}, {"at the line", 0, true},
        {"just inside, over", 38 * s, true}, {"just over the band", 42 * s, false}, {"at the line again", 0, true},
        {"just under the band", -42 * s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        swim->setWaterHeight(water);
        sinkBody(-c.above / HXPTMRatio, water);
        swim->update(kDt);
        const JQLoopedSoundsPlayerPad* pad = swim->loopedSoundsPad();
        EXPECT_EQ(pad && pad->isPlayingSound("bomb_floating.wav"), c.sounds);
        EXPECT_EQ(swim->isUseSplash(), c.sounds);
    }
}

// Rising water puts out the gasoline that burns up to 10 points above its line; higher fire
// burns on. The doll stops burning as soon as its trunk touches the water.
TEST_F(SwimRulesTest, WaterPutsOutFireUpToTenPointsAboveItsLine) {
    HXGasolineHelper* gas = HXGasolineHelper::sharedHelper();
    const float water = 110, s = qkContentScaleFactor();
    const float x = 3 * HXPTMRatio;
    gas->placeGasolineOnStaticBodyInPositionWithLifeTime(Point(x, water + 8 * s), 30);
    gas->placeGasolineOnStaticBodyInPositionWithLifeTime(Point(x + 4 * HXPTMRatio, water + 13 * s), 30);
    gas->setFireInPositionForRadius(Point(x, water + 8 * s), 0.1f * HXPTMRatio);
    gas->setFireInPositionForRadius(Point(x + 4 * HXPTMRatio, water + 13 * s), 0.1f * HXPTMRatio);
    ASSERT_EQ(gas->burningSpotCount(), 2u);
    swim->setWaterHeight(water);
    ASSERT_EQ(gas->spotCount(), 1u) << "the spot 8 points above the water is gone";
    EXPECT_TRUE(gas->gasoline()[0]->isFlaming()) << "the spot 13 points above burns on";
    EXPECT_NEAR(gas->gasoline()[0]->worldPoint().y, water + 13 * s, 0.5f);

    // The doll on fire: out when the trunk touches the water, not before.
    sinkBody(-3, water);
    gas->placeGasolineOnGrumboPart(grumbo->body());
    gas->placeGasolineOnBodyInPosition(grumbo->body(), Point(grumbo->body()->GetPosition().x * HXPTMRatio,
                                                             grumbo->body()->GetPosition().y * HXPTMRatio));
    gas->setGrumboOnFire(true);
    auto dollBurning = [&] {
        for (const Ptr<HXGas>& spot : gas->gasoline())
            if (spot->isGrumboPart() && spot->isFlaming()) return true;
        return false;
    };
    ASSERT_TRUE(dollBurning());
    swim->update(kDt);
    EXPECT_TRUE(dollBurning()) << "3 m above the water it burns on";
    sinkBody(0.5f * swim->partRadius(1), water);
    swim->update(kDt);
    EXPECT_FALSE(dollBurning()) << "the trunk in the water";
}

// Every part, the last one too, takes the water's drag in full when under it (5, linear and
// angular) and its own angular damping (head 1.7, trunk 2.4, limbs 1.7) and no linear damping
// out of it; when the flood goes, every part gets its own back.
TEST_F(SwimRulesTest, EveryPartTakesTheDragUnderWaterAndItsOwnDampingBack) {
    const float own[HXNavalMineGrumboController::kParts] = {1.7f, 2.4f, 1.7f, 1.7f, 1.7f, 1.7f};
    const float water = 160;
    swim->setWaterHeight(water);
    sinkBody(-30, water);
    swim->update(kDt);
    for (int i = 0; i < HXNavalMineGrumboController::kParts; ++i) {
        EXPECT_FLOAT_EQ(swim->grumboPart(i)->GetAngularDamping(), own[i]) << "part " << i << " out of the water";
        EXPECT_EQ(swim->grumboPart(i)->GetLinearDamping(), 0) << "part " << i << " out of the water";
    }
    // Each part alone 10 m under the line, the others far above it.
    for (int i = 0; i < HXNavalMineGrumboController::kParts; ++i) {
        sinkBody(-30, water);
        b2Body* part = swim->grumboPart(i);
        part->SetTransform(b2Vec2(part->GetPosition().x, water / HXPTMRatio - 10), 0);
        swim->update(kDt);
        EXPECT_FLOAT_EQ(part->GetAngularDamping(), 5) << "part " << i << " under the water";
        EXPECT_FLOAT_EQ(part->GetLinearDamping(), 5) << "part " << i << " under the water";
    }
    sinkBody(10, water);
    swim->update(kDt);
    swim->stopSwimming();
    for (int i = 0; i < HXNavalMineGrumboController::kParts; ++i) {
        EXPECT_FLOAT_EQ(swim->grumboPart(i)->GetAngularDamping(), own[i]) << "part " << i << " after the flood";
        EXPECT_EQ(swim->grumboPart(i)->GetLinearDamping(), 0) << "part " << i << " after the flood";
    }
}

// A knocked-out doll whose head and trunk lie level (within the trunk's radius of each other) is
// not turned; one whose head hangs lower is.
TEST_F(SwimRulesTest, AKnockedOutDollLyingLevelIsNotTurned) {
    const float water = 160;
    grumbo->knockOut(30);
    grumbo->destroyGrumboJoints();
    for (float rise : {0.5f, 2.5f}) {
        SCOPED_TRACE(rise);
        sinkBody(3, water);
        b2Body* trunk = grumbo->body();
        b2Body* head = grumbo->head();
        const float r = swim->partRadius(1);
        head->SetTransform(trunk->GetPosition() + b2Vec2(0.5f, -rise * r), 0.3f);
        trunk->SetTransform(trunk->GetPosition(), 0.1f);
        head->SetType(b2_staticBody);
        swim->setWaterHeight(water);
        swim->update(kDt);
        physics->step(kDt, 10, 3);
        const float turn = trunk->GetAngularVelocity();
        if (rise < 1) {
            EXPECT_NEAR(turn, 0, 1e-4f) << "level: left as it lies";
        } else {
            EXPECT_GT(std::fabs(turn), 0.05f) << "head lower: turned to lie flat";
        }
        head->SetType(b2_dynamicBody);
    }
}

// ---- explosives ----------------------------------------------------------------------------------

struct ExplosiveRulesTest : ClockedItemsTest {
    void SetUp() override {
        ClockedItemsTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Explosives.plist",
                                                                                         "Explosives.png");
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Guns.plist", "Guns.png");
        layer->onEnter();
    }
    void TearDown() override {
        layer->onExit();
        ClockedItemsTest::TearDown();
    }
    template <class T>
    Ptr<T> placed(Dictionary::Map keys, b2Vec2 at) {
        auto def = brickDefinition(std::move(keys), "TestExplosive");
        auto o = objectWith<T>(def.get(), at);
        if (o) registry()->addNewObject(o.get());
        return o;
    }
    // Frames of the world, the given objects, the clock and both schedulers.
    void explosiveFrames(int n, std::initializer_list<HXGameObject*> objects) {
        for (int i = 0; i < n; ++i) {
            physics->step(kDt, 10, 3);
            for (HXGameObject* o : objects) o->update(kDt);
            clock->advance(kDt);
            tick(1);
            QKScheduler::sharedScheduler()->tick(kDt);
        }
    }
};

// Once armed, the C4's display counts down from the set time in whole seconds and tenths and
// stops at 0.0.
TEST_F(ExplosiveRulesTest, TheArmedC4CountsItsDisplayDown) {
    struct Case {
        int frames;  // from the release of an untouched dial (3 s)
        const char* shown;
    } cases[] = {{3, "2.9"}, {33, "2.4"}, {63, "1.9"}, {123, "0.9"}, {171, "0.1"}};
    auto c4 = placed<HXC4>({}, b2Vec2(10, 10));
    ASSERT_TRUE(c4);
    c4->attachToPoint(b2Vec2(10, 10));
    c4->deattach();
    int done = 0;
    for (const Case& c : cases) {
        explosiveFrames(c.frames - done, {c4.get()});
        done = c.frames;
        EXPECT_EQ(c4->shownTime(), c.shown) << c.frames << " frames after the release";
    }
    EXPECT_FALSE(c4->isExploded());
}

// A physical bullet sets off an explosive it hits when the explosive says it goes off from that
// gun, and nothing else it hits.
TEST_F(ExplosiveRulesTest, APhysicalBulletSetsOffOnlyAnExplosiveThatGoesOffFromItsGun) {
    struct Case {
        const char* what;
        const char* list;  // the explosive's key
        const char* gun;
        bool explodes;
    } cases[] = {
        {"listed among its triggers", "ExplodesFromObjects", "G", true},
        {"not among its triggers", "ExplodesFromObjects", "Other", false},
        {"not among what it ignores", "DontExplodesFromObjects", "Other", true},
        {"among what it ignores", "DontExplodesFromObjects", "G", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bomb = placed<HXExplosiveObject>({{c.list, Value(Array::create({Value(c.gun)}))}}, b2Vec2(16, 12));
        ASSERT_TRUE(bomb);
        bomb->objBody()->SetType(b2_staticBody);
        auto bullet = make<HXPhysBullet>();
        ASSERT_TRUE(bullet->initPatronAtPositionWithDirectionGunData(
            b2Vec2(12, 12), b2Vec2(1, 0),
            PistolPhysBulletData(Dictionary::create({{"mass", Value(0.1)}, {"impulse", Value(0.0008)}}).get(), "G")));
        bullet->objBody()->SetGravityScale(0);
        for (int i = 0; i < 40 && !bomb->isExploded(); ++i) explosiveFrames(1, {bullet.get()});
        EXPECT_TRUE(bullet->firstContactAppear()) << "the bullet reached it";
        EXPECT_EQ(bomb->isExploded(), c.explodes);
        bullet->destroyObjBody();
        if (!bomb->isExploded()) bomb->destroyObjBody();
    }
}

// ---- the claws -------------------------------------------------------------------------------------

// Whether the windowed sound started in the last frame: its window is open and has been aged by
// the audio player once.
bool weaponRulesWindowOpened(const char* name) {
    HXSoundObject* w = HXAudioPlayer::sharedPlayer()->windowForSound(name);
    return w && w->timePassed() < 1.5f / 60;
}

struct ClawsRulesTest : CatalogueItemsTest {
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "Guns");
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Blades.plist", "Blades.png");
        layer->onEnter();
    }
    void TearDown() override {
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
    Ptr<HXClaws> claws() { return objectWith<HXClaws>(def("ClawsDefinition"), {0, 0}); }
    // One frame: the claws' update, then the audio player ages its sound windows.
    static void clawsFrame(HXClaws* c) {
        c->update(kDt);
        HXAudioPlayer::sharedPlayer()->update(kDt);
    }
};

// A stroke cuts only once it is longer than 100 points after the frame's trim of 1250 points a
// second: then the part it crosses is hurt and paid for, the kick and the whoosh sound and the
// glove shows on the straight stroke; a shorter one does nothing of this.
TEST_F(ClawsRulesTest, AStrokeCutsOnlyWhenLongerThanAHundredPoints) {
    addDoll();
    ASSERT_TRUE(grumbo);
    const float s = qkContentScaleFactor();
    const float trim = kDt * 1250 * s;
    struct Case {
        const char* what;
        float points;  // the one segment drawn, through the trunk
        bool cuts;
    } cases[] = {
        {"95 points after the trim", 95 * s + trim, false},
        {"105 points after the trim", 105 * s + trim, true},
    };
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grumbo->resetGrumbo();
        const float health = grumbo->health();
        const float bucks = static_cast<float>(stats->money()) + stats->cents();
        const b2Vec2 trunk = grumbo->body()->GetPosition();
        const float metres = c.points / HXPTMRatio;
        Ptr<HXClaws> cl = claws();
        ASSERT_TRUE(cl);
        cl->attachToPoint(trunk - b2Vec2(metres / 2, 0));
        cl->moveAttachPointTo(trunk - b2Vec2(metres / 2, 0));
        cl->moveAttachPointTo(trunk + b2Vec2(metres / 2, 0));
        clawsFrame(cl.get());
        EXPECT_EQ(cl->hitsMade() > 0, c.cuts);
        EXPECT_EQ(grumbo->health() < health, c.cuts);
        EXPECT_EQ(static_cast<float>(stats->money()) + stats->cents() > bucks + 0.1f, c.cuts);
        EXPECT_EQ(weaponRulesWindowOpened("Sword_Kick.wav"), c.cuts);
        EXPECT_EQ(weaponRulesWindowOpened("darts_whoosh.wav"), c.cuts);
        ASSERT_TRUE(cl->clawsSprite());
        EXPECT_EQ(cl->clawsSprite()->opacity(), c.cuts ? 255 : 0) << "the glove";
        cl->deattach();
        cl->postSuicideNotification();
        for (int i = 0; i < 6; ++i) HXAudioPlayer::sharedPlayer()->update(kDt);
    }
}

// The whoosh sounds once when a swipe starts cutting, not again while it runs on straight, and
// once more after a turn of more than about 84 degrees.
TEST_F(ClawsRulesTest, TheWhooshSoundsOnceASwipeAndAgainAfterASharpTurn) {
    Ptr<HXClaws> cl = claws();
    ASSERT_TRUE(cl);
    const float step = 60 * qkContentScaleFactor() / HXPTMRatio;  // faster than the trim
    b2Vec2 finger(4, 12);
    cl->attachToPoint(finger);
    cl->moveAttachPointTo(finger);
    int whooshes = 0, firstAt = -1;
    for (int i = 0; i < 8; ++i) {
        finger += b2Vec2(step, 0);
        cl->moveAttachPointTo(finger);
        clawsFrame(cl.get());
        if (weaponRulesWindowOpened("darts_whoosh.wav")) {
            ++whooshes;
            if (firstAt < 0) firstAt = i;
        }
    }
    EXPECT_EQ(whooshes, 1) << "one whoosh on the straight run";
    EXPECT_LE(firstAt, 3) << "as soon as the stroke is long enough";
    // Straight up: a right angle.
    for (int i = 0; i < 6; ++i) {
        finger += b2Vec2(0, step);
        cl->moveAttachPointTo(finger);
        clawsFrame(cl.get());
        if (weaponRulesWindowOpened("darts_whoosh.wav")) ++whooshes;
    }
    EXPECT_EQ(whooshes, 2) << "one more after the turn";
}

// Lifted while the glove shows (a straight swipe), the swipe runs on by itself, each frame half the
// step before, until its tail catches up; lifted on a bent swipe it ends at once.
TEST_F(ClawsRulesTest, ALiftedStraightSwipeRunsOnAndABentOneEndsAtOnce) {
    const float step = 60 * qkContentScaleFactor() / HXPTMRatio;
    for (bool straight : {true, false}) {
        SCOPED_TRACE(straight ? "straight" : "bent");
        Ptr<HXClaws> cl = claws();
        ASSERT_TRUE(cl);
        b2Vec2 finger(4, 12);
        cl->attachToPoint(finger);
        cl->moveAttachPointTo(finger);
        for (int i = 0; i < 5; ++i) {
            finger += i == 4 && !straight ? b2Vec2(0, step) : b2Vec2(step, 0);
            cl->moveAttachPointTo(finger);
            clawsFrame(cl.get());
        }
        ASSERT_EQ(cl->clawsSprite()->opacity(), straight ? 255 : 0);
        const b2Vec2 last = cl->impuls();
        cl->deattach();
        if (!straight) {
            EXPECT_TRUE(cl->isSpent());
            EXPECT_EQ(cl->centerPoints().count, 0u);
            continue;
        }
        EXPECT_FALSE(cl->isSpent());
        const b2Vec2 head = cl->centerPoints()[0];
        clawsFrame(cl.get());
        // The head runs on by half the last step, then a quarter.
        EXPECT_NEAR(cl->centerPoints()[0].x - head.x, last.x / 2, 0.01f);
        EXPECT_NEAR(cl->centerPoints()[0].y - head.y, last.y / 2, 0.01f);
        clawsFrame(cl.get());
        EXPECT_NEAR(cl->centerPoints()[0].x - head.x, last.x * 0.75f, 0.01f);
        for (int i = 0; i < 30 && !cl->isSpent(); ++i) clawsFrame(cl.get());
        EXPECT_TRUE(cl->isSpent()) << "the tail caught up";
    }
}

// ---- the sniper rifle --------------------------------------------------------------------------------

struct SniperRulesTest : ClockedItemsTest {
    Ptr<HXBarrettController> rifle;
    void SetUp() override {
        ClockedItemsTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Guns.plist", "Guns.png");
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Explosives.plist",
                                                                                         "Explosives.png");
        rifle = make<HXBarrettController>();
        ASSERT_TRUE(rifle->initWithDictionary(Dictionary::create({}).get()));
        layer->addChild(rifle.get());
        rifle->update(0.6f);
    }
    void TearDown() override {
        if (rifle) rifle->removeFromParentAndCleanup(true);
        rifle = nullptr;
        ClockedItemsTest::TearDown();
    }
    // One shot at the point (metres), landed in the crosshair and acted on.
    void shootAt(b2Vec2 at) {
        ASSERT_NO_FATAL_FAILURE(weaponstest::landShotAt(rifle.get(), at));
        rifle->update(0.6f);  // ready for the next
    }
};

// Where the shot lands decides what it does: the background takes a hole; any part of an awake doll
// is hurt, paid for (15 bucks), holed and pushed away from the shot; a knocked-out doll is holed
// and pushed but neither hurt nor paid for.
TEST_F(SniperRulesTest, AShotHurtsAndPaysForAnyPartOfAnAwakeDollAndOnlyHolesAKnockedOutOne) {
    addDoll();
    ASSERT_TRUE(grumbo);
    registry()->characters().push_back(grumbo);
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    auto bucks = [&] { return static_cast<float>(stats->money()) + stats->cents(); };
    struct Case {
        const char* what;
        int part;  // -1: beside the doll, in the background
        bool knocked;
    } cases[] = {
        {"the background", -1, false}, {"the trunk", kGrumboPartBody, false}, {"the head", kGrumboPartHead, false},
        {"the right leg", kGrumboPartRightLeg, false}, {"the trunk of a knocked-out doll", kGrumboPartBody, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grumbo->resetGrumbo();
        grumbo->resetPosition();
        grumbo->setIsKnockedOut(c.knocked);
        for (int i = 0; i < kGrumboPartsCount; ++i) {
            b2Body* b = grumbo->getPartBodyForType(i);
            b->SetType(b2_staticBody);  // held still: only the shot moves the part
            b->SetType(b2_dynamicBody);
            b->SetLinearVelocity(b2Vec2(0, 0));
        }
        b2Body* part = c.part < 0 ? nullptr : grumbo->getPartBodyForType(c.part);
        const b2Vec2 at = part ? part->GetPosition() + b2Vec2(-0.05f, 0) : grumbo->body()->GetPosition() + b2Vec2(-8, 6);
        const float health = grumbo->health();
        const float money = bucks();
        const unsigned ground = rifle->holesOnGround(), onBody = rifle->holesOnBody();
        shootAt(at);
        const bool hurts = part && !c.knocked;
        EXPECT_EQ(rifle->holesOnGround() - ground, part ? 0u : 1u);
        EXPECT_EQ(rifle->holesOnBody() - onBody, part ? 1u : 0u);
        EXPECT_EQ(grumbo->health() < health, hurts);
        EXPECT_NEAR(bucks() - money, hurts ? 15 : 0, 0.01f);
        if (part) {
            EXPECT_GT(part->GetLinearVelocity().x, 0) << "pushed away from the shot, to the right";
        }
    }
    grumbo->setIsKnockedOut(false);
}

// A shot that lands on an explosive object sets it off.
TEST_F(SniperRulesTest, AShotSetsOffTheExplosiveItLandsOn) {
    auto def = brickDefinition({}, "TestExplosive");
    auto bomb = objectWith<HXExplosiveObject>(def.get(), b2Vec2(12, 10));
    ASSERT_TRUE(bomb);
    registry()->addNewObject(bomb.get());
    bomb->objBody()->SetGravityScale(0);
    shootAt(bomb->objBody()->GetPosition());
    tick(2);
    EXPECT_TRUE(bomb->isExploded());
    EXPECT_EQ(rifle->holesOnGround(), 0u);
}

// ---- the nuclear bomb -------------------------------------------------------------------------------

struct NuclearRulesTest : SelectedControllerTest {
    void SetUp() override {
        SelectedControllerTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Nuclear.plist", "Nuclear.png");
    }
    // A dynamic box of the stage, without gravity, at rest.
    b2Body* floatingBox(b2Vec2 at) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = at;
        bd.gravityScale = 0;
        b2Body* b = HXWorld->CreateBody(&bd);
        b2PolygonShape shape;
        shape.SetAsBox(0.3f, 0.3f);
        b2FixtureDef fd;
        fd.shape = &shape;
        fd.density = 1;
        fd.filter.maskBits = 0;  // meets nothing
        b->CreateFixture(&fd);
        return b;
    }
};

// After the blast the push reaches every dynamic body less than 15 m from its centre, and no
// body further away.
TEST_F(NuclearRulesTest, TheBlastPushesOnlyBodiesWithinFifteenMetres) {
    select<HXNuclearBobmController>("TestNuclearBombDefinition");
    auto t = touchAt(2, Point(240, 300));
    layer->touchesBeganWithEvent({t}, nullptr);
    layer->touchesEndedWithEvent({t}, nullptr);
    std::vector<Ptr<HXNuclearBomb>> bombs = registry()->getObjectsKindOf<HXNuclearBomb>();
    ASSERT_EQ(bombs.size(), 1u);
    Ptr<HXNuclearBomb> bomb = bombs[0];
    for (int i = 0; i < 120 && !bomb->isExploded(); ++i) {
        physics->step(kDt, 10, 3);
        bomb->update(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        scheduler->tick(kDt);
    }
    ASSERT_TRUE(bomb->isExploded());
    const Point c = bomb->explosionCenter();
    const b2Vec2 centre(c.x / HXPTMRatio, (c.y + 2) / HXPTMRatio);
    struct Case {
        const char* what;
        b2Vec2 offset;
        bool pushed;
    } cases[] = {
        {"14.5 m above", {0, 14.5f}, true},
        {"15.5 m above", {0, 15.5f}, false},
        {"10 m up and 10 m aside (14.1 m)", {10, 10}, true},
        {"11 m up and 11 m aside (15.6 m)", {11, 11}, false},
    };
    std::vector<b2Body*> boxes;
    for (const Case& k : cases) boxes.push_back(floatingBox(centre + k.offset));
    const unsigned before = bomb->pushesApplied();
    for (int i = 0; i < 600 && bomb->pushesApplied() == before; ++i) {
        physics->step(kDt, 10, 3);
        QKScheduler::sharedScheduler()->tick(kDt);
        scheduler->tick(kDt);
    }
    ASSERT_GT(bomb->pushesApplied(), before);
    physics->step(kDt, 10, 3);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const b2Vec2 v = boxes[i]->GetLinearVelocity();
        EXPECT_EQ(v.y > 1, cases[i].pushed) << cases[i].what << ": " << v.y;
        HXWorld->DestroyBody(boxes[i]);
    }
}

// ---- the cruise missile -------------------------------------------------------------------------------

struct MissileRulesTest : SelectedControllerTest {
    void SetUp() override {
        SelectedControllerTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache* cache = QKSpriteFrameCache::sharedSpriteFrameCache();
        cache->addSpriteFramesWithFileTextureName("Trajectory.plist", "Trajectory.png");
    }
    unsigned missiles() const { return static_cast<unsigned>(registry()->getObjectsKindOf<HXTomahawk>().size()); }
};

// One drawn path launches one missile and counts one launch; a second finger neither starts a
// path of its own nor draws on the first one.
TEST_F(MissileRulesTest, OneFingerDrawsOnePathThatLaunchesOneMissile) {
    auto* c = select<HXTomahawkController>("TestTomahawkDefinition");
    HXWeaponTrajectory* path = c->weaponTrajectory();
    ASSERT_TRUE(path);
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    const long launched = stats->getStatistcsForKey("tomohawksLaunched");
    auto finger = touchAt(1, Point(60, 100));
    layer->touchesBeganWithEvent({finger}, nullptr);
    auto other = touchAt(2, Point(300, 250));
    layer->touchesBeganWithEvent({other}, nullptr);
    EXPECT_EQ(path->getArrayCount(), 1u) << "the second finger starts nothing";
    for (float x : {80.0f, 100.0f}) {
        finger->moveTo(QKDirector::sharedDirector()->convertToUI(Point(x, 100)), 0);
        layer->touchesMovedWithEvent({finger}, nullptr);
    }
    const unsigned drawn = path->getArrayCount();
    other->moveTo(QKDirector::sharedDirector()->convertToUI(Point(340, 250)), 0);
    layer->touchesMovedWithEvent({other}, nullptr);
    EXPECT_EQ(path->getArrayCount(), drawn) << "nor draws on the first finger's path";
    layer->touchesEndedWithEvent({other}, nullptr);
    EXPECT_EQ(c->currentTrajectoryState(), HXTomahawkController::kDrawing) << "its lift ends nothing";
    finger->moveTo(QKDirector::sharedDirector()->convertToUI(Point(120, 100)), 0);
    layer->touchesMovedWithEvent({finger}, nullptr);
    layer->touchesEndedWithEvent({finger}, nullptr);
    frames(1);
    EXPECT_EQ(missiles(), 1u);
    EXPECT_EQ(stats->getStatistcsForKey("tomohawksLaunched") - launched, 1);
}

// The drawing ends once the path holds more than 79 dots (those stretched beyond the edge among
// them): further moves add nothing.
TEST_F(MissileRulesTest, APathEndsPastSeventyNineDots) {
    auto* c = select<HXTomahawkController>("TestTomahawkDefinition");
    HXWeaponTrajectory* path = c->weaponTrajectory();
    ASSERT_TRUE(path);
    auto finger = touchAt(1, Point(60, 40));
    layer->touchesBeganWithEvent({finger}, nullptr);
    // Zigzag across the stage one dot (15 points) a move.
    Point at(60, 40);
    for (int i = 0; i < 200 && c->currentTrajectoryState() == HXTomahawkController::kDrawing; ++i) {
        const bool up = (i / 12) % 2 == 0;
        at = at + Point(up ? 0.0f : 15.0f, up ? 15.0f : 0.0f);
        if (at.y > 280) at.y = 40;
        finger->moveTo(QKDirector::sharedDirector()->convertToUI(at), 0);
        layer->touchesMovedWithEvent({finger}, nullptr);
        ASSERT_LE(path->getArrayCount(), 80u);
    }
    EXPECT_EQ(c->currentTrajectoryState(), HXTomahawkController::kEnded);
    EXPECT_EQ(path->getArrayCount(), 80u);
    finger->moveTo(QKDirector::sharedDirector()->convertToUI(at + Point(15, 0)), 0);
    layer->touchesMovedWithEvent({finger}, nullptr);
    EXPECT_EQ(path->getArrayCount(), 80u) << "nothing more once ended";
    layer->touchesEndedWithEvent({finger}, nullptr);
}

// ---- the mace -----------------------------------------------------------------------------------------

using MaceRulesTest = ColdWeaponsFieldTest;

// The ball striking a part of the doll sounds only when it comes in faster than 25 m/s, and it
// strikes (hurts) only above 55 m/s.
TEST_F(MaceRulesTest, TheBallSoundsAboveTwentyFiveMetresASecondAndStrikesAboveFiftyFive) {
    addDoll();
    ASSERT_TRUE(grumbo);
    struct Case {
        float speed;
        bool sounds, strikes;
    } cases[] = {{15, false, false}, {40, true, false}, {80, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        for (int i = 0; i < 60; ++i) HXAudioPlayer::sharedPlayer()->update(kDt);  // earlier windows close
        auto mace = made<HXMace>("MaceDefinition", b2Vec2(5, 15));
        ASSERT_TRUE(mace);
        b2Body* trunk = grumbo->body();
        const b2Vec2 by = trunk->GetPosition() + b2Vec2(-1.5f, 0) - mace->ball()->GetPosition();
        for (b2Body* b : mace->weaponBodies()) {
            b->SetTransform(b->GetPosition() + by, b->GetAngle());
            b->SetLinearVelocity(b2Vec2(0, 0));
            b->SetAngularVelocity(0);
        }
        const float health = grumbo->health();
        mace->ball()->SetLinearVelocity(b2Vec2(c.speed, 0));
        bool heard = false;
        for (int i = 0; i < 6; ++i) {
            frame({mace.get()});
            heard = heard || HXAudioPlayer::sharedPlayer()->windowForSound("Mace_hit.wav");
        }
        EXPECT_EQ(heard, c.sounds);
        EXPECT_EQ(mace->strikeCount() > 0, c.strikes);
        EXPECT_EQ(grumbo->health() < health, c.strikes);
        registry()->removeObjectAnimated(mace.get(), false);
        grumbo->resetPosition();
        grumbo->resetGrumbo();
    }
}

// ---- the sentry turret --------------------------------------------------------------------------------

struct TurretRulesTest : ItemsTest {
    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Guns.plist", "Guns.png");
    }
    void TearDown() override {
        if (layer) registry()->characters().clear();
        ItemsTest::TearDown();
    }
};

// The turret stands mid-stage and turns its barrel to the doll on either side: its bullets fly
// towards the doll, left or right.
TEST_F(TurretRulesTest, TheTurretShootsTowardsTheDollOnEitherSide) {
    addDoll();
    ASSERT_TRUE(grumbo);
    registry()->characters().push_back(grumbo);
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0 ? "doll on the left" : "doll on the right");
        HXBulletController::sharedController()->removeALLBullets();
        auto turret = make<HXTurel>();
        ASSERT_TRUE(turret->initWithDictionaryPosition(
            definition({{"itemID", Value("TestGun")},
                        {"bulletData", Value(Dictionary::create({{"mass", Value(0.1)}, {"impulse", Value(0.001)}}))}})
                .get(),
            b2Vec2(0, 0)));
        ASSERT_TRUE(turret->gunBody());
        const b2Vec2 gun = turret->gunBody()->GetWorldCenter();
        grumbo->setNewPosition(b2Vec2(gun.x + side * 8, gun.y));
        for (b2Body* b : {grumbo->body(), grumbo->head(), grumbo->leftArm(), grumbo->rightArm(), grumbo->leftLeg(),
                          grumbo->rightLeg()})
            b->SetType(b2_staticBody);  // the doll stays where it is put
        // Each bullet as it leaves the barrel.
        unsigned seen = 0;
        for (int i = 0; i < 30; ++i) {
            physics->step(kDt, 10, 3);
            const size_t before = HXBulletController::sharedController()->count();
            turret->update(kDt);
            if (HXBulletController::sharedController()->count() == before) continue;
            auto* bullet = dynamic_cast<HXPhysBullet*>(HXBulletController::sharedController()->bullets().back().get());
            ASSERT_TRUE(bullet && bullet->objBody());
            EXPECT_GT(bullet->objBody()->GetLinearVelocity().x * side, 0) << "towards the doll";
            EXPECT_GT((bullet->objBody()->GetPosition().x - gun.x) * side, 0) << "from the barrel on its side";
            ++seen;
        }
        EXPECT_GE(seen, 3u);
        for (b2Body* b : {grumbo->body(), grumbo->head(), grumbo->leftArm(), grumbo->rightArm(), grumbo->leftLeg(),
                          grumbo->rightLeg()})
            b->SetType(b2_dynamicBody);
        HXBulletController::sharedController()->removeALLBullets();
        turret = nullptr;
    }
}

}  // namespace
