// Which blood the character bleeds: red, green, hippy, black or mechanic oil. So far the
// switcher keeps the current type and switches it at once; the marks do not read it yet.
#pragma once

#include "platform/Object.h"

enum tBloodType : int {
    kBloodTypeRed = 0,
    kBloodTypeGreen = 1,
    kBloodTypeHippy = 2,
    kBloodTypeBlack = 3,
    kBloodTypeMechanic = 4,
};

class HXBloodSwitcher : public Object {
public:
    static HXBloodSwitcher* sharedBloodSwitcher();
    tBloodType currentBloodType() const { return currentBloodType_; }
    void applyBlood(tBloodType type) { currentBloodType_ = type; }

    std::string className() const override { return "HXBloodSwitcher"; }

private:
    tBloodType currentBloodType_ = kBloodTypeRed;
};
