// The nuclear bomb's shock wave: a ring travelling at its speed from the blast point,
// pushing hardest at its inner edge, while the mushroom-cloud column above the blast
// point and the cap above it shimmer for the whole action.
#pragma once

#include "engine/HXWave.h"

class HXNuclearWave : public HXGridWave {
public:
    static Ptr<HXNuclearWave> actionWithPositionWaveHeightWavesSpeedWaveWidthGridDuration(
        Point position, float waveHeight, int waves, float speed, float waveWidth, qkGridSize grid, float duration) {
        return make<HXNuclearWave>(position, waveHeight, waves, speed, waveWidth, grid, duration);
    }
    // waveWidth in seconds of travel.
    HXNuclearWave(Point position, float waveHeight, int waves, float speed, float waveWidth, qkGridSize grid,
                  float duration);
    Ptr<QKAction> copy() const override;
    void update(float t) override;

private:
    float maxWeight_;
};
