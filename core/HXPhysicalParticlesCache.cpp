/*
 * Owns a list of light particles, each drawn by a sprite or a particle system, and moves them on
 * every update. New ones are appended, so the list runs from oldest to newest, and a full list
 * gives one up to make room. Whichever way a particle leaves, it is taken off the list, the
 * dropped money controller is told, its nodes are disposed of and it is deleted, in that order.
 */
#include "core/HXPhysicalParticlesCache.h"

#include "core/HXBatchNodeCache.h"
#include "core/HXDroppedMoneyController.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"

HXPhysicalParticlesCache* HXPhysicalParticlesCache::sharedCache() {
    static HXPhysicalParticlesCache* shared = make<HXPhysicalParticlesCache>().detach();  // lives for the process
    return shared;
}

HXPhysicalParticlesCache::HXPhysicalParticlesCache() = default;

HXPhysicalParticlesCache::~HXPhysicalParticlesCache() { removeAllParticles(); }

bool HXPhysicalParticlesCache::contains(const PhysicParticle* p) const {
    for (uint32_t i = 0; i < particles_.count; ++i)
        if (particles_.arr[i] == p) return true;
    return false;
}

// Shifts the rest down instead of swapping in the last one, because the overflow rule depends on
// the order of age.
void HXPhysicalParticlesCache::removeAt(uint32_t index) {
    for (uint32_t i = index; i + 1 < particles_.count; ++i) particles_.arr[i] = particles_.arr[i + 1];
    --particles_.count;
}

PhysicParticle* HXPhysicalParticlesCache::createDefaultParticle() {
    // The check comes before the append, so the list can hold one more than the limit: with a
    // limit of 100, the 102nd particle is the first to push one out. The victim is the oldest one
    // marked for removal on overflow, or the oldest of all when none is marked.
    if (particles_.count > particlesCacheSize_) {
        uint32_t victim = 0;
        for (uint32_t i = 0; i < particles_.count; ++i)
            if (particles_.arr[i]->removeFromCacheOnOverflow) {
                victim = i;
                break;
            }
        PhysicParticle* gone = particles_.arr[victim];
        removeAt(victim);
        // The controller hears of it while the pointer is still valid, so it can let go of the
        // particle before the delete.
        HXDroppedMoneyController::sharedController()->particleRemoved(gone);
        PhysicParticleDisposeNodes(gone);
        delete gone;
    }
    auto* p = new PhysicParticle();
    particles_.append(p);
    return p;
}

PhysicParticle* HXPhysicalParticlesCache::createParticleWithDictionaryPositionVelocityAngleAngularVelocity(
    const Dictionary* dict, const b2Vec2& position, const b2Vec2& velocity, float angle, float angularVelocity) {
    PhysicParticle* p = createDefaultParticle();
    // Without a dictionary the caller still gets a listed particle, with default values and no
    // node.
    if (!dict) return p;
    const float scaleChange = dict->floatValueForKeyDefaultValue("ScaleVar", 0) * Random::minusOneToOne();
    Ptr<QKNode> node;
    const std::string systemFile = dict->stringValueForKeyDefaultValue("ParticleSystem", "");
    if (!systemFile.empty()) {
        Ptr<QKParticleSystem> system = HXParticleSystemsCache::systemWithFile(systemFile);
        // Systems from the cache come stopped, so this one is started here. The static one below
        // is made now but left stopped for later.
        if (system) system->resetSystem();
        node = system;
        p->isFixedRotation = p->isNeedSetStatic = p->isFire = p->removeSpriteOnFinish = true;
        const std::string staticFile = dict->stringValueForKeyDefaultValue("StaticParticleSystem", "");
        if (!staticFile.empty()) p->nextParticleSystem = HXParticleSystemsCache::systemWithFile(staticFile).get();
    } else {
        const std::string frame = HXBatchNodeCache::chooseFrameName(dict->objectForKey("SpriteFrameName"));
        if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache())
            if (!frame.empty()) node = batches->createSpriteWithFrame(frame);
    }
    p->lifeTime = dict->floatValueForKeyDefaultValue("LifeTime", 0);
    p->fadeTime = dict->floatValueForKeyDefaultValue("FadeTime", 1.0f);
    p->linearDamping = dict->floatValueForKeyDefaultValue("LinearDamping", 0);
    p->isScaling = dict->boolValueForKeyDefaultValue("IsScaling", false);
    p->position = Point(position.x * HXPTMRatio, position.y * HXPTMRatio);
    p->dir = Point(velocity.x * HXPTMRatio, velocity.y * HXPTMRatio);
    p->rotationSpeed = angularVelocity;
    // With no node the particle has no sprite, so unless its own update supplies one, the next
    // pass deletes it.
    if (node) {
        node->setRotation(angle * 57.29578f);
        node->setScale(node->scale() + scaleChange);
        node->setPosition(p->position);
        p->sprite = node.get();
    }
    return p;
}

void HXPhysicalParticlesCache::update(float dt) {
    // Finished particles are gathered first and removed afterwards, since removing inside the loop
    // would shift the list and skip the neighbour.
    std::vector<PhysicParticle*> finished;
    for (uint32_t i = 0; i < particles_.count; ++i) {
        PhysicParticle* p = particles_.arr[i];
        PhysicParticleUpdate(p, dt);
        if (!p->sprite) finished.push_back(p);
    }
    for (PhysicParticle* p : finished) {
        // Looked up again by pointer because earlier removals may have moved it.
        for (uint32_t i = 0; i < particles_.count; ++i)
            if (particles_.arr[i] == p) {
                removeAt(i);
                break;
            }
        HXDroppedMoneyController::sharedController()->particleRemoved(p);
        PhysicParticleDisposeNodes(p);
        delete p;
    }
}

void HXPhysicalParticlesCache::removeAllParticles() {
    // Taking from the end needs no shifting, and the count drops before the controller is called,
    // so the particle is already off the list by then.
    while (particles_.count > 0) {
        PhysicParticle* p = particles_.arr[particles_.count - 1];
        --particles_.count;
        HXDroppedMoneyController::sharedController()->particleRemoved(p);
        PhysicParticleDisposeNodes(p);
        delete p;
    }
}

// Empties the list and stops the updates, but the shared object itself remains and sharedCache
// still returns it.
void HXPhysicalParticlesCache::deleteCache() {
    removeAllParticles();
    NSObjectScheduling::unscheduleUpdate(this);
}
