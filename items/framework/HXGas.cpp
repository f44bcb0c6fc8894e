/*
 * Registers the spot class and builds spots that hold a place without drawing.
 */
#include "items/framework/HXGas.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXGas, QKSprite);

Ptr<HXGas> HXGas::spotWithTexture(QKTexture2D* texture) {
    Ptr<HXGas> spot = make<HXGas>();
    spot->initWithTextureRect(texture, Rect(0, 0, 0, 0));
    return spot;
}
