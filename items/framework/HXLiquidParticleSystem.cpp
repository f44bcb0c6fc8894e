/*
 * Turns particle contacts into effects on the bodies they touch. Each hit may push the body, and
 * then goes to the character, a burning paper or an ice block, depending on the body's data. Hits
 * on the character are counted during the step, and postStep reports the count and resets it.
 * Subclasses steer all this through the switches, the impulse coefficient, the sound key and the
 * message.
 */
#include "items/framework/HXLiquidParticleSystem.h"

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionSleep.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "damage/HXAcidEffect.h"
#include "damage/HXBruise.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXGrumboBubbleEffect.h"
#include "damage/HXOldSnowEffect.h"
#include "economy/progression/HXProgressionReports.h"
#include "items/framework/HXBurningPaper.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/gadgets/HXFreezerBlock.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXLiquidParticleSystem, HXParticleSystemStore);


bool HXLiquidParticleSystem::initWithTotalParticles(unsigned numberOfParticles) {
    // Overwrites whatever was set before, so a subclass has to call this first and set its
    // switches afterwards. The message is not reset here.
    canExtinguish = canMelt = canMeltSnow = false;
    needRemoveParticleEffect = needResetParticleEffectDelay = needAddAcid = false;
    needSpeedupBubbleEffect = needRenewBubbleEffect = needRefreshBubbleEffect = false;
    needStopCrying = needCleanBlots = needCleanGrumboPartFromParticles = false;
    grumboSoundKey_.clear();
    impulseCoef_ = 0;
    return HXParticleSystemStore::initWithTotalParticles(numberOfParticles);
}

NewGrumbo* HXLiquidParticleSystem::grumboOfFixture(b2Fixture* fixture) {
    const GameObjectData* d = fixture ? HXBodyData(fixture->GetBody()) : nullptr;
    // The handler is cast only for character parts; a null fixture or a body without data gives
    // null.
    if (!d || d->type != kGameObjectDataTypeCharacterPart) return nullptr;
    return dynamic_cast<NewGrumbo*>(d->handler);
}

// Needs non-null data of a character part, because userInfo is read as GrumboPartInfo. The caller
// has this from grumboOfFixture.
void HXLiquidParticleSystem::wetGrumboPart(NewGrumbo* grumbo, b2Body* part, const GameObjectData* data) {
    // Any liquid wakes a sleeping character, whatever its switches.
    if (HXGrumboActionManager* actions = grumbo->actionManager(); actions && actions->isCurrentAction<HXGrumboActionSleep>())
        actions->stopCurrentAction();
    const auto* info = static_cast<const GrumboPartInfo*>(data->userInfo);
    if (canMeltSnow && info && info->oldSnow) info->oldSnow->meltAll();
    if (canMelt) {
        HXFreezeEffect* freeze = grumbo->existingFreezeEffect();
        if (freeze && freeze->isGrumboHasEffectedParts()) freeze->removeGlazeWithAnimationDuration(1.0f);
    }
    if (needAddAcid) grumbo->acidEffect()->addAcid();
    if (needStopCrying)
        if (HXGrumboFace* face = grumbo->face(); face && face->isCrying()) face->stopCrying();
    if (needCleanBlots) HXBruise::cleanBlotsFromGrumboPartGrumbo(data, grumbo);
    HXGrumboParticleEffect* effect = grumbo->particleEffect();
    if (needResetParticleEffectDelay && effect) effect->setEffectDelay(1.0f);
    if (needSpeedupBubbleEffect) grumbo->bubbleEffect()->setFastSpeed();
    if (needRefreshBubbleEffect) grumbo->bubbleEffect()->refreshBubbleEffect();
    // Particles are renewed only while the bubble effect is already active; a hit does not start
    // it here.
    if (needRenewBubbleEffect && grumbo->bubbleEffect()->isActive()) grumbo->renewParticlesForPart(part);
    // The sound belongs to stopping a running effect, so later hits stay silent once the state is
    // none.
    if (needRemoveParticleEffect && effect && effect->currentState() != HXGrumboParticleEffect::kStateNone) {
        effect->stopAllSystems();
        if (HXGrumboSpeech* speech = grumbo->speech()) speech->playWellSound();
    }
    if (needCleanGrumboPartFromParticles) grumbo->cleanGrumboPartFromParticlesAnimated(part, true);
    if (!grumboSoundKey_.empty())
        if (HXGrumboSpeech* speech = grumbo->speech()) speech->playRandomGrumboSoundForKey(grumboSoundKey_);
}

void HXLiquidParticleSystem::postStep() {
    // One message covers the whole step: seven hits post a single message with the value 7.
    if (grumboHitsThisStep_ > 0 && !onGrumboMessage_.empty())
        HXPostMissionMessageWithValue(onGrumboMessage_, grumboHitsThisStep_);
    // Reset even when there is no message, so hits never carry over into the next step.
    grumboHitsThisStep_ = 0;
    HXParticleSystemStore::postStep();
}

void HXLiquidParticleSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    b2Body* body = fixture->GetBody();
    const GameObjectData* d = HXBodyData(body);
    if (body->GetType() == b2_dynamicBody) {
        if (impulseCoef_ != 0) {
            const Point& v = particle->mode.A.direction;
            // Scaling by mass makes the change of velocity the same for light and heavy bodies.
            // With coefficient 0.1 and a particle speed of 30, a 2 kg body gets an impulse of 6
            // and gains 3 m/s. Applied at the centre of mass, it adds no spin.
            const float m = body->GetMass() * impulseCoef_;
            body->ApplyLinearImpulse(b2Vec2(v.x * m, v.y * m), body->GetWorldCenter(), true);
        }
        if (NewGrumbo* grumbo = grumboOfFixture(fixture)) {
            ++grumboHitsThisStep_;
            wetGrumboPart(grumbo, body, d);
        } else if (d && d->kind == HXBurningPaper::kBurningPaperKind && canExtinguish) {
            if (auto* paper = dynamic_cast<HXBurningPaper*>(d->handler)) paper->stopFire();
        } else if (canMelt) {
            HXFreezerBlock::meltBlockOfData(d);
        }
    }
    // Outside the dynamic branch, so liquid landing on static ground puts out fire too.
    if (canExtinguish) HXGasolineHelper::sharedHelper()->removeFireInPosition(particle->position);
    HXParticleSystemStore::handleCollidedFixtureWithParticle(fixture, particle);
}
