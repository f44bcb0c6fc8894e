// The rack's wheel: hidden below the bottom edge until all four limbs are chained, then it
// rises; its rotation in degrees is how far the doll is stretched.
#pragma once

#include "engine/QKNode.h"
#include "engine/QKSprite.h"

class HXRackWheel : public QKNode {
public:
    bool init();
    void showWheel();
    void hideWheelWithRemove(bool remove);
    void removeHideWheel() { removeFromParentWithCleanup(); }

    QKSprite* wheelSprite() const { return wheelSprite_.get(); }
    void setWheelSprite(QKSprite* s) { wheelSprite_ = s; }

private:
    Ptr<QKSprite> wheelSprite_;
};
