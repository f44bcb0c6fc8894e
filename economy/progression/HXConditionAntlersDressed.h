// Holds while antlers sit on the character's head.
#pragma once

#include "economy/progression/HXMissionCondition.h"

class HXConditionAntlersDressed : public HXMissionCondition {
public:
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionAntlersDressed"; }
};
