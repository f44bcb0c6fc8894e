// Holds while the blood type of the blood switcher is one of "RequiredBloodTypes" (names "kBloodTypeRed",
// "kBloodTypeGreen", "kBloodTypeHippy", "kBloodTypeBlack", "kBloodTypeMechanic").
#pragma once

#include <vector>

#include "economy/progression/HXMissionCondition.h"

class HXConditionBloodType : public HXMissionCondition {
public:
    bool initWithDictionary(Dictionary* dictionary) override;
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionBloodType"; }

private:
    std::vector<int> types_;
};
