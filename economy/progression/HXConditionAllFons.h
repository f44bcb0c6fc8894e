// Holds once every background of "DecorMenu.plist" has been chosen (the background messages carry its "itemID").
#pragma once

#include <set>
#include <string>

#include "economy/progression/HXMissionCondition.h"

class HXConditionAllFons : public HXMissionCondition {
public:
    bool initWithDictionary(Dictionary* dictionary) override;
    void postMessageWithInfo(const std::string& name, Dictionary* info) override;
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionAllFons"; }

private:
    std::set<std::string> fonIDs_;
};
