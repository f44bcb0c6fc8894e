// The police baton: only the first baton on the field is mirrored (sprite and shape) as
// its definition says; its bruises are a third as strong as its speed, and it never
// leaves wounds, whatever "LeavesWounds" says.
#pragma once

#include "items/framework/HXSimpleObject.h"

class HXPoliceBaton : public HXSimpleObject {
public:
    static constexpr float kBruiseDivisor = 3.0f;
    void createFixtureWithDictionary(const Dictionary* dict) override;
    void hitGrumboWithFixture(b2Body* part, b2Fixture* ownFixture) override;
    std::string className() const override { return "HXPoliceBaton"; }
};
