/*
 * Turns icicle hits into needles, a hit count and finally a freeze. A bullet's contact handlers
 * mostly note what was struck, and its later update or groundWasHit does the body work, since
 * Box2D allows no bodies to be made or destroyed while it steps. The count sits in the main
 * character's custom data, so it carries over from one gun to the next. The gun steers its steam
 * as it moves and judges the count when it leaves the cache.
 */
#include "packs/holidays/HXIcicleGun.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXParticleSystemsCache.h"
#include "damage/HXFreezeEffect.h"
#include "engine/HXWorldGlobals.h"
#include "items/weapons/HXObjectsDump.h"
#include "packs/holidays/HXIcicleNeedle.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXIciclePistol, Pistol);
GRUMBO_REGISTER_CLASS(HXIcicleBullet, HXPhysBullet);

namespace {

// Takes metres and converts to points with HXPTMRatio. The system removes itself when finished, so
// no caller keeps it.
void splashAt(const b2Vec2& p) {
    if (Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFileZOrder(HXIcicleBullet::kSplashFile, 700)) {
        s->setAutoRemoveOnFinish(true);
        s->setPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
        s->resetSystem();
    }
}

std::vector<Ptr<HXGameObject>> needles() {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    return registry ? registry->getObjectsKindOfClass("HXIcicleNeedle") : std::vector<Ptr<HXGameObject>>{};
}

void publishIciclesSection() {
    // The static initialiser runs its lambda once, so every gun may call this and the section is
    // still added a single time. The inner lambda reads the needles and the count afresh on each
    // dump; a needle whose part has no owner reports part -1.
    static const bool published = [] {
        StateDump::addSection("icicles", [] {
            NewGrumbo* g = NewGrumbo::mainCharacter();
            nlohmann::json list = nlohmann::json::array();
            for (const auto& o : needles())
                if (auto* n = dynamic_cast<HXIcicleNeedle*>(o.get())) {
                    NewGrumbo* owner = n->part() ? NewGrumbo::grumboForPart(n->part()) : nullptr;
                    list.push_back({{"part", owner ? static_cast<int>(owner->getPartTypeForBodyPart(n->part())) : -1},
                                    {"offset", n->offset()},
                                    {"shards", n->shards()}});
                }
            return nlohmann::json{{"IcicleHitCount", HXIciclePistol::hitCount(g)},
                                  {"frozenParts", g && g->freezeEffect() ? g->freezeEffect()->frozenPartsCount() : 0},
                                  {"needles", list}};
        });
        return true;
    }();
    (void)published;
}
}  // namespace

// ---- the gun -------------------------------------------------------------------------------

unsigned HXIciclePistol::hitCount(const NewGrumbo* g) {
    // A missing character, missing custom data and a missing key all read as zero hits.
    const Dictionary* data = g ? g->customData() : nullptr;
    return data ? static_cast<unsigned>(data->unsignedIntegerValueForKeyDefaultValue(kHitCountKey, 0)) : 0;
}

void HXIciclePistol::setHitCount(NewGrumbo* g, unsigned n) {
    if (Dictionary* data = g ? g->customData() : nullptr) data->setObjectForKey(Value(n), kHitCountKey);
}

bool HXIciclePistol::initWithStartPositionTargetAndInfo(const b2Vec2& position, b2Body* target, const Dictionary* info) {
    if (!Pistol::initWithStartPositionTargetAndInfo(position, target, info)) return false;
    publishIciclesSection();
    fireSystem_ = HXParticleSystemsCache::systemWithFileZOrder(kSteamFile, kSteamZ);
    if (fireSystem_) {
        // The system is placed before it is reset, so the first puffs already come from the
        // muzzle.
        updateSystemPosition();
        fireSystem_->resetSystem();
    }
    return true;
}

void HXIciclePistol::movePistolTo(const b2Vec2& p) {
    Pistol::movePistolTo(p);
    updateSystemPosition();
}

// Puts the steam three metres from the gun body's origin along the firing direction and turns it
// with the body. The angle is negated because Box2D counts counterclockwise radians while the node
// takes clockwise degrees.
void HXIciclePistol::updateSystemPosition() {
    if (!fireSystem_ || !objBody_) return;
    const b2Vec2 d = direction();
    const b2Vec2 at = objBody_->GetPosition() + 3.0f * d;
    fireSystem_->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
    fireSystem_->setRotation(-objBody_->GetAngle() * kAngleRadToDeg);
    if (info().systemDependsOnDirection) {
        const Point g = fireSystem_->gravity();
        // Gravity and speed are mirrored for a gun aiming left; straight up or down counts as
        // right. Taking fabs first makes repeated calls harmless: a speed of -80 aimed left stays
        // -80, where a plain multiplication would flip it on every move.
        const float sign = d.x < 0 ? -1.0f : 1.0f;
        fireSystem_->setGravity(Point(g.x, sign * std::fabs(g.y)));
        fireSystem_->setSpeed(sign * std::fabs(fireSystem_->speed()));
    }
}

void HXIciclePistol::tryFreezeGrumbo() {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g) return;
    HXFreezeEffect* freeze = g->freezeEffect();
    // This return and the burning one leave the stored count untouched, so the hits still stand
    // when the next gun goes.
    if (!freeze || freeze->frozenPartsCount() > 0) return;
    if (g->particleEffect() && g->particleEffect()->currentState() == HXGrumboParticleEffect::kStateBurning) return;
    unsigned n = hitCount(g);
    // The comparison is strict: with 6 hits nothing happens and 6 is written back, with 7 the
    // effect is added and the count restarts at 0.
    if (n > kFreezeHits) {
        freeze->addEffect();
        n = 0;
    }
    setHitCount(g, n);
}

void HXIciclePistol::objectWillRemoveFromCache() {
    // Runs on every removal of the gun, before the base class cleans up. Clearing fireSystem_
    // below also turns any later updateSystemPosition into a no-op.
    tryFreezeGrumbo();
    if (fireSystem_) {
        fireSystem_->stopSystem();
        fireSystem_->setAutoRemoveOnFinish(true);  // it goes once its last puffs are gone
        fireSystem_ = nullptr;
    }
    Pistol::objectWillRemoveFromCache();
}

// ---- the icicle ------------------------------------------------------------------------------

HXIcicleBullet::~HXIcicleBullet() {
    // A sprite still in the scene gives a last splash where it stands. Its position is in points,
    // so it is divided down to the metres that splashAt expects.
    if (sprite_ && sprite_->parent()) splashAt(b2Vec2(sprite_->position().x / HXPTMRatio, sprite_->position().y / HXPTMRatio));
}

bool HXIcicleBullet::initPatronAtPositionWithDirectionGunData(const b2Vec2& position, const b2Vec2& d,
                                                             const PistolPhysBulletData& data) {
    // Shifts the start sideways along the normal of the direction, so shots don't all follow one
    // line. With d = (1, 0) and s = 0.5 the icicle starts half a metre higher.
    const float s = Random::minusOneToOne();
    if (!HXPhysBullet::initPatronAtPositionWithDirectionGunData(position + s * b2Vec2(-d.y, d.x), d, data)) return false;
    if (sprite_) {
        sprite_->setAnchorPoint(Point(0.5f, 0.5f));
        sprite_->setScale(1 + 0.25f * Random::minusOneToOne());
    }
    firstContact_ = true;
    needPierce_ = false;
    return true;
}

void HXIcicleBullet::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    HXPhysBullet::handlePreSolveContactOldManifold(contact, oldManifold);
    // Cleared only after the base handler has run, so whatever that handler triggers still sees
    // the first contact.
    firstContact_ = false;
}

void HXIcicleBullet::playDropSoundAfterContactOldManifold(b2Contact* contact, const b2Manifold*, float v,
                                                          const b2Vec2& point) {
    // contactPoint_ is refined in steps: the body's position, then the first manifold point if
    // there is one, then the given point when a drop sound is set. The needle and the splash both
    // use the result, so it must be set even for a silent icicle.
    if (objBody_) contactPoint_ = objBody_->GetPosition();
    if (contact) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        if (contact->GetManifold()->pointCount > 0) contactPoint_ = wm.points[0];
    }
    if (info_.dropSound.empty()) return;
    contactPoint_ = point;
    // Slow touches are silent. The volume grows with the logarithm of the speed: v = 50 gives
    // log(2), about 0.69, and from about v = 86 it is capped at 1.
    if (v > 1)
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer())
            audio->playSingleSoundWithDelayAndVolumeAndPos(info_.dropSound, kDropSoundWindow,
                                                           std::min(1.0f, std::log(1 + 3 * v / 150)),
                                                           Point(contactPoint_.x, contactPoint_.y));
}

void HXIcicleBullet::hitGround(b2Contact*, const GameObjectData*) {
    // Only the first contact can stick; after a bounce the icicle no longer stops in the ground.
    // The body is merely halted here, and needPierce_ leaves its destruction to groundWasHit.
    if (!firstContact_ || !objBody_) return;
    objBody_->SetLinearVelocity(b2Vec2(0, 0));
    needPierce_ = true;
}

void HXIcicleBullet::groundWasHit() {
    if (!needPierce_) return;
    needPierce_ = false;
    destroyObjBody();  // its record goes with it; the sprite stays stuck where it stopped
}

void HXIcicleBullet::hitGrumboPart(b2Body* part) {
    const GameObjectData* d = part ? HXBodyData(part) : nullptr;
    if (d && d->type == kGameObjectDataTypeCharacterPart && objBody_) {
        objBody_->SetLinearVelocity(b2Vec2(0, 0));
        // The part is only remembered, because the needle's body and joint can't be created during
        // a contact. Several hits before the next update leave one needle, in the part hit last.
        grumboPart_ = part;
        neeAddIcicleToGrumboPart_ = true;
    }
    HXPhysBullet::hitGrumboPart(part);
}

void HXIcicleBullet::update(float dt) {
    // Keeps the icicle alive to the end of this call, even if the work below drops its other
    // references.
    Ptr<HXIcicleBullet> keep(this);
    if (neeAddIcicleToGrumboPart_) {
        // Flag and pointer are cleared before the needle is made, so one hit is handled once.
        neeAddIcicleToGrumboPart_ = false;
        b2Body* part = grumboPart_;
        grumboPart_ = nullptr;
        // The part may have gone since the contact.
        const GameObjectData* d = part ? HXBodyData(part) : nullptr;
        if (d && d->type == kGameObjectDataTypeCharacterPart) addPartsOfPatronToGrumboPart(part);
    }
    HXPhysBullet::update(dt);
}

void HXIcicleBullet::addPartsOfPatronToGrumboPart(b2Body* part) {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (!registry) return;
    std::vector<Ptr<HXGameObject>> stuck = needles();
    // With six needles already stuck, the first in the registry's list makes room, so the new one
    // is the sixth again.
    if (stuck.size() >= kNeedleCap) registry->removeObjectAnimated(stuck.front().get(), false);
    auto needle = make<HXIcicleNeedle>();
    if (needle->collideToBodyWorldContactPoint(part, contactPoint_)) registry->addNewObject(needle.get());
    // The hit counts even when no needle could be made, for example because its frame is missing.
    freezeGrumbo();
}

void HXIcicleBullet::freezeGrumbo() {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    if (!g || (g->freezeEffect() && g->freezeEffect()->frozenPartsCount() > 0)) return;
    // The count goes to the main character, whichever character's part was struck.
    HXIciclePistol::setHitCount(g, HXIciclePistol::hitCount(g) + 1);
}

void HXIcicleBullet::prepareDestroyOnContact() {
    splashAt(contactPoint_);
    HXPhysBullet::prepareDestroyOnContact();
}
