// Holds while the character shows a face made from a photo.
#pragma once

#include "economy/progression/HXMissionCondition.h"

class HXConditionGrumboWithPhoto : public HXMissionCondition {
public:
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionGrumboWithPhoto"; }
};
