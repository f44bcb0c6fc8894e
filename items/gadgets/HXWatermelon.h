// The watermelon: a simple object whose body is two overlapping circles sized from its
// picture, an oval that rolls and tumbles. Each circle has the radius (w + h) / PTM x 0.25
// (w x h the picture's rectangle in points), centred at +shift and -shift ((0, 0.2) m when
// the object builds its body), of the "PhysicalBody" material (density 70, friction 0.7 and
// restitution 0 by default). The coconut (HXCocos) is the same with 0.21.
#pragma once

#include "items/framework/HXSimpleObject.h"

// The fruit's two circles on the object's body, `k` the radius factor.
void HXAddFruitCircles(HXSimpleObject* fruit, const Dictionary* dict, const b2Vec2& shift, QKSprite* sprite,
                       void* data, float k);

class HXWatermelon : public HXSimpleObject {
public:
    static constexpr float kRadiusFactor = 0.25f;
    static constexpr float kShiftY = 0.2f;
    void createFixtureWithDictionary(const Dictionary* dict) override;
    void createFixtureWithDictionaryShiftSpriteData(const Dictionary* dict, const b2Vec2& shift, QKSprite* sprite,
                                                    void* data) override;
    std::string className() const override { return "HXWatermelon"; }
};
