// The controller of every firearm item: each finger on the play field holds one gun of
// the item's definition, made under the finger and aimed at the character nearest to
// it; the gun follows the finger and goes, without the removal puff, when it lifts.
// Leaving the item takes every case and bullet still on the stage with it.
#pragma once

#include "core/HXGameItemController.h"
#include "engine/HXObjcToCppMap.h"
#include "items/weapons/Pistol.h"

class HXPistolController : public HXGameItemController {
public:
    HXPistolController();
    ~HXPistolController() override;

    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameWillResetObjects() override;

    // The gun the touch holds, or null.
    Pistol* pistolForTouch(QKTouch* touch) const;
    size_t gunsCount() const { return touchMap_.count(); }

private:
    struct Held {
        Ptr<Pistol> pistol;
    };
    HXObjcToCppMap<QKTouch, Held> touchMap_;
};
