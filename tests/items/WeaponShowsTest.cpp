// What the player sees and feels of the weapons over their lives, read from every frame: when a
// held gun fires and reloads, its muzzle flash (where, how turned, how big, how long), the cases
// it throws and the bullets' launch, a bullet's end after it hits; the detonators' slides and
// presses, Semtex's wire ends; the claws' strokes, glove and blows; the sniper's button and
// crosshair; the naval mine's float and underwater flash; the plasma grenade's light and rings;
// the turret's; the trails of the swung weapons; the nuclear cloud's rise, sway and fade.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "items/weapons/HXBarrettController.h"
#include "items/weapons/HXBulletController.h"
#include "core/TzoShapeCache.h"
#include "items/framework/HXItemTail.h"
#include "items/weapons/HXClaws.h"
#include "items/weapons/HXClaymoreM18.h"
#include "items/weapons/HXClaymoreM18Button.h"
#include "items/weapons/HXClaymoreM18Controller.h"
#include "items/weapons/HXTNT.h"
#include "items/weapons/HXTNTButton.h"
#include "items/weapons/HXTNTController.h"
#include "items/weapons/HXHilzController.h"
#include "items/weapons/HXMace.h"
#include "items/weapons/HXNunchaki.h"
#include "items/weapons/HXPhysBullet.h"
#include "items/weapons/HXPlasmaGrenade.h"
#include "items/weapons/HXSemtexController.h"
#include "items/weapons/HXNavalMine.h"
#include "items/weapons/HXNuclearBobmController.h"
#include "items/weapons/HXNuclearBomb.h"
#include "items/weapons/HXTurel.h"
#include "items/weapons/Pistol.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/items/SelectedControllerTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {
// Two angles (degrees) as the same turn on the screen.
float weaponShowsTurnGap(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return std::fabs(d);
}

// The runs of samples in which a track shows: [first shown time, first hidden time after it).
// Where a node's track lies among the recorder's (its place stays as the recorder records on,
// though the node may go; a pointer to the track may not).
size_t weaponShowsTrackIndex(const ShowRecorder& rec, const QKNode* node) {
    for (size_t i = 0; i < rec.all().size(); ++i)
        if (rec.all()[i].node.get() == node) return i;
    return rec.all().size();
}

// A node that goes while shown ends its run at the frame after its last sample. (Seen: shown
// and not wholly transparent, whatever kind of node it is.)
std::vector<std::pair<float, float>> weaponShowsRuns(const ShowTrack& t, float frame = 1.0f / 60) {
    std::vector<std::pair<float, float>> runs;
    bool on = false;
    for (const DrawnSample& s : t.samples) {
        const bool seen = s.shown && s.opacity > 0;
        if (seen && !on) runs.push_back({s.time, -1});
        if (!seen && on) runs.back().second = s.time;
        on = seen;
    }
    if (on) runs.back().second = t.last().time + frame;
    return runs;
}

// What a shot sends off, as it leaves (before the next step moves it): the newest case and bullet.
struct WeaponShowsLaunch {
    b2Vec2 place, velocity;
};
struct WeaponShowsLaunches {
    std::vector<WeaponShowsLaunch> cases, bullets;
    WeakPtr<HXGameObject> lastCase, lastBullet;  // (a new one may take a gone one's address)
    // Called after each frame: what the collections gained in it (each keeps only its newest).
    void look() {
        look(HXHilzController::sharedController()->hilzes(), lastCase, cases);
        look(HXBulletController::sharedController()->bullets(), lastBullet, bullets);
    }
    static void look(const std::vector<Ptr<HXGameObject>>& list, WeakPtr<HXGameObject>& last, std::vector<WeaponShowsLaunch>& out) {
        if (list.empty() || list.back().get() == last.get()) return;
        last = list.back().get();
        if (b2Body* b = list.back()->objBody()) out.push_back({b->GetPosition(), b->GetLinearVelocity()});
    }
};

// A case thrown from `from` along `d` at the speed its impulse gives: 55 N·s against d and 45 up,
// on a case of 100 kg/m² × 0.4 × 0.2 m.
void expectWeaponShowsCase(const WeaponShowsLaunch& c, b2Vec2 from, b2Vec2 d) {
    const float mass = 100 * 0.4f * 0.2f;
    EXPECT_NEAR(c.place.x, from.x, 0.05f);
    EXPECT_NEAR(c.place.y, from.y, 0.05f);
    EXPECT_NEAR(c.velocity.x, -55 * d.x / mass, 0.2f);
    EXPECT_NEAR(c.velocity.y, (-55 * d.y + 45) / mass, 0.2f);
}
// A round bullet of the built-in shape launched from `from` along the unit `d`: 7000 times its
// impulse on its mass, its density times its disc: mass / (2r)² × π r² = π mass / 4.
void expectWeaponShowsBullet(const WeaponShowsLaunch& b, b2Vec2 from, b2Vec2 d, const Dictionary* bulletData) {
    const float speed = 7000 * bulletData->floatValueForKeyDefaultValue("impulse", 0) / (b2_pi * bulletData->floatValueForKeyDefaultValue("mass", 0) / 4);
    EXPECT_NEAR(b.place.x, from.x, 0.05f);
    EXPECT_NEAR(b.place.y, from.y, 0.05f);
    EXPECT_NEAR(b.velocity.x, speed * d.x, 0.02f * speed);
    EXPECT_NEAR(b.velocity.y, speed * d.y, 0.02f * speed);
}

struct WeaponShowsTest : CatalogueItemsTest {
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "Guns");
        for (const char* sheet : {"ColdWeapons", "Blades"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist",
                                                                                            std::string(sheet) + ".png");
        layer->onEnter();  // the shows' actions run as on a running stage
    }
    void TearDown() override {
        registry()->characters().clear();
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
    // One frame of the game scene for a gun: the step, its clock, both schedulers.
    void gunFrame(Pistol* gun) {
        physics->step(kDt, 10, 3);
        gun->update(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        scheduler->tick(kDt);
    }
};
}  // namespace

// ---- the pistol ------------------------------------------------------------------------------

TEST_F(WeaponShowsTest, APistolLoadsFiresItsClipAtItsCadenceFlashingAtTheMuzzleAndThrowingCasesBackAndUp) {
    const Dictionary* d = def("PistolDefinition");
    ASSERT_TRUE(d);
    const float cadence = d->floatValueForKeyDefaultValue("time", 0), reload = d->floatValueForKeyDefaultValue("reloadDelay", 0), reach = d->floatValueForKeyDefaultValue("posCoeff", 0);
    const unsigned clip = static_cast<unsigned>(d->intValueForKeyDefaultValue("bullets", 0));
    const Dictionary* bulletData = d->dictionaryForKey("bulletData");
    ASSERT_TRUE(bulletData && clip >= 2);
    // Aimed up and to the right at a target.
    const b2Vec2 at(10, 8);
    b2Body* target = block(0, b2Vec2(20, 13), 0.5f);
    auto gun = make<Pistol>();
    ASSERT_TRUE(gun->initWithStartPositionTargetAndInfo(at, target, d));
    const float theta = std::atan2(5.0f, 10.0f);
    const b2Vec2 dir(std::cos(theta), std::sin(theta));

    ShowRecorder rec(layer.get());
    const float frame = rec.frameTime();
    WeaponShowsLaunches launches;
    const float seconds = reload + cadence * static_cast<float>(clip + 1) + reload + 2 * cadence;
    rec.run(
        [&] {
            gunFrame(gun.get());
            launches.look();
        },
        static_cast<int>(seconds / frame));

    // The flash: one node whose picture changes from shot to shot.
    const ShowTrack* flash = rec.track("MuzzleFlash_PISTOL_");
    ASSERT_TRUE(flash);
    const std::vector<std::pair<float, float>> runs = weaponShowsRuns(*flash);
    ASSERT_GE(runs.size(), clip + 1);
    // The first load waits its delay; then a shot each cadence; after the clip one attempt
    // reloads and the delay runs again.
    EXPECT_GE(runs[0].first, reload);
    EXPECT_LE(runs[0].first, reload + cadence + 2 * frame);
    for (size_t i = 1; i < clip; ++i) EXPECT_NEAR(runs[i].first - runs[i - 1].first, cadence, 1.5f * frame) << "shot " << i;
    EXPECT_GE(runs[clip].first - runs[clip - 1].first, cadence + reload);
    EXPECT_LE(runs[clip].first - runs[clip - 1].first, 2 * cadence + reload + 2 * frame);
    // Each flash: in, held, out within six hundredths of a second, at the muzzle (reach metres
    // along the barrel), pointing back along the barrel, 1.2 to 1.4 times its size, over the stage.
    const Point muzzle = layer->convertToWorldSpace(Point((at.x + reach * dir.x) * HXPTMRatio, (at.y + reach * dir.y) * HXPTMRatio));
    for (size_t i = 0; i <= clip; ++i) {
        SCOPED_TRACE("flash " + std::to_string(i));
        ASSERT_GT(runs[i].second, 0);
        EXPECT_NEAR(runs[i].second - runs[i].first, 0.06f, frame);
        const DrawnSample& s = flash->at(runs[i].first);
        EXPECT_NEAR(s.at.x, muzzle.x, 1.5f);
        EXPECT_NEAR(s.at.y, muzzle.y, 1.5f);
        EXPECT_LT(weaponShowsTurnGap(s.rotation, 180 - theta * kAngleRadToDeg), 1.0f) << s.rotation;
        EXPECT_GE(s.scaleX, 1.2f - 1e-3f);
        EXPECT_LT(s.scaleX, 1.4f + 1e-3f);
        EXPECT_EQ(s.opacity, 255);
        EXPECT_GT(s.z, 400) << "over the doll";
    }
    // A case for each shot, from the gun's ejection point, thrown back against the barrel and up;
    // a bullet from the gun's body along the barrel.
    ASSERT_GE(launches.cases.size(), clip);
    ASSERT_EQ(launches.cases.size(), launches.bullets.size());
    const b2Vec2 ejection = at + b2Mul(b2Rot(theta), b2Vec2(0.6f - 1, 0.3f));
    for (const WeaponShowsLaunch& c : launches.cases) expectWeaponShowsCase(c, ejection, dir);
    for (const WeaponShowsLaunch& b : launches.bullets) expectWeaponShowsBullet(b, at, dir, bulletData);
    const ShowTrack* caseLook = rec.track("CartridgeCase.png");
    ASSERT_TRUE(caseLook);
    EXPECT_NEAR(caseLook->last().scaleX, 0.5f, 1e-3f);
}

// ---- a bullet's end -----------------------------------------------------------------------------

TEST_F(WeaponShowsTest, ABulletThatHitsFallsFadesInItsLastSecondAndGoesThreeSecondsOnOrFlashesWhereItBreaks) {
    struct Case {
        const char* what;
        bool breaks;
    } cases[] = {{"a bullet that stays", false}, {"a bullet that breaks", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A wall 3 m ahead of the muzzle.
        b2Body* wall = block(0, b2Vec2(15, 10), 0.5f);
        Ptr<Dictionary> data = Dictionary::create({{"mass", Value(0.1)}, {"impulse", Value(0.0014)}, {"scale", Value(1.0)},
                                                   {"destroyOnContact", Value(c.breaks)}, {"flareScale", Value(0.6)}});
        auto bullet = make<HXPhysBullet>();
        ASSERT_TRUE(bullet->initPatronAtPositionWithDirectionGunData(b2Vec2(11, 10), b2Vec2(1, 0), PistolPhysBulletData(data.get(), "G")));
        HXBulletController::sharedController()->addNewBullet(bullet.get());
        QKSprite* look = bullet->sprite();
        ASSERT_TRUE(look && bullet->contactFlare());
        ShowRecorder rec(layer.get());
        const float frame = rec.frameTime();
        float hit = -1;
        rec.run(
            [&] {
                physics->step(kDt, 10, 3);
                if (HXBulletController::sharedController()->count() > 0) {
                    if (hit < 0 && bullet->firstContactAppear()) hit = rec.now() + frame;
                    bullet->update(kDt);
                }
                QKScheduler::sharedScheduler()->tick(kDt);
                scheduler->tick(kDt);
            },
            static_cast<int>(3.6f / frame));
        ASSERT_GT(hit, 0) << "it reached the wall";
        const ShowTrack* flash = rec.trackOf(bullet->contactFlare());
        ASSERT_TRUE(flash);
        if (!c.breaks) {
            // From two seconds after the hit it fades for 0.9 s, and at three it goes.
            const ShowTrack* t = rec.trackOf(look);
            ASSERT_TRUE(t);
            const ShowTrack::Span fade = t->changeSpan(ShowTrack::opacityOf);
            EXPECT_NEAR(fade.start, hit + 2.0f, 1.5f * frame);
            EXPECT_NEAR(fade.duration(), 0.9f, 1.5f * frame);
            EXPECT_EQ(HXBulletController::sharedController()->count(), 0u);
            EXPECT_LT(flash->lastShown(), 0) << "no flash without a break";
        } else {
            // Broken at once, it flashes where it hit: up to 0.6 of its size while it fades in, in a
            // hundredth of a second, then out in a tenth.
            EXPECT_EQ(HXBulletController::sharedController()->count(), 0u);
            const std::vector<std::pair<float, float>> runs = weaponShowsRuns(*flash);
            ASSERT_EQ(runs.size(), 1u);
            const float from = runs[0].first;
            EXPECT_NEAR(from, hit + frame, 1.5f * frame);
            EXPECT_NEAR(runs[0].second - from, 0.6f * 0.017f + 0.1f, 1.5f * frame);
            EXPECT_NEAR(flash->range(ShowTrack::scaleOf).second, 0.6f, 1e-3f);
            // On the wall's face, on the bullet's line.
            const DrawnSample& s = flash->at(from);
            const Point face = layer->convertToWorldSpace(Point((15 - 0.5f) * HXPTMRatio, 10 * HXPTMRatio));
            EXPECT_NEAR(s.at.x, face.x, 1.5f);
            EXPECT_NEAR(s.at.y, face.y, 1.5f);
            EXPECT_EQ(s.z, 750);
        }
        HXBulletController::sharedController()->removeALLBullets();
        blocks.pop_back();
        HXDeleteBodyData(wall);
        HXWorld->DestroyBody(wall);
    }
}

// ---- the turret ------------------------------------------------------------------------------

TEST_F(WeaponShowsTest, TheTurretStandsMidStageAndFiresAtTheDollTenTimesASecondFlashingAtItsBarrelsEnd) {
    addDoll();
    ASSERT_TRUE(grumbo);
    registry()->characters().push_back(grumbo);
    NewGrumbo::setTesterHoldsFlag("Idle", true);
    // The doll 8 m right of the middle, where choosing the turret makes him jump.
    for (int i = 0; i < kGrumboPartsCount; ++i) {
        b2Body* b = grumbo->getPartBodyForType(i);
        b->SetTransform(b->GetPosition() + b2Vec2(8, 0), b->GetAngle());
    }
    const Dictionary* d = def("TurelDefinition");
    ASSERT_TRUE(d && d->dictionaryForKey("bulletData"));
    auto turret = make<HXTurel>();
    ASSERT_TRUE(turret->initWithDictionaryPosition(d, b2Vec2(0, 0)));
    b2Body* gun = turret->gunBody();
    ASSERT_TRUE(gun);
    ShowRecorder rec(layer.get());
    const float frame = rec.frameTime();
    WeaponShowsLaunches launches;
    struct Aim {
        b2Vec2 centre;
        b2Rot turn;
    };
    std::vector<Aim> aims;  // the gun as each frame left it
    rec.run(
        [&] {
            physics->step(kDt, 10, 3);
            HXGameScene::updateBodiesOfWorld(HXWorld, kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
            launches.look();
            aims.push_back({gun->GetWorldCenter(), gun->GetTransform().q});
        },
        60);
    NewGrumbo::setTesterHoldsFlag("Idle", false);

    // The barrel (the gun's -x axis) faces the doll's trunk.
    const b2Vec2 toDoll = grumbo->body()->GetWorldCenter() - gun->GetWorldCenter();
    const b2Vec2 barrel = -b2Mul(gun->GetTransform().q, b2Vec2(1, 0));
    EXPECT_GT(b2Dot(barrel, toDoll) / toDoll.Length(), 0.999f);
    // The stand drawn where its body stands, over the gun.
    const ShowTrack* gunLook = rec.track("Turel1.png");
    const ShowTrack* standLook = rec.track("Turel2.png");
    ASSERT_TRUE(gunLook && standLook);
    EXPECT_GT(standLook->last().z, gunLook->last().z);
    const b2Vec2 stand = turret->objBody()->GetPosition();
    const Point standAt = layer->convertToWorldSpace(Point(stand.x * HXPTMRatio, stand.y * HXPTMRatio));
    EXPECT_NEAR(standLook->last().at.x, standAt.x, 1.5f);
    EXPECT_NEAR(standLook->last().at.y, standAt.y, 1.5f);
    EXPECT_NEAR(turret->objBody()->GetPosition().x, QKDirector::sharedDirector()->winSize().width / 2 / HXPTMRatio, 1e-3f);

    // A flash a tenth of a second, the first after a tenth (shown from the frame after its
    // shot, as every show starts from its first step): six hundredths long, at the barrel's
    // end (2.8 m from the gun's centre), turned with the gun, 0.6 to 0.69 of its size.
    const ShowTrack* flash = rec.track("MuzzleFlash_MACHINEGUN_");
    ASSERT_TRUE(flash);
    const std::vector<std::pair<float, float>> runs = weaponShowsRuns(*flash);
    ASSERT_GE(runs.size(), 7u);
    EXPECT_NEAR(runs[0].first, 0.1f + frame, 1.5f * frame);
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        SCOPED_TRACE("flash " + std::to_string(i));
        if (i > 0) {
            EXPECT_NEAR(runs[i].first - runs[i - 1].first, 0.1f, 1.5f * frame);
        }
        EXPECT_NEAR(runs[i].second - runs[i].first, 0.06f, frame);
        const DrawnSample& s = flash->at(runs[i].first);
        const Aim& aim = aims[static_cast<size_t>(std::lround(runs[i].first / frame)) - 2];
        const b2Vec2 end = aim.centre + b2Mul(aim.turn, b2Vec2(-2.8f, 0));
        const Point expected = layer->convertToWorldSpace(Point(end.x * HXPTMRatio, end.y * HXPTMRatio));
        EXPECT_NEAR(s.at.x, expected.x, 1.5f);
        EXPECT_NEAR(s.at.y, expected.y, 1.5f);
        EXPECT_LT(weaponShowsTurnGap(s.rotation, -aim.turn.GetAngle() * kAngleRadToDeg), 1.0f) << s.rotation;
        EXPECT_GE(s.scaleX, 0.6f - 1e-3f);
        EXPECT_LE(s.scaleX, 0.69f + 1e-3f);
        EXPECT_EQ(s.opacity, 255);
    }
    // With each shot a case thrown from beside the gun's back and a bullet from the barrel's end.
    ASSERT_EQ(launches.cases.size(), runs.size());
    ASSERT_EQ(launches.bullets.size(), runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("shot " + std::to_string(i));
        const Aim& aim = aims[static_cast<size_t>(std::lround(runs[i].first / frame)) - 2];
        const b2Vec2 back = b2Mul(aim.turn, b2Vec2(2.3f, 0.8f)), along = b2Mul(aim.turn, b2Vec2(2.3f, 0));
        expectWeaponShowsCase(launches.cases[i], aim.centre + b2Mul(aim.turn, b2Vec2(1.61f, 0.56f)),
                              -(1 / back.Length()) * back);
        expectWeaponShowsBullet(launches.bullets[i], aim.centre + b2Mul(aim.turn, b2Vec2(-2.76f, 0.24f)),
                                -(1 / along.Length()) * along, d->dictionaryForKey("bulletData"));
    }
    registry()->characters().clear();
}

// ---- the swung weapons' trails ----------------------------------------------------------------

namespace {
// One trail as it must be drawn behind its body.
struct WeaponShowsTrailRow {
    b2Body* body;
    b2Vec2 offset;
    float halfHeight, lengthFactor, startAlpha;
    qkColor3B colour;
    int z;
};
void expectWeaponShowsTrails(HXGameObject* weapon, const std::vector<WeaponShowsTrailRow>& rows, float minSpeed, float fade,
                             bool shown, bool toCentre) {
    ASSERT_EQ(weapon->tails().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("trail " + std::to_string(i + 1));
        auto* t = dynamic_cast<HXItemTail*>(weapon->tails()[i].get());
        ASSERT_TRUE(t);
        const WeaponShowsTrailRow& r = rows[i];
        EXPECT_EQ(t->tailedBody(), r.body);
        EXPECT_NEAR(t->bodyOffset().x, r.offset.x, 1e-4f);
        EXPECT_NEAR(t->bodyOffset().y, r.offset.y, 1e-4f);
        EXPECT_NEAR(t->tailHalfHeight(), r.halfHeight * HXPTMRatio, 1e-2f);
        EXPECT_NEAR(t->tailLengthFactor(), r.lengthFactor, 1e-4f);
        EXPECT_NEAR(t->startAlpha(), r.startAlpha, 1e-4f);
        EXPECT_EQ(t->color().r, r.colour.r);
        EXPECT_EQ(t->color().g, r.colour.g);
        EXPECT_EQ(t->color().b, r.colour.b);
        EXPECT_EQ(t->zOrder(), r.z);
        EXPECT_FALSE(t->isTailHeightChangable());
        EXPECT_NEAR(t->minTailSpeed(), minSpeed, 1e-4f);
        EXPECT_NEAR(t->tailFadeCoeff(), fade, 1e-4f);
        EXPECT_EQ(t->connectedToCenter(), toCentre);
        EXPECT_EQ(shows(t), shown);
    }
}
}  // namespace

TEST_F(WeaponShowsTest, TheMaceBallAndTheNunchakusSticksDrawTheirTrailsAsTheirTablesSay) {
    auto mace = made<HXMace>("MaceDefinition", b2Vec2(15, 15));
    ASSERT_TRUE(mace);
    b2Body* ball = mace->ball();
    expectWeaponShowsTrails(mace.get(),
                            {{ball, b2Vec2(0, 1), 0.35f, 0.35f, 1.0f, {238, 216, 204}, 200},
                             {ball, b2Vec2(0, 0.8f), 0.85f, 0.3f, 0.9f, {214, 183, 167}, 1000},
                             {ball, b2Vec2(0, -1), 0.566667f, 0.25f, 0.7f, {225, 204, 184}, 200}},
                            10, 1, true, true);

    auto nunchaku = made<HXNunchaki>("NunchakuDefinition", b2Vec2(10, 15));
    ASSERT_TRUE(nunchaku);
    b2Body* first = nunchaku->firstArm();
    b2Body* second = nunchaku->secondArm();
    const std::vector<WeaponShowsTrailRow> sticks = {
        {first, b2Vec2(0, -2), 0.43333f, 0.36f, 1, {207, 131, 64}, 200},
        {first, b2Vec2(0, -1.1f), 0.3333f, 0.3f, 0.7f, {190, 107, 69}, 200},
        {first, b2Vec2(0, -0.6334f), 0.46667f, 0.3f, 0.7f, {190, 107, 69}, 200},
        {first, b2Vec2(0, 0.233f), 0.1166667f, 0.3f, 1, {177, 88, 47}, 200},
        {second, b2Vec2(0, -2), 0.43333f, 0.3f, 1, {207, 131, 64}, 200},
        {second, b2Vec2(0, -1.1f), 0.3333f, 0.3f, 0.8f, {190, 107, 69}, 200},
        {second, b2Vec2(0, -0.6334f), 0.46667f, 0.3f, 0.8f, {138, 52, 17}, 200},
        {second, b2Vec2(0, 0.233f), 0.1166667f, 0.3f, 1, {177, 88, 47}, 200}};
    expectWeaponShowsTrails(nunchaku.get(), sticks, 40, 0, false, false);
    // Held by the first stick, the second one's four trails show.
    nunchaku->attachToPoint(first->GetWorldPoint(b2Vec2(0, -2)));
    ASSERT_TRUE(nunchaku->isFirstArmTouch());
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(shows(nunchaku->tails()[i].get()), i >= 4) << "trail " << i + 1;
}

// ---- the claws -----------------------------------------------------------------------------------

TEST_F(WeaponShowsTest, AFastStraightSwipeOfTheClawsShowsTheGloveAtTheFingerAndStrikesEachPartItCrosses) {
    addDoll();
    ASSERT_TRUE(grumbo);
    auto claws = objectWith<HXClaws>(def("ClawsDefinition"), {0, 0});
    ASSERT_TRUE(claws && claws->clawsSprite());
    ShowRecorder rec(layer.get());
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    const float bucksBefore = static_cast<float>(stats->money()) + stats->cents();
    const float healthBefore = grumbo->health();
    b2Body* parts[] = {grumbo->body(), grumbo->head(), grumbo->leftArm(), grumbo->rightArm(), grumbo->leftLeg(), grumbo->rightLeg()};
    // 3 m a frame to the right through the trunk: faster than the strokes' tails shrink.
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    claws->attachToPoint(trunk + b2Vec2(-14.5f, 0));
    unsigned struck = 0;
    for (int i = 0; i <= 8; ++i) {
        const b2Vec2 finger = trunk + b2Vec2(-14.5f + 3.0f * static_cast<float>(i), 0);
        claws->moveAttachPointTo(finger);
        b2Vec2 before[6];
        for (int k = 0; k < 6; ++k) before[k] = parts[k]->GetLinearVelocity();
        claws->update(kDt);
        rec.sample();
        // A part struck is pushed along the swipe by 400 times the stroke's last step (points).
        const b2Vec2 step = claws->impuls();
        for (int k = 0; k < 6; ++k) {
            const b2Vec2 dv = parts[k]->GetLinearVelocity() - before[k];
            if (dv.Length() < 1e-3f) continue;
            ++struck;
            EXPECT_NEAR(dv.x, 400 * step.x / parts[k]->GetMass(), 0.01f * std::fabs(400 * step.x / parts[k]->GetMass())) << "part " << k;
        }
        // The glove at the finger, turned a quarter against the swipe, three quarters of its size.
        const DrawnSample& glove = rec.trackOf(claws->clawsSprite())->last();
        if (glove.shown) {
            const Point at = layer->convertToWorldSpace(Point(finger.x * HXPTMRatio, finger.y * HXPTMRatio));
            EXPECT_NEAR(glove.at.x, at.x, 0.5f);
            EXPECT_NEAR(glove.at.y, at.y, 0.5f);
            EXPECT_LT(weaponShowsTurnGap(glove.rotation, -90), 0.5f);
            EXPECT_NEAR(glove.scaleX, 0.75f, 1e-3f);
            EXPECT_EQ(glove.opacity, 255);
        }
    }
    const ShowTrack* glove = rec.trackOf(claws->clawsSprite());
    ASSERT_TRUE(glove);
    EXPECT_GT(glove->firstShown(), 0) << "a long straight swipe shows the glove";
    EXPECT_FALSE(glove->first().shown) << "not at its start";
    EXPECT_EQ(glove->last().z, 601);
    // Each blow cuts for 9 and pays 0.3.
    const unsigned hits = claws->hitsMade();
    EXPECT_GT(hits, 0u);
    EXPECT_EQ(struck, hits);
    EXPECT_NEAR(static_cast<float>(stats->money()) + stats->cents() - bucksBefore, 0.3f * static_cast<float>(hits), 0.01f);
    EXPECT_NEAR(healthBefore - grumbo->health(), 9.0f * static_cast<float>(hits), 0.01f);
    // The three strokes, at 130 of 255, under the glove.
    const std::vector<const ShowTrack*> strokes = rec.tracks("HXStrokeNode");
    ASSERT_EQ(strokes.size(), 3u);
    for (const ShowTrack* t : strokes) {
        EXPECT_EQ(t->last().opacity, 130);
        EXPECT_EQ(t->last().z, 600);
    }
}

// ---- the detonators ------------------------------------------------------------------------------

namespace {
struct WeaponShowsDetonatorTest : ClockedItemsTest {
    void SetUp() override {
        ClockedItemsTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Explosives.plist", "Explosives.png");
        ASSERT_TRUE(TzoShapeCache::sharedShapeCache()->addShapesWithFile("HXShapes.plist"));
        layer->onEnter();
    }
    void TearDown() override {
        layer->onExit();
        ClockedItemsTest::TearDown();
    }
    void detonatorFrame(HXSimpleObject* charge) {
        physics->step(kDt, 10, 3);
        if (charge) charge->update(kDt);
        clock->advance(kDt);
        tick(1);
        QKScheduler::sharedScheduler()->tick(kDt);
    }
    template <class T>
    T* detonatorOnLayer() const {
        for (const auto& c : layer->children())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
};
Size weaponShowsFrameSize(const char* name) {
    QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    return f ? f->originalSize() : Size();
}
}  // namespace

TEST_F(WeaponShowsDetonatorTest, ADetonatorSlidesInPastItsCornerAndBackAndItsPressSendsItOff) {
    struct Case {
        const char* what;
        bool tnt;
        const char *box, *lever;
        float margin;  // below the top, times the content scale
        float shownX;  // from the right edge, in box widths (and points)
        float shownXPoints;
        int z;
    } cases[] = {{"the plunger", true, "TNT1.png", "TNT2.png", 70, 0.25f, 0, 10},
                 {"the starter", false, "Claymorestarter.png", nullptr, 80, 1 / 2.5f, 4, 750}};
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = qkContentScaleFactor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ptr<HXGameItemController> controller;
        if (c.tnt) controller = make<HXTNTController>();
        else controller = make<HXClaymoreM18Controller>();
        ASSERT_TRUE(controller->initWithDictionary(Dictionary::create({}).get()));
        layer->setSelectedItemController(controller.get());
        HXDetonatorButton* button = c.tnt ? static_cast<HXDetonatorButton*>(detonatorOnLayer<HXTNTButton>())
                                          : static_cast<HXDetonatorButton*>(detonatorOnLayer<HXClaymoreM18Button>());
        ASSERT_TRUE(button && button->boxSprite());
        EXPECT_EQ(button->zOrder(), c.z);
        const Size box = weaponShowsFrameSize(c.box), lever = c.lever ? weaponShowsFrameSize(c.lever) : Size();
        const float y = win.height - box.height - lever.height - c.margin * s;
        const Point hidden(win.width + box.width, y), shown(win.width - c.shownX * box.width + c.shownXPoints, y);
        ShowRecorder rec(layer.get());
        const float frame = rec.frameTime();
        rec.run([&] { detonatorFrame(nullptr); }, 10);
        const ShowTrack* boxLook = rec.trackOf(button->boxSprite());
        ASSERT_TRUE(boxLook);
        const Point hiddenOnScreen = layer->convertToWorldSpace(hidden);
        EXPECT_NEAR(boxLook->last().at.x, hiddenOnScreen.x, 0.5f) << "hidden beyond the right edge without a charge";
        EXPECT_NEAR(boxLook->last().at.y, hiddenOnScreen.y, 0.5f);

        // A charge on the stage: in 0.3 s past its place by 0.8 m, then settling there in 0.7 s.
        Ptr<HXSimpleObject> charge;
        if (c.tnt) {
            charge = objectWith<HXTNT>(brickDefinition({}, "TestExplosive").get(), b2Vec2(10, 10));
        } else {
            charge = objectWith<HXClaymoreM18>(brickDefinition({{"ShapeName", Value("Claymore")}}, "TestExplosive").get(), b2Vec2(10, 10));
            if (charge) charge->objBody()->SetType(b2_staticBody);
        }
        ASSERT_TRUE(charge);
        registry()->addNewObject(charge.get());
        const float slideFrom = rec.now();
        rec.run([&] { detonatorFrame(charge.get()); }, 70);
        boxLook = rec.trackOf(button->boxSprite());  // (the recorder's tracks move as it records)
        const Point pastOnScreen = layer->convertToWorldSpace(Point(shown.x - 0.8f * HXPTMRatio, shown.y));
        const Point shownOnScreen = layer->convertToWorldSpace(shown);
        const ShowTrack::Span slide = boxLook->changeSpan(ShowTrack::xOf, slideFrom);
        EXPECT_NEAR(slide.start, slideFrom, 2.5f * frame) << "the frame it sees the charge";
        EXPECT_NEAR(boxLook->at(slide.start + 0.3f).at.x, pastOnScreen.x, 0.5f);
        EXPECT_NEAR(boxLook->range(ShowTrack::xOf, slide.start, slide.start + 0.3f).first, pastOnScreen.x, 0.5f) << "no further";
        EXPECT_NEAR(boxLook->at(slide.start + 1.0f).at.x, shownOnScreen.x, 0.5f);
        EXPECT_NEAR(boxLook->last().at.y, shownOnScreen.y, 0.5f);
        const ShowTrack* leverLook = c.tnt ? rec.trackOf(button->leverSprite()) : nullptr;
        if (c.tnt) {
            ASSERT_TRUE(leverLook);
            EXPECT_NEAR(leverLook->last().at.x, boxLook->last().at.x - lever.width / 1.8f, 0.5f) << "the lever rides the box";
        }

        // Pressed, the plunger's lever goes down 6 points in 0.15 s and back in 0.15 s; then the
        // box slides out beyond the edge in 0.3 s.
        if (c.tnt) {
            Ptr<QKTouch> t = touchAt(1, shown);
            ASSERT_TRUE(button->touchBeganWithEvent(t.get(), nullptr));
            const float pressed = rec.now();
            rec.run([&] { detonatorFrame(charge.get()); }, 60);
            boxLook = rec.trackOf(button->boxSprite());
            leverLook = rec.trackOf(button->leverSprite());
            const float up = leverLook->at(pressed).at.y;
            EXPECT_NEAR(leverLook->at(pressed + 0.15f + frame).at.y, up - 6 * s, 0.5f);
            EXPECT_NEAR(leverLook->range(ShowTrack::yOf, pressed, pressed + 0.3f).first, up - 6 * s, 0.5f);
            EXPECT_NEAR(leverLook->at(pressed + 0.3f + frame).at.y, up, 0.5f);
            const ShowTrack::Span out = boxLook->changeSpan(ShowTrack::xOf, pressed + 0.3f - frame);
            EXPECT_NEAR(out.start, pressed + 0.3f, 2 * frame);
            EXPECT_NEAR(out.end, pressed + 0.6f, 2 * frame);
            EXPECT_NEAR(boxLook->last().at.x, hiddenOnScreen.x, 0.5f);
        }
        layer->setSelectedItemController(nullptr);
        rec.run([&] { detonatorFrame(nullptr); }, 70);
        registry()->removeAllObjects();
    }
}

// ---- the nuclear bomb ---------------------------------------------------------------------------

namespace {
struct WeaponShowsNukeTest : SelectedControllerTest {
    void SetUp() override {
        SelectedControllerTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Nuclear.plist", "Nuclear.png");
    }
    // One frame of the game scene for the bomb.
    void bombFrame(HXNuclearBomb* bomb) {
        physics->step(kDt, 10, 3);
        bomb->update(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        scheduler->tick(kDt);
    }
};
}  // namespace

TEST_F(WeaponShowsNukeTest, TheCloudRisesOnItsStemForTwoSecondsSwaysUpwardsAndFadesAtFourAndAHalf) {
    addDoll();
    ASSERT_TRUE(select<HXNuclearBobmController>("TestNuclearBombDefinition"));
    Ptr<QKTouch> t = touchAt(1, Point(240, 300));
    layer->touchesBeganWithEvent({t}, nullptr);
    layer->touchesEndedWithEvent({t}, nullptr);
    const std::vector<Ptr<HXNuclearBomb>> bombs = registry()->getObjectsKindOf<HXNuclearBomb>();
    ASSERT_EQ(bombs.size(), 1u);
    Ptr<HXNuclearBomb> bomb = bombs[0];
    for (int i = 0; i < 120 && !bomb->isExploded(); ++i) bombFrame(bomb.get());
    ASSERT_TRUE(bomb->isExploded());

    ShowRecorder rec(layer.get());
    const float frame = rec.frameTime();
    rec.run([&] { bombFrame(bomb.get()); }, static_cast<int>(5.4f / frame));
    const ShowTrack* stem = rec.track("NuclearLeg.png");
    const ShowTrack* cap = rec.track("NuclearHead.png");
    // The light is a picture of its own, the one sprite that shows no frame of a sheet.
    const ShowTrack* light = nullptr;
    for (const ShowTrack& t : rec.all())
        if (t.name == "QKSprite") {
            EXPECT_FALSE(light) << "one light";
            light = &t;
        }
    ASSERT_TRUE(stem && cap && light);
    const float stemHeight = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("NuclearLeg.png")->originalSize().height;
    const float capHeight = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("NuclearHead.png")->originalSize().height;
    const float tick = 0.02f + frame;  // the explosion's own clock runs in steps of 0.02 s

    // The stem: shown from the first tick, 0.6 wide at 220, growing to its full size in 2 s.
    EXPECT_LE(stem->firstShown(), tick);
    EXPECT_NEAR(stem->at(tick).scaleX, 0.6f, 0.02f);
    EXPECT_EQ(stem->at(tick).opacity, 220);
    const ShowTrack::Span grow = stem->changeSpan(ShowTrack::scaleOf, 0, 2.05f);
    EXPECT_NEAR(grow.end, 2.0f, 1.5f * frame);
    EXPECT_NEAR(stem->at(2.05f).scaleX, 1.0f, 1e-3f);
    // The cap: from the stem's foot at half its size to 0.9 of the stem's height up at full size.
    EXPECT_LE(cap->firstShown(), frame);
    EXPECT_NEAR(cap->first().scaleX, 0.5f, 0.01f);
    EXPECT_NEAR(cap->first().at.x, stem->first().at.x, 1.0f);
    EXPECT_NEAR(cap->first().at.y, stem->first().at.y, 2.0f);
    EXPECT_NEAR(cap->changeSpan(ShowTrack::scaleOf, 0, 2.05f).end, 2.0f, 1.5f * frame);
    const DrawnSample& risen = cap->at(2.05f);
    EXPECT_NEAR(risen.scaleX, 1.0f, 1e-3f);
    EXPECT_NEAR(risen.at.x - stem->at(2.05f).at.x, 0, 1.0f);
    EXPECT_NEAR(risen.at.y - stem->at(2.05f).at.y, 0.9f * stemHeight, 1.5f);
    // The light over the cap, red, 20 to 26 times its size, over the stage.
    const DrawnSample& glow = light->at(2.05f);
    EXPECT_NEAR(glow.at.x, risen.at.x, 1.0f);
    EXPECT_NEAR(glow.at.y, risen.at.y + 0.15f * capHeight, 1.5f);
    const auto glowScale = light->range(ShowTrack::scaleOf, tick, 4.4f);
    EXPECT_GE(glowScale.first, 20 - 1e-3f);
    EXPECT_LT(glowScale.second, 27);
    EXPECT_GT(glowScale.second - glowScale.first, 1) << "it flickers";
    EXPECT_EQ(glow.color.r, 220);
    EXPECT_EQ(glow.color.g, 30);
    EXPECT_EQ(glow.color.b, 0);
    EXPECT_EQ(glow.z, 400);
    // From 2.1 s the cap sways 0.1 m aside and back while rising 1 m/s; the stem narrows to 0.6
    // and stretches to 1.2 over 2.5 s.
    const float P = HXPTMRatio;
    const DrawnSample& swayFrom = cap->at(2.1f + frame);
    const DrawnSample& aside = cap->at(2.3f + frame);
    const DrawnSample& back = cap->at(2.5f + frame);
    const float stemX = stem->at(2.3f).at.x, stemY = stem->at(2.3f).at.y;
    EXPECT_NEAR((aside.at.x - stemX) - (swayFrom.at.x - stemX), 0.1f * P, 1.5f);
    EXPECT_NEAR((aside.at.y - stemY) - (swayFrom.at.y - stemY), 0.2f * P, 1.5f);
    EXPECT_NEAR((back.at.x - stemX) - (swayFrom.at.x - stemX), 0, 1.5f);
    EXPECT_NEAR((back.at.y - stemY) - (swayFrom.at.y - stemY), 0.4f * P, 1.5f);
    EXPECT_NEAR(stem->changeSpan(ShowTrack::scaleYOf, 2.05f, 4.45f).start, 2.1f, 2.5f * frame);
    EXPECT_NEAR(stem->at(4.45f).scaleX, 0.6f + 0.4f * 0.15f / 2.5f, 0.01f);
    EXPECT_NEAR(stem->at(4.45f).scaleY, 1.2f - 0.2f * 0.15f / 2.5f, 0.01f);
    // At 4.5 s the stem fades in 0.3 s, the cap and the light in 0.6 s.
    struct Fade {
        const char* what;
        const ShowTrack* track;
        float seconds;
    } fades[] = {{"stem", stem, 0.3f}, {"cap", cap, 0.6f}, {"light", light, 0.6f}};
    for (const Fade& f : fades) {
        SCOPED_TRACE(f.what);
        const ShowTrack::Span fade = f.track->changeSpan(ShowTrack::opacityOf, 4.0f, 5.4f);
        EXPECT_NEAR(fade.start, 4.5f, 1.5f * frame);
        EXPECT_NEAR(fade.duration(), f.seconds, 1.5f * frame);
        EXPECT_FALSE(f.track->last().shown);
    }
}

TEST_F(WeaponShowsDetonatorTest, SemtexsWireEndsSlideInPastTheirRestAndLeaveTheStageWithTheItem) {
    auto c = make<HXSemtexController>();
    ASSERT_TRUE(c->initWithDictionary(Dictionary::create({{"InfoDictionary", Value("Semtex")}}).get()));
    layer->addChild(c.get());
    ASSERT_TRUE(c->redContactRope() && c->blueContactRope());
    const float P = HXPTMRatio, W = HXWorldSize.x, H = HXWorldSize.y;
    struct End {
        const char* what;
        QKSprite* sprite;
        float from, rest;  // heights in metres
    } ends[] = {{"the red end", c->redContactRope(), H - 4.3f, H - 7}, {"the blue end", c->blueContactRope(), H - 12, H - 15}};
    ShowRecorder rec(layer.get());
    const float frame = rec.frameTime();
    // Record the ends' first places before any frame moves them.
    rec.sample();
    rec.run([&] { detonatorFrame(nullptr); }, 70);
    for (const End& e : ends) {
        SCOPED_TRACE(e.what);
        const ShowTrack* t = rec.trackOf(e.sprite);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->first().z, 10);
        const Point start = layer->convertToWorldSpace(Point((W + 2) * P, e.from * P));
        const Point past = layer->convertToWorldSpace(Point((W - 1) * P - 0.8f * P, e.rest * P));
        const Point rest = layer->convertToWorldSpace(Point((W - 1) * P, e.rest * P));
        EXPECT_NEAR(t->first().at.x, start.x, 0.5f);
        EXPECT_NEAR(t->first().at.y, start.y, 0.5f);
        const ShowTrack::Span slide = t->changeSpan(ShowTrack::xOf);
        EXPECT_LE(slide.start, 2 * frame);
        EXPECT_NEAR(t->at(slide.start + 0.3f).at.x, past.x, 0.5f);
        EXPECT_NEAR(t->at(slide.start + 0.3f).at.y, past.y, 0.5f);
        EXPECT_NEAR(t->range(ShowTrack::xOf).first, past.x, 0.5f) << "no further";
        EXPECT_NEAR(t->at(slide.start + 1.0f).at.x, rest.x, 0.5f);
        EXPECT_NEAR(t->last().at.y, rest.y, 0.5f);
    }
    // Another item chosen: both ends leave to 34 m in 0.3 s, where they go.
    const std::string other = "Pistol";
    c->controllerWillChangedTo(&other);
    const float switched = rec.now();
    WeakPtr<QKSprite> red(c->redContactRope()), blue(c->blueContactRope());
    const size_t tracks[2] = {weaponShowsTrackIndex(rec, red.get()), weaponShowsTrackIndex(rec, blue.get())};
    rec.run([&] { detonatorFrame(nullptr); }, 30);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(ends[i].what);
        ASSERT_LT(tracks[i], rec.all().size());
        const ShowTrack& t = rec.all()[tracks[i]];
        EXPECT_GE(t.last().time - switched, 0.3f - 2 * frame);
        EXPECT_LE(t.last().time - switched, 0.3f + 2 * frame);
        EXPECT_GT(t.range(ShowTrack::xOf, switched).second, layer->convertToWorldSpace(Point((W - 1) * P + 0.7f * (34 - W + 1) * P, 0)).x)
            << "towards 34 m";
    }
    EXPECT_FALSE(red.get() && red->parent());
    EXPECT_FALSE(blue.get() && blue->parent());
    c->removeFromParentAndCleanup(true);
}

// ---- the sniper rifle ----------------------------------------------------------------------------

TEST_F(WeaponShowsTest, TheSnipersButtonSlidesInPastItsCornerTheCrosshairGlidesToTheFingerAndTheButtonLeavesWithTheItem) {
    const float k = qkContentScaleFactor();
    auto rifle = make<HXBarrettController>();
    ASSERT_TRUE(rifle->initWithDictionary(Dictionary::create({}).get()));
    layer->addChild(rifle.get());
    ASSERT_TRUE(rifle->menu() && rifle->aim() && rifle->lensDrawer());
    ShowRecorder rec(layer.get());
    const float frame = rec.frameTime();
    auto frames = [&](int n) {
        rec.run(
            [&] {
                QKScheduler::sharedScheduler()->tick(kDt);
                scheduler->tick(kDt);
            },
            n);
    };
    frames(75);
    // The button's menu: from 1.2 button widths right of its place, 0.8 m past it in 0.3 s, back
    // to rest by 1 s; over the crosshair (870), which is over the stage, under the lens (1000).
    const size_t menuTrack = weaponShowsTrackIndex(rec, rifle->menu());
    ASSERT_LT(menuTrack, rec.all().size());
    const ShowTrack* menu = &rec.all()[menuTrack];
    QKNode* button = rifle->menu()->children().empty() ? nullptr : rifle->menu()->children()[0].get();
    ASSERT_TRUE(button);
    const float rest = menu->last().at.x;
    EXPECT_NEAR(menu->range(ShowTrack::xOf, 0, 0.3f + 2 * frame).second - rest,
                1.2f * button->contentSize().width, 0.02f * button->contentSize().width + 8) << "from the right";
    EXPECT_NEAR(menu->range(ShowTrack::xOf).first - rest, -0.8f * HXPTMRatio, 1.5f);
    EXPECT_NEAR(menu->at(0.3f + frame).at.x - rest, -0.8f * HXPTMRatio, 1.0f);
    EXPECT_NEAR(menu->at(1.0f + frame).at.x - rest, 0, 0.5f);
    EXPECT_EQ(menu->last().z, 880);
    EXPECT_EQ(rec.trackOf(rifle->aim())->last().z, 870);
    EXPECT_EQ(rec.trackOf(rifle->lensDrawer())->last().z, 1000);
    // The button in the top right corner: 1.3 m in from the right, 60 points under the top
    // and its back picture.
    QKSpriteFrame* back = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("BarrettM99_butt_0.png");
    ASSERT_TRUE(back);
    const Point place = layer->convertToWorldSpace(Point((HXWorldSize.x - 1.3f) * HXPTMRatio,
                                                         QKDirector::sharedDirector()->winSize().height - back->originalSize().height - 60 * k));
    const DrawnSample& b = rec.trackOf(button)->last();
    EXPECT_NEAR(b.at.x, place.x, 0.5f);
    EXPECT_NEAR(b.at.y, place.y, 0.5f);

    // A finger far from the crosshair: it glides there at 400 points a second, to stay 60
    // points above the finger.
    const Point from = rifle->aim()->position();
    const Point finger(from.x > 200 * k ? 60 * k : 400 * k, 100 * k);
    Ptr<QKTouch> t = touchAt(3, finger);
    rifle->touchesBegin({t});
    const float touched = rec.now();
    frames(120);
    const ShowTrack* aim = rec.trackOf(rifle->aim());
    const DrawnSample& a1 = aim->at(touched + 5 * frame);
    const DrawnSample& a2 = aim->at(touched + 15 * frame);
    EXPECT_NEAR(std::hypot(a2.at.x - a1.at.x, a2.at.y - a1.at.y), 400 * k * 10 * frame, 1.0f);
    const Point goal = layer->convertToWorldSpace(Point(finger.x, finger.y + 60 * k));
    EXPECT_NEAR(aim->last().at.x, goal.x, 1.0f);
    EXPECT_NEAR(aim->last().at.y, goal.y, 1.0f);
    rifle->touchesEnded({t});

    // Another item chosen: the menu leaves 250 points to the right in 0.3 s, and goes.
    const std::string other = "Pistol";
    rifle->controllerWillChangedTo(&other);
    const float switched = rec.now();
    WeakPtr<QKMenu> leaving(rifle->menu());
    frames(30);
    menu = &rec.all()[menuTrack];
    EXPECT_FALSE(leaving.get() && leaving->parent()) << "taken off the stage";
    const float last = menu->last().time;
    EXPECT_GE(last - switched, 0.3f - 2 * frame);
    EXPECT_LE(last - switched, 0.3f + 2 * frame);
    EXPECT_GT(menu->range(ShowTrack::xOf, switched).second - rest, 0.7f * 250) << "to the right";
    rifle->removeFromParentAndCleanup(true);
}

// ---- the naval mine ------------------------------------------------------------------------------

TEST_F(WeaponShowsTest, ANavalMineIsBuoyedKickedAndSpunAtTheSurfaceAndFlashesWhereItBlowsUnderIt) {
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Explosives.plist", "Explosives.png");
    const float water = 120;
    Ptr<HXNavalMine> mine = made<HXNavalMine>("NavalMineDefinition", b2Vec2(10, 14));
    ASSERT_TRUE(mine && mine->objBody());
    b2Body* b = mine->objBody();
    EXPECT_GE(b->GetAngularVelocity(), -3);
    EXPECT_LT(b->GetAngularVelocity(), 3);
    EXPECT_NE(b->GetAngularVelocity(), 0) << "born turning";
    mine->setWaterHeight(water);
    const float g = HXWorld->GetGravity().y;
    // Deep under water: pushed up with 1.2 times its weight, against 4 of drag and 2.5 of turning drag.
    b->SetTransform(b2Vec2(10, water / HXPTMRatio - 4), 0);
    b->SetLinearVelocity(b2Vec2(0, 0));
    HXWorld->ClearForces();
    mine->update(kDt);
    EXPECT_NEAR(b->GetLinearDamping(), 4, 1e-4f);
    EXPECT_NEAR(b->GetAngularDamping(), 2.5f, 1e-4f);
    physics->step(kDt, 10, 3);
    // The step's velocity under gravity and that push, with the drag the library applies.
    EXPECT_NEAR(b->GetLinearVelocity().y, (g - 1.2f * g) * kDt / (1 + kDt * 4), 0.02f * std::fabs(g * kDt));
    // Half under at the line: half of each.
    b->SetTransform(b2Vec2(10, water / HXPTMRatio), 0);
    b->SetLinearVelocity(b2Vec2(0, 0));
    b->SetAngularVelocity(0);
    const float inertia = b->GetInertia();
    mine->update(kDt);
    EXPECT_NEAR(b->GetLinearDamping(), 2, 1e-3f);
    EXPECT_NEAR(b->GetAngularDamping(), 1.25f, 1e-3f);
    // Floating, it is turned by 0 to 400 each frame, and kicked up with 1.3 times its weight
    // for one step 2 s after it came to float and each second after.
    ASSERT_TRUE(mine->isUseSplash());
    std::vector<float> kicks;
    for (int i = 0; i < static_cast<int>(4.6f / kDt); ++i) {
        b->SetTransform(b2Vec2(10, water / HXPTMRatio), 0);
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(0);
        HXWorld->ClearForces();
        mine->update(kDt);
        const float spin = b->GetAngularVelocity() * inertia;
        EXPECT_GE(spin, -1e-3f);
        EXPECT_LT(spin, 400 + 1e-2f);
        tick(1);
        physics->step(kDt, 10, 3);
        // Buoyancy of half the mine: 0.6 of its weight up; a kick adds 1.3 of it.
        const float up = (b->GetLinearVelocity().y * (1 + kDt * 2) / kDt - g) / (-g);
        if (up > 1.2f) {
            kicks.push_back(static_cast<float>(i + 1) * kDt);
            EXPECT_NEAR(up, 0.6f + 1.3f, 0.05f);
        } else {
            EXPECT_NEAR(up, 0.6f, 0.05f);
        }
    }
    ASSERT_EQ(kicks.size(), 3u);
    EXPECT_NEAR(kicks[0], 2, 2.5f * kDt);
    EXPECT_NEAR(kicks[1] - kicks[0], 1, 2.5f * kDt);
    EXPECT_NEAR(kicks[2] - kicks[1], 1, 2.5f * kDt);

    // Blown under the water: a flash at half a radius above its centre, from half its size to
    // full while it fades and turns 50 degrees on, in 0.15 s, over the water; then the mine goes.
    b->SetTransform(b2Vec2(10, water / HXPTMRatio - 2), 0);
    mine->update(kDt);
    ShowRecorder rec(layer.get());
    mine->explode();
    rec.run([&] { tick(1); QKScheduler::sharedScheduler()->tick(kDt); }, 20);
    const ShowTrack* flash = rec.track("NavalMine_EXPLOSION_0.png");
    ASSERT_TRUE(flash);
    const Point at = layer->convertToWorldSpace(Point(10 * HXPTMRatio, water - 2 * HXPTMRatio + 0.5f * mine->radius() * HXPTMRatio));
    EXPECT_NEAR(flash->first().at.x, at.x, 0.5f);
    EXPECT_NEAR(flash->first().at.y, at.y, 0.5f);
    EXPECT_NEAR(flash->first().scaleX, 0.5f, 0.02f);
    EXPECT_EQ(flash->first().z, 730);
    // Gone once its 0.15 s are up; each reading on its way there at the time it was last seen.
    const std::vector<std::pair<float, float>> runs = weaponShowsRuns(*flash);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].second - runs[0].first, 0.15f, 1.5f * rec.frameTime());
    const float part = (flash->last().time - flash->first().time) / 0.15f;
    EXPECT_NEAR(weaponShowsTurnGap(flash->last().rotation, flash->first().rotation), 50 * part, 2) << "on by 50 degrees, whichever way";
    EXPECT_NEAR(flash->last().scaleX, 0.5f + 0.5f * part, 0.02f);
    EXPECT_NEAR(flash->last().opacity, 255 * (1 - part), 6);
    mine->destroyObjBody();
}

// ---- the plasma grenade ----------------------------------------------------------------------------

namespace {
struct WeaponShowsPlasmaTest : CatalogueDollTest {
    void SetUp() override {
        setUpWithSheet("Explosives");
    }
};
}  // namespace

TEST_F(WeaponShowsPlasmaTest, APlasmaGrenadesLightBlinksFollowingItThenFlaresAsItSticksAndItBurstsIntoSixRings) {
    auto g = make<HXPlasmaGrenade>();
    ASSERT_TRUE(g->initWithDictionaryPosition(def("PlasmaGrenadeDefinition"), b2Vec2(6, 8)));
    registry()->addNewObject(g.get());
    ASSERT_TRUE(g->light());
    ShowRecorder rec(layer.get());
    const float frame = rec.frameTime();
    std::vector<b2Vec2> places;  // the grenade's body as each frame left it
    float stuck = -1;
    auto frames = [&](float seconds) {
        rec.run(
            [&] {
                runScene(kDt);
                places.push_back(g->objBody() ? g->objBody()->GetPosition() : b2Vec2(0, 0));
                if (stuck < 0 && g->isCountingDown()) stuck = rec.now() + frame;
            },
            static_cast<int>(std::lround(seconds / frame)));
    };
    frames(2.1f);
    // Thrown onto the floor once it may stick (unless it bounced there already).
    if (stuck < 0) g->objBody()->SetLinearVelocity(b2Vec2(3, -8));
    frames(2.4f);
    ASSERT_GT(stuck, 2.0f - frame) << "it stuck to the floor, and only from 2 s";
    const ShowTrack* light = rec.trackOf(g->light());
    ASSERT_TRUE(light);
    // Before: the light rides on the grenade, at 601, out in half a second and in in another.
    EXPECT_EQ(light->at(1.0f).z, 601);
    for (float t : {0.4f, 1.2f, 1.9f}) {
        const size_t i = static_cast<size_t>(std::lround(t / frame)) - 1;
        const Point at = layer->convertToWorldSpace(Point(places[i].x * HXPTMRatio, places[i].y * HXPTMRatio));
        EXPECT_NEAR(light->at(t).at.x, at.x, 1.5f) << t;
        EXPECT_NEAR(light->at(t).at.y, at.y, 1.5f) << t;
    }
    EXPECT_NEAR(light->range(ShowTrack::opacityOf, 0.4f, 0.6f).first, 0, 12) << "out at half a second";
    EXPECT_NEAR(light->range(ShowTrack::opacityOf, 0.9f, 1.1f).second, 255, 12) << "in at a second";
    EXPECT_NEAR(light->range(ShowTrack::opacityOf, 1.4f, 1.6f).first, 0, 12) << "out again";
    // 0.7 s after it stuck: the light flares to five times its size in 0.25 s, settles to 4.5
    // in 0.15 s, and fades out in 0.4 s from full.
    const float flare = stuck + 0.7f;
    const ShowTrack::Span grow = light->changeSpan(ShowTrack::scaleOf, stuck);
    EXPECT_NEAR(grow.start, flare, 2 * frame);
    EXPECT_NEAR(grow.end, flare + 0.4f, 2 * frame);
    EXPECT_NEAR(light->range(ShowTrack::scaleOf, stuck).second, 5.0f, 0.05f);
    EXPECT_NEAR(light->at(flare + 0.25f + frame).scaleX, 5.0f, 0.1f);
    const ShowTrack::Span fade = light->changeSpan(ShowTrack::opacityOf, flare + 2 * frame);
    EXPECT_NEAR(fade.end, flare + 0.4f, 2 * frame);
    EXPECT_NEAR(light->range(ShowTrack::opacityOf, flare, flare + 3 * frame).second, 255, 20) << "from full";
    EXPECT_FALSE(light->at(flare + 0.45f).shown);
    // 1.2 s after it stuck and the 0.1 s of its swell: six rings over the stage, each seen for
    // 0.4 s from its own start, a start less than 0.15 s after the one before.
    const std::vector<const ShowTrack*> rings = rec.tracks("HXPlasmaCircle");
    ASSERT_EQ(rings.size(), 6u);
    float before = -1;
    for (size_t i = 0; i < rings.size(); ++i) {
        SCOPED_TRACE("ring " + std::to_string(i + 1));
        const std::vector<std::pair<float, float>> runs = weaponShowsRuns(*rings[i]);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_NEAR(rings[i]->first().time, stuck + 1.2f + 0.1f, 2.5f * frame) << "made at the blast";
        if (i == 0) {
            EXPECT_NEAR(runs[0].first, rings[i]->first().time, 1.5f * frame) << "the first at once";
        } else {
            EXPECT_GE(runs[0].first, before - 1e-4f);
            EXPECT_LT(runs[0].first - before, 0.15f + 1.5f * frame);
        }
        EXPECT_NEAR(runs[0].second - runs[0].first, 0.4f, 2 * frame);
        EXPECT_EQ(rings[i]->first().z, 701);
        before = runs[0].first;
    }
}
