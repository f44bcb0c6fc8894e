// Holds once every joint of the character is destroyed.
#pragma once

#include "economy/progression/HXMissionCondition.h"

class HXConditionGrumboDisassembled : public HXMissionCondition {
public:
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionGrumboDisassembled"; }
};
