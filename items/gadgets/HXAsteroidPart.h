// A fragment of an exploded asteroid: a fifth of its picture, thrown up and out with a
// spin and a trail of smoke, colliding with nothing. Only its asteroid holds it.
#pragma once

#include <box2d/box2d.h>

#include "items/framework/HXSimpleObject.h"

class HXAsteroidPart : public HXSimpleObject {
public:
    static constexpr int kKind = 54;
    ~HXAsteroidPart() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXAsteroidPart"; }
    void createFixtureWithDictionary(const Dictionary* dict) override;
    void initParticleImpulse();
    void initSmokeSystem();
    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    // The impulse for the angle draw a, the side bit and the two sizes' draws.
    static b2Vec2 impulseFor(unsigned a, bool flip, unsigned m, unsigned n);
    QKParticleSystem* smokeSystem() const { return smokeSystem_.get(); }

private:
    Ptr<QKParticleSystem> smokeSystem_;
};
