/*
 * Runs confetti in two phases, a straight flight and then a fluttering fall. setStraightFlightTime
 * begins the first phase and update ends it once the time is up; both re-aim the live pieces
 * through setParticlesParametersFromDictionary, first with no shake and then with the values kept
 * from the particle file.
 */
#include "economy/HXAchievementConfettiSystem.h"

#include <cmath>

#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXAchievementConfettiSystem, QKParticleSystem);

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr float kDownwards = -90.0f;
}  // namespace

void HXAchievementConfettiSystem::setValuesFromDictionary(const Dictionary* dict) {
    originalValues_ = dict ? Dictionary::create(dict->map()) : nullptr;
    QKParticleSystemQuad::setValuesFromDictionary(dict);
}

void HXAchievementConfettiSystem::setParticlesParametersFromDictionary(const Dictionary* dict) {
    // Without a dictionary every value reads as 0, which is how the straight phase switches the
    // shake off.
    const auto read = [dict](const char* key) { return dict ? dict->floatValueForKeyDefaultValue(key, 0) : 0.0f; };
    setShakeVector(Point(read("shakeVectorX"), read("shakeVectorY")));
    setShakeVectorModuloVar(read("shakeVectorModuloVar"));
    setShakeFrequencyHz(read("shakeFrequencyHz"));
    setShakeFrequencyHzVar(read("shakeFrequencyHzVar"));
    setSpeedDamping(1);
    sQKParticle* pieces = particles();
    for (unsigned i = 0; pieces && i < particleCount(); ++i) {
        sQKParticle& p = pieces[i];
        // Each piece scales the shared vector by its own factor: with a variation of 0.5 the
        // factor lies between 0.5 and 1.5.
        p.shakeOffset = shakeVector() * (1 + shakeVectorModuloVar() * Random::minusOneToOne());
        p.shakeFrequency = shakeFrequencyHz() + shakeFrequencyHzVar() * Random::minusOneToOne();
        if (emitterMode() != kQKParticleModeGravity) continue;
        const float a = (angle() + angleVar() * Random::minusOneToOne()) * kDegreesToRadians;
        const float v = speed() + speedVar() * Random::minusOneToOne();
        Point dir(std::cos(a) * v, std::sin(a) * v);
        // Free particles move in world space, so a direction worked out in the system's own space
        // has to be turned to match.
        if (positionType() == kQKPositionTypeFree) dir = convertVectorToWorldSpace(dir);
        p.mode.A.direction = dir;
    }
}

void HXAchievementConfettiSystem::setStraightAngle(float degrees) {
    straightAngle_ = degrees;
    setAngle(degrees);
    setParticlesParametersFromDictionary(nullptr);
}

void HXAchievementConfettiSystem::setStraightFlightTime(float seconds) {
    straightFlightTime_ = seconds;
    isStraightDirection_ = true;
    setStraightAngle(straightAngle_);
}

void HXAchievementConfettiSystem::update(float dt) {
    QKParticleSystemQuad::update(dt);
    elapsedTime_ += dt;
    if (!isStraightDirection_ || elapsedTime_ < straightFlightTime_) return;
    // Cleared so that the turn happens once; otherwise each later frame would give the pieces new
    // random speeds and shakes.
    isStraightDirection_ = false;
    setAngle(kDownwards);
    // With no spread all pieces head exactly downwards, though their speeds still differ.
    setAngleVar(0);
    setParticlesParametersFromDictionary(originalValues_.get());
}
