// The witch cauldron's item: a tap brings a cauldron in (the definition asks the factory
// not to register it; the controller does, with no per-item limit). While a cauldron is
// about, a game reset puts the doll back at (22, 12) m, away from the pot.
#pragma once

#include "items/framework/HXObjectCreateController.h"

class HXWitchCauldron;

class HXWitchCauldronController : public HXObjectCreateController {
public:
    Ptr<HXGameObject> createObjectAtPos(const b2Vec2& point) override;
    void gameWillResetObjects() override;
    void gameDidResetObjects() override;
    HXWitchCauldron* cauldron() const;
    std::string className() const override { return "HXWitchCauldronController"; }

private:
    WeakPtr<HXGameObject> cauldron_;
    bool made_ = false;
};
