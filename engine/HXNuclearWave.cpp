/*
 * Displaces grid vertices on every update: first an outward push for those inside the travelling
 * ring, then random jitter for those in two boxes around the blast point. Each vertex starts from
 * its original position, so displacements do not add up from frame to frame.
 */
#include "engine/HXNuclearWave.h"

#include <cmath>

#include "engine/QKDirector.h"

namespace {
// The content scale the shimmer regions are measured in, fixed at the first update.
float gWaveContentScale = -1;

float waveContentScale() {
    // Negative means not read yet. A director of another type gives 1, which is kept as well.
    if (gWaveContentScale < 0) {
        auto* ios = dynamic_cast<QKDirectorIOS*>(QKDirector::sharedDirector());
        gWaveContentScale = ios ? ios->contentScaleFactor() : 1;
    }
    return gWaveContentScale;
}
}  // namespace

HXNuclearWave::HXNuclearWave(Point position, float waveHeight, int waves, float speed, float waveWidth,
                             qkGridSize grid, float duration)
    : HXGridWave(position, waveHeight, waves, speed, waveWidth, grid, duration), maxWeight_(speed * waveWidth / 2) {}

Ptr<QKAction> HXNuclearWave::copy() const {
    // The constructor takes the full width, so the stored half is doubled again.
    return withAmplitudes(make<HXNuclearWave>(position_, waveHeight_, waves_, waveSpeed_, width_ * 2, gridSize_, duration_).get());
}

void HXNuclearWave::update(float) {
    const float c = waveContentScale();
    const float e = elapsed_, s = waveSpeed_;
    for (int i = 0; i <= gridSize_.x; ++i) {
        for (int j = 0; j <= gridSize_.y; ++j) {
            qkVertex3F v = originalVertex({i, j});
            const Point off(v.x - position_.x, v.y - position_.y);
            const float d = off.length();
            // The test for d > 0 leaves out a vertex exactly on the blast point, which has no
            // direction and would divide by zero.
            if (d >= s * (e - width_) && d <= s * (e + width_) && d > 0) {
                // With speed 100 and waveWidth 2, maxWeight_ is 100. At 3 seconds the inner edge,
                // d = 200, gives 200, the middle 100 and the outer edge 0, before waveHeight_ is
                // applied as the exponent.
                const double o = std::fabs(std::trunc(maxWeight_ - (d - s * e)));
                const auto m = static_cast<float>(std::pow(o, static_cast<double>(waveHeight_)));
                v.x += m * off.x / d;
                v.y += m * off.y / d;
            }
            // The blast column, then (with the vertex as it now stands) the cap above it.
            auto xOffset = [&] { return std::trunc(position_.x - v.x); };
            auto yOffset = [&] { return v.y - position_.y; };
            if (std::fabs(xOffset()) < 50 * c && yOffset() > -50 * c && yOffset() < 120 * c) {
                v.x += jitter();
                v.y += jitter();
            }
            if (std::fabs(xOffset()) < 110 * c && yOffset() > 120 * c && yOffset() < 320 * c) {
                v.x += jitter();
                v.y += jitter();
            }
            setVertex({i, j}, v);
        }
    }
}
