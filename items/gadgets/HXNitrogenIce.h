// A chunk of frozen nitrogen: it falls through everything but the ground, smokes
// ("fumeSystem", bound to the body) and shrinks and fades away over "AutoremoveInterval"
// seconds (3 by default; the base removes the chunk after that time only when the
// definition has the key). It has no per-frame handling of its own. Body kind 80.
#pragma once

#include "engine/QKParticleSystem.h"
#include "items/framework/HXSimpleObject.h"

class HXNitrogenIce : public HXSimpleObject {
public:
    static constexpr int kKind = 80;
    static constexpr float kDefaultLifetime = 3.0f;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void update(float) override {}
    std::string className() const override { return "HXNitrogenIce"; }

    float lifetime() const { return lifetime_; }
    QKParticleSystem* fume() const { return fume_.get(); }

private:
    float lifetime_ = kDefaultLifetime;
    WeakPtr<QKParticleSystem> fume_;
};
