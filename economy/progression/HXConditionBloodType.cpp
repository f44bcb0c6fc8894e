/*
 * Turns the required names into numbers once at init, so that each check only has to look for the
 * switcher's current type among them.
 */
#include "economy/progression/HXConditionBloodType.h"

#include <algorithm>

#include "damage/HXBloodSwitcher.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionBloodType, HXMissionCondition);

bool HXConditionBloodType::initWithDictionary(Dictionary* dictionary) {
    HXMissionCondition::initWithDictionary(dictionary);
    // The position here is the number stored, so the order must match the enum of
    // currentBloodType: "kBloodTypeHippy" is stored as 2.
    static const char* const kNames[] = {"kBloodTypeRed", "kBloodTypeGreen", "kBloodTypeHippy", "kBloodTypeBlack",
                                         "kBloodTypeMechanic"};
    types_.clear();
    // Names not in the table are dropped, and an empty result never holds.
    if (Array* names = dictionary ? dictionary->arrayForKey("RequiredBloodTypes") : nullptr)
        for (const Value& v : *names)
            for (int t = 0; t < 5; ++t)
                if (v.str() == kNames[t]) types_.push_back(t);
    return true;
}

bool HXConditionBloodType::isSatisfied() const {
    const int current = static_cast<int>(HXBloodSwitcher::sharedBloodSwitcher()->currentBloodType());
    return std::find(types_.begin(), types_.end(), current) != types_.end();
}
