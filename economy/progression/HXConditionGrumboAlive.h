// Holds while the character is not knocked out.
#pragma once

#include "economy/progression/HXMissionCondition.h"

class HXConditionGrumboAlive : public HXMissionCondition {
public:
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionGrumboAlive"; }
};
