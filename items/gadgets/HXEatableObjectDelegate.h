// What a piece of food asks of whoever feeds the doll with it: whether the doll may eat
// now, and the news that a piece has gone down.
#pragma once

class HXEatableObject;

class HXEatableObjectDelegate {
public:
    virtual ~HXEatableObjectDelegate() = default;
    virtual void objectEaten(HXEatableObject* piece) = 0;
    virtual bool grumboCanEat() = 0;
};
