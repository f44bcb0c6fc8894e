// A mission that adds up the "Value" of the messages that count (1 where absent) until it
// reaches "TargetCount"; its description ends with the rest still to do ("RestDescription",
// default "%.0f left"; "" hides it). The progress is stored as "CurrentCount".
#pragma once

#include "economy/progression/HXMission.h"

class HXMissionValue : public HXMission {
public:
    bool initWithDictionary(Dictionary* dictionary) override;
    void messageWasPostedWithInfo(Dictionary* info) override;
    std::string userDescription() const override;
    Ptr<Dictionary> plistRepresentation() const override;
    nlohmann::json dumpJson() const override;

    float currentValue() const { return currentValue_; }
    float targetValue() const { return targetValue_; }

    std::string className() const override { return "HXMissionValue"; }

protected:
    // Sets the progress (clamped to the target, which completes it) and tells the screens.
    void setCurrentValue(float value);

    std::string userDescriptionRest_;
    float currentValue_ = 0;
    float targetValue_ = 0;
};
