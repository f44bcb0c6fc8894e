/*
 * Puts a snow particle system on the game layer and starts the background tune in init, then
 * undoes both in the destructor. A file-level pointer, set as the last step of init and returned
 * by liveController, gives a non-owning way to reach the controller.
 */
#include "packs/holidays/HXSnowController.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXGameLayer.h"
#include "engine/HXWorldGlobals.h"
#include "packs/holidays/HXChristmasDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXSnowController, HXGameItemController);

namespace {
HXSnowController* gLive = nullptr;
}

HXSnowController* HXSnowController::liveController() { return gLive; }

bool HXSnowController::init() {
    publishChristmasSection();
    if (!HXGameItemController::init()) return false;
    particleSystem_ = make<HXSnowParticleSystem>();
    if (particleSystem_->initWithFile(kSnowFile)) {
        particleSystem_->setEnableScreenEffect(false);
        particleSystem_->setPosition(Point(HXWorldCenter.x, HXWorldSize.y + 1) * HXPTMRatio);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(particleSystem_.get(), kSnowZ);
    } else {
        qkLogMissingResource(kSnowFile);
        // A missing particle file is not fatal: init goes on to the music and returns true, and
        // the destructor skips the null pointer.
        particleSystem_ = nullptr;
    }
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playBackGroundMusic(kMusic);
    gLive = this;
    return true;
}

HXSnowController::~HXSnowController() {
    // The comparison keeps an old controller, destroyed after its successor's init, from clearing
    // the successor's entry.
    if (gLive == this) gLive = nullptr;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->stopBackGroundMusic(kMusic);
    if (particleSystem_) particleSystem_->removeFromParentAndCleanup(true);
    particleSystem_ = nullptr;
}
