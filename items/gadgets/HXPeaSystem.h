// The peas of the pea soup: particles that the doll eats. A pea reaching a part of a doll
// that is awake and not in a fart flight cleans the part, dries its tears, thaws it, stops
// its effects (the doll is pleased) and, when no part is frozen, is counted by the
// controller chosen when the system was made (held weakly: a system that outlives its
// controller counts nothing). Every pea that touches a body with a record is used up.
#pragma once

#include "core/HXPhysicParticleSystem.h"
#include "items/gadgets/HXPeaSystemDelegate.h"

class HXPeaSystem : public HXPhysicParticleSystem {
public:
    static constexpr float kThawTime = 1.0f;
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    HXPeaSystemDelegate* delegate() const;
    void setDelegate(Object* delegate) { delegate_ = delegate; }
    std::string className() const override { return "HXPeaSystem"; }

private:
    WeakPtr<Object> delegate_;
};
