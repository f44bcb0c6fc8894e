// The controller of items that are streams of particles (a flame, a spray): each finger,
// up to "maxSystems", holds the systems of "systemName" (the first follows the finger,
// the others ride on it), aimed away from where the finger went down, with the looped
// "loopSoundName" placed at the systems' mean position, and adds its whole seconds of
// use to the statistics counter "StatisticsKey". Leaving stops a running vomit action.
#pragma once

#include <string>
#include <vector>

#include "audio/JQSource.h"
#include "core/HXGameItemController.h"
#include "engine/HXObjcToCppMap.h"
#include "engine/cppAutoPointer.h"
#include "engine/QKParticleSystem.h"
#include "platform/Clock.h"


struct _sHXParticleTouchInfo {
    float x = 0, y = 0;
    cppAutoPointer<QKParticleSystem*, cppAutoPointerPolicies::PolicyRetain> system;
    double startTime = 0;  // seconds of the game clock
    cppAutoPointer<JQSource*, cppAutoPointerPolicies::PolicyRetain> sound;
    std::vector<Ptr<QKParticleSystem>> followers;
};

class HXParticleSystemController : public HXGameItemController {
public:
    ~HXParticleSystemController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void removeMapValueForTouch(QKTouch* touch);
    Point getAverageEmittersPosition() const;
    void update(float dt) override;

    size_t systemCount() const { return touchMap_.count(); }
    const _sHXParticleTouchInfo* infoForTouch(QKTouch* touch) const { return touchMap_.get(touch); }
    unsigned maxSystems() const { return maxSystems_; }
    const std::vector<std::string>& systemNames() const { return systemNames_; }

    std::string className() const override { return "HXParticleSystemController"; }

protected:
    HXObjcToCppMap<QKTouch, _sHXParticleTouchInfo> touchMap_;
    std::string loopSoundName_;
    std::vector<std::string> systemNames_;
    unsigned maxSystems_ = 1;
    std::string statisticsKey_;
};
