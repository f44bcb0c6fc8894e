// A volcano of the fireworks game: on the ground at a side, it erupts sparks whose speed
// and emission fall away frame by frame; when the emission has fallen to its bound the
// eruption stops and the controller hears of it.
#pragma once

#include "engine/QKNode.h"

class HXVolcanoDelegate;
class QKParticleSystem;
class QKSprite;

class HXFireworkVolcano : public QKNode {
public:
    static constexpr const char* kFrame = "Game Fireworks_Vulcan.png";
    static constexpr const char* kEmitterFile = "volcanoEmitter.plist";

    static Ptr<HXFireworkVolcano> volcanoWithDelegate(HXVolcanoDelegate* delegate, const char* emitterFile = kEmitterFile);
    ~HXFireworkVolcano() override;
    bool initWithEmitterFile(const char* emitterFile);
    void activateVolcano();
    void update(float dt) override;
    void stopVolcano();
    bool isActive() const { return isActive_; }
    void setDelegate(HXVolcanoDelegate* d) { delegate_ = d; }
    // The emission's decay per frame and the rate at which the eruption stops, by content scale.
    static float decayFor(float scale) { return scale == 1.0f ? 0.9985f : 0.9975f; }
    static float stopRateFor(float scale) { return scale == 1.0f ? 85.0f : 100.0f; }
    QKParticleSystem* emitter() const { return volcanoEmitter_.get(); }
    unsigned eruptionFrames() const { return frames_; }

    std::string className() const override { return "HXFireworkVolcano"; }

private:
    Ptr<QKSprite> volcanoSprite_;
    Ptr<QKParticleSystem> volcanoEmitter_;
    float initialParticleSpeed_ = 0, initialParticleSpeedVar_ = 0, initialParticleEmissionRate_ = 0;
    HXVolcanoDelegate* delegate_ = nullptr;  // the controller, which clears it when it goes
    bool isActive_ = false;
    unsigned frames_ = 0;
};
