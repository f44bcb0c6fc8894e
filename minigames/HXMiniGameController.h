// The base of the mini-game controllers (an item controller): whether its menu shows,
// whether its game is over, and pausing at once when the application goes inactive.
#pragma once

#include "core/HXGameItemController.h"

class HXMiniGameController : public HXGameItemController {
public:
    bool isMenuActive() const { return isMenuActive_; }
    void setIsMenuActive(bool on) { isMenuActive_ = on; }
    bool isGameOver() const { return isGameOver_; }
    void setIsGameOver(bool on) { isGameOver_ = on; }
    bool init() override;
    // Each mini-game pauses itself; the base does nothing.
    virtual void pauseInstant(bool animated) {}

    std::string className() const override { return "HXMiniGameController"; }

private:
    bool isMenuActive_ = false;
    bool isGameOver_ = false;
};
