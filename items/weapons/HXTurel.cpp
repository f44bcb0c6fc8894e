/*
 * Alternates a firing and a cooling phase by countdown timers stepped in update. Setup joins a
 * dynamic gun to a kinematic stand; update then turns the gun towards the character first, because
 * the places of shots, cases, flash and smoke are worked out from the gun body. Cases and bullets
 * are handed to shared controllers, which the destructor empties. Live turrets also stand in a
 * static list that feeds the state dump.
 */
#include "items/weapons/HXTurel.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/weapons/HXBulletController.h"
#include "items/weapons/HXGunBodies.h"
#include "items/weapons/HXGunSprites.h"
#include "items/weapons/HXHilza.h"
#include "items/weapons/HXHilzController.h"
#include "items/weapons/HXPhysBullet.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXTurel, HXGameObject);

namespace {
// Takes a copy, since Box2D's Normalize works in place and returns the length; a vector of nearly
// zero length comes back unchanged.
b2Vec2 normalized(b2Vec2 v) {
    v.Normalize();
    return v;
}
}  // namespace

namespace {
// The pointers do not own. The constructor adds and the destructor removes, so the dump never
// walks over a destroyed turret.
std::vector<HXTurel*>& turrets() {
    static std::vector<HXTurel*> list;
    return list;
}
}  // namespace

HXTurel::HXTurel() {
    turrets().push_back(this);
    // The static initialiser runs for the first turret only, so the section is registered once;
    // its callback reads the list anew at each dump.
    static const bool dump = [] {
        StateDump::addSection("turrets", [] {
            nlohmann::json list = nlohmann::json::array();
            for (const HXTurel* t : turrets()) {
                nlohmann::json e;
                e["item"] = t->getItemID();
                e["firing"] = t->isReadyForFight();
                e["smoking"] = t->smokeIsRunning();
                e["fightTime"] = t->fightTime();
                e["reloadTime"] = t->reloadTime();
                e["bulletsThisPhase"] = t->bulletNum();
                if (b2Body* g = t->gunBody()) e["gunAngle"] = g->GetAngle();
                list.push_back(e);
            }
            return list;
        });
        return true;
    }();
    (void)dump;
}

HXTurel::~HXTurel() {
    auto& list = turrets();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (smoke_) {
        if (smokeIsRunning_) smoke_->stopSystem();
        smoke_->removeFromParentAndCleanup(true);
        smoke_ = nullptr;
    }
    removeTurel();
    // Runs for a turret whose setup failed as well, because the destructor does not look at how
    // far it got.
    removeHilzAndBullets();
}

// Grows up to the tenth bullet and is halved once more at content scale 1. Bullet 4 gives 2 at
// scale 2 and 1 at scale 1; from bullet 10 on it stays at 5 and 2.5.
float HXTurel::shakeAmplitudeForBullet(int bulletNum, float scale) {
    float a = static_cast<float>(std::min(bulletNum, 10));
    if (scale == 1) a *= 0.5f;
    return a * 0.5f;
}

// The position is ignored, as initPhysics places the turret by the window's width. A missing
// definition or physics world fails the setup before anything is built.
bool HXTurel::initWithDictionaryPosition(const Dictionary* d, const b2Vec2&) {
    if (!init()) return false;
    if (!d) {
        QKLogLine("HXTurel: no definition");
        return false;
    }
    if (!HXWorld) {
        QKLogLine("HXTurel: no physics world");
        return false;
    }
    setIsObjectTakeable(false);
    smoke_ = HXParticleSystemsCache::systemWithFile("TurelSmoke.plist");
    // Smoke belongs to the cooling phase, so it is held stopped until update restarts it with
    // resetSystem.
    if (smoke_) smoke_->stopSystem();
    pistolInfo_ = PistolObjectData(d);
    findAliveGrumbo();
    initPhysics();
    // Needs both the target and the gun body, so it comes after the two calls above.
    getNewAngle();
    itemID_ = d->stringValueForKeyDefaultValue("itemID", "");
    shouldRemoveOnOverload_ = d->boolValueForKeyDefaultValue("ShouldRemoveOnOverload", true);
    shouldRemoveOnSwitchItem_ = d->boolValueForKeyDefaultValue("ShouldRemoveOnSwitchItem", true);
    isDragableItem_ = d->boolValueForKeyDefaultValue("IsDragable", false);
    return gunBody_ != nullptr;
}

void HXTurel::initPhysics() {
    const float w = QKDirector::sharedDirector()->winSize().width;
    const bool tablet = QKDevice::currentDevice() && QKDevice::currentDevice()->isIPad();
    shotSprite_ = HXGunSprites::looseSprite(getRandomFrameName());
    if (shotSprite_) {
        shotSprite_->setOpacity(0);
        // The anchor is the middle of the right edge, so the flash spreads to the left of the
        // muzzle, the way the unturned barrel points.
        shotSprite_->setAnchorPoint(Point(1, 0.5f));
        shotSprite_->setPosition(Point(-200, -200));
        shotSprite_->setBlendType(QKBlendAdditive);
        HXGunSprites::addToGameLayer(shotSprite_.get(), kShotSpriteZ);
        addNode(shotSprite_.get());
    }
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache()) {
        gunSprite_ = batches->createSpriteWithFrameZ("Turel1.png", 1);
        legSprite_ = batches->createSpriteWithFrameZ("Turel2.png", 2);
    }
    if (gunSprite_) {
        gunSprite_->setAnchorPoint(Point(0.25f, 0.5f));
        addNode(gunSprite_.get());
    }
    if (legSprite_) {
        legSprite_->setAnchorPoint(Point(0.5f, tablet ? 0.35f : 0.4f));
        addNode(legSprite_.get());
    }
    HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
    // The stand.
    b2BodyDef sd;
    sd.type = b2_kinematicBody;
    // The height equals the post's half-height of 3.5 m, which puts its lower end at y = 0.
    sd.position = b2Vec2(w / (2 * HXPTMRatio), 3.5f);
    sd.angle = 0;
    sd.allowSleep = false;
    b2Body* stand = HXGunBodies::createBody(sd, kKind, nullptr, legSprite_.get());
    if (!stand) return;
    // Stored before the gun is made, so removeTurel can still destroy the stand if the gun fails.
    objBody_ = stand;
    b2PolygonShape post, foot;
    post.SetAsBox(0.5f, 3.5f);
    // The quarter turn lays the box flat: a foot 3.5 m wide and 1 m high, centred 1.75 m below the
    // stand's middle.
    foot.SetAsBox(0.5f, 1.75f, b2Vec2(0, -1.75f), b2_pi / 2);
    for (b2PolygonShape* shape : {&post, &foot}) HXGunBodies::addFixture(stand, *shape, 3500, 0.2f, 0, 4, 9, 0);
    // The gun.
    b2BodyDef gd;
    gd.type = b2_dynamicBody;
    gd.position = b2Vec2(w / (2 * HXPTMRatio), 7.0f);
    gd.allowSleep = false;
    b2Body* gun = HXGunBodies::createBody(gd, kKind, this, gunSprite_.get());
    if (!gun) return;
    gunBody_ = gun;
    b2PolygonShape barrel;
    barrel.SetAsBox(2.3f, 0.8f);
    HXGunBodies::addFixture(gun, barrel, 750, 0.2f, 0, 9, 4, 0);
    b2MassData mass;
    mass.mass = 10;
    mass.center = b2Vec2(1.15f, 0);
    mass.I = 0;
    gun->SetMassData(&mass);
    b2RevoluteJointDef jd;
    jd.bodyA = gun;
    jd.bodyB = stand;
    // The pivot is the right end of the gun's box, held at a height of 3.5 + 2.7 = 6.2 m.
    jd.localAnchorA = b2Vec2(2.3f, 0);
    jd.localAnchorB = b2Vec2(0, 2.7f);
    jd.collideConnected = false;
    if (world)
        world->createJoint(jd);
    else
        HXWorld->CreateJoint(&jd);
}

void HXTurel::findAliveGrumbo() {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    targetedGrumbo_ = registry ? registry->getMainCharacter() : nullptr;
}

// Without a target it only looks for one and leaves the gun as it is; aiming starts with the next
// call.
void HXTurel::getNewAngle() {
    NewGrumbo* target = targetedGrumbo_.get();
    if (!target || !target->body()) {
        findAliveGrumbo();
        return;
    }
    if (!gunBody_) return;
    const b2Vec2 c = target->body()->GetWorldCenter();
    const b2Vec2 g = gunBody_->GetWorldCenter();
    // The barrel points along the gun's local -x, hence the half turn taken off. A target straight
    // to the right gives atan2 = 0 and an angle of -pi, which swings local -x to the right.
    gunBody_->SetTransform(g, std::atan2(c.y - g.y, c.x - g.x) - b2_pi);
}

// Draws until the number differs from the last one, so no flash picture shows twice running.
// lastNum_ starts at 0, so the first draw is never 0.
std::string HXTurel::getRandomFrameName() {
    int n = Random::range(0, 2);
    while (n == lastNum_) n = Random::range(0, 2);
    lastNum_ = n;
    return "MuzzleFlash_MACHINEGUN_" + std::to_string(n) + ".png";
}

void HXTurel::update(float dt) {
    if (!gunBody_) return;
    getNewAngle();
    // With no character neither timer moves, so the current phase pauses and resumes where it
    // stood.
    if (!targetedGrumbo_) return;
    // Reload time falls only during cooling, so passing zero ends that phase. Every phase value is
    // reset together here, including the bullet count that drives the shake.
    if (reloadTime_ < 0) {
        isReadyForFight_ = true;
        fightTime_ = kFightTime;
        reloadTime_ = kReloadTime;
        if (smoke_ && smokeIsRunning_) smoke_->stopSystem();
        smokeIsRunning_ = false;
        bulletNum_ = 0;
    }
    if (fightTime_ < 0) isReadyForFight_ = false;
    if (!isReadyForFight_) {
        // Starts the smoke once per cooling phase; the flag is set even when there is no particle
        // system.
        if (!smokeIsRunning_) {
            smokeIsRunning_ = true;
            if (smoke_) {
                const b2Vec2 g = gunBody_->GetWorldCenter();
                smoke_->setPosition(Point(g.x * HXPTMRatio, g.y * HXPTMRatio));
                smoke_->resetSystem();
            }
        }
        reloadTime_ -= dt;
        return;
    }
    fightTime_ -= dt;
    shootInterval_ -= dt;
    // At most one shot per update, and the overshoot is not carried over. With steps of 0.03 s the
    // interval runs 0.07, 0.04, 0.01, -0.02, so shots come 0.12 s apart.
    if (shootInterval_ < 0) {
        const b2Rot r = gunBody_->GetTransform().q;
        const b2Vec2 g = gunBody_->GetWorldCenter();
        auto hilz = make<HXHilza>();
        if (hilz->initHilzWithPositionAndDirectionSpriteName(g + b2Mul(r, b2Vec2(1.61f, 0.56f)),
                                                             -normalized(b2Mul(r, b2Vec2(2.3f, 0.8f))),
                                                             "CartridgeCase.png"))
            HXHilzController::sharedController()->addNewHilz(hilz.get());
        auto bullet = make<HXPhysBullet>();
        // The muzzle offset is on the gun's local -x side and is turned with the gun. The
        // direction is negated to match: at an angle of -pi the bullet flies to the right.
        if (bullet->initPatronAtPositionWithDirectionGunData(g + b2Mul(r, b2Vec2(-2.76f, 0.24f)),
                                                             -normalized(b2Mul(r, b2Vec2(2.3f, 0))),
                                                             pistolInfo_.bulletData)) {
            bullet->setObjectDefinitionName(objectDefinitionName());
            HXBulletController::sharedController()->addNewBullet(bullet.get());
        }
        shootInterval_ = kShootInterval;
        startFireAnimationAndSound();
    }
}

void HXTurel::startFireAnimationAndSound() {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound("sentry_shot.wav");
    if (shotSprite_ && gunBody_) {
        const b2Vec2 p = gunBody_->GetWorldCenter() + b2Mul(gunBody_->GetTransform().q, b2Vec2(-2.8f, 0));
        shotSprite_->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
        shotSprite_->setRotation(-gunBody_->GetAngle() * kAngleRadToDeg);
        if (QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(getRandomFrameName()))
            shotSprite_->setDisplayFrame(frame);
        shotSprite_->setScale(0.6f + 0.01f * static_cast<float>(Random::range(0, 9)));
        // A flash lasts 0.06 s in all; one still running is stopped so that two sequences never
        // fight over the opacity.
        shotSprite_->stopAllActions();
        shotSprite_->runAction(QKSequence::actions({QKFadeIn::actionWithDuration(0.01f).get(),
                                                    QKFadeTo::actionWithDurationOpacity(0.04f, 255).get(),
                                                    QKFadeOut::actionWithDuration(0.01f).get()})
                                   .get());
    }
    HXGlobalStatistic::sharedStatistic()->increaseStatisticsForKey("shotsCount");
    // Counted before the shake is worked out, so the first shot of a phase uses 1 and not 0.
    bulletNum_ += 1;
    if (HXGameLayer* layer = HXGameLayer::sharedLayer())
        layer->addShakeWithAmplitudeAndDampTime(Point(shakeAmplitudeForBullet(bulletNum_, qkContentScaleFactor()), 0), 0.1f);
}

// The joint is not kept anywhere, since Box2D destroys it together with a body it is attached to.
void HXTurel::removeTurel() {
    destroyBodyByProxy(&gunBody_);
    destroyBodyByProxy(&objBody_);
}

void HXTurel::removeHilzAndBullets() {
    HXHilzController::sharedController()->removeALLHilz();
    HXBulletController::sharedController()->removeALLBullets();
}
