#include "items/framework/HXParticleSystemStore.h"

#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXParticleSystemStore, HXPhysicParticleSystem);

bool HXParticleSystemStore::initWithTotalParticles(unsigned numberOfParticles) {
    moneyAccum_ = damageAccum_ = 0;
    return HXPhysicParticleSystem::initWithTotalParticles(numberOfParticles);
}

void HXParticleSystemStore::postStep() {
    if (moneyAccum_ > 0) {
        HXGlobalStatistic::sharedStatistic()->addMoneyWithLevel(moneyAccum_, elementGradeLevel());
        moneyAccum_ = 0;
    }
    if (damageAccum_ > 0) {
        if (NewGrumbo* grumbo = NewGrumbo::mainCharacter()) grumbo->applyDamageFromElementCategory(damageAccum_, "");
        damageAccum_ = 0;
    }
    HXPhysicParticleSystem::postStep();
}
