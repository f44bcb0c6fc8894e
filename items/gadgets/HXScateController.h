// The skateboard item: a tap puts one board (HXScate) on the stage where it lands; further
// taps do nothing while it is there. Dragging goes through the game layer. The board is held
// weakly: the registry owns it and may drop it on its own (an overload, a reset).
#pragma once

#include "core/HXGameItemController.h"
#include "items/gadgets/HXScate.h"

class HXScateController : public HXGameItemController {
public:
    ~HXScateController() override;
    bool init() override;
    std::string className() const override { return "HXScateController"; }
    void touchesBegin(const QKTouchSet& touches) override;
    void destroyScate();
    void gameDidResetObjects() override { currentScate_ = nullptr; }
    HXScate* currentScate() const { return currentScate_.get(); }

private:
    WeakPtr<HXScate> currentScate_;
};
