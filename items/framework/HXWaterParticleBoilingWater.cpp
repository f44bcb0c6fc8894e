/*
 * Runs boiling water with a second particle system for its steam, and scalds the doll on contact.
 * The init creates the steam and starts it; from then on the water passes its position, speed,
 * angle and stop on to it. The steam may be missing, so each use checks for it. Leaving the stage
 * lets the steam finish by itself.
 */
#include "items/framework/HXWaterParticleBoilingWater.h"

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXWaterParticleBoilingWater, HXLiquidParticleSystem);

namespace {
constexpr int kFumeZ = 1070;
}

HXWaterParticleBoilingWater::~HXWaterParticleBoilingWater() {
    // Still set only if onExit has not run since the steam was made. The steam is a child of the
    // layer, not of the water, so it has to be taken down here.
    if (fume_) fume_->removeFromParentAndCleanup(true);
}

// Called from the init and not from a constructor, so a subclass's override takes effect.
Ptr<HXWaterParticleFume> HXWaterParticleBoilingWater::newFume() const {
    Ptr<HXWaterParticleFume> fume = make<HXWaterParticleFume>();
    return fume->initWithFile(kFumeFile) ? fume : nullptr;
}

bool HXWaterParticleBoilingWater::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXLiquidParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    needCleanGrumboPartFromParticles = needCleanBlots = canMeltSnow = canMelt = canExtinguish = true;
    isEnableScreenEffect_ = true;
    // A repeated init keeps the steam it already has and does not put a second one on the layer.
    if (!fume_) {
        fume_ = newFume();  // logged by the loader when the file is missing; the water runs without steam
        if (fume_) {
            if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(fume_.get(), kFumeZ);
            fume_->setPosition(position());
            fume_->resetSystem();
        }
    }
    if (fume_) {
        fume_->setSpeed(speed());
        fume_->setSpeedVar(speedVar());
    }
    return true;
}

void HXWaterParticleBoilingWater::setValuesFromDictionary(const Dictionary* dict) {
    HXLiquidParticleSystem::setValuesFromDictionary(dict);
    // The init copied the speeds in force at that time; they are copied again now that the base
    // has handled the dictionary.
    if (fume_) {
        fume_->setSpeed(speed());
        fume_->setSpeedVar(speedVar());
    }
}

void HXWaterParticleBoilingWater::setPosition(Point p) {
    HXLiquidParticleSystem::setPosition(p);
    if (fume_) fume_->setPosition(p);
}

void HXWaterParticleBoilingWater::update(float dt) {
    if (fume_) {
        fume_->setAngle(angle());
        // The second test keeps the stop from being repeated in every update after the water has
        // ended.
        if (!active() && fume_->active()) fume_->stopSystem();
    }
    HXLiquidParticleSystem::update(dt);
}

void HXWaterParticleBoilingWater::onExit() {
    if (fume_) {
        fume_->stopSystem();
        fume_->setAutoRemoveOnFinish(true);
        fume_->removeInactiveSystem();
        // With the pointer dropped, later position changes and the destructor leave the fading
        // steam alone.
        fume_ = nullptr;
    }
    HXLiquidParticleSystem::onExit();
}

void HXWaterParticleBoilingWater::scaldGrumbo(NewGrumbo* grumbo) {
    HXGrumboParticleEffect* effect = grumbo->particleEffect();
    // The first touch pays 1 and adds no damage here. With 100 hits, the other 99 add 4.95 damage
    // and 0.594 money while the doll steams.
    if (effect && (effect->currentState() == HXGrumboParticleEffect::kStateFume || effect->effectDelay() > 0)) {
        damageAccum_ += 0.05f;
        moneyAccum_ += 0.006f;
    } else {
        moneyAccum_ += 1;
        if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playSingleSound("Boil_hiss.wav");
        if (HXGrumboSpeech* speech = grumbo->speech()) speech->playWeaponHitForKey("Water");
    }
    // Set after the state was read above; set earlier, the first touch could already count as
    // steaming and miss its sound and its pay.
    if (effect) effect->setFumeEffect(true);
}

void HXWaterParticleBoilingWater::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    if (NewGrumbo* grumbo = grumboOfFixture(fixture)) scaldGrumbo(grumbo);
    HXLiquidParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
}
