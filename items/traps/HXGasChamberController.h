// The gas chamber's item controller: makes the chamber like any object controller and,
// with it, the valve near the right edge that the chamber listens to.
#pragma once

#include "items/framework/HXObjectCreateController.h"
#include "items/traps/HXGasChamber.h"
#include "items/traps/HXValve.h"

class HXGasChamberController : public HXObjectCreateController {
public:
    Ptr<HXGameObject> createObjectAtPos(const b2Vec2& point) override;
    void gameDidResetObjects() override { removeChamber(); }
    void removeChamber();

    HXGasChamber* chamber() const { return chamber_.get(); }
    HXValve* valve() const { return valve_.get(); }

private:
    WeakPtr<HXGasChamber> chamber_;
    WeakPtr<HXValve> valve_;
};
