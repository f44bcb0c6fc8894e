// Holds while at least "ElementsCount" biting objects of the item are on the stage and hold a body.
#pragma once

#include "economy/progression/HXConditionElementsTogether.h"

class HXConditionBitingTogether : public HXConditionElementsTogether {
public:
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionBitingTogether"; }
};
