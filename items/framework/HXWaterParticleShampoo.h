// Shampoo: puts the doll's gasoline fire out and lathers the part it hits (foam on the
// part's foam layer; none while frozen); from 3.11 s on, a soap bubble rises a metre
// above a live particle every 0.1 s.
#pragma once

#include "items/framework/HXLiquidParticleSystem.h"
#include "platform/Geometry.h"

class HXWaterParticleShampoo : public HXLiquidParticleSystem {
public:
    static constexpr float kFirstBubbleDelay = 3.11f;
    static constexpr float kBubbleInterval = 0.1f;
    ~HXWaterParticleShampoo() override;
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    void addBubble(float dt = 0);
    void startBubbles(float dt = 0);
    void setParent(QKNode* parent) override;
    void setPosition(Point p) override;
    // The particle a bubble rises from, for a live count; -1 when there is none.
    static int bubbleParticleIndex(unsigned count, unsigned random);
    const AffineTransform& toWorldTransform() const { return toWorldTransform_; }

    std::string className() const override { return "HXWaterParticleShampoo"; }

private:
    void refreshTransform();
    AffineTransform toWorldTransform_;
};
