/*
 * Lets several fingers pull tape at once: a touch is the key to its own strip from touchesBegin
 * through the moves to touchesEnded, where the strip leaves the map and goes to the objects cache.
 * The touch handlers do no sound work; a move merely raises moveWasDetected_. The per-frame update
 * spends that flag, picks the strip with the largest passed length and turns its speed into the
 * gain, pitch and place of one shared loop.
 */
#include "items/gadgets/HXAdhesiveTapeController.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXAdhesiveTapeController, HXGameItemController);

// The gain climbs in a straight line from 0 at 20 to 1 at 2060 and is capped there; the pitch
// follows it from half to double. At 1040 the gain is 1020 / 2040 = 0.5 and the pitch 2^0 = 1.
// There is no lower bound, so the speed must be above kSilentSpeed or the gain turns negative.
void HXAdhesiveTapeController::rollSoundForSpeed(float v, float& gain, float& pitch) {
    gain = std::min((v - kSilentSpeed) / (kFullSpeed - kSilentSpeed), 1.0f);
    pitch = std::pow(2.0f, 2 * gain - 1);
}

HXAdhesiveTapeController::~HXAdhesiveTapeController() {
    touchMap_.clear();
    adhesiveRollSound_ = nullptr;
}

bool HXAdhesiveTapeController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    itemID_ = HXObjectFactory::sharedFactory()->getItemIDForName(itemName());
    if (itemID_.empty()) itemID_ = HXAdhesiveTape::kItemID;
    return true;
}

void HXAdhesiveTapeController::onEnter() {
    HXGameItemController::onEnter();
    scheduleUpdate();
}

void HXAdhesiveTapeController::onExit() {
    unscheduleUpdate();
    HXGameItemController::onExit();
}

void HXAdhesiveTapeController::touchesBegin(const QKTouchSet& touches) {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    for (const auto& touch : touches) {
        // A touch refused here gets no map entry, so its later moves and its end are ignored.
        if (!registry || !registry->canAddNewObjectOfTypeLimit(itemID_, kStripsLimit)) continue;
        auto strip = make<HXAdhesiveTape>();
        if (strip->initWithStartLoaction(HXGameLayer::touchLocation(touch.get()))) touchMap_[touch.get()] = strip;
    }
}

void HXAdhesiveTapeController::touchesMoved(const QKTouchSet& touches) {
    moveWasDetected_ = true;
    for (const auto& touch : touches) {
        auto it = touchMap_.find(touch.get());
        if (it != touchMap_.end()) it->second->moveLocation(HXGameLayer::touchLocation(touch.get()));
    }
}

void HXAdhesiveTapeController::touchesEnded(const QKTouchSet& touches) {
    for (const auto& touch : touches) {
        auto it = touchMap_.find(touch.get());
        if (it == touchMap_.end()) continue;
        // Held locally because the erase drops the map's reference before the strip is finished
        // and handed over.
        Ptr<HXAdhesiveTape> strip = it->second;
        touchMap_.erase(it);
        strip->endLocation(HXGameLayer::touchLocation(touch.get()));
        if (HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache())
            registry->addNewObjectWithLimit(strip.get(), kStripsLimit);
    }
}

void HXAdhesiveTapeController::update(float dt) {
    if (!moveWasDetected_) {
        setIsRollSoundRunning(false);
        return;
    }
    float largest = 0;
    HXAdhesiveTape* fastest = nullptr;
    for (auto& [touch, strip] : touchMap_) {
        const float passed = strip->passedLength();
        // The first strip is taken whatever its length, so fastest stays null only when no strip
        // is being pulled.
        if (!fastest || passed > largest) {
            largest = passed;
            fastest = strip.get();
        }
    }
    const float v = dt > 0 ? largest / dt : 0;
    if (v > kSilentSpeed && adhesiveRollSound_ && fastest) {
        float gain = 0, pitch = 1;
        rollSoundForSpeed(v, gain, pitch);
        adhesiveRollSound_->setGain(gain);
        adhesiveRollSound_->setPitch(pitch);
        const Point at = fastest->curLocation();
        adhesiveRollSound_->setB2Pos(Point(at.x / HXPTMRatio, at.y / HXPTMRatio));
    }
    setIsRollSoundRunning(v > kSilentSpeed);
    moveWasDetected_ = false;
}

void HXAdhesiveTapeController::setIsRollSoundRunning(bool running) {
    // update calls this again and again while the tape moves; without the early return the loop
    // would restart each time.
    if (running == isRollSoundRunning_) return;
    isRollSoundRunning_ = running;
    if (running) {
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) adhesiveRollSound_ = audio->playLoopedSound(kRollSound);
    } else {
        adhesiveRollSound_ = nullptr;
    }
}
