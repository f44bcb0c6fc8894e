/*
 * Plays one looped fizz sound for all the flying soda bottles together. The first update that
 * finds a bottle in flight starts the loop, later ones set its gain to the bottles' mean
 * attenuation, and onExit drops it.
 */
#include "items/gadgets/HXSodaWaterController.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "items/gadgets/HXSodaWater.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXSodaWaterController, HXGameItemController);

float HXSodaWaterController::averageFizz() {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (!registry) return -1;
    float sum = 0;
    int flying = 0;
    for (const Ptr<HXGameObject>& o : registry->getObjectsKindOfClass("HXSodaWater"))
        if (auto* soda = dynamic_cast<HXSodaWater*>(o.get()); soda && soda->isFlying()) {
            sum += soda->soundAttenuation();
            ++flying;
        }
    // The value -1 marks that no bottle flies, because 0 is a possible mean. Two bottles at 0.4
    // and 0.8 give 0.6.
    return flying ? sum / static_cast<float>(flying) : -1;
}

void HXSodaWaterController::onEnter() {
    HXDragableObjectController::onEnter();
    scheduleUpdate();
}

void HXSodaWaterController::onExit() {
    unscheduleUpdate();
    fizz_ = nullptr;
    HXDragableObjectController::onExit();
}

void HXSodaWaterController::update(float) {
    const float average = averageFizz();
    if (average < 0) return;
    if (!fizz_)
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) fizz_ = audio->playLoopedSound(HXSodaWater::kFizzSound);
    if (fizz_) fizz_->setMasterGain(average);
}
