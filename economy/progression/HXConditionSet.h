// Holds once every message of "RequiredMessages" has been heard, in any order, with no message containing an
// entry of "DeniedMessages" in between (such a message starts it over).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "economy/progression/HXMissionCondition.h"

class HXConditionSet : public HXMissionCondition {
public:
    bool initWithDictionary(Dictionary* dictionary) override;
    void postMessageWithInfo(const std::string& name, Dictionary* info) override;
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionSet"; }

private:
    std::vector<std::string> requiredMessages_;
    Ptr<Array> deniedMessages_;
    std::set<std::string> completedMessages_;
};
