// The coconut: the watermelon's two-circle body (HXAddFruitCircles) with the radius
// factor 0.21.
#pragma once

#include "items/framework/HXSimpleObject.h"

class HXCocos : public HXSimpleObject {
public:
    static constexpr float kRadiusFactor = 0.21f;
    void createFixtureWithDictionary(const Dictionary* dict) override;
    void createFixtureWithDictionaryShiftSpriteData(const Dictionary* dict, const b2Vec2& shift, QKSprite* sprite,
                                                    void* data) override;
    std::string className() const override { return "HXCocos"; }
};
