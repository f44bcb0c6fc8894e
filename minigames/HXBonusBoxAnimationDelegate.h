// What a bonus box tells the boxes screen about its prize: the flight has begun (taps
// wait) and the prize has reached its counter.
#pragma once

class HXBonusBoxAnimationDelegate {
public:
    virtual ~HXBonusBoxAnimationDelegate() = default;
    virtual void boxAnimationFinished() = 0;
    virtual void boxAnimationStarted() = 0;
};
