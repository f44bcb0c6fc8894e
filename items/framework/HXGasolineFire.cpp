/*
 * Ties the flame particles to the gasoline helper, which supplies both their number and their
 * birthplaces. The helper's update runs last in preStep, so the emission rate rests on the count
 * from the step before.
 */
#include "items/framework/HXGasolineFire.h"

#include <algorithm>

#include "items/framework/HXGasolineHelper.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXGasolineFire, QKParticleSystemQuad);

void HXGasolineFire::preStep(float dt) {
    QKParticleSystemQuad::preStep(dt);
    HXGasolineHelper* helper = HXGasolineHelper::sharedHelper();
    const float wanted = std::min(kParticlesPerSpot * static_cast<float>(helper->fireCount()),
                                  static_cast<float>(totalParticles()));
    // Three spots want 75 particles, which at a life of 0.5 s means 150 a second.
    setEmissionRate(life() > 0 ? wanted / life() : wanted);
    helper->updateFire();
}

void HXGasolineFire::initParticle(sQKParticle* particle) {
    QKParticleSystemQuad::initParticle(particle);
    const Point at = HXGasolineHelper::sharedHelper()->getRandomPos();
    particle->position = Point(at.x + posVar().x * Random::minusOneToOne(), at.y + posVar().y * Random::minusOneToOne());
    particle->previousPosition = particle->position;
}
