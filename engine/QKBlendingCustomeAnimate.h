// Cross-fades the weight of a QKAnimatedNode's animation to another one over the
// duration: the current animation from its weight at the start to 0, the next one
// from 0 to 1. The phases are left alone (the caller plays both animations).
#pragma once

#include <string>

#include "engine/QKActionInterval.h"

class QKBlendingCustomeAnimate : public QKActionInterval {
public:
    static Ptr<QKBlendingCustomeAnimate> actionWithDurationCurAnimationNextAnimation(float d, const std::string& cur,
                                                                                     const std::string& next) {
        return make<QKBlendingCustomeAnimate>(d, cur, next);
    }
    QKBlendingCustomeAnimate(float d, const std::string& cur, const std::string& next)
        : QKActionInterval(d), curAnimationName_(cur), nextAnimationName_(next) {}
    QK_PLAIN_ACTION_COPY(QKBlendingCustomeAnimate)
    void startWithTarget(Object* target) override;
    void update(float t) override;

private:
    std::string curAnimationName_, nextAnimationName_;
    float curAnimationWeight_ = 0;
};
