// A mission done by one message whose "Value" is at least "TargetCount" (such as bucks of
// one hit); nothing adds up.
#pragma once

#include "economy/progression/HXMission.h"

class HXMissionCompareValue : public HXMission {
public:
    bool initWithDictionary(Dictionary* dictionary) override;
    void messageWasPostedWithInfo(Dictionary* info) override;
    std::string userDescription() const override;
    nlohmann::json dumpJson() const override;
    float targetValue() const { return targetValue_; }

    std::string className() const override { return "HXMissionCompareValue"; }

private:
    float targetValue_ = 0;
};
