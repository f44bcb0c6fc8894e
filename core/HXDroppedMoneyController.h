// The keeper of collectable coins on the stage: light particles that a tap collects.
// The game layer asks it first when a touch begins; the light-particle pool tells it
// about every particle that ends. Nothing adds coins in play yet, so it takes no tap.
#pragma once

#include "engine/cppArray.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

struct PhysicParticle;

class HXDroppedMoneyController : public Object {
public:
    static HXDroppedMoneyController* sharedController();

    void addMoneyParticle(PhysicParticle* p) { particles_.append(p); }
    // Forgets the particle (the last one takes its place); nothing when absent.
    void particleRemoved(PhysicParticle* p);
    // Collects the first coin closer to the point (points) than its node's width.
    bool handleTouchAtPosition(Point p);
    void moneyParticleTouched(PhysicParticle* p);
    const cppArray<PhysicParticle*>& particles() const { return particles_; }

private:
    cppArray<PhysicParticle*> particles_{10};  // the pool owns the records
};
