// The fire inside the jack-o-lantern: a quad particle system in gravity mode whose flames
// bounce off the walls of a box 2.7 m wide and about 1.36 m high around the emitter, so
// that they stay inside the pumpkin.
#pragma once

#include "engine/QKParticleSystemQuad.h"

class HXJackOLanternFireSystem : public QKParticleSystemQuad {
public:
    static Ptr<HXJackOLanternFireSystem> systemWithFile(const std::string& file);
    // The box, in the system's points: half width, floor and ceiling.
    static float halfWidth();
    static float floorY();
    static float ceilingY();
    void preStep(float dt) override;
    std::string className() const override { return "HXJackOLanternFireSystem"; }
};
