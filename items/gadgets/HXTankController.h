// The tank item: a touch rolls the tank in (the registry holds it once: its definition
// says "usesGameObjectsCache" NO and the controller registers it). Deselected or reset,
// the controller sends it away; deselected, it also puts a flattened doll back in place.
// It holds its tank weakly.
#pragma once

#include "items/framework/HXObjectCreateController.h"
#include "items/gadgets/HXTank.h"

class HXTankController : public HXObjectCreateController {
public:
    bool initWithDictionary(const Dictionary* dict) override;
    Ptr<HXGameObject> createObjectAtPos(const b2Vec2& point) override;
    void removeTank();
    void gameWillResetObjects() override { removeTank(); }
    void removeRequested() override;
    void objectDidSuicide(Notification* n) override;
    HXTank* tank() const { return tank_.get(); }
    std::string className() const override { return "HXTankController"; }

private:
    WeakPtr<HXTank> tank_;
};
