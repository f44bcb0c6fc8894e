// The grades of an upgrading player for the item tests: an item stored at a grade, and the
// grade level the last earnings were paid with.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXItemGradeManager.h"
#include "engine/QKFileUtils.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "tests/support/ResourceFolderSupport.h"

// A player who has upgraded the item to the grade: the grades' slot filled, the item stored at
// that grade and its object definitions listed as the item's (on a resource folder of the
// test's own, over the items' one).
inline void upgradeItemToGrade(const std::string& itemID, const std::vector<std::string>& definitions, unsigned grade) {
    namespace fs = std::filesystem;
    const std::string folder = builtResourcesWithCatalogue("grades", GRUMBO_TEST_DATA "/catalogue");
    Ptr<Array> names = Array::create();
    for (const std::string& d : definitions) names->add(Value(d));
    fs::remove(fs::path(folder) / HXItemGradeManager::kDefinitionListFile);
    ASSERT_TRUE(plist::writeFile(Value(Dictionary::create({{itemID, Value(names)}})),
                                 (fs::path(folder) / HXItemGradeManager::kDefinitionListFile).string()));
    QKBundle::setResourceDirectory(folder);
    QKFileCache::sharedFileCache()->removeAllObjects();
    UserDefaults::standardUserDefaults()->setObjectForKey(Value(Dictionary::create({{itemID, Value(grade)}})),
                                                         HXItemGradeManager::kItemGradesKey);
    HXGlobalStatistic::sharedStatistic()->fillProgressionSlots();
}

// The grade level the player's last earnings were paid with.
inline unsigned lastMoneyLevel() {
    return HXGlobalStatistic::sharedStatistic()->lastMoneyLevel();
}

