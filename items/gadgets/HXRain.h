// The rain on the game layer: the drop system over the whole width, 10 points above the top
// edge, and the looped rain sound. Every 0.1 s it slants the drops by the device's tilt;
// once asked to go, it lets 40 fewer drops live at each tick and leaves when 50 or fewer
// are allowed.
#pragma once

#include "engine/QKNode.h"
#include "audio/JQSource.h"
#include "items/gadgets/HXRainParticleSystem.h"


class HXRain : public QKNode {
public:
    static constexpr int kTag = 343;
    static constexpr int kZ = 95;
    static constexpr float kTick = 0.1f;
    static constexpr const char* kFile = "Rain.plist";
    static constexpr const char* kSound = "Rain.wav";

    ~HXRain() override;
    bool init();
    std::string className() const override { return "HXRain"; }
    void update(float dt) override;
    void startRemove() { isNeedToDestroy_ = true; }
    void destroy();

    // The emission angle (degrees) and the drops' gravity for the tilt value a.
    static float emissionAngle(float a);
    static Point dropGravity(float a, float maxGravity);

    HXRainParticleSystem* rainSystem() const { return rainSystem_.get(); }
    void setRainSystem(HXRainParticleSystem* s) { rainSystem_ = s; }
    float maxGravity() const { return maxGravity_; }
    bool isNeedToDestroy() const { return isNeedToDestroy_; }
    bool hasSound() const { return rainSound_ != nullptr; }
    static HXRain* liveRain();

private:
    void releaseSound();

    Ptr<HXRainParticleSystem> rainSystem_;
    float maxGravity_ = 0;
    bool isNeedToDestroy_ = false;
    Ptr<JQSource> rainSound_;
};
