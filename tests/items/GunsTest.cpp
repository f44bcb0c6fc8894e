// The firearms: the gun and bullet records, the gun's clock, fan, shake and grenades, the
// bullets' edge filter and pass-through, the two collections, the turret, the sniper's
// button and tilt filter, the plasma marks and the pencil shavings.
#include <algorithm>
#include <cmath>
#include <set>

#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFlagsManager.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "engine/QKSpriteBatchNode.h"
#include "items/framework/HXTrajectoryDrawer.h"
#include "items/weapons/HXBarrettController.h"
#include "items/weapons/HXBulletController.h"
#include "items/weapons/HXCircleSprite.h"
#include "items/weapons/HXGraphicsBullet.h"
#include "items/weapons/HXHilza.h"
#include "items/weapons/HXHilzController.h"
#include "items/weapons/HXPencilGunParticleSystem.h"
#include "items/framework/HXItemTail.h"
#include "items/weapons/HXPhysBullet.h"
#include "items/weapons/HXPistolController.h"
#include "items/weapons/HXPlasmaGunBullet.h"
#include "items/weapons/HXPlasmaGunHole.h"
#include "items/weapons/HXTurel.h"
#include "items/weapons/HXTurelController.h"
#include "items/weapons/Pistol.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// Checks the firearms from their data records up to the controllers that fire them. Plain tests
// call the records and static calculations directly, while the fixture's tests build guns and
// bullets on a stage. Time has separate hands: a gun's update runs its firing clock, a physics
// step moves bodies, and a scheduler tick runs delayed work and actions, so a test drives just the
// ones it needs. Bullets and cartridge cases gather in shared collections with a size limit, which
// is why some tests compare a count with that limit and not with the shots fired.
float degreesOf(const b2Vec2& v) { return std::atan2(v.y, v.x) * 57.29578f; }

// Adds the guns' sprite sheet to the common item stage, and puts back the shared state that the
// tests below change.
struct GunsTest : ItemsTest {
    void SetUp() override {
        ItemsTest::SetUp();
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Guns.plist", "Guns.png");
    }
    // The doll, registered as the game scene registers it.
    void addRegisteredDoll() {
        addDoll();
        // When the doll could not be made, a null entry must not reach the registry's characters.
        if (grumbo) registry()->characters().push_back(grumbo);
    }
    void TearDown() override {
        // The characters are cleared before the base class takes the stage down. The layer is
        // missing if the set-up failed early, hence the check.
        if (layer) registry()->characters().clear();
        // The director is shared and one test sets its scale to 2, so the scale goes back to 1 for
        // whichever test comes next.
        QKDirector::sharedDirector()->setContentScaleFactor(1);
        ItemsTest::TearDown();
    }

    static Ptr<Dictionary> gun(Dictionary::Map keys) {
        // The emplace leaves an itemID that the caller has already given and only fills in a
        // missing one.
        keys.emplace("itemID", Value("TestGun"));
        return definition(std::move(keys));
    }
    // Gives null when the gun refuses its definition, so a test asserts on the result before using
    // it. Without a target the gun is created with nothing to aim at.
    Ptr<Pistol> pistolWith(const Dictionary* def, b2Vec2 at = b2Vec2(10, 10), b2Body* target = nullptr) {
        auto p = make<Pistol>();
        if (!p->initWithStartPositionTargetAndInfo(at, target, def)) return nullptr;
        return p;
    }
    // No itemID is added here, because a bullet record takes its name from outside: from the gun's
    // record or from the second constructor argument.
    static Ptr<Dictionary> bulletDef(Dictionary::Map keys) { return Dictionary::create(std::move(keys)); }
};
}  // namespace

// ---- the records -----------------------------------------------------------------------------

TEST(GunRecords, AnEmptyDefinitionGivesTheDefaults) {
    // The bullet record is present but empty, which is what brings in the bullet's defaults; the
    // next test shows that leaving it out does not.
    const PistolObjectData g(Dictionary::create({{"bulletData", Value(Dictionary::create({}))}}).get());
    const PistolPhysBulletData& b = g.bulletData;
    struct Row {
        const char* field;
        double got, want;
    };
    // Flags and counts are turned into doubles so that one loop can compare them with the decimal
    // fields.
    const Row rows[] = {
        {"time", g.time, 0},           {"reloadDelay", g.reloadDelay, 1.0},   {"posCoeff", g.posCoeff, 2.2},
        {"loopStartDelay", g.loopStartDelay, 1.0},  {"reloadSound", double(g.reloadSound), 0},
        {"hasFirstReloadSound", double(g.hasFirstReloadSound), 1}, {"bullets", static_cast<double>(g.bullets), 0},
        {"bulletsPerShoot", static_cast<double>(g.bulletsPerShoot), 1},
        {"grenadeInterval", static_cast<double>(g.grenadeInterval), 10},
        {"hilzesOnReload", static_cast<double>(g.hilzesOnReload), 0}, {"maxPistols", static_cast<double>(g.maxPistols), 0},
        {"bullet scale", b.scale, 0.4},  {"bullet enableScreenEffect", double(b.enableScreenEffect), 1},
        {"bullet damage", b.damage, 0},  {"bullet flareScale", b.flareScale, 0},
    };
    for (const Row& r : rows) EXPECT_NEAR(r.got, r.want, 1e-6) << r.field;
    EXPECT_EQ(g.bulletClassName, "HXPhysBullet");
    EXPECT_EQ(g.reloadSoundName, "StartGuns.wav");
    EXPECT_EQ(g.firstLoadSoundName, "StartGuns.wav");
    EXPECT_EQ(g.hilzesFileName, "CartridgeCase.png");
    EXPECT_TRUE(g.shootSound.empty());
    ASSERT_EQ(b.spriteFrame.size(), 1u);
    EXPECT_EQ(b.spriteFrame[0], "Bullet.png");
    // The restitution is drawn at random, so only its range can be checked: the low end is
    // included, the high end is not.
    EXPECT_GE(b.restitution, PistolPhysBulletData::kRestitutionLow);
    EXPECT_LT(b.restitution, PistolPhysBulletData::kRestitutionHigh);
}

TEST(GunRecords, DefaultsFollowEarlierFieldsAndAMissingBulletRecordStaysEmpty) {
    // Two fields follow others here: the first load's sound takes the reload sound, and the loop's
    // start delay takes the reload delay of 2.5. The zero interval must survive as zero instead of
    // turning into the default of 10.
    Ptr<Dictionary> def = Dictionary::create({{"itemID", Value("G")},
                                              {"reloadSoundName", Value("Clack.wav")},
                                              {"reloadDelay", Value(2.5)},
                                              {"grenadeInterval", Value(0)}});
    const PistolObjectData g(def.get());
    EXPECT_EQ(g.firstLoadSoundName, "Clack.wav");
    EXPECT_FLOAT_EQ(g.loopStartDelay, 2.5f);
    EXPECT_EQ(g.grenadeInterval, 0u);
    // No "bulletData": nothing of the bullet's defaults, not even its name.
    EXPECT_EQ(g.bulletData.scale, 0);
    EXPECT_FALSE(g.bulletData.enableScreenEffect);
    EXPECT_TRUE(g.bulletData.spriteFrame.empty());
    EXPECT_TRUE(g.bulletData.name.empty());
    // Two records of one definition draw their own restitutions.
    Ptr<Dictionary> withBullet = Dictionary::create({{"itemID", Value("G")}, {"bulletData", Value(Dictionary::create({}))}});
    const PistolObjectData a(withBullet.get()), b(withBullet.get());
    // The bullet has no name of its own in this definition, so it carries the gun's itemID.
    EXPECT_EQ(a.bulletData.name, "G");
    EXPECT_NE(a.bulletData.restitution, b.bulletData.restitution);
}

// A strength can be written as a number or as a name, and both "3" and "BloodPowerHigh" give 3.
// Text that is empty or not recognised gives 0, for wounds as well.
TEST(GunRecords, BloodPowerAndWoundTypesReadTheirNames) {
    const std::pair<const char*, int> power[] = {{"3", 3}, {"BloodPowerHigh", 3}, {"Medium", 0}, {"BloodPowerLow", 1},
                                                 {"4", 4}, {"", 0}};
    for (auto [s, v] : power) EXPECT_EQ(HXBloodPowerFromString(s), v) << s;
    EXPECT_EQ(HXWoundTypeFromString("BurnWound"), 3);
    EXPECT_EQ(HXWoundTypeFromString("ExplodeWound"), 6);
    EXPECT_EQ(HXWoundTypeFromString("Scratch"), 0);
    const PistolPhysBulletData b(
        Dictionary::create({{"destroySystemColors", Value(Array::create({Value(Dictionary::create(
                                {{"StartColor", Value(Dictionary::create({{"r", Value(2.0)}, {"g", Value(-1.0)},
                                                                          {"b", Value(0.5)}, {"a", Value(1.0)}}))}}))}))}})
            .get(),
        "G");
    ASSERT_EQ(b.destroySystemColors.size(), 1u);
    // Colour parts are limited to the range from 0 to 1, so 2.0 is read as 1 and -1.0 as 0.
    EXPECT_EQ(b.destroySystemColors[0].start.r, 1.0f);
    EXPECT_EQ(b.destroySystemColors[0].start.g, 0.0f);
    // Only the start colour is given, so this is the end colour's default alpha.
    EXPECT_FLOAT_EQ(b.destroySystemColors[0].end.a, 0.1f);
}

// ---- the gun ------------------------------------------------------------------------------------

TEST_F(GunsTest, TheClockLoadsFiresTheClipAndReloads) {
    // An attempt every frame of 0.1 s; a load or reload waits 0.95 s.
    Ptr<Pistol> p = pistolWith(gun({{"time", Value(0.09)}, {"bullets", Value(3)}, {"reloadDelay", Value(0.95)},
                                    {"bulletData", Value(bulletDef({{"mass", Value(0.1)}}))}})
                                   .get());
    ASSERT_TRUE(p);
    // Attempt 0 loads, and the wait of 0.95 s is over after ten frames of 0.1 s, so attempts 10,
    // 11 and 12 fire. Attempt 13 reloads and the next clip begins at 23; attempt 26 reloads again.
    // The delays of 0.09 and 0.95 s lie between whole frames, so float rounding can't move a shot
    // to the next frame.
    std::vector<int> fired;
    unsigned before = 0;
    for (int attempt = 0; attempt < 30; ++attempt) {
        p->update(0.1f);
        // The gun has no per-update result, so a shot is noticed by the counter having changed
        // since the previous attempt.
        if (p->bulletsFired() != before) fired.push_back(attempt);
        before = p->bulletsFired();
    }
    // The first attempt loads; the clip of three follows the wait; one attempt reloads.
    EXPECT_EQ(fired, (std::vector<int>{10, 11, 12, 23, 24, 25}));
    EXPECT_TRUE(p->firstLoadDone());
    EXPECT_EQ(p->curBulletCount(), 3u) << "the attempt after the second clip reloaded";
}

TEST_F(GunsTest, FansAreCentredOnTheBarrelFiveDegreesApart) {
    // With n bullets, number i leaves at (i - (n - 1) / 2) times 5 degrees. Two bullets therefore
    // straddle the barrel at -2.5 and 2.5, and three put the middle one on it.
    auto angles = [](unsigned n) {
        std::vector<float> out;
        for (const b2Vec2& d : Pistol::fanDirections(n, b2Vec2(1, 0))) out.push_back(degreesOf(d));
        return out;
    };
    ASSERT_EQ(angles(3).size(), 3u);
    EXPECT_NEAR(angles(3)[0], -5, 1e-3);
    EXPECT_NEAR(angles(3)[1], 0, 1e-3);
    EXPECT_NEAR(angles(3)[2], 5, 1e-3);
    EXPECT_NEAR(angles(2)[0], -2.5, 1e-3);
    EXPECT_NEAR(angles(2)[1], 2.5, 1e-3);
    EXPECT_TRUE(angles(0).empty());
    // A real shot of three: three bullets in the collection, fanned.
    Ptr<Pistol> p = pistolWith(gun({{"bullets", Value(5)}, {"bulletsPerShoot", Value(3)}, {"reloadDelay", Value(0.0)},
                                    {"bulletData", Value(bulletDef({{"mass", Value(0.1)}, {"impulse", Value(0.001)}}))}})
                                   .get());
    ASSERT_TRUE(p);
    p->update(kDt);  // the first load
    p->update(kDt);
    // The reload delay is zero, so the second update already fires, and that single shot puts
    // three bullets into the collection.
    EXPECT_EQ(HXBulletController::sharedController()->count(), 3u);
}

// In the rows with one bullet a shot, each bullet gone adds 0.5 at scale 2 and 0.25 at scale 1.
// With 21 of 30 left, nine are gone and the shake is 4.5; with 5 left it stays at 5. The rows with
// several projectiles a shot have a shake of 4 at scale 2 and 2 at scale 1, with the stronger
// damping value of 0.8, even when the clip is still full.
TEST_F(GunsTest, TheShakeGrowsAsTheClipEmptiesAndTheScaleHalvesIt) {
    struct Row {
        unsigned perShot, bullets, left;
        float scale, amplitude, damp;
    } rows[] = {
        {1, 30, 30, 2, 0, 0.2f},  {1, 30, 29, 2, 0.5f, 0.2f}, {1, 30, 28, 2, 1, 0.2f},   {1, 30, 21, 2, 4.5f, 0.2f},
        {1, 30, 20, 2, 5, 0.2f},  {1, 30, 5, 2, 5, 0.2f},     {1, 30, 28, 1, 0.5f, 0.2f}, {3, 30, 20, 2, 4, 0.8f},
        {6, 6, 6, 1, 2, 0.8f},
    };
    for (const Row& r : rows) {
        float damp = 0;
        const Point a = Pistol::shakeForShot(r.perShot, r.bullets, r.left, r.scale, &damp);
        EXPECT_FLOAT_EQ(a.x, r.amplitude) << r.perShot << " " << r.left << " scale " << r.scale;
        EXPECT_FLOAT_EQ(damp, r.damp);
    }
}

// The counts that launch, 21, 11 and 1, each leave 1 when divided by the interval of 10. A clip of
// 11 starts on such a number, which is why the first shot needs a rule of its own. An interval of
// zero can't be divided by at all and must mean no grenades.
TEST_F(GunsTest, GrenadesLeaveEveryIntervalButNeverWithAZeroInterval) {
    PistolObjectData info;
    info.hasGrenades = true;
    info.grenadeKey = "Grenade";
    info.bullets = 30;
    info.grenadeInterval = 10;
    std::vector<unsigned> with;
    for (unsigned left = 30; left > 0; --left)
        if (Pistol::launchesGrenade(info, left)) with.push_back(left);
    EXPECT_EQ(with, (std::vector<unsigned>{21, 11, 1}));
    info.bullets = 11;
    EXPECT_FALSE(Pistol::launchesGrenade(info, 11)) << "not at the clip's first shot";
    info.grenadeInterval = 0;
    for (unsigned left = 11; left > 0; --left) EXPECT_FALSE(Pistol::launchesGrenade(info, left));
}

TEST_F(GunsTest, TheShippedM202LaunchesARocketWithTheFirstPullAndOneEveryPullAfter) {
    // The game's own launcher: a finger held on the play field keeps it firing.
    const Value defs = plist::readFile(GRUMBO_RESOURCES "/ItemsDefinition.plist");
    ASSERT_TRUE(defs.dictionary());
    // The rockets are made by the shared factory, so it needs the shipped definitions too, not
    // just the gun.
    HXObjectFactory::sharedFactory()->initWithDefinitions(defs.dictionary());
    Ptr<Pistol> m202 = pistolWith(defs.dictionary()->dictionaryForKey("M202Definition"));
    ASSERT_TRUE(m202);
    std::vector<Ptr<HXGameObject>> seen;  // every rocket launched, even one that has flown off since
    // Adds the rockets it has not met before and returns the total so far. Holding them in the
    // list also keeps their addresses from being used again, so a new rocket can't be taken for an
    // old one.
    auto rockets = [&] {
        for (const Ptr<HXGameObject>& o : registry()->gameObjects())
            if (o->objectDefinitionName() == "M202RocketDefinition" && std::find(seen.begin(), seen.end(), o) == seen.end())
                seen.push_back(o);
        return static_cast<unsigned>(seen.size());
    };
    int frame = 0, firstRocket = -1, shotsAtFirstRocket = 0;
    for (; frame < 180; ++frame) {
        m202->update(kDt);
        if (firstRocket < 0 && rockets() > 0) {
            firstRocket = frame;
            // The shot count is noted in the very frame the first rocket appears, before further
            // updates raise it.
            shotsAtFirstRocket = static_cast<int>(m202->shotsFired());
        }
    }
    ASSERT_GE(firstRocket, 0) << "no rocket in three seconds";
    EXPECT_LE(firstRocket, 60) << "the first rocket should leave within a second of the finger down";
    // A full clip's first cartridge launches nothing, so a pull is two cartridges: its second is the rocket.
    EXPECT_LE(shotsAtFirstRocket, 2);
    EXPECT_GE(rockets(), 2u);
    // Two cartridges make one rocket, and the whole-number division drops a pull that is only half
    // done: five shots would mean two rockets.
    EXPECT_EQ(rockets(), m202->shotsFired() / 2);
    EXPECT_EQ(m202->bulletsFired(), 0u);
    seen.clear();
}

// Bad data must leave the gun's clock working: shots are counted and clips run out even where no
// bullet can be made. Each part builds its own gun, so a bad definition does not affect the next
// one.
TEST_F(GunsTest, BadGunDataFiresSafely) {
    // An unknown bullet class: the shot counts and empties the clip, no bullet leaves.
    Ptr<Pistol> unknown = pistolWith(gun({{"bullets", Value(2)}, {"reloadDelay", Value(0.0)},
                                          {"bulletClassName", Value("HXNoSuchBullet")}})
                                         .get());
    ASSERT_TRUE(unknown);
    // The first update loads and the other two fire, which empties the clip of two.
    for (int i = 0; i < 3; ++i) unknown->update(kDt);
    EXPECT_EQ(unknown->shotsFired(), 2u);
    EXPECT_EQ(unknown->bulletsFired(), 0u);
    // "bullets" 0: every attempt reloads and nothing is fired.
    Ptr<Pistol> empty = pistolWith(gun({{"bullets", Value(0)}, {"reloadDelay", Value(0.0)}}).get());
    ASSERT_TRUE(empty);
    for (int i = 0; i < 30; ++i) empty->update(kDt);
    EXPECT_EQ(empty->shotsFired(), 0u);
    // Pancor keeps to six projectiles a shot.
    Ptr<Dictionary> pancor = definition({{"itemID", Value("Pancor")}, {"bullets", Value(3)}, {"bulletsPerShoot", Value(9)},
                                         {"reloadDelay", Value(0.0)}, {"bulletData", Value(bulletDef({{"mass", Value(0.1)}}))}});
    Ptr<Pistol> shotgun = pistolWith(pancor.get());
    ASSERT_TRUE(shotgun);
    // The definition asks for nine, but for this itemID the record is cut to six when the gun is
    // created.
    EXPECT_EQ(shotgun->info().bulletsPerShoot, 6u);
    // The first update loads, the second fires one shot, so six bullets are one shot's worth.
    shotgun->update(kDt);
    shotgun->update(kDt);
    EXPECT_EQ(shotgun->bulletsFired(), 6u);
    // The launcher that fires only grenades makes no bullet.
    Ptr<Pistol> m202 = pistolWith(definition({{"itemID", Value("M202")}, {"bullets", Value(3)}, {"reloadDelay", Value(0.0)}}).get());
    ASSERT_TRUE(m202);
    m202->update(kDt);
    m202->update(kDt);
    EXPECT_EQ(m202->shotsFired(), 1u);
    EXPECT_EQ(m202->bulletsFired(), 0u);
    // No "bulletData" and sounds that do not exist: the gun still fires its (empty) bullets.
    Ptr<Pistol> bare = pistolWith(gun({{"bullets", Value(2)}, {"reloadDelay", Value(0.0)}, {"sound", Value("NoSuchShot.wav")},
                                       {"reloadSoundName", Value("NoSuchReload.wav")}, {"loopedSoundName", Value("NoSuchLoop.wav")}})
                                      .get());
    ASSERT_TRUE(bare);
    // Four updates are one load, two shots and one reload, so the clip's two bullets are the most
    // that can be fired.
    for (int i = 0; i < 4; ++i) bare->update(kDt);
    EXPECT_EQ(bare->shotsFired(), 2u);
    EXPECT_EQ(bare->bulletsFired(), 2u);
    bare->objectWillRemoveFromCache();  // as the registry does: the pending loop start lets go of the gun
    // No definition at all.
    EXPECT_FALSE(make<Pistol>()->initWithStartPositionTargetAndInfo(b2Vec2(1, 1), nullptr, nullptr));
}

TEST_F(GunsTest, TheMuzzleIsTheBodyWithoutAFlashAndPlacedGunsFaceBackwards) {
    Ptr<Pistol> plain = pistolWith(gun({{"posCoeff", Value(5.0)}}).get());
    ASSERT_TRUE(plain);
    // The definition says 5, yet without a muzzle flash the value becomes 0 and shots start at the
    // body itself. The gun below, with a flash, keeps its 5.
    EXPECT_EQ(plain->posCoeff(), 0);
    Ptr<Pistol> flashing = pistolWith(gun({{"posCoeff", Value(5.0)}, {"hasShotSystem", Value(true)},
                                           {"shotParticles", Value("MuzzleFlash_PISTOL_")}})
                                          .get());
    ASSERT_TRUE(flashing);
    EXPECT_EQ(flashing->posCoeff(), 5);
    EXPECT_TRUE(flashing->shotSprite());
    EXPECT_FALSE(plain->trajectoryDrawer());
    Ptr<Pistol> previewed = pistolWith(gun({{"trajectoryDotsCount", Value(8)}}).get());
    ASSERT_TRUE(previewed);
    ASSERT_TRUE(previewed->trajectoryDrawer());
    // The direction has length one, so its x is the cosine of the gun's angle, and the preview
    // must start from the same angle.
    EXPECT_NEAR(previewed->trajectoryDrawer()->cosA(), previewed->direction().x, 1e-5);
    plain->setPositionAndAngle(b2Vec2(5, 5), 0);
    // An angle of 0 gives the direction -x here, half a turn from what the number suggests; code
    // that places a gun has to allow for this.
    EXPECT_NEAR(plain->direction().x, -1, 1e-5);
    // Aimed at a body at creation, through a 30 Hz mouse joint.
    b2BodyDef bd;
    bd.position = b2Vec2(20, 10);
    // A body without fixtures is enough for a target, since only its position matters for the aim.
    // It lies level with the gun and to its right, so the expected direction is (1, 0).
    b2Body* target = HXWorld->CreateBody(&bd);
    Ptr<Pistol> aimed = pistolWith(gun({}).get(), b2Vec2(10, 10), target);
    ASSERT_TRUE(aimed);
    EXPECT_NEAR(aimed->direction().x, 1, 1e-5);
    ASSERT_TRUE(aimed->mouseJoint());
    EXPECT_FLOAT_EQ(aimed->mouseJoint()->GetMaxForce(), Pistol::kMouseForce);
    // Moving the gun sets the joint's target and not the body, which follows only as the physics
    // steps. That is why the check reads the joint.
    aimed->movePistolTo(b2Vec2(12, 9));
    EXPECT_EQ(aimed->mouseJoint()->GetTarget(), b2Vec2(12, 9));
    HXWorld->DestroyBody(target);
}

// ---- bullets ------------------------------------------------------------------------------------

TEST(GunBullets, EdgesCountOnlyForBulletsMovingIntoThem) {
    // A bullet may cross an edge from outside the stage, so the velocity decides. At the bottom
    // edge a bullet going down counts and one going up does not; the other sides follow the same
    // pattern with their own directions.
    struct Row {
        int side;
        b2Vec2 v;
        bool counts;
    } rows[] = {
        {kEdgeSideBottom, {0, -5}, true}, {kEdgeSideBottom, {0, 5}, false}, {kEdgeSideTop, {0, 5}, true},
        {kEdgeSideTop, {3, -5}, false},   {kEdgeSideLeft, {-5, 0}, true},   {kEdgeSideLeft, {5, 0}, false},
        {kEdgeSideRight, {5, 1}, true},   {kEdgeSideRight, {-5, 1}, false},
    };
    b2World world(b2Vec2(0, -10));
    b2BodyDef bd;
    b2Body* ground = world.CreateBody(&bd);
    auto* data = new GameObjectData(kGameObjectDataTypeGround);
    HXSetBodyData(ground, data);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(0, 0), b2Vec2(10, 0));
    // The array is indexed by the side's constant, so those constants must stay below five. It is
    // declared outside the loop so that a record outlives the fixture that points to it.
    EdgeFixtureData records[5];
    for (const Row& r : rows) {
        records[r.side].side = r.side;
        b2FixtureDef fd;
        fd.shape = &edge;
        b2Fixture* f = ground->CreateFixture(&fd);
        b2SetUserData(f, &records[r.side]);
        EXPECT_EQ(HXPhysBullet::groundContactCounts(f, r.v), r.counts) << "side " << r.side << " v " << r.v.x << "," << r.v.y;
        // The fixture goes at the end of each round, so the ground carries one edge at a time and
        // the next row starts without the old side.
        ground->DestroyFixture(f);
    }
    // The ground's data was created with new above and is released here through the body.
    HXDeleteBodyData(ground);
    // Slow drops are silent; at a speed of 50 the volume has risen to the natural logarithm of 2,
    // about 0.69.
    EXPECT_EQ(HXPhysBullet::dropVolumeForSpeed(1), 0);
    EXPECT_NEAR(HXPhysBullet::dropVolumeForSpeed(50), std::log(2.0f), 1e-5);
    EXPECT_EQ(HXPhysBullet::blotColorForType(3).r, 127);
    EXPECT_EQ(HXPhysBullet::blotColorForType(4).g, 0);
}

TEST_F(GunsTest, ABulletFromBelowTheFloorPassesUpThroughIt) {
    // The floor's height is read from the stage, so the start 0.6 m below it holds for whatever
    // size the stage has.
    const float floor = physics->groundHeight();
    auto bullet = make<HXPhysBullet>();
    ASSERT_TRUE(bullet->initPatronAtPositionWithDirectionGunData(
        b2Vec2(16, floor - 0.6f), b2Vec2(0, 1), PistolPhysBulletData(bulletDef({{"mass", Value(0.1)}, {"impulse", Value(0.0005)}}).get(), "G")));
    for (int i = 0; i < 20; ++i) physics->step(kDt, 10, 3);
    EXPECT_GT(bullet->objBody()->GetPosition().y, floor + 0.2f);
    // The crossing must not count as a first contact, because that would start the bullet's
    // lifetime before it has hit anything.
    EXPECT_FALSE(bullet->firstContactAppear());
}

// The wall takes the object kind from each case, so the same flight and the same hit differ only
// in what the bullet believes it struck. Bullets and guns are skipped; kinds 0 and 11 start the
// lifetime.
TEST_F(GunsTest, ABulletsLifetimeStartsAtItsFirstContactButNotOnAnotherBulletOrAGun) {
    struct Case {
        int32_t kind;
        bool starts;
    } cases[] = {{HXBullet::kKind, false}, {Pistol::kKind, false}, {0, true}, {11, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        b2BodyDef bd;
        bd.position = b2Vec2(16, 12);
        b2Body* wall = HXWorld->CreateBody(&bd);
        b2PolygonShape box;
        // The wall reaches from x 15.5 to 16.5 and from y 9 to 15. Its body has the default static
        // type, so the hit can't push it away.
        box.SetAsBox(0.5f, 3);
        wall->CreateFixture(&box, 0);
        HXSetBodyData(wall, new GameObjectData(kGameObjectDataTypeObject, c.kind));
        auto bullet = make<HXPhysBullet>();
        ASSERT_TRUE(bullet->initPatronAtPositionWithDirectionGunData(
            b2Vec2(12, 12), b2Vec2(1, 0),
            PistolPhysBulletData(bulletDef({{"mass", Value(0.1)}, {"impulse", Value(0.0008)}}).get(), "G")));
        // Without gravity the bullet stays at height 12, level with the wall's middle, whatever
        // its speed.
        bullet->objBody()->SetGravityScale(0);
        bool touched = false;
        for (int i = 0; i < 30; ++i) {
            physics->step(kDt, 10, 3);
            // The bullet may have bounced back by the time a step is over, so a reversed speed
            // counts as a hit as well as a place near the wall's face at 15.5. The flag stays set
            // once it is true.
            touched = touched || bullet->objBody()->GetPosition().x > 14.5f || bullet->objBody()->GetLinearVelocity().x <= 0;
        }
        EXPECT_TRUE(touched) << "the bullet reached the wall";
        EXPECT_EQ(bullet->firstContactAppear(), c.starts);
        // The bullet's body goes before the wall, and the wall's data before its body, so the next
        // case finds the stage empty.
        bullet->destroyObjBody();
        HXDeleteBodyData(wall);
        HXWorld->DestroyBody(wall);
    }
}

// The two chances lie on either side of the limit: above 6 the bullet flies on, at 6 or below it
// asks to be destroyed. In both cases the doll loses the damage exactly once.
TEST_F(GunsTest, PassThroughBulletsHurtOnceAndGoOnOrGo) {
    addDoll();
    ASSERT_TRUE(grumbo);
    // The handler stands outside the loop so that the idle flag is set for both bullets.
    HXFlagsHandler idle;
    idle.addFlagForKey(kHXFlagIdle);
    for (int chance : {8, 3}) {
        // The first bullet costs 40 health, so the doll is restored before the second one is
        // measured.
        grumbo->resetGrumbo();
        const float health = grumbo->health();
        const b2Vec2 trunk = grumbo->body()->GetPosition();
        Ptr<Dictionary> data = bulletDef({{"mass", Value(0.1)}, {"impulse", Value(0.0008)}, {"damage", Value(40.0)},
                                          {"passThroughGrumbo", Value(true)}});
        auto bullet = make<HXPhysBullet>();
        ASSERT_TRUE(bullet->initPatronAtPositionWithDirectionGunData(trunk - b2Vec2(4, 0), b2Vec2(1, 0),
                                                                     PistolPhysBulletData(data.get(), "G")));
        // The chance is set by hand so that the outcome follows from 8 or 3 and not from a random
        // draw.
        bullet->setPassThroughChance(chance);
        bullet->objBody()->SetGravityScale(0);
        // Ends in the frame in which the bullet stops making contacts, which is the sign of the
        // hit; twelve frames are the limit if it never arrives. The update follows the step so
        // that it sees what the step has just touched.
        for (int i = 0; i < 12 && bullet->doesContact(); ++i) {
            physics->step(kDt, 10, 3);
            bullet->update(kDt);
        }
        EXPECT_FALSE(bullet->doesContact()) << "chance " << chance;
        EXPECT_FLOAT_EQ(grumbo->health(), health - 40) << "chance " << chance;
        EXPECT_EQ(bullet->needToDestroy(), chance <= 6) << "chance " << chance;
        if (chance > 6) {
            // With its contacts off the bullet crosses the trunk in these steps. Only the physics
            // runs, so the delay that switches contacts back on has not yet moved.
            for (int i = 0; i < 6; ++i) physics->step(kDt, 10, 3);
            EXPECT_GT(bullet->objBody()->GetPosition().x, trunk.x) << "through the part";
            tick(15);  // 0.25 s of the private scheduler
            // The delay has run out and the bullet can hit again.
            EXPECT_TRUE(bullet->doesContact());
        }
        bullet->destroyObjBody();
    }
}

TEST_F(GunsTest, APaintballOfFourColoursBlotsInItsColourAndAFlashOnlyWhenAsked) {
    Ptr<Dictionary> data = bulletDef({{"mass", Value(0.1)},
                                      {"bulletSpriteFrame", Value(Array::create({Value("Paintball_0.png"), Value("Paintball_1.png"),
                                                                                 Value("Paintball_2.png"), Value("Paintball_3.png")}))}});
    std::set<int> colours;
    // The colour is drawn at random. If the four are equally likely, forty draws miss one of them
    // about four times in 100,000 runs.
    for (int i = 0; i < 40; ++i) {
        auto b = make<HXPhysBullet>();
        ASSERT_TRUE(b->initPatronAtPositionWithDirectionGunData(b2Vec2(5, 8), b2Vec2(1, 0), PistolPhysBulletData(data.get(), "P")));
        colours.insert(b->colorType());
        // This record has no flare scale, and the default of 0 means that no flare sprite is made.
        EXPECT_FALSE(b->contactFlare());
    }
    EXPECT_EQ(colours, (std::set<int>{0, 1, 2, 3}));
    auto flashing = make<HXPhysBullet>();
    Ptr<Dictionary> flash = bulletDef({{"mass", Value(0.1)}, {"flareScale", Value(0.5)}});
    ASSERT_TRUE(flashing->initPatronAtPositionWithDirectionGunData(b2Vec2(5, 8), b2Vec2(1, 0), PistolPhysBulletData(flash.get(), "P")));
    ASSERT_TRUE(flashing->contactFlare());
    EXPECT_EQ(flashing->contactFlare()->blendType(), QKBlendAdditive);
    // The flare exists from the start but is hidden, since the bullet has not touched anything
    // yet.
    EXPECT_FALSE(flashing->contactFlare()->visible());
}

TEST_F(GunsTest, ABulletDrawsTheTrailsOfItsRecordWhileItFlies) {
    // Builds one entry of the trail list; only the side offset and the right-hand flag differ, so
    // the checks below can tell the two trails apart.
    auto trail = [](float y, bool rightSided) {
        return Value(definition({{"Offset", Value(point(-0.3f, y))},
                                 {"TailHalfHeight", Value(0.05f)},
                                 {"MinTailSpeed", Value(5.0f)},
                                 {"TailLengthFactor", Value(1.0f)},
                                 {"IsRightSided", Value(rightSided)}}));
    };
    Ptr<Dictionary> data = bulletDef({{"mass", Value(0.1)}, {"Tails", Value(Array::create({trail(0.1f, false), trail(-0.1f, true)}))}});
    auto b = make<HXPhysBullet>();
    ASSERT_TRUE(b->initPatronAtPositionWithDirectionGunData(b2Vec2(5, 20), b2Vec2(1, 0), PistolPhysBulletData(data.get(), "G")));
    ASSERT_EQ(b->tails().size(), 2u) << "a trail for each entry";
    // A turning bullet would swing the trail's end around it, so the spin is stopped before the
    // points are compared.
    b->objBody()->SetAngularVelocity(0);
    for (size_t i = 0; i < 2; ++i) {
        Ptr<HXItemTail> tail = ptr_cast<HXItemTail>(b->tails()[i]);
        ASSERT_TRUE(tail);
        EXPECT_EQ(tail->parent(), layer.get());
        EXPECT_EQ(tail->zOrder(), HXPhysBullet::kTailZ);
        EXPECT_EQ(tail->tailedBody(), b->objBody());
        EXPECT_FLOAT_EQ(tail->bodyOffset().y, i == 0 ? 0.1f : -0.1f);
        // The record gives metres and the tail keeps points, hence the factor.
        EXPECT_FLOAT_EQ(tail->tailHalfHeight(), 0.05f * HXPTMRatio);
        EXPECT_EQ(tail->isRightSided(), i == 1);
    }
    for (int i = 0; i < 5; ++i) {
        physics->step(kDt, 10, 3);
        // The tails are updated after each step, so the newest point belongs to the body's present
        // position. Five rounds give the five points expected below.
        for (const auto& node : b->tails()) ptr_cast<HXItemTail>(node)->update(kDt);
    }
    Ptr<HXItemTail> tail = ptr_cast<HXItemTail>(b->tails()[0]);
    ASSERT_EQ(tail->pointsCount(), 5u) << "a point a frame behind the flying bullet";
    // The same offset as in the first entry, turned into world coordinates, is where that trail
    // has to begin.
    const b2Vec2 end = b->objBody()->GetWorldPoint(b2Vec2(-0.3f, 0.1f));
    EXPECT_NEAR(tail->pointAt(0).x, end.x * HXPTMRatio, 0.5f);
    EXPECT_GT(tail->tailFadeCoeff(), 0.5f) << "fast enough to show";
}

TEST_F(GunsTest, AHitscanShotThatMissesStillDrawsItsTracer) {
    auto shot = make<HXGraphicsBullet>();
    ASSERT_TRUE(shot->initPatronAtPositionWithDirectionGunData(
        b2Vec2(16, 15), b2Vec2(0, 1), PistolPhysBulletData(bulletDef({{"bulletSpriteFrame", Value("RifleTracer.png")}}).get(), "R")));
    // The tracer is drawn through the batch node for its picture, so the shot is seen as one more
    // child there. The count is taken before the ticks, as the shot only fires during them.
    const size_t before = layer->batchNodeCache()->getNodeForFrame("RifleTracer.png")->children().size();
    tick(2);
    ASSERT_TRUE(shot->fired());
    // A shot straight up may end in nothing or in a static body of the stage; both count as a
    // miss.
    EXPECT_TRUE(shot->lastHitFixture() == nullptr || shot->lastHitFixture()->GetBody()->GetType() == b2_staticBody);
    EXPECT_EQ(layer->batchNodeCache()->getNodeForFrame("RifleTracer.png")->children().size(), before + 1);
}

// ---- the collections ----------------------------------------------------------------------------

TEST_F(GunsTest, TheCollectionsKeepTheirLimitsOnEachScale) {
    HXHilzController* cases = HXHilzController::sharedController();
    for (float scale : {1.0f, 2.0f}) {
        QKDirector::sharedDirector()->setContentScaleFactor(scale);
        // Cases from the round before would fill part of the collection and change which one is
        // the oldest.
        cases->removeALLHilz();
        std::vector<Ptr<HXHilza>> made;
        const size_t limit = scale == 1 ? 12 : 14;
        EXPECT_EQ(HXHilzController::limit(), limit);
        // The loop adds one case more than the limit, so exactly one has to leave. At scale 1 that
        // is thirteen cases for twelve places.
        for (size_t i = 0; i <= limit; ++i) {
            auto h = make<HXHilza>();
            ASSERT_TRUE(h->initHilzWithPositionAndDirectionSpriteName(b2Vec2(5 + i * 0.3f, 10), b2Vec2(1, 0), "CartridgeCase.png"));
            cases->addNewHilz(h.get());
            // Keeping each case alive makes the comparison below sound: the first has been pushed
            // out, and the second must now stand at the front.
            made.push_back(h);
        }
        EXPECT_EQ(cases->count(), limit) << "scale " << scale;
        EXPECT_EQ(cases->hilzes().front().get(), made[1].get()) << "the oldest went";
    }
    // The scale is still 2 from the last round, and the bullets' collection holds twelve there.
    HXBulletController* bullets = HXBulletController::sharedController();
    std::vector<Ptr<HXPhysBullet>> flying;
    const PistolPhysBulletData data(bulletDef({{"mass", Value(0.1)}}).get(), "G");
    for (int i = 0; i < 14; ++i) {
        auto b = make<HXPhysBullet>();
        ASSERT_TRUE(b->initPatronAtPositionWithDirectionGunData(b2Vec2(5, 5 + i * 0.5f), b2Vec2(1, 0), data));
        bullets->addNewBullet(b.get());
        flying.push_back(b);
    }
    // Two of the fourteen bullets had to go, and the next check shows that the newest stayed.
    EXPECT_EQ(bullets->count(), 12u);
    EXPECT_EQ(bullets->bullets().back().get(), flying.back().get());
    // A bullet the collection does not hold asks to go: it is ignored there.
    auto stray = make<HXPhysBullet>();
    ASSERT_TRUE(stray->initPatronAtPositionWithDirectionGunData(b2Vec2(3, 3), b2Vec2(1, 0), data));
    // The stray was never added, so its request must not take out some other bullet; the request
    // after it, from a held bullet, lowers the count by one.
    stray->postSuicideNotification();
    EXPECT_EQ(bullets->count(), 12u);
    flying.back()->postSuicideNotification();
    EXPECT_EQ(bullets->count(), 11u);
    EXPECT_EQ(HXHilza::clinkVolumeForSpeed(1), 0);
    EXPECT_GT(HXHilza::clinkVolumeForSpeed(10), 0);
}

// ---- the controller -----------------------------------------------------------------------------

TEST_F(GunsTest, EachFingerHoldsAGunThatGoesWhenItLifts) {
    // The doll has to be in the registry's characters, because the guns turn towards it when a
    // finger goes down.
    addRegisteredDoll();
    Ptr<Dictionary> defs = Dictionary::create(
        {{"TestGunDefinition", Value(gun({{"ClassName", Value("Pistol")}, {"maxObjects", Value(2)}}))}});
    // The controller knows the item only by its definition's name, so the shared factory must hold
    // that definition before the first touch.
    HXObjectFactory::sharedFactory()->initWithDefinitions(defs.get());
    auto controller = make<HXPistolController>();
    ASSERT_TRUE(controller->initWithDictionary(
        Dictionary::create({{"InfoDictionary", Value("TestGunDefinition")}}).get()));
    Ptr<QKTouch> a = touchAt(1, Point(60, 200)), b = touchAt(2, Point(400, 200)), c = touchAt(3, Point(240, 250));
    // The three touches come in one call, so the limit of two has to be applied between them and
    // not just from one call to the next.
    controller->touchesBegin({a, b, c});
    EXPECT_EQ(controller->gunsCount(), 2u) << "the item's limit refuses the third";
    EXPECT_FALSE(controller->pistolForTouch(c.get()));
    ASSERT_TRUE(controller->pistolForTouch(a.get()));
    const float trunkX = grumbo->body()->GetPosition().x;
    // The finger is in points and the trunk in metres, so 60 is divided by the ratio. The gun
    // points right exactly when the doll stands to the right of the finger.
    EXPECT_EQ(controller->pistolForTouch(a.get())->direction().x > 0, trunkX > 60 / HXPTMRatio);
    // Finger c never got a gun, so its lifting must change nothing. The registry's count shows
    // that the gun of finger a has left the stage as well as the controller.
    controller->touchesEnded({a, c});
    EXPECT_EQ(controller->gunsCount(), 1u);
    EXPECT_EQ(registry()->gameObjects().size(), 1u);
}

// ---- the turret ---------------------------------------------------------------------------------

TEST_F(GunsTest, TheTurretFiresForFifteenSecondsThenSmokesForFive) {
    addRegisteredDoll();
    HXFlagsHandler idle;
    idle.addFlagForKey(kHXFlagIdle);
    auto turret = make<HXTurel>();
    ASSERT_TRUE(turret->initWithDictionaryPosition(
        gun({{"bulletData", Value(bulletDef({{"mass", Value(0.1)}, {"impulse", Value(0.001)}}))}}).get(), b2Vec2(0, 0)));
    ASSERT_TRUE(turret->gunBody());
    // Box2D reports the inertia about the body's origin, which includes mass times the squared
    // distance to the centre of mass. With that part taken off, zero is left only for a body that
    // forces can't turn.
    const b2Vec2 c = turret->gunBody()->GetLocalCenter();
    EXPECT_NEAR(turret->gunBody()->GetInertia() - turret->gunBody()->GetMass() * b2Dot(c, c), 0, 1e-4)
        << "only the aiming turns the gun";
    // The turret was asked for at (0, 0) but stands at x 240 points, so it chooses its own place
    // across the stage.
    EXPECT_NEAR(turret->objBody()->GetPosition().x, 240 / HXPTMRatio, 1e-4);
    int shots = 0, last = 0;
    // The turret's bullet number starts again from a low value after a pause, so only its rises
    // are added up. The last value follows it down too, otherwise the first bullets of the next
    // series would be missed.
    auto frames = [&](float seconds) {
        // Rounding gives the intended number of frames; plain truncation could lose one when the
        // quotient falls just short of a whole number.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) {
            turret->update(kDt);
            if (turret->bulletNum() > last) shots += turret->bulletNum() - last;
            last = turret->bulletNum();
        }
    };
    // The stretches end at 14.9, 15.1, 19.9 and 20.2 s, just before and just after the two changes
    // at 15 s and 20 s.
    frames(14.9f);
    EXPECT_TRUE(turret->isReadyForFight());
    frames(0.2f);
    EXPECT_FALSE(turret->isReadyForFight());
    EXPECT_TRUE(turret->smokeIsRunning());
    // A bullet once the 0.1 s interval has run out, the interval starting again at that
    // frame: seven frames a bullet at 60 frames a second.
    EXPECT_NEAR(shots, 15 * 60 / 7, 2);
    EXPECT_EQ(HXBulletController::sharedController()->count(), 12u) << "the collection keeps the newest";
    frames(4.8f);
    EXPECT_FALSE(turret->isReadyForFight());
    frames(0.3f);
    EXPECT_TRUE(turret->isReadyForFight());
    EXPECT_FALSE(turret->smokeIsRunning());
    // Only about 0.2 s of the new series has passed, room for two bullets at most, so the number
    // must have started again.
    EXPECT_LT(turret->bulletNum(), 3);
    // Going takes every case and bullet with it.
    EXPECT_GT(HXHilzController::sharedController()->count(), 0u);
    // This drops the test's pointer to the turret, and its destruction empties both shared
    // collections.
    turret = nullptr;
    EXPECT_EQ(HXHilzController::sharedController()->count(), 0u);
    EXPECT_EQ(HXBulletController::sharedController()->count(), 0u);
}

TEST(GunTurret, ACharacterNearTheCentreJumpsAside) {
    // The centre is at 16, and a character standing exactly there goes to the left. One 5 m away
    // still jumps, while those at 25 and 7, both 9 m off, stay where they are.
    struct Row {
        float x;
        int side;
    } rows[] = {{21, 1}, {16.5f, 1}, {16, -1}, {10, -1}, {25, 0}, {7, 0}, {6.9f, 0}};
    for (const Row& r : rows) EXPECT_EQ(HXTurelController::jumpSideForCharacterX(r.x, 16), r.side) << r.x;
    EXPECT_FLOAT_EQ(HXTurel::shakeAmplitudeForBullet(3, 2), 1.5f);
    // Three bullets at scale 2 give 1.5, which is 0.5 each. Thirty at scale 1 would reach 7.5 at
    // half that rate, but the shake is held at 2.5.
    EXPECT_FLOAT_EQ(HXTurel::shakeAmplitudeForBullet(30, 1), 2.5f);
}

// ---- the sniper ---------------------------------------------------------------------------------

TEST_F(GunsTest, TheSniperFiresTwiceASecondAtMostAndTheCornerDoesNotAim) {
    auto rifle = make<HXBarrettController>();
    ASSERT_TRUE(rifle->initWithDictionary(Dictionary::create({}).get()));
    layer->addChild(rifle.get());
    // The wait between shots also applies before the first one, so time has to pass before firing.
    rifle->update(0.6f);
    rifle->fire();
    rifle->update(0.2f);
    // Only 0.2 s after the first shot this pull is refused. The next comes at 0.55 s, past the
    // half second, which also shows that a refused pull does not start the wait again.
    rifle->fire();
    EXPECT_EQ(rifle->shotsFired(), 1u);
    rifle->update(0.35f);
    rifle->fire();
    EXPECT_EQ(rifle->shotsFired(), 2u);
    rifle->update(0.2f);  // both pictures arrive and act
    EXPECT_TRUE(rifle->bullets().empty());
    EXPECT_EQ(rifle->holesOnGround(), 2u) << "nothing under the crosshair: holes in the background";
    ASSERT_TRUE(rifle->menu());
    EXPECT_EQ(rifle->menu()->tag(), HXBarrettController::kMenuTag);
    // The corner belongs to the fire button, so a finger there must not drag the crosshair as
    // well.
    const Rect corner = rifle->untouchRect();
    Ptr<QKTouch> inCorner = touchAt(1, Point(corner.midX(), corner.midY()));
    rifle->touchesBegin({inCorner});
    EXPECT_FALSE(rifle->isMoveByTouch());
    Ptr<QKTouch> finger = touchAt(2, Point(100, 100));
    rifle->touchesBegin({finger});
    EXPECT_TRUE(rifle->isMoveByTouch());
    rifle->touchesEnded({finger});
    // Lifting the aiming finger starts an animation instead of stopping the crosshair at once.
    EXPECT_TRUE(rifle->isAnimating());
    // Chosen again: the button stays and fires the new controller.
    const std::string same = "Barrett";
    // The old controller is told the name of its successor; because it is the same item, it leaves
    // its button in place for the new one to take over, which the comparison of the two menus
    // confirms.
    rifle->controllerWillChangedTo(&same);
    auto again = make<HXBarrettController>();
    ASSERT_TRUE(again->initWithDictionary(Dictionary::create({}).get()));
    EXPECT_EQ(again->menu(), rifle->menu());
    rifle->removeFromParentAndCleanup(true);
}

TEST_F(GunsTest, TheSnipersShotStreaksUpThreeMetresIntoTheCrosshairShrinkingInFifteenHundredths) {
    // The layer must have entered the stage for the streak's actions to run with the scheduler.
    layer->onEnter();
    auto rifle = make<HXBarrettController>();
    ASSERT_TRUE(rifle->initWithDictionary(Dictionary::create({}).get()));
    layer->addChild(rifle.get());
    rifle->update(0.6f);
    rifle->fire();
    ASSERT_EQ(rifle->bullets().size(), 1u);
    QKSprite* streak = rifle->bullets()[0].get();
    // The aim is read once, before the flight, so the start and the end are measured from the same
    // point.
    const Point aim = rifle->aim()->position();
    EXPECT_TRUE(shows(streak));
    EXPECT_NEAR(streak->position().x, aim.x, 1e-3f);
    EXPECT_NEAR(streak->position().y, aim.y - 3 * HXPTMRatio, 1e-3f) << "it starts three metres below the crosshair";
    EXPECT_FLOAT_EQ(streak->scale(), 1);
    // The first tick only starts the action, so ten ticks of a sixtieth move it by nine, which is
    // 0.15 s.
    for (int frame = 0; frame < 10; ++frame) QKScheduler::sharedScheduler()->tick(kDt);  // 0.15 s after the first tick
    EXPECT_NEAR(streak->position().y, aim.y, 1e-3f) << "in the crosshair";
    EXPECT_NEAR(streak->scale(), 0.3f, 1e-4f);
    rifle->removeFromParentAndCleanup(true);
    layer->onExit();
}

TEST(GunSniper, TheTiltIsSmoothedAndPlacesTheCrosshair) {
    // This test has no fixture, so it sets the world's globals itself. 32 m by 21.333 m at 15
    // points a metre makes the screen of 480 by 320 points used below.
    HXPTMRatio = 15;
    HXWorldSize = Point(32, 21.333f);
    HXWorldCenter = Point(16, 10.667f);
    b2Vec2 t(0, 0);
    // Each pass keeps 96 percent of the old tilt and takes 4 percent of the new one. After three
    // passes from zero the value is 1 - 0.96 cubed, about 0.115 of the input.
    for (int i = 0; i < 3; ++i) t = HXBarrettController::filteredTilt(t, b2Vec2(1, 0.5f), 0);
    const float k = 1 - std::pow(0.96f, 3.0f);
    EXPECT_NEAR(t.x, k, 1e-5);
    EXPECT_NEAR(t.y, 0.5f * k, 1e-5);
    // With 1 as the last argument the input's x is taken with the opposite sign, so one pass gives
    // -0.04.
    EXPECT_NEAR(HXBarrettController::filteredTilt(b2Vec2(0, 0), b2Vec2(1, 1), 1).x, -0.04f, 1e-6);
    // An x tilt of -0.5 is the neutral position and puts the crosshair in the middle, at (240,
    // 160).
    const Point mid = HXBarrettController::aimPointForTilt(b2Vec2(-0.5f, 0));
    EXPECT_NEAR(mid.x, 240, 0.01);
    EXPECT_NEAR(mid.y, 160, 0.01);
    // A tilt far out of range stops at the screen's corner instead of carrying the crosshair off
    // it.
    const Point clamped = HXBarrettController::aimPointForTilt(b2Vec2(3, -3));
    EXPECT_NEAR(clamped.x, 480, 0.01);
    EXPECT_NEAR(clamped.y, 320, 0.01);
    // The lens draws a 34-vertex strip twice the radius it samples.
    float v[68], tc[68];
    // The arrays hold two numbers for each of the strip's 34 vertices. The vertex lies 2 x 30 = 60
    // from the centre, while its texture point lies only 30 from the picture's centre at 35, so
    // the lens magnifies twice.
    HXCircleSprite::stripForRadius(30, Size(70, 70), 128, v, tc);
    EXPECT_NEAR(std::hypot(v[0], v[1]), 60, 1e-3);
    // Texture coordinates are fractions of the 128-wide texture, so they are multiplied back to
    // pixels first; 900 is the square of the radius 30.
    EXPECT_NEAR((tc[0] * 128 - 35) * (tc[0] * 128 - 35) + (tc[1] * 128 - 35) * (tc[1] * 128 - 35), 900, 0.1);
}

// ---- plasma and pencil --------------------------------------------------------------------------

TEST_F(GunsTest, PlasmaMarksTurnWithTheEdgeTheyHit) {
    const std::pair<int, float> edges[] = {
        {kEdgeSideBottom, 0}, {kEdgeSideTop, 180}, {kEdgeSideLeft, 90}, {kEdgeSideRight, -90}};
    for (auto [side, degrees] : edges) {
        // Two steps are checked together: the edge's fixture gives a direction number, and that
        // number gives the turn of the mark.
        const int d = HXPlasmaGunBullet::plasmaHoleDirectionForFixture(physics->groundEdge(side));
        EXPECT_FLOAT_EQ(HXPlasmaGunHole::rotationForDirection(d), degrees) << "side " << side;
    }
    // Without a fixture the direction falls back to 1, and a direction number that is not known
    // leaves the mark unturned.
    EXPECT_EQ(HXPlasmaGunBullet::plasmaHoleDirectionForFixture(nullptr), 1);
    EXPECT_FLOAT_EQ(HXPlasmaGunHole::rotationForDirection(7), 0);
    // A shot at the right wall leaves its mark there.
    Ptr<Dictionary> data = bulletDef({{"mass", Value(0.1)}, {"impulse", Value(0.001)}, {"destroyOnContact", Value(true)},
                                      {"bulletSpriteFrame", Value("PlasmaGun_plasma.png")}});
    auto shot = make<HXPlasmaGunBullet>();
    ASSERT_TRUE(shot->initPatronAtPositionWithDirectionGunData(b2Vec2(28, 12), b2Vec2(1, 0), PistolPhysBulletData(data.get(), "PlasmaGun")));
    EXPECT_TRUE(shot->flare());
    // Stops as soon as the shot wants to go, so that no later update runs on a finished shot. The
    // physics steps first, since the update acts on the contact it reports.
    for (int i = 0; i < 30 && !shot->needToDestroy(); ++i) {
        physics->step(kDt, 10, 3);
        shot->update(kDt);
    }
    EXPECT_TRUE(shot->needToDestroy());
    EXPECT_EQ(shot->marksLeft(), 1u);
    // The flare belongs to the flying shot and is released with the hit, while the mark stays
    // behind.
    EXPECT_FALSE(shot->flare());
}

TEST(GunPencil, ShavingsBounceOffTheCharacterAndTheEdges) {
    // Into a body: reflected and halved; away from it: unchanged.
    const Point in = HXPencilGunParticleSystem::reflectedFromBody(Point(10, 0), Point(-100, 0), Point(0, 0));
    // The particle to the right of the body flies left, towards it, so its speed of 100 is turned
    // round and halved.
    EXPECT_FLOAT_EQ(in.x, 50);
    const Point away = HXPencilGunParticleSystem::reflectedFromBody(Point(10, 0), Point(100, 20), Point(0, 0));
    EXPECT_FLOAT_EQ(away.x, 100);
    EXPECT_FLOAT_EQ(away.y, 20);
    // At the bottom a fall of 150 ends the shaving, while one of 400 bounces: both parts shrink to
    // a quarter and y turns upwards, giving (10, 100). Moving up from the bottom changes nothing.
    // The top turns y round and quarters it, the side edges only reverse x, and a side that is not
    // known leaves the speed alone.
    struct Row {
        int side;
        Point v, want;
        bool removed;
    } rows[] = {
        {kEdgeSideBottom, {30, -150}, {30, -150}, true}, {kEdgeSideBottom, {40, -400}, {10, 100}, false},
        {kEdgeSideBottom, {40, 50}, {40, 50}, false},    {kEdgeSideTop, {5, 200}, {5, -50}, false},
        {kEdgeSideLeft, {-80, 3}, {80, 3}, false},       {kEdgeSideRight, {80, 3}, {-80, 3}, false},
        {9, {1, 2}, {1, 2}, false},
    };
    for (const Row& r : rows) {
        // The flag is set to false anew for each row, so a removal in one row can't carry over
        // into the next.
        bool removed = false;
        const Point v = HXPencilGunParticleSystem::bouncedFromEdge(r.side, r.v, &removed);
        EXPECT_FLOAT_EQ(v.x, r.want.x) << "side " << r.side;
        EXPECT_FLOAT_EQ(v.y, r.want.y) << "side " << r.side;
        EXPECT_EQ(removed, r.removed) << "side " << r.side;
    }
}
