/*
 * Carries a flame on a simple object and passes the fire on to the character and to gasoline. A
 * contact with the character only pushes the body and remembers who was touched in hitedGrumbo_;
 * the next update settles damage, money and ignition and clears it. Hits on the ground or on
 * objects light gasoline at once. The object enters the registry's list of burning objects at
 * initialisation, and stopFire takes it out again, whether water or removal from the cache ends
 * the fire.
 */
#include "items/framework/HXBurningPaper.h"

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXFreezeEffect.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXLiquidParticleSystem.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBurningPaper, HXSimpleObject);

// The registry holds its burning objects: one that is destroyed has left that list.
HXBurningPaper::~HXBurningPaper() {
    if (fireSystem_) fireSystem_->stopSystem();
}

bool HXBurningPaper::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    Ptr<QKParticleSystem> fire = HXParticleSystemsCache::systemWithFile(kFireFile);
    // Without a sprite the flame is neither bound nor started, though it is still stored below.
    if (fire && sprite()) {
        fire->setAutoRemoveOnFinish(true);
        const Size s = sprite()->contentSize();
        // The flame sits at the middle of the sprite: a content size of 40 by 20 gives the point
        // (20, 10).
        fire->bindToNodeRelativePositionUpdateAngle(sprite(), Point(s.width / 2, s.height / 2), false);
        fire->resetSystem();
    }
    fireSystem_ = fire;
    if (objBody_)
        if (GameObjectData* d = HXBodyData(objBody_)) d->kind = kBurningPaperKind;
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playSingleSound("Fireball.wav");
    // Last step of the setup, so an object whose base initialisation failed is not listed as
    // burning.
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->addNewBurningObject(this);
    return true;
}

void HXBurningPaper::setFireSystem(QKParticleSystem* system) { fireSystem_ = system; }

void HXBurningPaper::handleBeginContact(b2Contact* contact) {
    b2Body* other = getCollidedBody(contact);
    if (other && objBody_) {
        b2Fixture* otherFixture = getCollidedFixture(contact);
        if (NewGrumbo* grumbo = HXLiquidParticleSystem::grumboOfFixture(otherFixture)) {
            // Several contacts before the next update overwrite one another, so they are paid for
            // and hurt once. The reference is weak and does not keep the character alive.
            hitedGrumbo_ = grumbo;
            if (other->GetType() == b2_dynamicBody) {
                // The push grows with mass and speed: 0.5 kg at (3, 0) m/s gives an impulse of
                // (30, 0). Applied at the centre of mass, it adds no spin of its own.
                const b2Vec2 impulse = 20 * objBody_->GetMass() * objBody_->GetLinearVelocity();
                other->ApplyLinearImpulse(impulse, other->GetWorldCenter(), true);
            }
        }
    }
    // The base class handles the contact in every case, whether or not the character was touched.
    HXSimpleObject::handleBeginContact(contact);
}

void HXBurningPaper::update(float dt) {
    // If the character is gone by now, the lock yields null and nothing is paid.
    if (Ptr<NewGrumbo> grumbo = hitedGrumbo_.lock()) {
        hitedGrumbo_ = nullptr;
        // Ice is told to melt over one second before the character is set alight.
        if (HXFreezeEffect* freeze = grumbo->existingFreezeEffect(); freeze && freeze->isGrumboHasEffectedParts())
            freeze->removeGlazeWithAnimationDuration(1.0f);
        HXGrumboParticleEffect* effect = grumbo->particleEffect();
        HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
        // Must be read before setFireGrumbo below, so that the touch is judged by the state it
        // found. A character already burning, or with a delay still running, takes the damage and
        // the small payment.
        if (effect && (effect->currentState() == HXGrumboParticleEffect::kStateBurning || effect->effectDelay() > 0)) {
            grumbo->applyDamageFromElementCategory(0.1f, "Fire");
            stats->addMoneyWithLevelAtPosition(0.006f, gradeLevel(), grumbo->body() ? grumbo->body()->GetPosition() : b2Vec2_zero);
        } else {
            stats->addMoneyWithLevelAtPosition(2.0f, gradeLevel(), grumbo->body() ? grumbo->body()->GetPosition() : b2Vec2_zero);
        }
        if (effect) effect->setFireGrumbo(true);
    }
    HXSimpleObject::update(dt);
}

void HXBurningPaper::lightGasolineAhead() {
    if (!objBody_) return;
    b2Vec2 ahead = objBody_->GetLinearVelocity();
    const float speed = ahead.Length();
    // A body almost at rest keeps its tiny vector, which avoids dividing by zero; the fire is then
    // set practically at the body itself. For a body at (4, 2) moving at (0, -6), ahead is (0, -1)
    // and the spot is (4, 0.5).
    if (speed >= 1.1920929e-7f) ahead *= 1.0f / speed;
    const b2Vec2 at = objBody_->GetPosition() + 1.5f * ahead;
    HXGasolineHelper::sharedHelper()->setFireInPositionForRadius(Point(at.x * HXPTMRatio, at.y * HXPTMRatio),
                                                                 HXPTMRatio * 0.5f);
}

void HXBurningPaper::otherObjectWasHit() {
    HXSimpleObject::otherObjectWasHit();
    lightGasolineAhead();
}

void HXBurningPaper::hitGround(void* groundFixtureData) {
    HXSimpleObject::hitGround(groundFixtureData);
    lightGasolineAhead();
}

void HXBurningPaper::removeFireInPosition(Point p) {
    if (!sprite()) return;
    // Water within 2 m puts the flame out: squared distances against the squared reach.
    const float dx = sprite()->position().x - p.x, dy = sprite()->position().y - p.y;
    // In points, like the sprite's position. Offsets of 1.2 m and 1.5 m give 1.44 + 2.25 = 3.69,
    // below 4, so the fire stops; at exactly 2 m it burns on.
    const float reach = 2 * HXPTMRatio;
    if (dx * dx + dy * dy < reach * reach) stopFire();
}

void HXBurningPaper::stopFire() {
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache()) registry->removeBurningObject(this);
    if (fireSystem_) {
        fireSystem_->stopSystem();
        // Clearing the pointer keeps a later call, or the destructor, from stopping the system
        // again.
        fireSystem_ = nullptr;
    }
}

void HXBurningPaper::objectWillRemoveFromCache() {
    // The fire is ended before the base class does its own part of the removal.
    stopFire();
    HXSimpleObject::objectWillRemoveFromCache();
}

void HXBurningPaper::controllerWillChangeTo(const std::string* controllerClassName) {
    HXSimpleObject::controllerWillChangeTo(controllerClassName);
    // Any change of controller removes the burning object, whatever the new controller's name.
    if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
        registry->removeObjectAnimated(this, false);
}
