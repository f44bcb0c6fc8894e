/*
 * Wraps one light particle as a scheduled game object. The initializer fills the particle from a
 * dictionary, turning metres into points, and gives it a sprite from the shared batch nodes. Each
 * update then moves the particle on, and once its sprite is gone the container asks to be let go.
 */
#include "core/HXPhysicParticleContainer.h"

#include "core/HXBatchNodeCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXPhysicParticleContainer, HXGameObject);

bool HXPhysicParticleContainer::init() {
    if (!HXGameObject::init()) return false;
    NSObjectScheduling::scheduleUpdate(this);
    return true;
}

// The scheduler holds the container while its update is scheduled, so by now it is not.
HXPhysicParticleContainer::~HXPhysicParticleContainer() { PhysicParticleDisposeNodes(&particle_); }

bool HXPhysicParticleContainer::initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* dict,
                                                                                      const b2Vec2& position,
                                                                                      const b2Vec2& velocity,
                                                                                      float angle, float angularVelocity) {
    if (!init() || !dict) return false;
    itemID_ = dict->stringValueForKeyDefaultValue("itemID", "");
    // Random spread around the frame's own scale: a ScaleVar of 0.2 adds between -0.2 and 0.2.
    const float scaleChange = dict->floatValueForKeyDefaultValue("ScaleVar", 0) * Random::minusOneToOne();
    const std::string frame = HXBatchNodeCache::chooseFrameName(dict->objectForKey("SpriteFrameName"));
    Ptr<QKSprite> sprite;
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache())
        if (!frame.empty()) sprite = batches->createSpriteWithFrame(frame);
    particle_.lifeTime = dict->floatValueForKeyDefaultValue("LifeTime", 1.0f);
    particle_.fadeTime = dict->floatValueForKeyDefaultValue("FadeTime", 1.0f);
    particle_.linearDamping = dict->floatValueForKeyDefaultValue("LinearDamping", 0);
    particle_.position = Point(position.x * HXPTMRatio, position.y * HXPTMRatio);
    particle_.dir = Point(velocity.x * HXPTMRatio, velocity.y * HXPTMRatio);
    particle_.rotationSpeed = angularVelocity;
    if (sprite) {
        // The angle comes in radians and the sprite wants degrees, so 1.5708 becomes about 90.
        sprite->setRotation(angle * 57.29578f);
        sprite->setScale(sprite->scale() + scaleChange);
        sprite->setPosition(particle_.position);
        particle_.sprite = sprite.get();
    }
    // A missing frame or batch cache is no failure: the container starts without a sprite, and
    // update treats it as finished.
    return true;
}

void HXPhysicParticleContainer::update(float dt) {
    PhysicParticleUpdate(&particle_, dt);
    // The flag lets the notification go out once, though updates may keep coming until the
    // scheduler drops the container.
    if (!particle_.sprite && !suicided_) {
        suicided_ = true;
        postSuicideNotification();
    }
}

// Goes back from points to metres, undoing the conversion made at the start, so callers can
// compare the result with body positions.
bool HXPhysicParticleContainer::physicsPosition(b2Vec2& out) const {
    out = b2Vec2(particle_.position.x / HXPTMRatio, particle_.position.y / HXPTMRatio);
    return true;
}
