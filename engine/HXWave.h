// Shock waves of explosions, drawn by deforming the 3D grid through which the play
// field is drawn: a ring runs outward from the blast point and pushes the picture
// outward as it passes; the area it has passed boils. All waves of one grid size on a
// node share one grid (its reuse count tells how many run); the last to stop switches
// the grid off.
//
//   layer->runAction(HXWave::actionWithPositionWaveHeightWavesSpeedWaveWidthStartRadiusGridDuration(
//       blast, 0.65f, 1, speed, width, radius, {20, 20}, 2));
#pragma once

#include "engine/QKGridAction.h"

// The sharing of one grid between the waves that run on a node.
class HXGridWave : public QKGrid3DAction {
public:
    // waveWidth: the ring's whole width; the wave keeps half of it.
    HXGridWave(Point position, float waveHeight, int waves, float speed, float waveWidth, qkGridSize grid,
               float duration)
        : QKGrid3DAction(duration, grid),
          position_(position),
          width_(waveWidth / 2),
          waves_(waves),
          waveHeight_(waveHeight),
          waveSpeed_(speed) {}
    void startWithTarget(Object* target) override;
    void stop() override;

    Point position() const { return position_; }
    void setPosition(Point p) { position_ = p; }
    float amplitude() const { return amplitude_; }
    void setAmplitude(float a) { amplitude_ = a; }
    float amplitudeRate() const { return amplitudeRate_; }
    void setAmplitudeRate(float r) { amplitudeRate_ = r; }

protected:
    // The copy's amplitude settings from this wave's.
    Ptr<QKAction> withAmplitudes(Ptr<HXGridWave> copy) const;
    // Random whole points 0..4 of the boiling.
    static float jitter();
    Point position_;
    float width_;  // half the ring's width
    int waves_;    // kept for callers; the deformation ignores it
    float waveHeight_, waveSpeed_;
    float amplitude_ = 0, amplitudeRate_ = 0;  // kept for callers; the deformation ignores them

private:
    WeakPtr<QKGridBase> sharedGrid_;  // the grid this wave counted itself into
};

class HXWave : public HXGridWave {
public:
    static Ptr<HXWave> actionWithPositionWaveHeightWavesSpeedWaveWidthStartRadiusGridDuration(
        Point position, float waveHeight, int waves, float speed, float waveWidth, float startRadius, qkGridSize grid,
        float duration) {
        return make<HXWave>(position, waveHeight, waves, speed, waveWidth, startRadius, grid, duration);
    }
    HXWave(Point position, float waveHeight, int waves, float speed, float waveWidth, float startRadius,
           qkGridSize grid, float duration);
    Ptr<QKAction> copy() const override;
    void update(float t) override;
    float animateTime() const { return animateTime_; }

private:
    float startRadius_;
    float animateTime_ = 0;  // the wave's own clock
};
