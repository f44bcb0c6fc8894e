// Holds while the character wears at least one costume piece of "AnyWardrobe" (an empty or absent list never
// holds).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "economy/progression/HXMissionCondition.h"

class HXConditionAnyWardrobe : public HXMissionCondition {
public:
    bool initWithDictionary(Dictionary* dictionary) override;
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionAnyWardrobe"; }

private:
    std::vector<std::string> ids_;
};
