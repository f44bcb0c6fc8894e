// The milk bottle: a simple object that puts out fire. Its crash puts out the fire about
// the bottle; a hit on the doll stops its burning, holds off new effects for a second and,
// when one was running, stops them and makes the doll say it feels better.
#pragma once

#include "items/framework/HXSimpleObject.h"

class HXMadMilk : public HXSimpleObject {
public:
    static constexpr float kEffectDelay = 1.0f;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void crash() override;
    void grumboWasHit() override;
    std::string className() const override { return "HXMadMilk"; }
    unsigned extinguished() const { return extinguished_; }

private:
    unsigned extinguished_ = 0;
};
