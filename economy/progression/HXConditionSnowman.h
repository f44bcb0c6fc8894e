// Holds while the snow on each of the six parts has become a snowman part.
#pragma once

#include "economy/progression/HXMissionCondition.h"

class HXConditionSnowman : public HXMissionCondition {
public:
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionSnowman"; }
};
