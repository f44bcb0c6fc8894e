// The disco ball's stars: each particle takes one colour of the disco palette.
#pragma once

#include <array>

#include "engine/QKParticleSystemQuad.h"

class HXDiscoSystem : public QKParticleSystemQuad {
public:
    static const std::array<qkColor3B, 9>& palette();
    std::string className() const override { return "HXDiscoSystem"; }
    void initParticle(sQKParticle* particle) override;
};
