// Falling snow: a physical particle system whose flakes put out gasoline fire where
// they hit, stick to the character's parts (its snowman holders) and vanish on the
// ground, except on the top edge of the world.
#pragma once

#include "core/HXPhysicParticleSystem.h"
#include "platform/Geometry.h"

class HXSnowParticleSystem : public HXPhysicParticleSystem {
public:
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void setParent(QKNode* parent) override;
    void setPosition(Point p) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    bool enableScreenEffect() const { return enableScreenEffect_; }
    void setEnableScreenEffect(bool on) { enableScreenEffect_ = on; }
    const AffineTransform& toWorldTransform() const { return toWorldTransform_; }
    std::string className() const override { return "HXSnowParticleSystem"; }

protected:
    // What a flake that hit a part does to the part; snow sticks to its snowman holder.
    virtual void stickToPart(b2Body* part, sQKParticle* particle);
    // Whether the flake puts out gasoline fire where it lands.
    virtual bool putsOutFire() const { return true; }
    void updateWorldTransform();
    // What takes a particle's position to the world: free particles already live there.
    AffineTransform particleToWorld() const;

    AffineTransform toWorldTransform_{};
    bool enableScreenEffect_ = true;
};
