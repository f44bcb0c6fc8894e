// Holds while at least one of the six parts carries particles (foam, liquids).
#pragma once

#include "economy/progression/HXMissionCondition.h"

class HXConditionShampoo : public HXMissionCondition {
public:
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionShampoo"; }
};
