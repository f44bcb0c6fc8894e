// Holds while at least "ElementsCount" balloons of the item cling to the character.
#pragma once

#include "economy/progression/HXConditionElementsTogether.h"

class HXConditionAirBalloon : public HXConditionElementsTogether {
public:
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionAirBalloon"; }
};
