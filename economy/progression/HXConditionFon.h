// Holds while the background shown is of the class "FonClass".
#pragma once

#include <string>

#include "economy/progression/HXMissionCondition.h"

class HXConditionFon : public HXMissionCondition {
public:
    bool initWithDictionary(Dictionary* dictionary) override;
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionFon"; }

private:
    std::string fonClass_;
};
