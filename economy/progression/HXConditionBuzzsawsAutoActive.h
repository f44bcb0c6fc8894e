// Holds while every auto buzzsaw of the item is switched on and their number is "ElementsCount".
#pragma once

#include "economy/progression/HXConditionElementsTogether.h"

class HXConditionBuzzsawsAutoActive : public HXConditionElementsTogether {
public:
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionBuzzsawsAutoActive"; }
};
