// The liquid items' controller: up to two fingers each spray a liquid system of the
// class the description names ("className"), from its particle file ("systemName") or
// with "maxParticles" particles, aimed away from where the finger went down, with the
// looped "soundName" while the finger is down. Leaving stops a running vomit action.
#pragma once

#include <string>

#include "audio/JQSource.h"
#include "core/HXGameItemController.h"
#include "engine/HXObjcToCppMap.h"
#include "engine/cppAutoPointer.h"
#include "engine/QKParticleSystem.h"


struct _sHXWaterTouchInfo {
    cppAutoPointer<QKParticleSystem*, cppAutoPointerPolicies::PolicyRetain> system;
    cppAutoPointer<JQSource*, cppAutoPointerPolicies::PolicyRetain> sound;
    float x = 0, y = 0;
};

class HXWaterController : public HXGameItemController {
public:
    static constexpr unsigned kMaxFingers = 2;
    static constexpr int kSystemZ = 1070;

    ~HXWaterController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;

    size_t sprayCount() const { return touchMap_.count(); }
    // The system sprayed by the touch, or null.
    QKParticleSystem* systemForTouch(QKTouch* touch) const;
    const std::string& liquidClassName() const { return className_; }
    unsigned maxParticles() const { return maxParticles_; }

    std::string className() const override { return "HXWaterController"; }

private:
    HXObjcToCppMap<QKTouch, _sHXWaterTouchInfo> touchMap_;
    std::string className_;
    std::string currentSoundName_;
    std::string particleSystemName_;
    unsigned maxParticles_ = 600;
};
