// A point-sprite renderer of the particle family: each particle is one point of its
// size and colour (rotation has no effect). Nothing in the game makes one; a particle
// file could name it in "ClassName".
#pragma once

#include <memory>

#include "engine/QKParticleSystem.h"

struct qkPointSprite {
    float x = 0, y = 0;  // position
    qkColor4F color;
    float size = 0;
};

class QKParticleSystemPixel : public QKParticleSystem {
public:
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void updateQuadWithParticleNewPositionNewRotation(sQKParticle* particle, Point newPosition,
                                                      float newRotation) override;
    void draw() override;
    const qkPointSprite* vertices() const { return vertices_.get(); }

private:
    std::unique_ptr<qkPointSprite[]> vertices_;
};
