// Who hears of a basketball's goal or miss (the basketball controller).
#pragma once

class HXBasketballBall;

class HXBasketballScoringDelegate {
public:
    virtual ~HXBasketballScoringDelegate() = default;
    virtual void ballScored(HXBasketballBall* ball) = 0;
    virtual void ballMissed(HXBasketballBall* ball) = 0;
};
