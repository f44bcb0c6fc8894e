// A time-window mission over item categories: a message counts as the category (of
// "items.plist") of the item whose id is its text before the first "_", so that the
// different-messages rule counts different categories. A message of no listed item
// counts nothing.
#pragma once

#include <map>
#include <string>

#include "economy/progression/HXMissionTimeValue.h"

class HXMissionCelebrateHolidays : public HXMissionTimeValue {
public:
    bool initWithDictionary(Dictionary* dictionary) override;
    void messageWasPostedWithInfo(Dictionary* info) override;

    std::string className() const override { return "HXMissionCelebrateHolidays"; }

private:
    std::map<std::string, std::string> categoryItemsDict_;  // item id → its category
};
