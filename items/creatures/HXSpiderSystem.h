// The nest of small spiders that bursts out of a doll the black widows have melted: a
// particle system whose spiders, once they fall to just above the ground line, run
// sideways away from where they came from and face the way they run. It patters
// ("food_fall.wav", fading out over its first 2.5 s) every update.
#pragma once

#include "engine/QKParticleSystemQuad.h"

class HXSpiderSystem : public QKParticleSystemQuad {
public:
    static constexpr float kSoundWindow = 0.15f;

    static Ptr<HXSpiderSystem> systemWithFile(const std::string& file);

    void preStep(float dt) override;

    // The patter's volume after t seconds: 0.3 falling by 0.12 a second, never below 0.
    static float patterVolumeFor(float t);
    // A spider at p running along d, for a system at x with the horizontal spread posVarX
    // and the ground line at groundY (points): once below it and not rising it turns
    // sideways, away from x. Its flip is set either way.
    static void steerParticle(sQKParticle& p, float x, float posVarX, float groundY);

    float totalElapsed() const { return totalElapsed_; }
    std::string className() const override { return "HXSpiderSystem"; }

private:
    float totalElapsed_ = 0;
};
