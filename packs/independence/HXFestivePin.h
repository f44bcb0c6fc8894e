// The festive pin: a pin item that pays and hurts only when it is stuck into the doll (its
// controller does that on a touch of a part), clinging there on a soft weld (5 Hz, 1.1) until
// the weld overloads; a dragged pin let go spins off and goes after 2 s. Cling strength 3000.
#pragma once

#include "items/framework/HXSimpleObject.h"

class HXFestivePin : public HXSimpleObject {
public:
    static constexpr float kClingStrength = 3000.0f;
    static constexpr float kPinFrequency = 5.0f;
    static constexpr float kPinDampingRatio = 1.1f;
    static constexpr float kDisappearDelay = 2.0f;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    // Sticks the pin into the part at the point (metres); nothing when it clings already.
    void clingToPos(b2Body* part, const b2Vec2& point);
    void hitGrumbo(NewGrumbo* grumbo) override {}
    void objectDidDeclungFrom(b2Body* body) override;
    void deattach() override;
    void prepareFadeOutSprite();

    // The part the pin is stuck in (null when it is not).
    b2Body* pinnedPart() const { return clingJoint_ ? clingJoint_->GetBodyA() : nullptr; }

    std::string className() const override { return "HXFestivePin"; }
};
