/*
 * Builds a gun from its definition and fires it on a clock. update counts down the fire and reload
 * times; when a shot is due, fireBullet asks checkForReload, then plays the effects, launches the
 * projectiles and takes one bullet off the clip. The barrel direction comes from the body's angle,
 * so muzzle flash, aiming preview, laser sight and projectiles all depend on the physics body. A
 * mouse joint drags that body towards the point given to movePistolTo, while setPositionAndAngle
 * places it directly. Delayed sound starts are cancelled when the gun leaves the cache.
 */
#include "items/weapons/Pistol.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionRunning.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXObjectFactory.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/framework/HXTrajectoryCache.h"
#include "items/framework/HXTrajectoryDrawer.h"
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

GRUMBO_REGISTER_CLASS(Pistol, HXGameObject);

namespace {
// Positive degrees turn counterclockwise; the length of the vector is kept.
b2Vec2 rotatedByDegrees(const b2Vec2& v, float degrees) {
    const float a = degrees / kAngleRadToDeg;
    const float c = std::cos(a), s = std::sin(a);
    return b2Vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

// Plain pointers without ownership: the constructor adds a gun and the destructor takes it out, so
// an entry lives exactly as long as its gun. The list is created on first use.
std::vector<Pistol*>& guns() {
    static std::vector<Pistol*> list;
    return list;
}

void publishGunsDump() {
    // The static runs the lambda on the first call alone, so the section is added once however
    // many guns are made. Its content is read from the live list when the dump is taken.
    static const bool once = [] {
        StateDump::addSection("guns", [] {
            nlohmann::json list = nlohmann::json::array();
            for (const Pistol* g : Pistol::liveGuns()) {
                nlohmann::json e;
                e["item"] = g->info().name;
                e["bullets"] = g->info().bullets;
                e["clip"] = g->curBulletCount();
                e["reloadDelay"] = g->info().reloadDelay;
                e["reloadTime"] = g->reloadTime();
                e["time"] = g->info().time;
                e["shots"] = g->shotsFired();
                e["projectiles"] = g->bulletsFired();
                if (b2Body* b = g->objBody()) {
                    e["position"] = {b->GetPosition().x, b->GetPosition().y};
                    e["angle"] = b->GetAngle();
                }
                list.push_back(e);
            }
            return list;
        });
        return true;
    }();
    (void)once;
}
}  // namespace

const std::vector<Pistol*>& Pistol::liveGuns() { return guns(); }

Pistol::Pistol() {
    guns().push_back(this);
    publishGunsDump();
}

Pistol::~Pistol() {
    auto& list = guns();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The character's action manager may still hold the running action, so it is taken out of the
    // queue before this gun lets go of it.
    if (runningAction_)
        if (NewGrumbo* grumbo = HXGlobalStatistic::sharedStatistic()->grumbo())
            if (HXGrumboActionManager* actions = grumbo->actionManager()) actions->dequeueAction(runningAction_.get());
    runningAction_ = nullptr;
    if (trajectoryDrawer_) trajectoryDrawer_->stopDrawingAnimated(true);
    trajectoryDrawer_ = nullptr;
    for (auto& s : particleSystems_)
        if (s) s->removeFromParentAndCleanup(true);
    if (info_.reloadSound && info_.stopSoundOnDealloc)
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->stopSound(info_.reloadSoundName);
    mJoint_ = nullptr;  // goes with the body
}

// A unit vector along the barrel; without a body it points right, (1, 0).
b2Vec2 Pistol::direction() const {
    const float a = objBody_ ? objBody_->GetAngle() : 0;
    return b2Vec2(std::cos(a), std::sin(a));
}

// Returns false without a definition, a physics world or a body. Other missing pieces, such as the
// ground body, the laser image or the character, leave out their own part and the gun still works.
bool Pistol::initWithStartPositionTargetAndInfo(const b2Vec2& start, b2Body* target, const Dictionary* definition) {
    if (!init()) return false;
    if (!definition) {
        QKLogLine("Pistol: no definition");
        return false;
    }
    if (!HXWorld) {
        QKLogLine("Pistol: no physics world");
        return false;
    }
    // 1. the records.
    info_ = PistolObjectData(definition);
    if (!definition->dictionaryForKey("bulletData"))
        QKLogLine("Pistol: " + info_.name + " has no \"bulletData\"; its bullets carry nothing");
    // The Pancor takes a start offset for each projectile from positionArray_, so the count must
    // not pass the size of that table.
    if (info_.name == "Pancor" && info_.bulletsPerShoot > kPancorOffsets) {
        QKLogLine("Pistol: Pancor fires at most " + std::to_string(kPancorOffsets) + " projectiles a shot, not " +
                  std::to_string(info_.bulletsPerShoot));
        info_.bulletsPerShoot = kPancorOffsets;
    }
    if (info_.hasGrenades && info_.grenadeInterval == 0)
        QKLogLine("Pistol: " + info_.name + " has a \"grenadeInterval\" of 0; it launches no grenade");
    const bool tablet = QKDevice::currentDevice() && QKDevice::currentDevice()->isIPad();
    // 2. the muzzle flash.
    if (!info_.shotParticles.empty() && info_.hasShotSystem) {
        // Has to exist before the first getRandomFrameName, which falls back to frame 0 without
        // it.
        shotParticleRandomizer_ = NSBackRandomizer::randomizerWithStackSize(1);
        shotSprite_ = HXGunSprites::looseSprite(getRandomFrameName());
        if (shotSprite_) {
            shotSprite_->setOpacity(0);
            shotSprite_->setAnchorPoint(Point(1, 0.5f));
            shotSprite_->setBlendType(QKBlendAdditive);
            HXGunSprites::addToGameLayer(shotSprite_.get(), kShotSpriteZ);
            addNode(shotSprite_.get());
        }
        posCoeff_ = info_.posCoeff;
        if (tablet && (info_.name == "MiniGun" || info_.name == "Stoner96")) posCoeff_ = -4;
        // Applies to the replaced value as well: on a tablet the MiniGun ends at -4 * 0.3 = -1.2.
        if (tablet) posCoeff_ *= 0.3f;
    }
    // 3. the body.
    const b2Vec2 aim = target ? target->GetPosition() - start : b2Vec2(-1, 0);
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = start;
    bd.angle = std::atan2(aim.y, aim.x);
    bd.linearDamping = kDamping;
    bd.angularDamping = kDamping;
    bd.allowSleep = true;
    bd.awake = true;
    bd.bullet = false;
    bd.gravityScale = 1;
    b2Body* body = HXGunBodies::createBody(bd, kKind, this, nullptr);
    if (!body) return false;
    objBody_ = body;
    b2CircleShape circle;
    circle.m_radius = 1.0f;
    HXGunBodies::addFixture(body, circle, 10, 0.2f, 0, 1, 0xFFFF, 0, true);
    // 4. the mouse joint.
    if (HXGroundBody) {
        b2MouseJointDef md;
        md.bodyA = HXGroundBody;
        md.bodyB = body;
        // The target starts at the body's own position, so the joint does not pull until the gun
        // is moved.
        md.target = body->GetPosition();
        md.maxForce = kMouseForce;
        b2SetFrequencyAndDampingRatio(md, kMouseFrequency, kMouseDampingRatio);
        HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld);
        // Goes through the owning HXPhysicsWorld when there is one, and straight to Box2D
        // otherwise.
        b2Joint* j = world ? world->createJoint(md) : HXWorld->CreateJoint(&md);
        mJoint_ = static_cast<b2MouseJoint*>(j);
    }
    // 5. the record came with the body.
    setIsObjectTakeable(false);
    // 6. the Pancor offsets.
    createPositionArray();
    // 7. the aiming preview: an almost straight dotted line along the barrel.
    if (info_.trajectoryDotsCount > 0)
        if (HXTrajectoryCache* cache = HXTrajectoryCache::sharedCache())
            if (HXTrajectoryDrawer* drawer = cache->getTrajectoryDrawer()) {
                trajectoryDrawer_ = drawer;
                drawer->setFixedDotsCount(info_.trajectoryDotsCount);
                // Start point and direction are set before startDrawing, so the first dots already
                // follow the barrel.
                aimPreviewFrom(start);
                drawer->setGravityFactor(0.0001f);
                drawer->setScaleRatio(0.8f);
                drawer->setFadeDelay(3.0f);
                drawer->setFadeTime(2.0f);
                drawer->setEndOpacity(0.4f);
                drawer->startDrawing();
            }
    // 8. the laser sight.
    if (!info_.laserSpriteName.empty()) {
        HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
        QKSpriteBatchNode* batch = batches ? batches->getNodeForFile(info_.laserSpriteName) : nullptr;
        QKTexture2D* texture = batch ? batch->texture() : nullptr;
        if (texture && texture->pixelsWide() > 0) {
            const float diagonal = std::hypot(HXWorldSize.x, HXWorldSize.y);
            // Scales the picture's width to the world's diagonal, long enough to cross the field
            // from wherever the gun stands. With a world of 40 by 30, a ratio of 10 and a picture
            // 100 pixels wide, w is 10 * 50 / 100 = 5 and the sprite is 500 wide.
            const float w = HXPTMRatio * diagonal / static_cast<float>(texture->pixelsWide());
            const float h = static_cast<float>(texture->pixelsHigh());
            sprite_ = QKSprite::spriteWithTextureRect(texture, Rect(0, 0, w * texture->pixelsWide(), h));
            if (sprite_) {
                // Anchored at the middle of its left edge, so the beam starts at the gun and turns
                // around it.
                sprite_->setAnchorPoint(Point(0, 0.5f));
                batch->addChild(sprite_.get());
                addNode(sprite_.get());
                placeLaserSight(start);
            }
        } else {
            QKLogLine("Pistol: no laser sight image " + info_.laserSpriteName);
        }
    }
    // 9. the shot particles.
    for (const std::string& name : info_.particleSystemNames)
        if (Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFile(name)) particleSystems_.push_back(s);
    // 10. the character reacts.
    if (NewGrumbo* grumbo = HXGlobalStatistic::sharedStatistic()->grumbo()) {
        runningAction_ = make<HXGrumboActionRunning>();
        if (runningAction_->initDefaultWithGrumbo(grumbo)) {
            // The sign tells the side: positive when the trunk is to the right of the gun, which
            // points away from it.
            if (b2Body* trunk = grumbo->body()) runningAction_->setFirstMoveActionDirection(trunk->GetPosition().x - start.x);
            if (HXGrumboActionManager* actions = grumbo->actionManager()) {
                actions->cleanInactivityActions();
                actions->enqueueAction(runningAction_.get());
            }
        } else {
            runningAction_ = nullptr;
        }
    }
    // 11. a full clip.
    curBulletCount_ = info_.bullets;
    return true;
}

// The offsets are in the gun's own frame and are turned with the barrel when a shot is fired: at
// an angle of pi, (0.4, -0.4) becomes (-0.4, 0.4).
void Pistol::createPositionArray() {
    // Three rows of two: the first row a little below the barrel, as a shotgun's spread.
    positionArray_[0] = b2Vec2(0, -0.4f);
    positionArray_[1] = b2Vec2(0.4f, -0.4f);
    positionArray_[2] = b2Vec2(0, 0);
    positionArray_[3] = b2Vec2(0.4f, 0);
    positionArray_[4] = b2Vec2(0, 0.4f);
    positionArray_[5] = b2Vec2(0.4f, 0.4f);
}

// ---- the clock ------------------------------------------------------------------------------

void Pistol::update(float dt) {
    fireTime_ -= dt;
    reloadTime_ -= dt;
    if (fireTime_ < 0) {
        fireTime_ = info_.time;
        fireBullet(dt);
    }
}

void Pistol::fireBullet(float) {
    if (!checkForReload()) return;
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    statistic->increaseStatisticsForKey("shotsCount");
    if (info_.name == "GoldenGun") {
        if (objBody_) {
            const b2Vec2 d = direction();
            // The direction stays the same, but atan2 brings the angle back between -pi and pi: 7
            // radians become about 0.72. The single circle is centred on the body, so its centre
            // of mass is also its position.
            objBody_->SetTransform(objBody_->GetWorldCenter(), std::atan2(d.y, d.x));
        }
    } else if (info_.name == "PaintballGun") {
        statistic->increaseStatisticsForKey("paintballshotsCount");
    }
    playShootEffect();
    // Effects and projectiles run before the count goes down, so the shake and the grenade test
    // see the clip as it was before this shot.
    projectileDamage();
    if (curBulletCount_ > 0) curBulletCount_ -= 1;
    shotsFired_ += 1;
}

// Tells whether a shot may go off now, and starts a load when one is needed. The first attempt
// with a full clip starts the first load, an empty clip starts a reload; both set reloadTime_ to
// the delay, so with a delay of 0 or more that attempt is refused.
bool Pistol::checkForReload() {
    if (curBulletCount_ != 0) {
        if (!firstLoadDone_) {
            firstLoad();
            firstLoadDone_ = true;
        }
    } else {
        reload();
    }
    return reloadTime_ < 0;
}

void Pistol::firstLoad() {
    reloadTime_ = info_.reloadDelay;
    if (!info_.firstLoadSoundName.empty() && info_.hasFirstReloadSound)
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
            audio->playSingleSoundWithDelay(info_.firstLoadSoundName, kSoundWindow);
    if (!info_.loopedSoundName.empty())
        runSelectorAfterDelay(this, callfunc_selector(Pistol::startLoopedSound), info_.loopStartDelay);
}

void Pistol::reload() {
    // The clip is refilled at the start of the delay and reloadTime_ alone holds the fire back. If
    // the count stayed at 0, each attempt would begin the reload again.
    curBulletCount_ = info_.bullets;
    reloadTime_ = info_.reloadDelay;
    if (info_.reloadSound || !info_.reloadSoundName.empty())
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
            audio->playSingleSoundWithDelay(info_.reloadSoundName, kSoundWindow);
    for (unsigned i = 0; i < info_.hilzesOnReload; ++i) throwRandomHilze();
    if (!info_.loopedSoundName.empty()) {
        // The loop falls silent for the reload and returns after the same delay as on the first
        // load.
        stopLoopedSound(info_.loopedSoundName);
        runSelectorAfterDelay(this, callfunc_selector(Pistol::startLoopedSound), info_.loopStartDelay);
    }
}

void Pistol::startLoopedSound() {
    if (!info_.loopedSoundName.empty()) playLoopedSound(info_.loopedSoundName);
}

// The point posCoeff_ along the barrel from the body's position, turned from physics units into
// points. A negative coefficient puts it behind that position.
Point Pistol::muzzlePoint() const {
    const b2Vec2 p = objBody_ ? objBody_->GetPosition() + posCoeff_ * direction() : b2Vec2(0, 0);
    return Point(p.x * HXPTMRatio, p.y * HXPTMRatio);
}

// With single projectiles the shake grows with the bullets already used, up to 10: 30 in the clip
// and 26 left make 4, which gives 1 at scale 1 and 2 at scale 2. The first shot of a clip gives 0.
// With several projectiles a shot it is 2 * scale, whatever the clip holds. damp may be null.
Point Pistol::shakeForShot(unsigned bulletsPerShoot, unsigned bullets, unsigned cur, float scale, float* damp) {
    float a = 0;
    if (bulletsPerShoot < 2) {
        const unsigned n = bullets > cur ? bullets - cur : 0;
        a = n <= 9 ? static_cast<float>(n) : 10.0f;
        if (scale == 1) a *= 0.5f;
        a *= 0.5f;
        if (damp) *damp = 0.2f;
    } else {
        a = 4 * scale * 0.5f;
        if (damp) *damp = 0.8f;
    }
    return Point(a, 0);
}

void Pistol::playShootEffect() {
    if (!info_.shootSound.empty())
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
            audio->playSingleSoundWithDelay(info_.shootSound, std::max(0.05f, std::min(info_.time, 0.1f)));
    const Point muzzle = muzzlePoint();
    const float theta = objBody_ ? objBody_->GetAngle() : 0;
    if (shotSprite_) {
        if (QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(getRandomFrameName()))
            shotSprite_->setDisplayFrame(frame);
        shotSprite_->setPosition(muzzle);
        // The flash picture is drawn pointing left, with its anchor on the right edge, so a gun
        // facing left (theta = pi) needs no rotation. The minus sign is there because sprites turn
        // clockwise and bodies counterclockwise.
        shotSprite_->setRotation((theta - b2_pi) * -kAngleRadToDeg);
        shotSprite_->setScale(1.2f + 0.2f * Random::unit());
        // A fast gun can fire before the last flash has run its 0.06 s; stopping it keeps two
        // fades from working on the same opacity.
        shotSprite_->stopAllActions();
        shotSprite_->runAction(QKSequence::actions({QKFadeIn::actionWithDuration(0.01f).get(),
                                                    QKFadeTo::actionWithDurationOpacity(0.04f, 255).get(),
                                                    QKFadeOut::actionWithDuration(0.01f).get()})
                                   .get());
    }
    if (info_.shakeScreen)
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) {
            float damp = 0;
            const Point a = shakeForShot(info_.bulletsPerShoot, info_.bullets, curBulletCount_, qkContentScaleFactor(), &damp);
            layer->addShakeWithAmplitudeAndDampTime(a, damp);
        }
    const b2Vec2 d = direction();
    for (auto& s : particleSystems_) {
        s->setPosition(muzzle);
        s->setRotation(-theta * kAngleRadToDeg);
        if (info_.systemDependsOnDirection) {
            const Point g = s->gravity();
            // The absolute value removes the sign left by the shot before, so the pull depends on
            // the present direction alone: a y of 50 becomes -50 when firing left and 50 again
            // when firing right.
            s->setGravity(Point(g.x, d.x < 0 ? -std::fabs(g.y) : std::fabs(g.y)));
        }
        s->resetSystem();
    }
}

std::string Pistol::getRandomFrameName() {
    const uint32_t n = shotParticleRandomizer_ ? shotParticleRandomizer_->getRandomWithMaximum(3) : 0;
    return info_.shotParticles + std::to_string(n) + ".png";
}

// Spreads n directions evenly around the barrel, kFanStepDegrees apart. Three projectiles go at
// minus one step, 0 and plus one step; two go half a step to either side; one follows the barrel;
// 0 gives an empty list.
std::vector<b2Vec2> Pistol::fanDirections(unsigned n, const b2Vec2& barrel) {
    std::vector<b2Vec2> out;
    b2Vec2 d = barrel;
    if (n > 1) d = rotatedByDegrees(d, -(static_cast<float>(n) - 1) * kFanStepDegrees / 2);
    for (unsigned i = 0; i < n; ++i) {
        if (i > 0) d = rotatedByDegrees(d, kFanStepDegrees);
        out.push_back(d);
    }
    return out;
}

bool Pistol::launchesGrenade(const PistolObjectData& info, unsigned cur) {
    // With 30 bullets and an interval of 10, grenades go at 21, 11 and 1 left. The test against a
    // full clip matters for sizes such as 31, where 31 % 10 is also 1. The check for 0 must stand
    // before the remainder, and an interval of 1 gives no grenade, as its remainder is 0.
    return info.hasGrenades && cur != info.bullets && info.grenadeInterval != 0 && cur % info.grenadeInterval == 1 &&
           !info.grenadeKey.empty();
}

void Pistol::projectileDamage() {
    if (!objBody_) return;
    const unsigned n = info_.bulletsPerShoot;
    const b2Vec2 barrel = direction();
    const float theta = objBody_->GetAngle();
    const b2Rot r(theta);
    const b2Vec2 at = objBody_->GetPosition();
    const std::vector<b2Vec2> fan = fanDirections(n, barrel);
    if (info_.hasHilzes)
        throwHilzeDirection(at + b2Mul(r, b2Vec2(info_.hilzesAnchor.x - 1, info_.hilzesAnchor.y)),
                            n > 1 ? rotatedByDegrees(barrel, -(static_cast<float>(n) - 1) * kFanStepDegrees / 2) : barrel);
    for (unsigned i = 0; i < n; ++i) {
        const b2Vec2& d = fan[i];
        if (launchesGrenade(info_, curBulletCount_)) {
            // Three units to the side of the barrel, with the sign chosen so that the grenade
            // starts below the gun both when it faces right and when it faces left: at angles 0
            // and pi the offset is (0, -3).
            const b2Vec2 side = std::cos(std::atan2(d.y, d.x)) >= 0 ? b2Vec2(3 * std::sin(theta), -3 * std::cos(theta))
                                                                   : b2Vec2(-3 * std::sin(theta), 3 * std::cos(theta));
            HXObjectFactory::sharedFactory()->createMissileObjectPositionVelocityAngleAngularVelocity(
                info_.grenadeKey, at + side, barrel, std::atan2(barrel.y, barrel.x), 0);
        }
        // Stands after the grenade step, so this gun can still launch grenades but makes no
        // bullets. Its shots count in shotsFired_, not in bulletsFired_.
        if (info_.name == "M202") continue;
        const b2Vec2 start = info_.name == "Pancor" ? at + b2Mul(r, positionAt(i)) : at;
        Ptr<HXBullet> bullet = HXBullet::bulletOfClass(info_.bulletClassName, start, d, info_.bulletData);
        if (!bullet) continue;
        bullet->setObjectDefinitionName(objectDefinitionName());
        bulletsFired_ += 1;
        // Bullets that stay in place are registered with the game's objects; the others are handed
        // to the bullet controller.
        if (info_.bulletData.stayOnLocation) {
            if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewObject(bullet.get());
        } else {
            HXBulletController::sharedController()->addNewBullet(bullet.get());
        }
    }
}

// ---- cases ----------------------------------------------------------------------------------

void Pistol::throwHilzeDirection(const b2Vec2& point, const b2Vec2& dir) {
    auto hilz = make<HXHilza>();
    if (hilz->initHilzWithPositionAndDirectionSpriteName(point, dir, info_.hilzesFileName))
        HXHilzController::sharedController()->addNewHilz(hilz.get());
}

void Pistol::throwRandomHilze() {
    if (!objBody_) return;
    const float u = Random::unit(), v = Random::unit();
    // Thrown upwards whatever way the gun points, with up to 0.5 to either side: u = 0.75 and v =
    // 0.5 give (0.25, 1).
    throwHilzeDirection(objBody_->GetPosition(), b2Vec2((2 * u - 1) * 0.5f, 2 * v));
}

// ---- moving ---------------------------------------------------------------------------------

void Pistol::placeLaserSight(const b2Vec2& p) {
    if (!sprite_) return;
    const b2Vec2 d = direction();
    sprite_->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
    sprite_->setRotation(-std::atan2(d.y, d.x) * kAngleRadToDeg);
}

// direction() has length 1, so its y and x serve directly as the sine and cosine of the launch
// angle.
void Pistol::aimPreviewFrom(const b2Vec2& p) {
    if (!trajectoryDrawer_) return;
    const b2Vec2 d = direction();
    trajectoryDrawer_->setStartX(p.x * HXPTMRatio);
    trajectoryDrawer_->setStartY(p.y * HXPTMRatio);
    trajectoryDrawer_->setStartSpeed(30);
    trajectoryDrawer_->setSinA(d.y);
    trajectoryDrawer_->setCosA(d.x);
}

void Pistol::setTrajectoryAnimated(bool animated) {
    if (trajectoryDrawer_) trajectoryDrawer_->setMoveAnimated(animated);
}

void Pistol::movePistolTo(const b2Vec2& p) {
    // Only the joint's target changes here; the body follows over the next physics steps, while
    // preview and laser sight jump to the new point at once.
    if (mJoint_) mJoint_->SetTarget(p);
    aimPreviewFrom(p);
    placeLaserSight(p);
}

void Pistol::setPositionAndAngle(const b2Vec2& p, float a) {
    // The given angle points opposite to the barrel, so 0 makes the gun face left. This comes
    // first because aimPreviewFrom reads the direction from the body.
    if (objBody_) objBody_->SetTransform(p, a + b2_pi);
    // Without this the joint would pull the body back to its old target.
    if (mJoint_) mJoint_->SetTarget(p);
    aimPreviewFrom(p);
    // A step of 0 seconds brings the preview to the new start without advancing its time.
    if (trajectoryDrawer_) trajectoryDrawer_->update(0);
    if (shotSprite_) {
        shotSprite_->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
        shotSprite_->setRotation(-a * kAngleRadToDeg);
    }
}

// Keeps a delayed start from beginning the looped sound after the gun has left the cache. The loop
// gives up after 16 passes, so it cannot hang.
void Pistol::objectWillRemoveFromCache() {
    // Every pending start goes (a reload adds one beside the first load's).
    if (!info_.loopedSoundName.empty())
        for (int i = 0; i < 16 && isSelectorRun(this, callfunc_selector(Pistol::startLoopedSound)); ++i)
            stopSelector(this, callfunc_selector(Pistol::startLoopedSound));
}
