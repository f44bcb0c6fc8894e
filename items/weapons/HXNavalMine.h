// The sea mine of the flooded stage. It floats: buoyancy in proportion to the share of its
// circle below the water line (1.2 times its weight when fully under), water drag, a spin
// kept up while it floats, bobbing kicks every second, a splash that follows it and small
// splashes beside it, and a splash when it falls in fast. It explodes like any explosive;
// under water the blast has its own particles, sound and flash, and tells its delegate
// where it went off (the water's ring).
#pragma once

#include "items/framework/HXExplosiveObject.h"

// What a mine tells the controller that made it.
class navalMineProtocol {
public:
    virtual ~navalMineProtocol() = default;
    // An explosion under water at the point (points).
    virtual void explosionPosition(Point p) = 0;
};

class HXNavalMine : public HXExplosiveObject {
public:
    static constexpr float kBuoyancy = -1.2f;    // times the weight, fully under water
    static constexpr float kVibration = -1.3f;   // the bobbing kick, times the weight
    static constexpr float kFallInSpeed = -10;   // m/s: faster falls splash
    static constexpr float kFlashTime = 0.15f;
    static constexpr int kFlashZ = 730;

    HXNavalMine() = default;
    ~HXNavalMine() override;

    // The area of a circle of radius r below a water line that lies `depth` metres below
    // its centre (negative: the centre is under water).
    static float submergedArea(float depth, float r);

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void resetParticleSystems() override;
    void explosionAction() override;
    void objectWillRemoveFromCache() override;
    void resetNavalMineMiniSplash();
    void addVibration();
    void resetSecondExplosiveSystem();

    float waterHeight() const { return waterHeight_; }
    void setWaterHeight(float h) { waterHeight_ = h; }
    navalMineProtocol* delegate() const;
    // Held weakly: the controller may go first.
    void setDelegate(Object* delegate) { delegate_ = delegate; }

    bool isUseDipSplash() const { return isUseDipSplash_; }
    bool isUseSplash() const { return isUseSplash_; }
    bool isMineExplode() const { return isMineExplode_; }
    bool explodedUnderWater() const { return explodedUnderWater_; }
    float radius() const { return radius_; }
    float totalArea() const { return totalArea_; }
    // The submerged area of the last update.
    float submerged() const { return submerged_; }
    unsigned fallInSplashes() const { return fallInSplashes_; }
    QKParticleSystem* navalMineSplash() const { return navalMineSplash_.get(); }
    QKParticleSystem* navalMineDipSplash() const { return navalMineDipSplash_.get(); }
    QKParticleSystem* firstExplosionSystemInWater() const { return firstExplosionSystemInWater_.get(); }
    QKParticleSystem* secondeExplosionSystemInWater() const { return secondeExplosionSystemInWater_.get(); }

    std::string className() const override { return "HXNavalMine"; }

private:
    float waterHeight_ = 0;
    bool isUseDipSplash_ = false;
    bool isUseSplash_ = false;
    bool isMineExplode_ = false;
    bool explodedUnderWater_ = false;
    float radius_ = 0;
    float totalArea_ = 0;
    b2Vec2 mineGravity_{0, 0};
    float submerged_ = 0;
    unsigned fallInSplashes_ = 0;
    Ptr<QKParticleSystem> navalMineSplash_;
    Ptr<QKParticleSystem> navalMineDipSplash_;
    Ptr<QKParticleSystem> firstExplosionSystemInWater_;
    Ptr<QKParticleSystem> secondeExplosionSystemInWater_;
    WeakPtr<Object> delegate_;
};
