// Boiling water: scalds the doll (a hiss and 1 for the first touch, then 0.05 health and
// 0.006 a particle while it steams, booked once a step) and sets it steaming; its own
// steam ("WaterParticleFume.plist") follows it, stops and goes with it.
#pragma once

#include "items/framework/HXLiquidParticleSystem.h"
#include "items/framework/HXWaterParticleFume.h"

class HXWaterParticleBoilingWater : public HXLiquidParticleSystem {
public:
    static constexpr unsigned kDefaultParticles = 200;
    ~HXWaterParticleBoilingWater() override;
    bool init() { return initWithTotalParticles(kDefaultParticles); }
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void setValuesFromDictionary(const Dictionary* dict) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    // The steam follows the position at once, and the angle, running state and removal
    // of the system every update.
    void setPosition(Point p) override;
    void update(float dt) override;
    void onExit() override;
    HXWaterParticleFume* fume() const { return fume_.get(); }
    bool isEnableScreenEffect() const { return isEnableScreenEffect_; }

    std::string className() const override { return "HXWaterParticleBoilingWater"; }

protected:
    static constexpr const char* kFumeFile = "WaterParticleFume.plist";
    // A new, unstarted steam system of this liquid's kind.
    virtual Ptr<HXWaterParticleFume> newFume() const;
    // The scald of a hit on the character (the boiling water's own behaviour).
    void scaldGrumbo(NewGrumbo* grumbo);
    Ptr<HXWaterParticleFume> fume_;
    bool isEnableScreenEffect_ = true;
};
