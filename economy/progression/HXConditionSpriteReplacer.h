// Holds while the look on top of the head's stack is "ReplacerID".
#pragma once

#include <string>

#include "economy/progression/HXMissionCondition.h"

class HXConditionSpriteReplacer : public HXMissionCondition {
public:
    bool initWithDictionary(Dictionary* dictionary) override;
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionSpriteReplacer"; }

private:
    std::string replacerID_;
};
