/*
 * Handles what happens when a particle of either stream, peas or soup, touches a fixture. Both
 * handlers go through handleThenRemove, which lets the base class react first, then runs the
 * stream's own effect on bodies with a typed record, and finally uses the particle up. Eaten peas
 * are reported to the delegate, which in turn may set the doll flying and so make the pea handler
 * ignore further peas.
 */
#include "items/gadgets/HXPeaSystem.h"

#include "character/HXGrumboFace.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGameItemController.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/LiquidHitSupport.h"
#include "items/gadgets/HXPeaSoupSystem.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXPeaSystem, HXPhysicParticleSystem);
GRUMBO_REGISTER_CLASS(HXPeaSoupSystem, HXPhysicParticleSystem);

namespace {
// The particle is used up once, whether the base took it already or not.
template <class F>
void handleThenRemove(HXPhysicParticleSystem* system, b2Fixture* fixture, sQKParticle* particle, F&& hit) {
    // A lower count after the base call shows that the base has removed the particle, and the
    // removal below is then skipped.
    const unsigned before = system->particleCount();
    system->HXPhysicParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
    const bool removed = system->particleCount() < before;
    const GameObjectData* data = HXBodyData(fixture->GetBody());
    if (!data || data->type == 0) return;
    hit(data);
    if (!removed) system->removeCollidedParticle();
}
}  // namespace

bool HXPeaSystem::initWithTotalParticles(unsigned n) {
    if (!HXPhysicParticleSystem::initWithTotalParticles(n)) return false;
    // Kept as a weak plain object; delegate() casts it at each use and yields null if the
    // controller is gone or does not count peas.
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) delegate_ = layer->selectedItemController();
    return true;
}

HXPeaSystemDelegate* HXPeaSystem::delegate() const { return dynamic_cast<HXPeaSystemDelegate*>(delegate_.get()); }

void HXPeaSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    // Keeps the system alive through the effects, since it is used again after them to remove the
    // particle.
    Ptr<HXPeaSystem> keep(this);
    handleThenRemove(this, fixture, particle, [&](const GameObjectData* data) {
        if (data->type != kGameObjectDataTypeCharacterPart) return;
        NewGrumbo* grumbo = HXGlobalGameObjectsCache::sharedMainCharacter();
        if (!grumbo || grumbo->isKnockedOut() || grumbo->isFartFlying()) return;
        grumbo->cleanGrumboPartFromParticlesAnimated(fixture->GetBody(), true);
        if (HXGrumboFace* face = grumbo->face(); face && face->isCrying()) face->stopCrying();
        if (grumboHasFrozenParts(grumbo)) grumbo->freezeEffect()->removeGlazeWithAnimationDuration(kThawTime);
        if (HXGrumboParticleEffect* effect = grumbo->particleEffect(); effect && effect->currentState() != 0) {
            effect->stopAllSystems();
            if (HXGrumboSpeech* speech = grumbo->speech()) speech->playWellSound();
        }
        // Frozen parts are checked again after the thaw has been asked for, so the pea counts only
        // if none is frozen by now.
        if (HXPeaSystemDelegate* counter = delegate(); counter && !grumboHasFrozenParts(grumbo)) counter->increasePeaCount();
    });
}

void HXPeaSoupSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    Ptr<HXPeaSoupSystem> keep(this);
    // Done before the base call, which may remove the particle whose position is read here; it
    // applies to any fixture, with a record or not.
    if (HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper()) gasoline->removeFireInPosition(particle->position);
    handleThenRemove(this, fixture, particle, [&](const GameObjectData* data) {
        if (data->type != kGameObjectDataTypeCharacterPart) return;
        if (HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper()) gasoline->setGrumboOnFire(false);
        if (NewGrumbo* grumbo = NewGrumbo::grumboForPart(fixture->GetBody()))
            if (HXGrumboSpeech* speech = grumbo->speech()) speech->playWeaponHitForKey("Embarrassing");
    });
}
