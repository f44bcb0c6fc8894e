/*
 * Keeps a grade per item in memory, loaded from the user defaults at init and written back as a
 * whole after each change. The definition list gives two lookups: the set of upgradable items,
 * which gates increases, and a map from definition name to item, through which a grade can be
 * asked by definition. Grades and list are independent, so an item can have a stored grade without
 * being upgradable.
 */
#include "economy/progression/HXItemGradeManager.h"

#include "engine/QKFileUtils.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

bool HXItemGradeManager::init() {
    Ptr<Dictionary> list = QKFileCache::dictionaryWithFileShared(kDefinitionListFile);
    if (!list) QKLogLine(std::string("grades: ") + kDefinitionListFile + " is missing or no dictionary; no item is upgradable");
    return initWithDefinitionList(list.get());
}

bool HXItemGradeManager::initWithDefinitionList(const Dictionary* list) {
    itemGrades_.clear();
    if (Ptr<Dictionary> stored = UserDefaults::standardUserDefaults()->dictionaryForKey(kItemGradesKey))
        for (const auto& [item, grade] : *stored) {
            if (!grade.isNumber() || grade.asDouble() < 0) {
                QKLogLine("grades: the stored grade of \"" + item + "\" is no grade; it is left out");
                continue;
            }
            itemGrades_[item] = static_cast<unsigned>(grade.asUnsigned());
        }
    definitionNamesToItemID_.clear();
    upgradableItems_.clear();
    // Without a list both lookups stay empty: stored grades can still be read, but no increase
    // succeeds.
    if (list)
        for (const auto& [item, definitions] : *list) {
            // Inserted before the value is checked, so an item whose value is no list is still
            // upgradable; it just has no definition names.
            upgradableItems_.insert(item);
            if (Array* names = definitions.array()) {
                // A definition name listed under two items ends up with the one visited last.
                for (const Value& name : *names)
                    if (name.isString()) definitionNamesToItemID_[name.str()] = item;
            } else {
                QKLogLine("grades: the definitions of \"" + item + "\" in " + kDefinitionListFile + " are no list");
            }
        }
    return true;
}

unsigned HXItemGradeManager::levelForItemID(const std::string& itemID) const {
    auto it = itemGrades_.find(itemID);
    return it == itemGrades_.end() ? 0 : it->second;
}

std::string HXItemGradeManager::itemIDForDefinitionName(const std::string& definitionName) const {
    auto it = definitionNamesToItemID_.find(definitionName);
    return it == definitionNamesToItemID_.end() ? "" : it->second;
}

unsigned HXItemGradeManager::levelForDefinitionName(const std::string& definitionName) const {
    const std::string item = itemIDForDefinitionName(definitionName);
    return item.empty() ? 0 : levelForItemID(item);
}

bool HXItemGradeManager::increaseLevelForItemID(const std::string& itemID) {
    if (!isItemUpgradable(itemID)) return false;
    const unsigned grade = levelForItemID(itemID);
    // An item without an entry counts as 0, so its first increase stores 1. At 4 nothing is
    // changed or written.
    if (grade >= kTopGrade) return false;
    itemGrades_[itemID] = grade + 1;
    synchronize();
    return true;
}

unsigned HXItemGradeManager::gradesCount() const {
    unsigned spent = 0;
    // Grades 4, 2 and 1 give 3 + 1 + 0 = 4.
    for (const auto& [item, grade] : itemGrades_)
        if (grade >= 2) spent += grade - 1;
    return spent;
}

unsigned HXItemGradeManager::resetSkillPoints() {
    // Counted before the grades are overwritten, as afterwards the sum is 0. The caller gets the
    // number; nothing is credited here.
    const unsigned given = gradesCount();
    for (auto& [item, grade] : itemGrades_) grade = 1;
    synchronize();
    // Posted after the store is written, so observers that ask for a level see the reset grades.
    NotificationCenter::defaultCenter().postNotificationName(kItemGradeManagerItemResetSkillPoints);
    return given;
}

void HXItemGradeManager::synchronize() {
    Ptr<Dictionary> stored = Dictionary::create();
    for (const auto& [item, grade] : itemGrades_) stored->setObjectForKey(Value(grade), item);
    UserDefaults::standardUserDefaults()->setObjectForKey(Value(stored), kItemGradesKey);
    UserDefaults::standardUserDefaults()->synchronize();
}

nlohmann::json HXItemGradeManager::dumpJson() const {
    nlohmann::json j;
    j["grades"] = itemGrades_;
    j["gradesCount"] = gradesCount();
    j["upgradableItems"] = upgradableItems_;
    return j;
}
