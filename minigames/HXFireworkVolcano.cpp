/*
 * Runs a volcano's eruption as a cycle that can be repeated. Init records the emitter's starting
 * values, activateVolcano() restores them and starts the update, and each frame weakens the sparks
 * until stopVolcano() ends the cycle and tells the delegate.
 */
#include "minigames/HXFireworkVolcano.h"

#include "engine/QKDirector.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "minigames/HXVolcanoDelegate.h"
#include "platform/Log.h"

Ptr<HXFireworkVolcano> HXFireworkVolcano::volcanoWithDelegate(HXVolcanoDelegate* delegate, const char* emitterFile) {
    auto v = make<HXFireworkVolcano>();
    v->delegate_ = delegate;
    if (!v->initWithEmitterFile(emitterFile)) return nullptr;
    return v;
}

HXFireworkVolcano::~HXFireworkVolcano() { removeAllChildrenWithCleanup(true); }

bool HXFireworkVolcano::initWithEmitterFile(const char* emitterFile) {
    volcanoSprite_ = QKSprite::spriteWithSpriteFrameName(kFrame);
    volcanoSprite_->setPosition(Point(0, 0));
    addChildZ(volcanoSprite_.get(), 1);
    volcanoEmitter_ = QKParticleSystem::systemWithFile(emitterFile);
    if (volcanoEmitter_) {
        volcanoEmitter_->setPosition(Point(0, qkContentScaleFactor() == 1.0f ? 23.0f : 45.0f));
        addChildZ(volcanoEmitter_.get(), 2);
        volcanoEmitter_->stopSystem();
        // Kept because update() wears these values down in the emitter itself; without them a
        // second eruption would start as weak as the last one ended.
        initialParticleSpeed_ = volcanoEmitter_->speed();
        initialParticleSpeedVar_ = volcanoEmitter_->speedVar();
        initialParticleEmissionRate_ = volcanoEmitter_->emissionRate();
    } else {
        QKLog("HXFireworkVolcano: no sparks from %s: its eruptions end at once", emitterFile);
    }
    isActive_ = false;
    return true;
}

void HXFireworkVolcano::activateVolcano() {
    if (isActive_) return;
    if (volcanoEmitter_) {
        volcanoEmitter_->setSpeed(initialParticleSpeed_);
        volcanoEmitter_->setSpeedVar(initialParticleSpeedVar_);
        volcanoEmitter_->setEmissionRate(initialParticleEmissionRate_);
        volcanoEmitter_->resetSystem();
    }
    frames_ = 0;
    scheduleUpdate();
    isActive_ = true;
}

void HXFireworkVolcano::update(float) {
    ++frames_;
    const float scale = qkContentScaleFactor();
    // With no emitter the eruption ends on its first frame, so the delegate still hears of it, and
    // only after activateVolcano() has returned.
    if (!volcanoEmitter_) {
        stopVolcano();
        return;
    }
    volcanoEmitter_->setSpeed(volcanoEmitter_->speed() - 0.1f * scale);
    volcanoEmitter_->setSpeedVar(volcanoEmitter_->speedVar() - 0.02f * scale);
    // The decay multiplies, so it slows as the rate falls: at scale 1 a rate of 170 needs about
    // 462 frames to reach the bound of 85.
    volcanoEmitter_->setEmissionRate(volcanoEmitter_->emissionRate() * decayFor(scale));
    if (volcanoEmitter_->emissionRate() <= stopRateFor(scale)) stopVolcano();
}

void HXFireworkVolcano::stopVolcano() {
    if (volcanoEmitter_) volcanoEmitter_->stopSystem();
    unscheduleUpdate();
    // Cleared before the delegate is told, so the delegate may call activateVolcano() again from
    // within the callback. Stopping an idle volcano reports to it as well.
    isActive_ = false;
    if (delegate_) {
        Ptr<HXFireworkVolcano> keep(this);
        delegate_->volcanoDidFinished(this);
    }
}
