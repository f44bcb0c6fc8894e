// Holds while at least "PartsCount" (default 1) of the character's six bodies are welded to something.
#pragma once

#include "economy/progression/HXMissionCondition.h"

class HXConditionGrumbosPartsWeld : public HXMissionCondition {
public:
    bool initWithDictionary(Dictionary* dictionary) override;
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionGrumbosPartsWeld"; }

private:
    unsigned partsCount_ = 1;
};
