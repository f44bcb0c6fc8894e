// The baseball bat: a simple object of the catalogue that counts the knock-outs it deals.
// After the simple object's own hit handling, a doll that is knocked out raises the counter
// "bateKnockOutsCount" by one (a hit on a doll already out counts again).
#pragma once

#include "items/framework/HXSimpleObject.h"

class HXBate : public HXSimpleObject {
public:
    static constexpr const char* kKnockOutsCounter = "bateKnockOutsCount";
    void hitGrumbo(NewGrumbo* grumbo) override;
    std::string className() const override { return "HXBate"; }
};
