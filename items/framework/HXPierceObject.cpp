/*
 * Drives a thrown object that can stick in a character part or in the ground, or fall away as a
 * loose sprite. The contact handler mostly records a state, and update later changes bodies and
 * fixtures, because Box2D forbids such changes during a step. Piercing trades the object's own
 * body for a fixture on the part, with a binder carrying the sprite along. A timed check watches
 * the part's speed and shakes the object loose. Every loose sprite ends in destroy, which
 * announces the object's end.
 */
#include "items/framework/HXPierceObject.h"

#include <cmath>

#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXMenuNotifications.h"
#include "core/HXPhysicsWorld.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXFreezeEffect.h"
#include "engine/NSObjectScheduling.h"
#include "items/framework/HXItemTail.h"
#include "platform/Clock.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

namespace {
constexpr float kFlyingSpriteLife = 1.0f, kFlyingSpriteFade = 1.0f;

HXGlobalGameObjectsCache* registry() {
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    return layer ? layer->gameObjectCache() : nullptr;
}

// The registry's pierce objects stuck in a part, in registry order.
std::vector<Ptr<HXPierceObject>> piercedObjects(const HXPierceObject* except) {
    // Strong pointers keep the objects alive while a caller removes them from the registry this
    // list was built from.
    std::vector<Ptr<HXPierceObject>> out;
    if (HXGlobalGameObjectsCache* r = registry())
        for (const auto& o : r->gameObjects())
            if (auto* p = dynamic_cast<HXPierceObject*>(o.get()))
                if (p != except && p->currentState() == HXPierceObject::kPierced) out.emplace_back(p);
    return out;
}

HXPhysicsWorld* physicsWorldOf(b2Body* body) { return body ? HXPhysicsWorld::owning(body->GetWorld()) : nullptr; }
}  // namespace

GRUMBO_REGISTER_ABSTRACT_CLASS(HXPierceObject, HXGameObject);

HXPierceObject::HXPierceObject() {
    fixtureDef_.friction = 0.2f;
    fixtureDef_.restitution = 0;
    // Zero density means the fixture later added to a pierced part gives it no extra mass.
    fixtureDef_.density = 0;
    fixtureDef_.isSensor = false;
    fixtureDef_.filter.categoryBits = 1;
    fixtureDef_.filter.maskBits = 0xFFFF;
    fixtureDef_.filter.groupIndex = 0;
    edgeData_.name = kEdgeName;
}

HXPierceObject::~HXPierceObject() {
    removeBinder();
    // The part may have been destroyed first, taking its fixtures with it, so the body must still
    // be live before the fixture is touched.
    if (pierceObjectFixture_ && piercedBody_ && isLiveBody(piercedBody_)) {
        if (HXPhysicsWorld* world = physicsWorldOf(piercedBody_)) world->destroyFixture(piercedBody_, pierceObjectFixture_);
        else piercedBody_->DestroyFixture(pierceObjectFixture_);
    }
    if (physicSprite_)
        if (QKNode* s = physicSprite_->sprite.get()) s->removeFromParentAndCleanup(true);
}

bool HXPierceObject::initWithDictionary(const Dictionary*) {
    if (!init()) return false;
    currentState_ = kFlying;
    setIsObjectTakeable(false);
    isFirstContact_ = true;
    kImpulse_ = 500.0f;
    return true;
}

void HXPierceObject::removeBinder() {
    delete binder_;
    binder_ = nullptr;
}

void HXPierceObject::scheduleFixtureCheck(bool on) {
    // The flag prevents double scheduling. Code that unschedules everything directly has to reset
    // it as well, or a later request would be ignored.
    if (on == fixtureCheckScheduled_) return;
    fixtureCheckScheduled_ = on;
    if (on) NSObjectScheduling::scheduleInterval(this, schedule_selector(HXPierceObject::updateFixtureState), kFixtureCheckInterval);
    else NSObjectScheduling::unschedule(this, schedule_selector(HXPierceObject::updateFixtureState));
}

void HXPierceObject::handleBeginContact(b2Contact* contact) {
    if (!objBody_ || !contact || !contact->IsEnabled()) return;
    const b2Vec2 P = objBody_->GetPosition();
    const b2Vec2 V = objBody_->GetLinearVelocity();
    // Both place and direction count: at x = 1, away from the other borders, an object moving
    // right is ignored as still entering, while one moving left is handled.
    const Point W = HXWorldSize;
    // Coming in from an edge of the world: nothing to react to yet.
    if ((P.x < 2 && V.x > 0) || (P.x > W.x - 2 && V.x < 0) || (P.y < 3 && V.y > 0) || (P.y > W.y - 2 && V.y < 0)) return;
    removeTails();
    if (isFirstContact_) {
        objBody_->SetBullet(false);
        isFirstContact_ = false;
    }
    b2Body* other = getCollidedBody(contact);
    b2Fixture* own = getCollidingFixture(contact);
    b2Fixture* otherFixture = getCollidedFixture(contact);
    if (!other) return;
    switch (currentState_) {
    case kFixedInGround:
        if (other->GetLinearVelocity().Length() > kKnockOutOfGround) {
            const b2Vec2 v = other->GetLinearVelocity();
            // Set before the sprite is emitted, because emitPhysicSprite reads hitDir_ for the
            // direction of flight. The factor turns metres into points.
            hitDir_ = Point(v.x, v.y) * HXPTMRatio;
            setStateToFreeWithPhysicsParticles(true);
        }
        return;
    case kFlying: break;
    // Further contacts are ignored in the remaining states, so a second contact in the same step
    // cannot restart a piercing.
    default: return;
    }
    // Compares addresses, so just this object's own edge fixture qualifies.
    const bool edge = own && b2GetUserData<FixtureData>(own) == &edgeData_;
    const GameObjectData* data = HXBodyData(other);
    if (data && data->type == kGameObjectDataTypeCharacterPart) {
        const auto* part = otherFixture ? b2GetUserData<GrumboFixtureData>(otherFixture) : nullptr;
        if (edge && part && part->type == kGameObjectDataTypeCharacterPart) {
            if (NewGrumbo* grumbo = dynamic_cast<NewGrumbo*>(data->handler))
                if (const auto* info = static_cast<const GrumboPartInfo*>(data->userInfo))
                    if (HXFreezeEffect* freeze = grumbo->existingFreezeEffect(); freeze && freeze->isPartFrozen(info->partIndex))
                        freeze->breakPart(other);
            // The body is remembered for update, which does the piercing. The speed is saved
            // before being zeroed because pierceBody derives the push from it, and disabling the
            // contact keeps the solver from bouncing the two apart.
            piercedBody_ = other;
            currentState_ = kPiercing;
            velocity_ = V;
            objBody_->SetLinearVelocity(b2Vec2(0, 0));
            contact->SetEnabled(false);
        } else {
            setStateToFreeWithPhysicsParticles(true);
        }
        return;
    }
    // A slow hit, or one not made with the edge, frees the object. A fast edge hit sticks in the
    // ground body; against any other body that is not a character part the object keeps flying.
    if (V.Length() < kPierceVelocity || !edge) setStateToFreeWithPhysicsParticles(true);
    else if (other == HXGroundBody) currentState_ = kStuckInGround;
}

void HXPierceObject::update(float dt) {
    Ptr<HXPierceObject> keep(this);
    switch (currentState_) {
    case kFree:
        // Freeing may be decided inside a contact callback, so the body is destroyed here instead.
        if (objBody_) destroyObjBody();
        break;
    case kStuckInGround:
        currentState_ = kFixedInGround;
        if (objBody_) {
            if (HXPhysicsWorld* world = physicsWorldOf(objBody_)) world->setBodyType(objBody_, b2_staticBody);
            else objBody_->SetType(b2_staticBody);
        }
        break;
    case kPiercing:
        pierceBody(piercedBody_);
        break;
    default: break;
    }
}

void HXPierceObject::pierceBody(b2Body* B) {
    // The part can vanish between the contact and this update; the object then falls away as a
    // loose sprite.
    if (!B || !objBody_ || !isLiveBody(B)) {
        setStateToFreeWithPhysicsParticles(true);
        return;
    }
    piercedBody_ = B;
    HXShowHelpMessage("WeaponInsertedHelp");
    removeExcessPierceObjects();
    // Measured while the object still has its body. At 1.5 rad against a part at 0.5 rad, the box
    // is turned by 1.0 rad in the part's frame and the binder receives about -57.3 degrees.
    const float relativeAngle = objBody_->GetAngle() - B->GetAngle();
    if (sprite_) {
        const Point at = sprite_->position() / HXPTMRatio;
        b2PolygonShape box;
        box.SetAsBox(shapeObjectSize_.x, shapeObjectSize_.y, B->GetLocalPoint(b2Vec2(at.x, at.y)), relativeAngle);
        b2FixtureDef def = fixtureDef_;
        def.shape = &box;
        HXPhysicsWorld* world = physicsWorldOf(B);
        pierceObjectFixture_ = world ? world->createFixture(B, def) : B->CreateFixture(&def);
    }
    const GameObjectData* data = HXBodyData(B);
    if (data && data->sprite && !binder_ && sprite_)
        binder_ = new CBodyNodeBinder(sprite_.get(), B, true, true, -relativeAngle * 180.0f / b2_pi,
                                      B->GetLocalPoint(objBody_->GetPosition()));
    // Light parts are pushed harder: with an impulse of 500, a mass of 100 and a saved velocity of
    // (2, 0), the part gains (10, 0). The mass test also guards the division.
    if (B->GetType() == b2_dynamicBody && B->GetMass() > 0) {
        B->SetAwake(true);
        B->SetLinearVelocity(B->GetLinearVelocity() + (kImpulse_ / B->GetMass()) * velocity_);
    }
    // Copied now because the payment below needs the position after the body is gone.
    const b2Vec2 tip = objBody_ ? objBody_->GetPosition() : b2Vec2_zero;
    destroyObjBody();
    if (NewGrumbo* grumbo = data ? dynamic_cast<NewGrumbo*>(data->handler) : nullptr) {
        grumbo->resetInactivity();
        grumbo->applyDamageFromElementCategory(damage_, "ColdWeapons");
    }
    HXPayForHit(money_, gradeLevel_, data && dynamic_cast<NewGrumbo*>(data->handler) ? damage_ : 0, tip);
    currentState_ = kPierced;
    scheduleFixtureCheck(true);
}

void HXPierceObject::removeExcessPierceObjects() {
    std::vector<Ptr<HXPierceObject>> stuck = piercedObjects(this);
    HXGlobalGameObjectsCache* r = registry();
    if (!r || stuck.size() <= kMostPierced - 1) return;
    // This object is not yet in the list, so one place is kept for it. If kMostPierced were 5 and
    // five others were stuck, the first in registry order would go and four would stay.
    for (size_t i = 0; i + (kMostPierced - 1) < stuck.size(); ++i) r->removeObjectAnimated(stuck[i].get(), true);
}

void HXPierceObject::updateFixtureState(float) {
    if (!piercedBody_ || !isLiveBody(piercedBody_)) return;
    const b2Vec2 v = piercedBody_->GetLinearVelocity();
    // A part moving at exactly the limit still holds the object; above it, the part's velocity
    // becomes the direction of the falling sprite.
    if (v.Length() <= kFallOutVelocity) return;
    hitDir_ = Point(v.x, v.y) * HXPTMRatio;
    destroyFixture();
}

void HXPierceObject::destroyFixture() {
    Ptr<HXPierceObject> keep(this);
    currentState_ = kFree;
    // The binder goes before the sprite is emitted, since both would otherwise set the sprite's
    // position.
    removeBinder();
    if (sprite_) emitPhysicSprite(sprite_.get());
    if (pierceObjectFixture_ && piercedBody_ && isLiveBody(piercedBody_)) {
        if (HXPhysicsWorld* world = physicsWorldOf(piercedBody_)) world->destroyFixture(piercedBody_, pierceObjectFixture_);
        else piercedBody_->DestroyFixture(pierceObjectFixture_);
    }
    pierceObjectFixture_ = nullptr;
    const GameObjectData* data = piercedBody_ ? HXBodyData(piercedBody_) : nullptr;
    NewGrumbo* grumbo = data ? dynamic_cast<NewGrumbo*>(data->handler) : nullptr;
    piercedBody_ = nullptr;
    scheduleFixtureCheck(false);
    // The character speaks once the last stuck object is out, not for each one.
    if (piercedObjects(this).empty() && grumbo && grumbo->speech()) grumbo->speech()->playWellSound();
}

void HXPierceObject::setStateToFreeWithPhysicsParticles(bool withSprite) {
    if (withSprite && sprite_) emitPhysicSprite(sprite_.get());
    currentState_ = kFree;
}

void HXPierceObject::emitPhysicSprite(QKNode* sprite) {
    // One loose flight per object: a second call would restart the motion and queue another
    // destroy.
    if (!sprite || physicSprite_) return;
    physicSprite_ = std::make_unique<PhysicParticle>();
    physicSprite_->position = sprite->position();
    physicSprite_->dir = hitDir_ * 0.5f;
    physicSprite_->rotationSpeed = Random::between(-100, 100);
    physicSprite_->restitution = 0.4f;
    physicSprite_->linearDamping = 0;
    physicSprite_->isFire = false;
    physicSprite_->lifeTime = kFlyingSpriteLife;
    physicSprite_->fadeTime = kFlyingSpriteFade;
    physicSprite_->sprite = sprite;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXPierceObject::preStep), 0);
    // Fires after 1 + 1 = 2 seconds, when the sprite's life and fade are both over.
    runSelectorAfterDelay(this, callfunc_selector(HXPierceObject::destroy), kFlyingSpriteLife + kFlyingSpriteFade);
    currentState_ = kFree;
}

void HXPierceObject::preStep(float dt) {
    if (physicSprite_) PhysicParticleUpdate(physicSprite_.get(), dt);
}

void HXPierceObject::destroy() {
    // Listeners to the notice may release the last other reference, so the object holds itself
    // until the call returns.
    Ptr<HXPierceObject> keep(this);
    NSObjectScheduling::unscheduleAllSelectors(this);
    postSuicideNotification();
}

void HXPierceObject::removeTails() {
    for (const auto& t : tails()) {
        auto* tail = dynamic_cast<HXItemTail*>(t.get());
        if (!tail) continue;
        tail->forgetBody();
        // Extends the tail two metres along the saved velocity: (3, 4) normalises to (0.6, 0.8),
        // giving an offset of (1.2, 1.6) metres in points. A zero velocity has no direction and
        // adds no point.
        if (velocity_.LengthSquared() > 0 && tail->pointsCount() > 0) {
            b2Vec2 dir = velocity_;
            dir.Normalize();
            tail->insertNewPoint(tail->pointAt(0) + Point(dir.x, dir.y) * (2 * HXPTMRatio));
        }
        tail->setForceFadeState(true);
    }
    tails().clear();
}

void HXPierceObject::objectWillRemoveFromCache() {
    NSObjectScheduling::unscheduleAllSelectors(this);
    // The line above bypasses scheduleFixtureCheck, so the flag is brought back in step by hand.
    fixtureCheckScheduled_ = false;
    if (sprite_) sprite_->removeFromParentAndCleanup(true);
}
