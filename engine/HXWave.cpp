/*
 * Deforms a node's 3D grid for ring-shaped waves and lets several of them share it.
 * startWithTarget counts a wave into the grid and stop counts it out again, so the two belong in
 * pairs. In between, each update moves the ring on by the wave's own clock, pushes the vertices
 * under it outward and shakes those it has passed.
 */
#include "engine/HXWave.h"

#include <cfloat>
#include <cmath>

#include "engine/QKNode.h"
#include "engine/QKScheduler.h"
#include "platform/Clock.h"

// ---- the shared grid ------------------------------------------------------------------------

Ptr<QKAction> HXGridWave::withAmplitudes(Ptr<HXGridWave> copy) const {
    copy->setAmplitude(amplitude_);
    copy->setAmplitudeRate(amplitudeRate_);
    return copy.get();
}

float HXGridWave::jitter() { return static_cast<float>(Random::next32() % 5); }

void HXGridWave::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    QKNode* node = qkActionTargetNode(target);
    if (!node) return;
    QKGridBase* current = node->grid();
    // A grid of the same size that an earlier wave left switched off is used again instead of
    // building a new one.
    if (current && current->gridSize() == gridSize_) current->setActive(true);
    if (current && current->active()) {
        current->setReuseGrid(current->reuseGrid() + 1);
        sharedGrid_ = current;
        return;
    }
    Ptr<QKGridBase> g = grid();
    if (!g) return;  // logged by the grid
    node->setGrid(g);
    g->setActive(true);
    g->setReuseGrid(g->reuseGrid() + 1);
    sharedGrid_ = g.get();
}

void HXGridWave::stop() {
    if (QKGridBase* g = sharedGrid_.get()) {
        g->setReuseGrid(g->reuseGrid() - 1);
        // With two waves running the count is 2: the first stop leaves 1 and the grid on, the
        // second switches it off.
        if (g->reuseGrid() <= 0) {
            g->setReuseGrid(0);
            g->setActive(false);
        }
    }
    sharedGrid_ = nullptr;
    QKGrid3DAction::stop();
}

// ---- the general wave ----------------------------------------------------------------------------

HXWave::HXWave(Point position, float waveHeight, int waves, float speed, float waveWidth, float startRadius,
               qkGridSize grid, float duration)
    : HXGridWave(position, waveHeight, waves, speed, waveWidth, grid, duration), startRadius_(startRadius) {}

Ptr<QKAction> HXWave::copy() const {
    // The constructor halves the width, so a stored 50 is passed as 100.
    return withAmplitudes(
        make<HXWave>(position_, waveHeight_, waves_, waveSpeed_, width_ * 2, startRadius_, gridSize_, duration_).get());
}

void HXWave::update(float t) {
    const float scale = QKScheduler::sharedScheduler()->timeScale();
    // Each call adds to the clock: t = 0.5 at scale 1 adds 0.25. A scale of 0 counts as 1, which
    // avoids a division by zero.
    animateTime_ = static_cast<float>(animateTime_ + 0.5 * t / (scale > 0 ? scale : 1.0f));
    const float R = animateTime_ * waveSpeed_;
    const float F = std::max(0.0f, 1 - animateTime_ / duration_);
    const float inner = startRadius_ + R - width_, outer = startRadius_ + R + width_;
    for (int i = 0; i <= gridSize_.x; ++i) {
        for (int j = 0; j <= gridSize_.y; ++j) {
            qkVertex3F v = vertex({i, j});
            const Point off(v.x - position_.x, v.y - position_.y);
            const float d = off.length();
            // The blast point itself has no outward direction, and the push below divides by d.
            if (d < FLT_EPSILON) continue;
            if (d >= inner && d <= outer) {
                // The push is strongest at the ring's inner edge. With width_ 50, the ring's
                // middle at 200 and d 180, o is 70; an exponent of 0.5 then gives about 8.4
                // points.
                const double o = std::fabs(std::trunc(width_ - (d - (R + startRadius_))));
                const auto m = static_cast<float>(std::pow(o, static_cast<double>(F * waveHeight_)));
                v.x += m * off.x / d;
                v.y += m * off.y / d;
            }
            if (d < inner) {
                // jitter() is never negative, so the shaking goes towards +x and +y, and it fades
                // out with F.
                v.x += F * jitter();
                v.y += F * jitter();
            }
            setVertex({i, j}, v);
        }
    }
}
