// The damped sideways swing of the price badge and the padlock when the player cannot
// pay: each frame the node moves by k·A·dt·M (k falling from 1 to 0 over the half-swings),
// turning back whenever the offset from the rest point passes k·A; it ends after the last
// half-swing once near the rest point, or one half-swing later at the latest.
#pragma once

#include <cmath>

struct HXDampedSwing {
    float restX = 0;
    float amplitude = 0;   // A
    float multiplier = 0;  // M, signed
    int halfSwings = 8;
    float endDistance = 0;  // the offset under which the last half-swing may end
    int count = 0;

    // The new x after one frame of dt; `done` tells that the node is back at rest.
    float step(float x, float dt, bool& done) {
        const float k = static_cast<float>(halfSwings - count) / static_cast<float>(halfSwings);
        const float move = k * amplitude * dt * multiplier;
        if (std::abs(static_cast<int>(x + move - restX)) > k * amplitude) {
            multiplier = -multiplier;
            ++count;
        }
        const float next = x + k * amplitude * dt * multiplier;
        done = (count == halfSwings && std::abs(static_cast<int>(next - restX)) < endDistance) || count > halfSwings;
        return done ? restX : next;
    }
};
