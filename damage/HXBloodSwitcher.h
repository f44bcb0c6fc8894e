// Which blood the character bleeds: red, green, hippy, black or mechanic oil. The switcher
// keeps the current type and switches it at once; the marks do not read it yet. While the
// running power-up is the blood power-up a switch by name is only announced
// (kHXBloodSwitcherChangeBloodType, the name as its object): that power-up keeps the
// player's choice and applies it when it ends.
#pragma once

#include <optional>
#include <string>

#include "platform/Object.h"

enum tBloodType : int {
    kBloodTypeRed = 0,
    kBloodTypeGreen = 1,
    kBloodTypeHippy = 2,
    kBloodTypeBlack = 3,
    kBloodTypeMechanic = 4,
};

inline constexpr const char* kHXBloodSwitcherChangeBloodType = "kHXBloodSwitcherChangeBloodType";

class HXBloodSwitcher : public Object {
public:
    static HXBloodSwitcher* sharedBloodSwitcher();
    // The names "Blood", "Green", "Hippy", "Black", "Mechanic"; nothing for another name or type.
    static std::optional<tBloodType> bloodTypeForName(const std::string& name);
    static std::string nameForBloodType(tBloodType type);

    tBloodType currentBloodType() const { return currentBloodType_; }
    void applyBlood(tBloodType type) { currentBloodType_ = type; }
    // An unknown name is logged and changes nothing.
    void applyBloodWithKey(const std::string& name);

    std::string className() const override { return "HXBloodSwitcher"; }

private:
    tBloodType currentBloodType_ = kBloodTypeRed;
};
