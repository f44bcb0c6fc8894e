// Holds while the time summed up between the messages heard stays within "Time" seconds; once the sum reaches
// it, it starts over. The first message always holds.
#pragma once

#include "economy/progression/HXMissionCondition.h"

class HXConditionTime : public HXMissionCondition {
public:
    bool initWithDictionary(Dictionary* dictionary) override;
    void postMessageWithInfo(const std::string& name, Dictionary* info) override;
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionTime"; }

private:
    float targetTime_ = 0;
    float currentTime_ = 0;
    bool hasDate_ = false;
    double lastDate_ = 0;
};
