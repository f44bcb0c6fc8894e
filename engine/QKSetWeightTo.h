// Moves the weight of a QKAnimatedNode's animation over the duration:
//   QKSetWeightTo   to a value, from the weight at the start
//   QKSetWeightBy   by a delta from the weight at the start
// Weights stay within 0 … 1 and wrap: 1.5 shows as 0.5, −0.25 as 0.75, whole numbers
// above 0 as 1, 0 and whole numbers below it as 0.
// QKSpawnBlending makes the spawn of two QKSetWeightTo that fades one animation out and
// another in.
#pragma once

#include <string>

#include "engine/QKActionInterval.h"

class QKSetWeightTo : public QKActionInterval {
public:
    static Ptr<QKSetWeightTo> actionWithDurationAnimationNameTo(float d, const std::string& name, float to) {
        return make<QKSetWeightTo>(d, name, to);
    }
    static Ptr<QKSetWeightTo> actionWithDurationAnimationName(float d, const std::string& name) {
        return make<QKSetWeightTo>(d, name, 1);
    }
    QKSetWeightTo(float d, const std::string& name, float to) : QKActionInterval(d), animationName_(name), to_(to) {}
    QK_PLAIN_ACTION_COPY(QKSetWeightTo)
    void startWithTarget(Object* target) override;
    void update(float t) override;

protected:
    std::string animationName_;
    float from_ = 0, to_ = 1, delta_ = 0;
};

class QKSetWeightBy : public QKSetWeightTo {
public:
    static Ptr<QKSetWeightBy> actionWithDurationAnimationNameBy(float d, const std::string& name, float by) {
        return make<QKSetWeightBy>(d, name, by);
    }
    QKSetWeightBy(float d, const std::string& name, float by) : QKSetWeightTo(d, name, 1) { delta_ = by; }
    QK_PLAIN_ACTION_COPY(QKSetWeightBy)
    void startWithTarget(Object* target) override;
};

class QKSpawnBlending {
public:
    // The from animation's weight to 0 together with the to animation's weight to 1.
    static Ptr<QKSpawn> blendingWithDurationFromAnimationToAnimation(float d, const std::string& from,
                                                                     const std::string& to);
};
