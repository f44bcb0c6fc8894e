// The slop stream: a liquid that wets the doll like water (it puts out fire, cleans, stops
// the effects, the doll's "Water" voice), leaves long-lasting yellow-green blots on it and,
// while it runs, throws a tinted lump of slop (HXSlopPiece) four times a second (0.8 times
// the push on tablets). Slop reaching a doll that is awake, not throwing up and not frozen is
// counted by the controller chosen when the system was made (held weakly: a system that
// outlives its controller counts nothing). Particles touching a lump are passed by.
#pragma once

#include <array>

#include "items/framework/HXLiquidParticleSystem.h"
#include "items/gadgets/HXSlopSystemDelegate.h"

class HXSlopSystem : public HXLiquidParticleSystem {
public:
    static constexpr float kPieceInterval = 0.25f;
    static constexpr float kPieceImpulse = 35.0f, kPieceTorque = 1500.0f, kTabletFactor = 0.8f;
    static constexpr qkColor3B kBlotColor{200, 255, 0};
    static constexpr std::array<qkColor3B, 6> kColors{{{255, 235, 235}, {235, 255, 235}, {235, 235, 255},
                                                       {235, 255, 255}, {255, 235, 255}, {255, 255, 235}}};
    // The push factor of a lump on a device.
    static float impulseFactor(bool tablet) { return tablet ? kTabletFactor : 1.0f; }

    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void update(float dt) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    void addNewSlopPiece();
    HXSlopSystemDelegate* delegate() const;
    void setDelegate(Object* delegate) { delegate_ = delegate; }
    unsigned piecesMade() const { return piecesMade_; }
    std::string className() const override { return "HXSlopSystem"; }

private:
    WeakPtr<Object> delegate_;
    float pieceTime_ = 0;
    unsigned piecesMade_ = 0;
};
