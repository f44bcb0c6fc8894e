// Moves the phase of a QKAnimatedNode's animation from one value to another over the
// duration, through any number of whole cycles: at each wrap the node shows the end of
// the cycle with the root motion up to it and jumps to the other end without motion,
// so a walk keeps going forward. Callbacks fire strictly after the phase has passed
// them, once per cycle, by index.
//   QKSetPhaseFromTo   from → to (to − from may exceed 1, or be negative: backwards)
//   QKSetPhaseBy       by a delta from wherever the phase is at the start
#pragma once

#include <cstdint>
#include <string>

#include "engine/QKActionInterval.h"
#include "platform/Value.h"

class QKAnimatedNode;

class QKSetPhaseFromTo : public QKActionInterval {
public:
    static constexpr int32_t kNoCallback = INT32_MAX;

    static Ptr<QKSetPhaseFromTo> actionWithDurationAnimationNameFromTo(float d, const std::string& name, float from,
                                                                       float to) {
        return make<QKSetPhaseFromTo>(d, name, from, to);
    }
    static Ptr<QKSetPhaseFromTo> actionWithDurationAnimationName(float d, const std::string& name) {
        return make<QKSetPhaseFromTo>(d, name, 0, 1);
    }
    QKSetPhaseFromTo(float d, const std::string& name, float from, float to)
        : QKActionInterval(d), animationName_(name), from_(from), to_(to), delta_(to - from) {}
    QK_PLAIN_ACTION_COPY(QKSetPhaseFromTo)
    void startWithTarget(Object* target) override;
    void update(float t) override;
    void directPhaseTransformWithTime(float t);
    void inversePhaseTransformWithTime(float t);
    void callBacksForTime(float phase);
    unsigned phaseCycle() const { return phaseCycle_; }

protected:
    std::string animationName_;
    float from_ = 0, to_ = 1, delta_ = 1;
    unsigned phaseCycle_ = 0;
    Ptr<Array> callBacks_;
    int32_t lastCallbackIndex_ = kNoCallback;

private:
    void send(QKAnimatedNode* node, int32_t index);
};

class QKSetPhaseBy : public QKSetPhaseFromTo {
public:
    static Ptr<QKSetPhaseBy> actionWithDurationAnimationNameBy(float d, const std::string& name, float by) {
        return make<QKSetPhaseBy>(d, name, by);
    }
    QKSetPhaseBy(float d, const std::string& name, float by) : QKSetPhaseFromTo(d, name, 0, 1) { delta_ = by; }
    QK_PLAIN_ACTION_COPY(QKSetPhaseBy)
    void startWithTarget(Object* target) override;
};
