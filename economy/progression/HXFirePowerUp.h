// The fire power-up (type 1, hellfire): while it runs flames burn along the bottom edge of the
// screen, a burning loop and a beat play, and the play field trembles: an endless small shake
// and a random jolt every 0.54 s. (The character shakes the field on every hit while this
// type runs; it asks the manager.) A suspension removes it all; the end of one builds it anew.
#pragma once

#include <vector>

#include "audio/JQLoopedSoundsPlayerPad.h"
#include "economy/progression/HXPowerUp.h"
#include "engine/QKParticleSystemQuad.h"

// The flames: born anywhere along the bottom edge, short-lived in the middle of the screen
// and longer towards the sides.
class HXFirePowerUpParticleSystem : public QKParticleSystemQuad {
public:
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void initParticle(sQKParticle* particle) override;
    // The life of a flame born at x (points), before the engine's variance.
    float lifeForX(float x) const;

private:
    Point winCenter_;
    Size winSize_;
};

class HXFirePowerUp : public HXPowerUp {
public:
    static constexpr float kJoltInterval = 0.54f;
    static constexpr const char* kBeatSound = "fire_powerup_beat.wav";

    ~HXFirePowerUp() override;
    bool init() override;
    void activate() override;
    void deactivate() override;
    void addShake();
    nlohmann::json dumpJson() const override;

    const std::vector<Ptr<HXFirePowerUpParticleSystem>>& systems() const { return systems_; }
    unsigned jolts() const { return jolts_; }
    bool isBurning() const { return burnsSound_ != nullptr; }

    void ensurePlayerPad();
    Ptr<JQSource> playLoopedSound(const std::string& name);
    void stopLoopedSound(const std::string& name);

private:
    Ptr<JQSource> burnsSound_;
    Ptr<JQLoopedSoundsPlayerPad> loopedSoundsPad_;
    std::vector<Ptr<HXFirePowerUpParticleSystem>> systems_;
    unsigned jolts_ = 0;
};
