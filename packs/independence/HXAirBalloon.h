// The Independence Day balloon: so far what it tells of itself, whether it clings to the character.
#pragma once

#include <string>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"

class HXAirBalloon : public HXGameObject, public HXDecorItemProtocol {
public:
    std::string getItemID() const override { return itemID_; }
    void setItemID(std::string itemID) { itemID_ = std::move(itemID); }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    bool isCling() const { return isCling_; }
    void setIsCling(bool v) { isCling_ = v; }

    std::string className() const override { return "HXAirBalloon"; }

private:
    std::string itemID_ = "AirBalloon";
    bool isCling_ = false;
};
