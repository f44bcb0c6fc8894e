// The XP power-up (type 3, XP boost): each experience earned at a point of the play field
// bursts glowing particles from the hit that fly into the experience bar, which plays its
// arrival for each. The experience itself is credited as usual. Reports below 0.01 add up;
// nothing is shown or kept while the character is knocked out.
#pragma once

#include <box2d/box2d.h>

#include "economy/progression/HXPowerUp.h"
#include "engine/QKParticleSystemQuad.h"

class HXPowerUpXPSystem : public QKParticleSystemQuad {
public:
    // The particles of an amount: 5 a bounded to 1 … 10.
    static unsigned particlesForAmount(float amount);
    // Where the bar is filled to, in the bar's node space (the system's own place on it).
    Point experiencePosition() const;
    void addExperienceAtPosition(float amount, Point points);
    void updateQuadWithParticleNewPositionNewRotation(sQKParticle* particle, Point newPosition, float newRotation) override;
    unsigned arrived() const { return arrived_; }
    std::string className() const override { return "HXPowerUpXPSystem"; }

private:
    unsigned arrived_ = 0;
};

class HXPowerUpXP : public HXPowerUp {
public:
    bool init() override;
    void activate() override;
    void deactivate() override;
    void addExperienceAtPosition(float xp, const b2Vec2& metres) override;
    void addExperienceWithContact(float xp, b2Contact* contact) override;
    void addPowerUpXPBiteSystemAtPositon(Point points);
    void addPowerUpXPBiteSpriteAtPosition(Point points);
    nlohmann::json dumpJson() const override;

    HXPowerUpXPSystem* xpSystem() const { return xpSystem_.get(); }
    float experience() const { return experience_; }
    unsigned particlesShown() const { return particlesShown_; }

private:
    WeakPtr<HXPowerUpXPSystem> xpSystem_;
    float experience_ = 0;
    unsigned particlesShown_ = 0;
};
