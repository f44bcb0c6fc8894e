/*
 * Makes each particle that hits something act as a flame and then vanish. A hit on a dynamic body
 * thaws, sobers, burns and pays for a character, or else melts an ice block or sets off an
 * explosive; a hit on any body also passes its position to the shared gasoline helper. Once no
 * particles are left, the system takes itself out of its parent.
 */
#include "items/framework/HXFireParticleSystem.h"

#include "character/HXGrumboDamageHandler.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXMenuNotifications.h"
#include "damage/HXAlcoholEffect.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXOldSnowEffect.h"
#include "items/framework/HXExplosiveObject.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXLiquidParticleSystem.h"
#include "platform/ClassRegistry.h"
#include "items/gadgets/HXFreezerBlock.h"

GRUMBO_REGISTER_CLASS(HXFireParticleSystem, HXPhysicParticleSystem);

void HXFireParticleSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    // The base may remove the particle (its record then holds another one): keep what
    // this hit needs first.
    const unsigned before = particleCount();
    const Point at = particle->position;
    HXPhysicParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
    // A lower count is the sign that the base already removed the particle.
    const bool removed = particleCount() < before;

    b2Body* body = fixture->GetBody();
    const GameObjectData* d = HXBodyData(body);
    if (body->GetType() == b2_dynamicBody) {
        if (NewGrumbo* grumbo = HXLiquidParticleSystem::grumboOfFixture(fixture)) {
            if (const auto* info = static_cast<const GrumboPartInfo*>(d->userInfo); info && info->oldSnow)
                info->oldSnow->meltAll();
            if (HXFreezeEffect* freeze = grumbo->existingFreezeEffect(); freeze && freeze->isGrumboHasEffectedParts())
                freeze->removeGlazeWithAnimationDuration(1.0f);
            grumbo->alcoholEffect()->resetAlcoholAmount();
            HXGrumboParticleEffect* effect = grumbo->particleEffect();
            HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
            // Tested before setFireGrumbo() below: asked afterwards, the first touch could count
            // as burning and bring damage instead of the first-fire money and the help message.
            if (effect && (effect->currentState() == HXGrumboParticleEffect::kStateBurning || effect->effectDelay() > 0)) {
                grumbo->applyDamageFromElementCategory(kBurningDamage, "Fire");
                stats->addMoneyWithLevelAtPosition(kBurningMoney, elementGradeLevel(), body->GetPosition());
            } else {
                HXShowHelpMessage("FlameHelp");
                stats->addMoneyWithLevelAtPosition(kFirstFireMoney, elementGradeLevel(), body->GetPosition());
            }
            if (effect) effect->setFireGrumbo(true);
            if (HXGrumboDamageHandler* wounds = grumbo->grumboDamageHandler()) wounds->applyBurnDamageToGrumboPart(body);
        } else if (!HXFreezerBlock::meltBlockOfData(d) && d) {
            // Flames wear down the ice block around a frozen doll, and set explosives off.
            if (auto* explosive = dynamic_cast<HXExplosiveObject*>(d->handler)) explosive->explodeRequest();
        }
    }
    HXGasolineHelper::sharedHelper()->setFireInPosition(at);
    // Removes the particle only if the base has not, since a second removal would take another
    // one.
    if (!removed) removeCollidedParticle();
}

void HXFireParticleSystem::postStep() {
    HXPhysicParticleSystem::postStep();
    // Checked after the base step, so particles removed during it are counted.
    if (particleCount() == 0) removeFromParentKeepingAlive();
}
