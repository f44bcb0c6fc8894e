// Holds while the last message heard ends with "MessageType".
#pragma once

#include <string>

#include "economy/progression/HXMissionCondition.h"

// Stores only the suffix; the verdict lives in completed_, which comes from the base class.
class HXConditionMessageType : public HXMissionCondition {
public:
    bool initWithDictionary(Dictionary* dictionary) override;
    // Overwrites the verdict, so a message that does not match ends the condition.
    void postMessageWithInfo(const std::string& name, Dictionary* info) override;
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionMessageType"; }

private:
    std::string messageType_;
};
