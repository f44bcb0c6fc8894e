/*
 * Runs a smoking item through three timers in a row: the fuse, a 60 Hz follow-up while the smoke
 * lasts, and the wait for the fade-out. The timers repeat, so each callback unschedules itself
 * before the next stage begins. The emitter is made and put in the layer at the start but kept
 * stopped until the fuse has burnt down. The looped sound spans the second stage and is also
 * stopped if the item is taken away early.
 */
#include "packs/independence/HXSmokeBomb.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKTextureCache.h"
#include "packs/independence/HXTreatsDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXSmokeBomb, HXSimpleObject);

namespace {
constexpr const char* kBangSound = "sm_bomb_expl.wav";
constexpr const char* kSmokeSound = "sm_bomb_smoke.wav";
constexpr float kFollowInterval = 1.0f / 60;
constexpr float kFadeTime = 1.0f;
}  // namespace

HXSmokeBomb::~HXSmokeBomb() {
    // Smoke already in the air finishes.
    if (smokeBombSystem_) smokeBombSystem_->removeInactiveSystem();
}

bool HXSmokeBomb::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    smokeTextureName_ = dict->stringValueForKeyDefaultValue("particleSystemTexture", "");
    smokeBombSystem_ = QKParticleSystem::systemWithFile(kSmokeFile);
    if (smokeBombSystem_) {
        // Replaces the file's colours: the smoke starts opaque white and fades to nothing.
        smokeBombSystem_->setStartColor(qkColor4F{1, 1, 1, 1});
        smokeBombSystem_->setEndColor(qkColor4F{0, 0, 0, 0});
        if (!smokeTextureName_.empty()) {
            if (QKTexture2D* t = QKTextureCache::sharedTextureCache()->addImage(smokeTextureName_))
                smokeBombSystem_->setTexture(t);
            else
                QKLog("HXSmokeBomb: no smoke image \"%s\"; the smoke keeps its own texture", smokeTextureName_.c_str());
        }
        // Keeps the emitter quiet during the fuse; startSmoke resets it.
        smokeBombSystem_->stopSystem();
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(smokeBombSystem_.get(), kSmokeZ);
    }
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXSmokeBomb::startSmoke), kFuse);
    HXPublishTreatsSections();
    return true;
}

void HXSmokeBomb::startSmoke(float) {
    NSObjectScheduling::unschedule(this, schedule_selector(HXSmokeBomb::startSmoke));
    smokeStarted_ = true;
    if (smokeBombSystem_ && objBody_) {
        const b2Vec2 p = objBody_->GetPosition();
        // The node stays at the layer's origin and only the emission centre moves, so the body's
        // position in points can be used directly.
        smokeBombSystem_->setPosition(Point(0, 0));
        smokeBombSystem_->setCenterOfGravity(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
        // Reset after the centre is set, so that the first smoke comes from where the bomb lies
        // now.
        smokeBombSystem_->resetSystem();
    }
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playSingleSound(kBangSound);
    playLoopedSound(kSmokeSound);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXSmokeBomb::updatePosition), kFollowInterval);
}

void HXSmokeBomb::updatePosition(float) {
    if (smokeBombSystem_ && objBody_) {
        const b2Vec2 p = objBody_->GetPosition();
        smokeBombSystem_->setCenterOfGravity(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
    }
    // The emitter's own running time decides when the smoke is over. Without an emitter this stage
    // ends on its first tick.
    if (smokeBombSystem_ && smokeBombSystem_->active()) return;
    NSObjectScheduling::unschedule(this, schedule_selector(HXSmokeBomb::updatePosition));
    smokeEnded_ = true;
    stopLoopedSound(kSmokeSound);
    if (sprite()) sprite()->runAction(QKFadeOut::actionWithDuration(kFadeTime).get());
    // The same constant times the fade and the removal, so the bomb goes as it becomes invisible.
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXSmokeBomb::removeBomb), kFadeTime);
}

void HXSmokeBomb::removeBomb(float) {
    NSObjectScheduling::unschedule(this, schedule_selector(HXSmokeBomb::removeBomb));
    postSuicideNotification();
}

// Can come at any stage, so it cancels whichever timer is pending and ends the loop before the
// base class cleans up.
void HXSmokeBomb::objectWillRemoveFromCache() {
    NSObjectScheduling::unscheduleAllSelectors(this);
    NSObjectScheduling::stopAllActions(this);
    if (smokeBombSystem_) smokeBombSystem_->stopSystem();
    stopLoopedSound(kSmokeSound);
    HXSimpleObject::objectWillRemoveFromCache();
}
