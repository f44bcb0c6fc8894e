// The Halloween auto buzzsaw: so far what it tells of itself, whether its on/off button is on.
#pragma once

#include <string>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"

class HXBuzzsawAuto : public HXGameObject, public HXDecorItemProtocol {
public:
    std::string getItemID() const override { return itemID_; }
    void setItemID(std::string itemID) { itemID_ = std::move(itemID); }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    bool buttonIsPressed() const { return buttonIsPressed_; }
    void setButtonIsPressed(bool v) { buttonIsPressed_ = v; }

    std::string className() const override { return "HXBuzzsawAuto"; }

private:
    std::string itemID_ = "BuzzsawAuto";
    bool buttonIsPressed_ = false;
};
