/*
 * Paints each new particle in one random palette colour: the pick is written into the system's
 * start and end colours just before the base sets the particle up.
 */
#include "items/gadgets/HXDiscoSystem.h"

#include <algorithm>

#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXDiscoSystem, QKParticleSystem);

const std::array<qkColor3B, 9>& HXDiscoSystem::palette() {
    static const std::array<qkColor3B, 9> colours{{{70, 230, 255},
                                                   {255, 60, 35},
                                                   {145, 255, 0},
                                                   {255, 5, 245},
                                                   {95, 140, 255},
                                                   {255, 220, 100},
                                                   {0, 255, 10},
                                                   {255, 70, 160},
                                                   {255, 245, 0}}};
    return colours;
}

void HXDiscoSystem::initParticle(sQKParticle* p) {
    // The 9 must match the palette's size.
    const qkColor3B c = palette()[Random::next32() % 9];
    auto unit = [](uint8_t v) { return std::clamp(static_cast<float>(v) / 255.0f, 0.0f, 1.0f); };
    // Bytes become fractions, so 70 turns into about 0.27; the alpha keeps its own value, held
    // within 0 to 1.
    startColor_ = {unit(c.r), unit(c.g), unit(c.b), std::clamp(startColor_.a, 0.0f, 1.0f)};
    endColor_ = {unit(c.r), unit(c.g), unit(c.b), std::clamp(endColor_.a, 0.0f, 1.0f)};
    // Comes last, so that the base runs with the new colours in place.
    QKParticleSystemQuad::initParticle(p);
}
