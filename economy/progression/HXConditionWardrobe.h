// Holds while the character wears every costume piece of "Wardrobe" (an empty or absent list holds).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "economy/progression/HXMissionCondition.h"

class HXConditionWardrobe : public HXMissionCondition {
public:
    bool initWithDictionary(Dictionary* dictionary) override;
    bool isSatisfied() const override;
    // The "itemID" of every costume piece worn now.
    static std::set<std::string> wornItemIDs();

    std::string className() const override { return "HXConditionWardrobe"; }

private:
    std::vector<std::string> ids_;
};
