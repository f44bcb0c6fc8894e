/*
 * Books a step's accumulated money and damage together in postStep, before the base class finishes
 * the step.
 */
#include "items/framework/HXParticleSystemStore.h"

#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXParticleSystemStore, HXPhysicParticleSystem);

bool HXParticleSystemStore::initWithTotalParticles(unsigned numberOfParticles) {
    moneyAccum_ = damageAccum_ = 0;
    return HXPhysicParticleSystem::initWithTotalParticles(numberOfParticles);
}

void HXParticleSystemStore::postStep() {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    // Money goes first because its report also takes damageAccum_, which the next block sets to
    // zero. Each sum is cleared once booked, so the following step does not count it again.
    // Without a character the damage is discarded and reported as 0.
    if (moneyAccum_ > 0) {
        // Reported where the stream lands: on the character when there is one.
        const b2Vec2 at = grumbo && grumbo->body() ? grumbo->body()->GetPosition()
                                                   : b2Vec2(position().x / HXPTMRatio, position().y / HXPTMRatio);
        HXPayForHit(moneyAccum_, elementGradeLevel(), grumbo ? damageAccum_ : 0, at);
        moneyAccum_ = 0;
    }
    if (damageAccum_ > 0) {
        if (grumbo) grumbo->applyDamageFromElementCategory(damageAccum_, "");
        damageAccum_ = 0;
    }
    HXPhysicParticleSystem::postStep();
}
