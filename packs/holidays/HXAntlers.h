// The Christmas antlers: so far what they tell of themselves, whether they sit on the character's head.
#pragma once

#include <string>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"

class HXAntlers : public HXGameObject, public HXDecorItemProtocol {
public:
    std::string getItemID() const override { return itemID_; }
    void setItemID(std::string itemID) { itemID_ = std::move(itemID); }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    bool isWeared() const { return isWeared_; }
    void setIsWeared(bool v) { isWeared_ = v; }

    std::string className() const override { return "HXAntlers"; }

private:
    std::string itemID_ = "Antlers";
    bool isWeared_ = false;
};
