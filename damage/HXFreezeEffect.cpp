/*
 * Freezes the parts of a character and thaws them again, and the thaw timer is the state
 * everything turns on. Adding the effect to a part welds it to the trunk, restarts its vapour and
 * hands the overlay to the base class. The scheduled update counts the timer down and thaws
 * whatever is still marked once it is negative. Break and glaze requests only queue parts or set
 * the timer, so their results show at the next update. Ice pieces thrown by a shattering part are
 * tracked weakly, and a notification drops them from the list when they go.
 */
#include "damage/HXFreezeEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGameObject.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXObjectFactory.h"
#include "core/HXParticleSystemsCache.h"
#include "core/HXPhysicsWorld.h"
#include "core/b2Additions.h"
#include "damage/HXHittingUpEffect.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

namespace {
// The one record every freeze joint carries (never freed: joints only point at it).
HXFreezeJointRecord gFreezeJointRecord;
}  // namespace

Ptr<HXFreezeEffect> HXFreezeEffect::effectWithGrumboNameAndZOrder(NewGrumbo* grumbo, const std::string& name,
                                                                  unsigned zOrder) {
    auto effect = make<HXFreezeEffect>();
    return effect->initWithGrumboNameAndZOrder(grumbo, name, zOrder) ? effect : nullptr;
}

// Compares the address of the shared record and never reads through the pointer, so a weld
// carrying any other user data is simply not a match.
bool HXFreezeEffect::isFreezeJoint(b2Joint* joint) {
    return joint && joint->GetType() == e_weldJoint &&
           joint->GetUserData().pointer == reinterpret_cast<uintptr_t>(&gFreezeJointRecord);
}

HXFreezeEffect::HXFreezeEffect() = default;

// Auto-removal is switched back on before each system is stopped, because nitroSystem turned it
// off to keep the stopped systems reusable and nobody will restart them after this.
HXFreezeEffect::~HXFreezeEffect() {
    for (Ptr<QKParticleSystem>& system : nitroSystems_) {
        if (!system) continue;
        system->setAutoRemoveOnFinish(true);
        system->stopSystem();
        system = nullptr;
    }
    if (observing_) NotificationCenter::defaultCenter().removeObserver(this);
    if (scheduled_) NSObjectScheduling::unscheduleUpdate(this);
}

// The base initialiser goes first, since nitroSystem needs the character to find the bodies. A
// vapour system that can't be made here is no failure, as freezing the part asks for it again. The
// observer captures a weak pointer, so the notification centre doesn't keep the effect alive.
bool HXFreezeEffect::initWithGrumboNameAndZOrder(NewGrumbo* grumbo, const std::string& name, unsigned zOrder) {
    if (!HXOverlayedGrumboEffect::initWithGrumboNameAndZOrder(grumbo, name, zOrder)) return false;
    timeToUnfreeze_ = -0.01f;
    animationDuration_ = 1.0f;
    nitrogenIce_.reserve(kMaxIcePieces);
    for (int p = 0; p < kPartCount; ++p) nitroSystem(p);
    WeakPtr<HXFreezeEffect> weak(this);
    NotificationCenter::defaultCenter().addObserver(this, kHXGameObjectSuicideNotification, [weak](Notification* n) {
        if (HXFreezeEffect* e = weak.get()) e->nitroIceDidSuicide(n);
    });
    observing_ = true;
    ensureScheduled();
    return true;
}

// Does nothing while there is no scheduler. Freezing, breaking and removing the glaze all call it
// again, so an effect built too early still gets its updates.
void HXFreezeEffect::ensureScheduled() {
    if (scheduled_ || !NSObjectScheduling::scheduler()) return;
    NSObjectScheduling::scheduleUpdate(this);
    scheduled_ = true;
}

// Makes the part's vapour on first need and returns the same system afterwards. It is stopped at
// once, so nothing smokes until the part freezes and resetSystem starts it. Null means a bad
// index, no body or no system yet, and callers must check for it.
QKParticleSystem* HXFreezeEffect::nitroSystem(int part) {
    if (part < 0 || part >= kPartCount) return nullptr;
    if (!nitroSystems_[part]) {
        NewGrumbo* g = grumbo();
        b2Body* body = g ? g->getPartBodyForType(part) : nullptr;
        if (!body) return nullptr;
        Ptr<QKParticleSystem> system = HXParticleSystemsCache::systemWithFile(kVapourFile);
        if (!system) return nullptr;  // no game layer yet; made on the next need
        system->setAutoRemoveOnFinish(false);
        system->bindToBodyRelativePositionUpdateAngle(body, b2Vec2(0, 0), false);
        system->stopSystem();
        nitroSystems_[part] = system;
    }
    return nitroSystems_[part].get();
}

QKParticleSystem* HXFreezeEffect::vapourForPart(int part) const {
    return part >= 0 && part < kPartCount ? nitroSystems_[part].get() : nullptr;
}

void HXFreezeEffect::stopVapour(int part) {
    if (QKParticleSystem* system = vapourForPart(part)) system->stopSystem();
}

HXGameObject* HXFreezeEffect::trackedIcePiece(size_t i) const {
    return i < nitrogenIce_.size() ? nitrogenIce_[i].get() : nullptr;
}

void HXFreezeEffect::playAddEffectSound() {
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playNoninterruptableSingleSound("Nitrogen_freeze.wav");
    if (NewGrumbo* g = grumbo(); g && g->speech()) g->speech()->playWeaponHitForKey("");
}

// Box2D lists a joint on both of its bodies, so for the trunk this counts the welds of all frozen
// limbs: with three limbs frozen it returns 3.
int HXFreezeEffect::freezeJointsOnPart(b2Body* part) const {
    int n = 0;
    for (b2JointEdge* edge = part ? part->GetJointList() : nullptr; edge; edge = edge->next)
        if (isFreezeJoint(edge->joint)) ++n;
    return n;
}

void HXFreezeEffect::addEffectOnGrumboPartWithDuration(b2Body* part, float duration) {
    NewGrumbo* g = grumbo();
    if (!g || !part || !g->isGrumboPart(part)) return;
    if (g->isFlagRaised(kHXFlagElectroshoking)) return;
    ensureScheduled();
    b2Body* trunk = g->body();
    // The trunk and torn-off parts get no weld, but still go on to the vapour and the overlay.
    if (part != trunk && trunk && !g->isJointDestroyedForPart(part)) {
        if (freezeJointsOnPart(part) > 0) return;  // frozen already
        // Anchoring at the part's present centre and keeping the present angle between the bodies
        // freezes the pose as it is. With the trunk at 0.2 rad and an arm at 1.0 rad the reference
        // angle is 0.8, so the weld doesn't snap the arm to another position.
        const b2Vec2 anchor = part->GetWorldCenter();
        b2WeldJointDef def;
        def.bodyA = trunk;
        def.bodyB = part;
        def.localAnchorA = trunk->GetLocalPoint(anchor);
        def.localAnchorB = part->GetLocalPoint(anchor);
        def.referenceAngle = part->GetAngle() - trunk->GetAngle();
        def.collideConnected = false;
        b2SetFrequencyAndDampingRatio(def, 0, 0);
        def.userData.pointer = reinterpret_cast<uintptr_t>(&gFreezeJointRecord);
        if (HXPhysicsWorld* world = HXPhysicsWorld::owning(part->GetWorld()))
            world->createJoint(def);
        else
            part->GetWorld()->CreateJoint(&def);
    }
    const int index = g->getPartTypeForBodyPart(part);
    if (QKParticleSystem* vapour = nitroSystem(index)) vapour->resetSystem();
    HXOverlayedGrumboEffect::addEffectOnGrumboPartWithDuration(part, duration);
}

void HXFreezeEffect::addEffect() {
    NewGrumbo* g = grumbo();
    if (!g) return;
    if (HXGrumboParticleEffect* particles = g->particleEffect(); particles && particles->currentState() != 0)
        particles->stopAllSystems();
    // The timer must be positive while parts are marked, otherwise the next update would thaw them
    // straight away.
    timeToUnfreeze_ = kMaxFreezeTime;
    HXOverlayedGrumboEffect::addEffect();
    HXPostMissionMessageWithValue("Grumbo_Frozen", 1);
}

void HXFreezeEffect::increaseFreezeTime() {
    NewGrumbo* g = grumbo();
    if (timeToUnfreeze_ <= 0 && g && g->actionManager()) g->actionManager()->setIsInactivityChainActive(false);
    if (timeToUnfreeze_ < kMaxFreezeTime) timeToUnfreeze_ += kFreezeTimeStep;
}

void HXFreezeEffect::destroyFreezeJointsOnPart(b2Body* part) {
    HXPhysicsWorld* world = HXPhysicsWorld::owning(part->GetWorld());
    for (b2JointEdge* edge = part->GetJointList(); edge;) {
        b2Joint* joint = edge->joint;
        edge = edge->next;  // the successor first: destroying frees the edge
        if (!isFreezeJoint(joint)) continue;
        if (world)
            world->destroyJoint(joint);
        else
            part->GetWorld()->DestroyJoint(joint);
    }
}

void HXFreezeEffect::removeEffectFromPartWithDuration(b2Body* part, float duration) {
    NewGrumbo* g = grumbo();
    if (!g || !part || !g->isGrumboPart(part)) return;
    if (HXHittingUpEffect* hitting = g->existingHittingEffect())
        hitting->addTemperature(-hitting->curTemperature());
    // The trunk is left out because its joint list holds the welds of every limb, and thawing it
    // alone would free them all.
    if (part != g->body()) destroyFreezeJointsOnPart(part);
    const int index = g->getPartTypeForBodyPart(part);
    // The mark is cleared below before the burst, so a part that comes up twice in one batch
    // throws its ice only once.
    if (!isPartEffected(index)) return;
    if (duration > 0) {
        stopVapour(index);
        HXOverlayedGrumboEffect::removeEffectFromPartWithDuration(part, duration);
        return;
    }
    setPartEffected(index, false);
    stopVapour(index);
    playUnfreezeParticleEffectForPartAndSprite(index, overlaySpriteForPart(part));
}

void HXFreezeEffect::removeEffectWithDuration(float duration) {
    // Negative rather than zero, because update treats only values below zero as run out.
    timeToUnfreeze_ = -0.01f;
    if (isGrumboHasEffectedParts()) HXPostMissionMessageWithValue("UnfreezeGrumbo", 1);
    if (duration <= 0 && isGrumboHasEffectedParts())
        if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playSingleSound("Nitrogen_break.wav");
    HXOverlayedGrumboEffect::removeEffectWithDuration(duration);
}

// The overlay is removed even when no ice can be thrown.
void HXFreezeEffect::playUnfreezeParticleEffectForPartAndSprite(int part, QKNode* overlay) {
    if (overlay) {
        overlay->stopAllActions();
        overlay->removeFromParentAndCleanup(true);
    }
    NewGrumbo* g = grumbo();
    b2Body* body = g ? g->getPartBodyForType(part) : nullptr;
    HXObjectFactory* factory = HXObjectFactory::sharedFactory();
    if (!body || !factory) return;
    const b2Vec2 p = body->GetPosition();
    // A whole figure gives 4 pieces each for trunk and head and 2 for each of four limbs, 16 in
    // all, which is exactly kMaxIcePieces.
    const int n = part == kGrumboPartBody || part == kGrumboPartHead ? 4 : 2;
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / static_cast<float>(n);
        std::erase_if(nitrogenIce_, [](const WeakPtr<HXGameObject>& w) { return !w.get(); });
        if (nitrogenIce_.size() >= kMaxIcePieces) {
            // The strong pointer keeps the piece alive through the call. It leaves the list first,
            // so a suicide notification sent during its removal finds the list already consistent.
            Ptr<HXGameObject> oldest(nitrogenIce_.front().get());
            nitrogenIce_.erase(nitrogenIce_.begin());
            if (oldest) oldest->objectWillRemoveFromCache();
        }
        const float c = std::cos(a), s = std::sin(a);
        // The offset is the vector (1, 1) turned by the angle, so four pieces start at (1, 1),
        // (-1, 1), (-1, -1) and (1, -1) from the part's centre, not on top of each other.
        Ptr<HXGameObject> ice = factory->createNewObjectInPosition(kIceDefinition, p + b2Vec2(c - s, s + c));
        b2Body* iceBody = ice ? ice->objBody() : nullptr;
        if (!iceBody) {
            QKLogOnce(std::string("HXFreezeEffect: no \"") + kIceDefinition + "\" to shatter into");
            return;
        }
        const float mass = iceBody->GetMass();
        // Scaling by the mass gives every piece the same change of speed, kIceSpeed, whatever it
        // weighs.
        iceBody->ApplyLinearImpulse(b2Vec2(mass * kIceSpeed * c, mass * kIceSpeed * s), iceBody->GetWorldCenter(), true);
        iceBody->ApplyAngularImpulse(static_cast<float>(Random::range(0, 11) - 6) * std::numbers::pi_v<float>, true);
        for (b2Fixture* f = iceBody->GetFixtureList(); f; f = f->GetNext()) f->SetFriction(10);
        iceBody->SetAngularDamping(1);
        nitrogenIce_.emplace_back(ice.get());
    }
}

// Hears of every game object that goes, not just ice. Others match no entry, and expired entries
// are swept out on the way.
void HXFreezeEffect::nitroIceDidSuicide(Notification* n) {
    if (!n) return;
    auto* object = dynamic_cast<HXGameObject*>(n->object().object());
    std::erase_if(nitrogenIce_, [object](const WeakPtr<HXGameObject>& w) { return !w.get() || w.get() == object; });
}

// The negative time makes the next update thaw, and the duration is used for that one thaw before
// update sets it back to 1.
void HXFreezeEffect::removeGlazeWithAnimationDuration(float duration) {
    animationDuration_ = duration;
    timeToUnfreeze_ = -0.1f;
    ensureScheduled();
}

void HXFreezeEffect::breakPart(b2Body* part) {
    NewGrumbo* g = grumbo();
    if (!g || !part || !g->isGrumboPart(part)) return;
    HXPostMissionMessageWithValue("BreakFrozenGrumbo", 1);
    partsForBrakeWithoutAnimation_.push_back(part);
    if (g->isJointDestroyedForPart(part)) {
        partsForBrakeWithoutAnimation_.push_back(part);
    } else {
        for (b2Body* p : {g->body(), g->head(), g->leftArm(), g->rightArm(), g->leftLeg(), g->rightLeg()}) {
            if (!p || !isPartFrozen(g->getPartTypeForBodyPart(p))) continue;
            if (p == g->body() || !g->isJointDestroyedForPart(p)) partsForBrakeWithoutAnimation_.push_back(p);
        }
    }
    // Icicles stuck in the character go with the ice.
    if (HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache())
        for (const Ptr<HXGameObject>& o :
             cache->getObjectsFiltered([](HXGameObject* o) { return o->className() == "HXIcicleNeedle"; }))
            cache->removeObjectAnimated(o.get(), true);
    ensureScheduled();
}

void HXFreezeEffect::update(float dt) {
    NewGrumbo* g = grumbo();
    if (!g) return;
    if (timeToUnfreeze_ > 0) {
        // The countdown stands still while the character is frozen in a block.
        if (!g->frozenInBlock()) timeToUnfreeze_ -= dt;
        if (!partsForBrakeWithoutAnimation_.empty()) {
            if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playSingleSound("Nitrogen_break.wav");
            std::vector<b2Body*> parts;
            // Swapping the queue out first means a part queued during the shattering waits for the
            // next update and can't invalidate this loop. The break sound plays once for the whole
            // batch.
            parts.swap(partsForBrakeWithoutAnimation_);
            for (b2Body* p : parts) removeEffectFromPartWithDuration(p, 0);
        }
    }
    if (timeToUnfreeze_ < 0 || !isGrumboHasEffectedParts())
        for (int p = 0; p < kPartCount; ++p) stopVapour(p);
    if (timeToUnfreeze_ < 0 && isGrumboHasEffectedParts()) {
        removeEffectWithDuration(animationDuration_);
        animationDuration_ = 1.0f;
    }
}
