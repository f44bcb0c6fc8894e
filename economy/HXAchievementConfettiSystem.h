// Confetti that first fly straight at one angle for a while, then turn downwards and
// flutter: a quad particle system that, once its straight flight time has passed, points
// its emission straight down and gives every piece the shake of its particle file.
//
//   Ptr<HXAchievementConfettiSystem> c = make<HXAchievementConfettiSystem>();
//   if (c->initWithFile("ConfettiSystemAchievements.plist")) {
//       c->setStraightAngle(45);
//       c->setStraightFlightTime(0.4f);
//   }
#pragma once

#include "engine/QKParticleSystemQuad.h"

class HXAchievementConfettiSystem : public QKParticleSystemQuad {
public:
    // The particle file's keys, keeping a copy of them for the turn.
    void setValuesFromDictionary(const Dictionary* dict) override;
    // The shake settings of the dictionary (nil: none) and speed damping 1, then every live
    // piece gets its own shake and, in gravity mode, a fresh direction and speed.
    void setParticlesParametersFromDictionary(const Dictionary* dict);
    // The angle (degrees) of the straight flight: the emission angle, and every live piece
    // re-aimed without shake.
    void setStraightAngle(float degrees);
    // How long the pieces fly straight; starts the straight flight.
    void setStraightFlightTime(float seconds);
    void update(float dt) override;

    float straightAngle() const { return straightAngle_; }
    float straightFlightTime() const { return straightFlightTime_; }
    float elapsedTime() const { return elapsedTime_; }
    bool isStraightDirection() const { return isStraightDirection_; }

    std::string className() const override { return "HXAchievementConfettiSystem"; }

private:
    float straightAngle_ = 0;
    float straightFlightTime_ = 0;
    float elapsedTime_ = 0;
    bool isStraightDirection_ = false;
    Ptr<Dictionary> originalValues_;
};
