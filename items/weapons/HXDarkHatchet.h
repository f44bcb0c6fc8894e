#pragma once

#include "items/weapons/HXDart.h"

// A dart that breaks on the first contact that is not a piercing one: it plays
// "HitObjectSound" and flies off as a particle. It always holds with 2000.
class HXDarkHatchet : public HXDart {
public:
    static constexpr float kHatchetClingStrength = 2000.0f;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void destroyHatchet();
    const std::string& hitObjectSound() const { return hitObjectSound_; }
    std::string className() const override { return "HXDarkHatchet"; }

private:
    std::string hitObjectSound_;
};
