// The upgrade grades of items (0 to 4, stored under "ItemGrades"), which items can be
// upgraded and which object definitions belong to which item ("ItemDefinitionList.plist":
// item id → its definition names). A reset sets every stored grade to 1 and gives back
// the skill points spent (one a grade above 1).
#pragma once

#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Value.h"

inline constexpr const char* kItemGradeManagerItemResetSkillPoints = "ItemGradeManagerItemResetSkillPoints";

class HXItemGradeManager : public Object {
public:
    static constexpr const char* kItemGradesKey = "ItemGrades";
    static constexpr const char* kDefinitionListFile = "ItemDefinitionList.plist";
    static constexpr unsigned kTopGrade = 4;

    // The stored grades and the definition list of the resources.
    bool init();
    // The stored grades and the definition list given (item id -> its definition names).
    bool initWithDefinitionList(const Dictionary* list);
    unsigned levelForItemID(const std::string& itemID) const;
    unsigned levelForDefinitionName(const std::string& definitionName) const;
    std::string itemIDForDefinitionName(const std::string& definitionName) const;  // "" for none
    bool isItemUpgradable(const std::string& itemID) const { return upgradableItems_.count(itemID) != 0; }
    bool increaseLevelForItemID(const std::string& itemID);
    unsigned gradesCount() const;
    unsigned resetSkillPoints();
    void synchronize();
    const std::map<std::string, std::string>& definitionNamesMap() const { return definitionNamesToItemID_; }
    const std::set<std::string>& upgradableItemsSet() const { return upgradableItems_; }

    nlohmann::json dumpJson() const;
    std::string className() const override { return "HXItemGradeManager"; }

private:
    std::map<std::string, unsigned> itemGrades_;
    std::map<std::string, std::string> definitionNamesToItemID_;
    std::set<std::string> upgradableItems_;
};
