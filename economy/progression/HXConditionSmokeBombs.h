// Holds while at least "ElementsCount" smoke bombs of the item are on the stage with that many different smoke
// colours.
#pragma once

#include <set>

#include "economy/progression/HXConditionElementsTogether.h"

class HXConditionSmokeBombs : public HXConditionElementsTogether {
public:
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionSmokeBombs"; }
};
