// The soup of the pea soup: particles that put out the fire where they land; on the doll
// they stop its burning and make it complain ("Embarrassing"). Every particle that touches
// a body with a record is used up.
#pragma once

#include "core/HXPhysicParticleSystem.h"

class HXPeaSoupSystem : public HXPhysicParticleSystem {
public:
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    std::string className() const override { return "HXPeaSoupSystem"; }
};
