/*
 * Builds its body from the shared fruit circles, using its own radius factor but the watermelon's
 * vertical shift.
 */
#include "items/gadgets/HXCocos.h"

#include "items/gadgets/HXWatermelon.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXCocos, HXSimpleObject);

// Uses the object's own sprite and passes null as the data.
void HXCocos::createFixtureWithDictionary(const Dictionary* dict) {
    createFixtureWithDictionaryShiftSpriteData(dict, b2Vec2(0, HXWatermelon::kShiftY), sprite_.get(), nullptr);
}

void HXCocos::createFixtureWithDictionaryShiftSpriteData(const Dictionary* dict, const b2Vec2& shift,
                                                         QKSprite* sprite, void* data) {
    HXAddFruitCircles(this, dict, shift, sprite, data, kRadiusFactor);
}
