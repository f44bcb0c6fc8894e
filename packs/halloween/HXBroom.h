// The witch broom of the Halloween pack: a draggable object (every key of the simple object's
// definition) that spins freely and, while a finger carries it, trails stars
// ("FX_Broom_STARS.plist") and streaks (its other bound emitters), more the faster it moves
// (all of it at 100 m/s; fast stars live half as long). A hit on the doll at 40 m/s or more
// leaves one hit effect pointing outward from the spot hit.
#pragma once

#include "items/framework/HXSimpleObject.h"

class HXBroom : public HXSimpleObject {
public:
    static constexpr const char* kStarsFile = "FX_Broom_STARS.plist";
    static constexpr float kHitSpeed = 40.0f;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXBroom"; }
    void update(float dt) override;
    void updateEmitter(float dt);
    void attachToPoint(const b2Vec2& point) override;
    void deattach() override;
    void resetObjectHitSystems() override;

    // The share of full emission at a speed (m/s).
    static float emissionShareForSpeed(float speed) { return std::min(1.0f, 0.01f * speed); }
    float initialEmissionRateOfStars() const { return initialEmissionRateOfStars_; }
    float initialLifeOfStars() const { return initialLifeOfStars_; }
    float initialLifeVarOfStars() const { return initialLifeVarOfStars_; }
    float initialEmissionRateOfTails() const { return initialEmissionRateOfTails_; }
    unsigned hitEffects() const { return hitEffects_; }

private:
    float initialEmissionRateOfStars_ = 0, initialLifeOfStars_ = 0, initialLifeVarOfStars_ = 0;
    float initialEmissionRateOfTails_ = 0;
    unsigned hitEffects_ = 0;
};
