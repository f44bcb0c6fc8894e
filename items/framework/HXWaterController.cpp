/*
 * Turns finger touches into liquid streams. The init checks the class name and reads the settings;
 * each accepted touch then creates a system of that class, starts it with its sound and stores
 * both in a map keyed by the touch. Moves and lifts look the touch up there, so a finger that was
 * never accepted is ignored until it leaves.
 */
#include "items/framework/HXWaterController.h"

#include "audio/JQSource.h"
#include "core/HXGameLayer.h"
#include "engine/QKDirector.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/StreamControllerSupport.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

#include <algorithm>

GRUMBO_REGISTER_CLASS(HXWaterController, HXGameItemController);

HXWaterController::~HXWaterController() {
    stopGrumboVomiting();
    touchMap_.clear();
}

bool HXWaterController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    className_ = dict ? dict->stringValueForKeyDefaultValue("className", "") : "";
    // A null dictionary gives an empty class name and is refused here, which is why dict is used
    // without a check further down.
    if (className_.empty() || !ClassRegistry::shared().isKindOf(className_, "QKParticleSystem")) {
        QKLog("HXWaterController: \"className\" \"%s\" is not a particle system class", className_.c_str());
        return false;
    }
    currentSoundName_ = dict->stringValueForKeyDefaultValue("soundName", "");
    particleSystemName_ = dict->stringValueForKeyDefaultValue("systemName", "");
    const float scale = QKDirector::sharedDirector()->contentScaleFactor();
    const int asked = dict->intValueForKeyDefaultValue("maxParticles", 600);
    // Half the asked number, times the screen scale: 600 gives 300 at scale 1 and 600 at scale 2.
    // Zero or a negative number is first raised to 1, and the outer max keeps the result from
    // falling below 1.
    maxParticles_ = static_cast<unsigned>(std::max(1.0f, static_cast<float>(std::max(asked, 1)) * scale * 0.5f));
    return true;
}

QKParticleSystem* HXWaterController::systemForTouch(QKTouch* touch) const {
    const _sHXWaterTouchInfo* info = touchMap_.get(touch);
    return info ? info->system.get() : nullptr;
}

void HXWaterController::touchesBegin(const QKTouchSet& touches) {
    for (const Ptr<QKTouch>& touch : touches) {
        if (!touch || touchMap_.count() >= kMaxFingers || touchMap_.get(touch.get())) continue;
        const Point at = HXGameLayer::touchLocation(touch.get());
        Ptr<QKParticleSystem> system = ptr_cast<QKParticleSystem>(ClassRegistry::shared().create(className_));
        // Gives up on the remaining touches too, since they would be created from the same class
        // name.
        if (!system) return;
        const bool made = particleSystemName_.empty() ? system->initWithTotalParticles(maxParticles_)
                                                      : system->initWithFile(particleSystemName_);
        if (!made) {
            QKLog("HXWaterController: the %s system could not be made", className_.c_str());
            return;
        }
        system->setPosition(at);
        system->setAutoRemoveOnFinish(true);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(system.get(), kSystemZ);
        system->resetSystem();
        auto* info = new _sHXWaterTouchInfo;
        // The local pointer goes at the end of this pass; the retaining pointer in the info keeps
        // the system for later moves, even when there is no layer to hold it.
        info->system = system.get();
        info->sound = startStreamLoop(currentSoundName_).get();
        // The touch-down point stays fixed in the info, and every move aims the stream from it to
        // the finger's current place.
        info->x = at.x;
        info->y = at.y;
        touchMap_.set(touch.get(), info);
    }
}

void HXWaterController::touchesMoved(const QKTouchSet& touches) {
    for (const Ptr<QKTouch>& touch : touches) {
        _sHXWaterTouchInfo* info = touch ? touchMap_.get(touch.get()) : nullptr;
        if (!info || !info->system) continue;
        aimStream(info->system.get(), info->x, info->y, HXGameLayer::touchLocation(touch.get()));
    }
}

void HXWaterController::touchesEnded(const QKTouchSet& touches) {
    for (const Ptr<QKTouch>& touch : touches) {
        _sHXWaterTouchInfo* info = touch ? touchMap_.get(touch.get()) : nullptr;
        if (!info) continue;
        if (QKParticleSystem* system = info->system.get()) {
            system->stopSystem();
            system->removeInactiveSystem();
        }
        // Removed last, because info and the system taken from it are used above. The lower count
        // lets another finger spray.
        touchMap_.remove(touch.get());
    }
}
