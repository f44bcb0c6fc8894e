/*
 * Loads the spider emitter and, in preStep, adds up the time, asks for a patter sound whose volume
 * depends on it and then steers the live particles. steerParticle and patterVolumeFor work from
 * their arguments alone.
 */
#include "items/creatures/HXSpiderSystem.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "engine/HXWorldGlobals.h"
#include "platform/Clock.h"
#include "platform/Log.h"

Ptr<HXSpiderSystem> HXSpiderSystem::systemWithFile(const std::string& file) {
    auto system = make<HXSpiderSystem>();
    if (!system->initWithFile(file)) {
        QKLog("HXSpiderSystem: no particle file \"%s\"", file.c_str());
        return nullptr;
    }
    return system;
}

float HXSpiderSystem::patterVolumeFor(float t) { return std::max(0.0f, std::min(0.3f * (1 - 0.4f * t), 0.3f)); }

void HXSpiderSystem::steerParticle(sQKParticle& p, float x, float posVarX, float groundY) {
    const bool right = x < p.position.x;
    p.flipX = right;
    Point& d = p.mode.A.direction;
    if (!(p.position.y < groundY) || d.y > 0) return;
    const float s = std::sqrt(d.x * d.x + d.y * d.y);
    // k splits the speed s: with s = 100, k = 0.6 gives 60 sideways and 40 down, while k = 1 gives
    // 100 and 0. A zero spread takes k = 1 instead of dividing by zero.
    const float k = std::clamp(posVarX != 0 ? std::fabs(p.position.x) / posVarX : 1.0f, 0.6f, 1.0f);
    d = Point((right ? 1.0f : -1.0f) * s * k, -(1 - k) * s);
}

void HXSpiderSystem::preStep(float dt) {
    totalElapsed_ += dt;
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) {
        // n runs from 0 to 9, so the pitch lies between 1.95 and 2.04.
        const int n = static_cast<int>(Random::next32() % 10);
        const Point at = position();
        audio->playSingleSoundWithDelayAndVolumeAndPitchAndPos("food_fall.wav", kSoundWindow,
                                                               patterVolumeFor(totalElapsed_),
                                                               2.0f + static_cast<float>(n - 5) / 100.0f,
                                                               Point(at.x / HXPTMRatio, at.y / HXPTMRatio));
    }
    const float groundY = (HXGroundHeight() + 0.5f) * HXPTMRatio;
    const Point at = position();
    for (unsigned i = 0; i < particleCount(); ++i) steerParticle(particles()[i], at.x, posVar().x, groundY);
}
