// A glowing frame that blinks around a slot-machine button: two rounded ends and a
// repeated middle, drawn additively, dark until started.
#pragma once

#include <vector>

#include "engine/QKNode.h"
#include "engine/QKSprite.h"

class HXSlotsButtonShine : public QKNode {
public:
    static Ptr<HXSlotsButtonShine> shineWithSize(Size size);
    bool initWithSize(Size size);
    void startAnimation();
    void stopAnimation();
    bool isShining() const { return shining_; }
    const std::vector<Ptr<QKSprite>>& sprites() const { return sprites_; }
    std::string className() const override { return "HXSlotsButtonShine"; }

private:
    std::vector<Ptr<QKSprite>> sprites_;
    bool shining_ = false;
};
