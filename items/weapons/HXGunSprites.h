// Small helpers the guns share for their loose (unbatched) pictures: flashes and marks
// that blend on their own, placed straight on the game layer.
#pragma once

#include <string>

#include "engine/QKAction.h"
#include "engine/QKSprite.h"

class HXGunSprites {
public:
    // A sprite of the frame of that name, else of the image file; null (logged once per
    // name) when neither exists.
    static Ptr<QKSprite> looseSprite(const std::string& name);
    // Adds the node to the game layer at z (or to the running scene without one).
    static void addToGameLayer(QKNode* node, int z);
    // An instant action that removes its node from its parent.
    static Ptr<QKFiniteTimeAction> removeSelf();
};
