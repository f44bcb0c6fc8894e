// The rain's drops: physical particles that wash the doll they hit (snow melts, fire and
// smoke go out, bubbles speed up, blots come off), push the bodies they hit a little, stop
// on objects and umbrellas, splash on the floor and point along their paths. Splashes come
// from a pool of at most 100 sprites, reused in turn once it is full.
#pragma once

#include <algorithm>
#include <vector>

#include "core/HXPhysicParticleSystem.h"
#include "damage/HXTimeSprite.h"

class HXRainParticleSystem : public HXPhysicParticleSystem {
public:
    static constexpr unsigned kPoolSize = 100;
    static constexpr const char* kSplashFrame = "Rain_0.png";
    static constexpr float kImpulseDivisor = 15000;

    ~HXRainParticleSystem() override;
    std::string className() const override { return "HXRainParticleSystem"; }
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    void particleStepped(sQKParticle* particle, float& rotation) override;
    void collideFloor(sQKParticle* particle);
    // A drop's rotation (degrees) for its direction.
    static float rotationForDirection(Point direction);

    const std::vector<Ptr<HXTimeSprite>>& poolCache() const { return poolCache_; }
    unsigned poolCount() const { return poolCount_; }
    unsigned idx() const { return idx_; }
    unsigned splashes() const { return splashes_; }
    unsigned dollHits() const { return dollHits_; }
    unsigned shielded() const { return shielded_; }
    unsigned extinguished() const { return extinguished_; }

private:
    std::vector<Ptr<HXTimeSprite>> poolCache_;
    unsigned poolCount_ = 0, idx_ = 0;
    unsigned splashes_ = 0, dollHits_ = 0, shielded_ = 0, extinguished_ = 0;
};
