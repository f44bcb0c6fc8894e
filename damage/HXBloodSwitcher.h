// Which blood the character bleeds: red, green, hippy, black or mechanic oil. The switcher
// keeps the current type and switches it at once; the blood the game draws from then on takes
// its colour: the wounds and cut wounds, the cut ends and the blender's spray (their art is
// drawn in greys for the colour to tint; red gives the art as it was drawn). While the running
// power-up is the blood power-up a switch by name is only announced
// (kHXBloodSwitcherChangeBloodType, the name as its object): that power-up keeps the
// player's choice and applies it when it ends.
#pragma once

#include <optional>
#include <string>

#include "platform/Geometry.h"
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

    // The colour each type tints the blood art with (the art's white takes it whole).
    static qkColor3B colorForBloodType(tBloodType type);
    // A colour drawn for red blood (a spray's particles) as the current type shows it: each
    // channel scaled by the current colour over the red one, at most 1; alpha kept.
    qkColor4F recolored(qkColor4F red) const;

    tBloodType currentBloodType() const { return currentBloodType_; }
    qkColor3B currentBloodColor() const { return colorForBloodType(currentBloodType_); }
    void applyBlood(tBloodType type) { currentBloodType_ = type; }
    // An unknown name is logged and changes nothing.
    void applyBloodWithKey(const std::string& name);

    std::string className() const override { return "HXBloodSwitcher"; }

private:
    tBloodType currentBloodType_ = kBloodTypeRed;
};
