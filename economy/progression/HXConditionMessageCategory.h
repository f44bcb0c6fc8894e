// Holds while the text of the last message before its first "_" is the id of an item of one of the categories
// "Category" (a name or a list of names of "items.plist").
#pragma once

#include <set>
#include <string>

#include "economy/progression/HXMissionCondition.h"

class HXConditionMessageCategory : public HXMissionCondition {
public:
    bool initWithDictionary(Dictionary* dictionary) override;
    void postMessageWithInfo(const std::string& name, Dictionary* info) override;
    bool isSatisfied() const override;

    std::string className() const override { return "HXConditionMessageCategory"; }

private:
    std::set<std::string> neededCategories_;
    std::set<std::string> itemIDs_;
};
