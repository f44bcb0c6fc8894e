/*
 * Sticks to the main doll's head or bursts on the ground. A contact that passes shouldClingTo
 * leaves a request in the cling fields; once the pie holds, objectDidClungTo splashes, hurts the
 * doll and starts the timer that ends the hold. The pie then falls with pieIsFallingDown_ set,
 * passing through body parts until restoreContacts. A fast enough touch on the ground in that time
 * splashes once more and has the pie removed.
 */
#include "items/gadgets/HXApplePie.h"

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXParticleSystemsCache.h"
#include "damage/HXBruise.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "items/gadgets/HXHouseholdDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXApplePie, HXSimpleObject);

bool HXApplePie::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(d, position)) return false;
    HXPublishHouseholdSection();
    breakSystem_ = HXParticleSystemsCache::systemWithFile(kSplashFile);
    if (breakSystem_) {
        // One emitter serves the splash on the face and the one on the ground, so it must outlast
        // a finished burst. It rests until splashAt restarts it.
        breakSystem_->setAutoRemoveOnFinish(false);
        breakSystem_->stopSystem();
        addNode(breakSystem_.get());
    } else {
        QKLogLine(std::string("HXApplePie: no splash ") + kSplashFile);
    }
    return true;
}

void HXApplePie::checkForClingMyBodyMyContactPointOtherBodyOtherContactPoint(b2Body* mine, const b2Vec2&, b2Body* other,
                                                                            const b2Vec2&) {
    if (!mine || mine != (clingProxy_ ? *clingProxy_ : nullptr) || clingJoint_ || !shouldClingTo(other)) return;
    bodyToCling_ = other;
    clingRefAngle_ = mine->GetAngle();
    // The contact points are ignored: both anchors are the bodies' own origins.
    clingMyBodyAnchor_ = b2Vec2(0, 0);
    clingOtherBodyAnchor_ = b2Vec2(0, 0);
    clingRequest_ = true;
}

// Just a flying first hit counts: the pie must have touched nothing before and be faster than
// kMinSpeed, and the face must be free of other pies.
bool HXApplePie::shouldClingTo(b2Body* body) {
    NewGrumbo* grumbo = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (!body || !grumbo || body != grumbo->head() || firstContactAppear_) return false;
    if (!objBody_ || objBody_->GetLinearVelocity().Length() <= kMinSpeed) return false;
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        for (const Ptr<HXApplePie>& pie : registry->getObjectsKindOf<HXApplePie>())
            if (pie->pieOnFace()) return false;
    return true;
}

void HXApplePie::clingTo(b2Body* body) {
    // isLiveBody has to come before GetType, as a body destroyed in the meantime must not be read.
    if (body && objBody_ && isLiveBody(body) && body->GetType() == b2_dynamicBody) {
        body->SetAwake(true);
        // The pie's momentum goes to the body it hits: a 1 kg pie at 10 m/s adds 2.5 m/s to a 4 kg
        // head. A body without mass gets nothing, which avoids a division by zero.
        const float inverseMass = body->GetMass() > 0 ? 1.0f / body->GetMass() : 0.0f;
        body->SetLinearVelocity(body->GetLinearVelocity() +
                                (objBody_->GetMass() * inverseMass) * objBody_->GetLinearVelocity());
    }
    HXSimpleObject::clingTo(body);
}

void HXApplePie::objectDidClungTo(b2Body* body) {
    HXSimpleObject::objectDidClungTo(body);
    // Holds the pie until its flag is written below, even if one of these calls drops the last
    // other reference.
    Ptr<HXApplePie> keep(this);
    NewGrumbo* grumbo = NewGrumbo::grumboForPart(body);
    if (!grumbo) grumbo = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (grumbo) {
        HXBruise::placePieOnGrumboPartGrumbo(HXBodyData(body), grumbo);
        grumbo->applyDamageFromElementCategory(kFaceDamage, "Embarrassing");
    }
    splashAt(body->GetPosition());
    for (Ptr<QKNode>& tail : tails())
        if (tail) tail->removeFromParentAndCleanup(true);
    tails().clear();
    runSelectorAfterDelay(this, callfunc_selector(HXSimpleObject::decling), kOnFaceTime);
    pieOnFace_ = true;
}

void HXApplePie::objectDidDeclungFrom(b2Body* body) {
    HXSimpleObject::objectDidDeclungFrom(body);
    pieOnFace_ = false;
    pieIsFallingDown_ = true;
    runSelectorAfterDelay(this, callfunc_selector(HXApplePie::restoreContacts), kFallingTime);
}

void HXApplePie::restoreContacts() { pieIsFallingDown_ = false; }

void HXApplePie::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    if (pieIsFallingDown_) {
        b2Fixture* other = getCollidedFixture(contact);
        const GameObjectData* data = other ? HXBodyData(other->GetBody()) : nullptr;
        if (data && data->type == kGameObjectDataTypeGround)
            groundWasHit();
        else if (data && data->type == kGameObjectDataTypeCharacterPart)
            contact->SetEnabled(false);
    } else {
        HXSimpleObject::handlePreSolveContactOldManifold(contact, oldManifold);
    }
    // Raised after the base class has seen the contact, since shouldClingTo refuses once it is up.
    firstContactAppear_ = true;
}

void HXApplePie::groundWasHit() {
    // A touch too slow to splash leaves splashed_ down, so a later, faster one can still do it.
    if (pieOnFace_ || splashed_ || !objBody_ || objBody_->GetLinearVelocity().Length() <= kMinSpeed) return;
    splashed_ = true;
    splashAt(objBody_->GetPosition());
    HXSimpleObject::groundWasHit();
    // The ground is met inside a physics step, where bodies cannot be destroyed, so the removal
    // waits for the scheduler.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXApplePie::removeSplashed), 0);
}

void HXApplePie::removeSplashed(float) {
    // The timer would repeat at each tick; taking it off first keeps it to one notification.
    NSObjectScheduling::unschedule(this, schedule_selector(HXApplePie::removeSplashed));
    postSuicideNotification();
}

void HXApplePie::splashAt(const b2Vec2& m) {
    if (!breakSystem_) return;
    breakSystem_->setPosition(Point(m.x * HXPTMRatio, m.y * HXPTMRatio));
    breakSystem_->resetSystem();
}

void HXApplePie::objectWillRemoveFromCache() {
    // The pie may leave the cache for another reason while that tick is still pending.
    NSObjectScheduling::unschedule(this, schedule_selector(HXApplePie::removeSplashed));
    HXSimpleObject::objectWillRemoveFromCache();
}
