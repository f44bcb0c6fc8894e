// The axe psycho's item ("Psycho"): a touch anywhere sends one psycho in from off screen on
// the side away from the doll (the item's limit as for every item). While the item is
// selected the doll cannot be dragged.
#pragma once

#include "items/framework/HXObjectCreateController.h"

class HXPsychoController : public HXObjectCreateController {
public:
    static constexpr const char* kItemID = "Psycho";

    bool initWithDictionary(const Dictionary* dict) override;
    std::string className() const override { return "HXPsychoController"; }
    void touchesBegin(const QKTouchSet& touches) override;
    Ptr<HXGameObject> createObjectAtPos(const b2Vec2& point) override;
    void controllerWillChangedTo(const std::string* itemID) override;

    // The start (metres) for the torso's x and an offset u in [-1, 1): at or beyond 7 m past
    // the screen edge on the side away from the doll, 6.8 m up.
    static b2Vec2 psychoLocationForTorsoX(float torsoX, float u);
    b2Vec2 getPsychoLocation() const;
};
