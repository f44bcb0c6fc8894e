/*
 * Runs particle streams for several fingers at once, with one record per finger in touchMap_. A
 * new touch builds the record, moves turn its systems about the stored starting point, and lifting
 * the finger stops them, books the time and drops the record. The per-frame update reads the same
 * records to place one loop sound for all the streams.
 */
#include "items/framework/HXParticleSystemController.h"

#include "audio/JQSource.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKFileUtils.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/StreamControllerSupport.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXParticleSystemController, HXGameItemController);

HXParticleSystemController::~HXParticleSystemController() {
    stopGrumboVomiting();
    touchMap_.clear();
}

bool HXParticleSystemController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    systemNames_.clear();
    const Value names = dict ? dict->objectForKey("systemName") : Value();
    if (names.isString()) {
        systemNames_.push_back(names.str());
    } else if (const Array* list = names.array()) {
        for (size_t i = 0; i < list->count(); ++i)
            if (list->at(i).isString()) systemNames_.push_back(list->at(i).str());
    }
    // Failing here is what lets touchesBegin read systemNames_[0] unchecked. It also proves that
    // dict is not null for the reads below, since a name can only have come from it. Entries of a
    // list that are not strings were skipped, so the first string becomes the main system.
    if (systemNames_.empty()) {
        QKLog("HXParticleSystemController: no \"systemName\"; the item sprays nothing");
        return false;
    }
    // Negative values are raised to 0 before the cast; otherwise -1 would become a huge unsigned
    // limit. A limit of 0 lets no finger start a stream. On a device of performance class below 1,
    // "maxSystems3G" replaces the limit, and when that key is absent the value read here stays.
    maxSystems_ = static_cast<unsigned>(std::max(0, dict->intValueForKeyDefaultValue("maxSystems", 1)));
    if (QKDevice* device = QKDevice::currentDevice(); device && device->performanceClass() < 1)
        maxSystems_ = static_cast<unsigned>(std::max(0, dict->intValueForKeyDefaultValue("maxSystems3G", static_cast<int>(maxSystems_))));
    loopSoundName_ = dict->stringValueForKeyDefaultValue("loopSoundName", "");
    statisticsKey_ = dict->stringValueForKeyDefaultValue("StatisticsKey", "");
    scheduleUpdate();
    return true;
}

void HXParticleSystemController::touchesBegin(const QKTouchSet& touches) {
    for (const Ptr<QKTouch>& touch : touches) {
        // The count includes fingers accepted earlier in this loop. A touch that already has a
        // record is ignored, so its running systems are not replaced.
        if (!touch || touchMap_.count() >= maxSystems_ || touchMap_.get(touch.get())) continue;
        const Point at = HXGameLayer::touchLocation(touch.get());
        Ptr<QKParticleSystem> main = HXParticleSystemsCache::systemWithFile(systemNames_[0]);
        if (!main) return;  // logged by the loader
        main->setAutoRemoveOnFinish(true);
        main->setPosition(at);
        main->resetSystem();
        auto* info = new _sHXParticleTouchInfo;
        for (size_t i = 1; i < systemNames_.size(); ++i) {
            Ptr<QKParticleSystem> follower = HXParticleSystemsCache::systemWithFile(systemNames_[i]);
            // A follower that fails to load is left out and the stream runs without it, unlike the
            // main system, without which no record is made.
            if (!follower) continue;
            follower->setAutoRemoveOnFinish(true);
            follower->resetSystem();
            follower->bindToNodeRelativePositionUpdateAngle(main.get(), Point(0, 0), false);
            info->followers.push_back(follower);
        }
        info->sound = startStreamLoop(loopSoundName_).get();
        // The touch-down point is kept because touchesMoved aims from it, not from the previous
        // position.
        info->x = at.x;
        info->y = at.y;
        info->system = main.get();
        info->startTime = Clock::sharedNow();
        touchMap_.set(touch.get(), info);
    }
}

void HXParticleSystemController::touchesMoved(const QKTouchSet& touches) {
    for (const Ptr<QKTouch>& touch : touches) {
        _sHXParticleTouchInfo* info = touch ? touchMap_.get(touch.get()) : nullptr;
        if (!info || !info->system) continue;
        const float angle = aimStream(info->system.get(), info->x, info->y, HXGameLayer::touchLocation(touch.get()));
        // Followers were bound with angle updating off, so the main system's new angle has to be
        // handed to them here.
        for (const Ptr<QKParticleSystem>& follower : info->followers) follower->setAngle(angle);
    }
}

void HXParticleSystemController::touchesEnded(const QKTouchSet& touches) {
    for (const Ptr<QKTouch>& touch : touches)
        if (touch) removeMapValueForTouch(touch.get());
}

void HXParticleSystemController::removeMapValueForTouch(QKTouch* touch) {
    _sHXParticleTouchInfo* info = touchMap_.get(touch);
    if (!info) return;
    if (!statisticsKey_.empty()) {
        // The cast drops fractions: 2.9 seconds add 2 and 0.8 adds 0. A negative difference counts
        // as 0.
        const double seconds = Clock::sharedNow() - info->startTime;
        HXGlobalStatistic::sharedStatistic()->increaseStatisticsForKeyByValue(statisticsKey_,
                                                                             static_cast<int>(std::max(0.0, seconds)));
    }
    // The systems are stopped, not taken off the screen, so that particles in flight can finish.
    // This precedes touchMap_.remove because the record supplies the pointers used here.
    if (QKParticleSystem* main = info->system.get()) {
        main->setAutoRemoveOnFinish(true);
        main->stopSystem();
    }
    for (const Ptr<QKParticleSystem>& follower : info->followers) follower->stopSystem();
    touchMap_.remove(touch);
}

namespace {
struct EmitterSum : HXObjcToCppMap<QKTouch, _sHXParticleTouchInfo>::IEnumerator {
    Point sum;
    void visit(QKTouch*, _sHXParticleTouchInfo* info) override {
        if (info->system) sum = Point(sum.x + info->system->position().x, sum.y + info->system->position().y);
    }
};
}  // namespace

Point HXParticleSystemController::getAverageEmittersPosition() const {
    // Avoids dividing by zero. With systems at (100, 50) and (300, 150) the result is (200, 100).
    if (touchMap_.count() == 0) return Point();
    EmitterSum sum;
    const_cast<HXObjcToCppMap<QKTouch, _sHXParticleTouchInfo>&>(touchMap_).enumerate(sum);
    const float n = static_cast<float>(touchMap_.count());
    return Point(sum.sum.x / n, sum.sum.y / n);
}

void HXParticleSystemController::update(float) {
    if (touchMap_.count() == 0 || loopSoundName_.empty()) return;
    Ptr<JQSource> source = startStreamLoop(loopSoundName_);
    if (!source) return;
    const Point at = getAverageEmittersPosition();
    source->setB2Pos(Point(at.x / HXPTMRatio, at.y / HXPTMRatio));
}
