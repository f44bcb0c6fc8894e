// A creature that bites and holds on: so far what it tells of itself, whether its jaws hold a body.
#pragma once

#include <string>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"

class HXBitingObject : public HXGameObject, public HXDecorItemProtocol {
public:
    std::string getItemID() const override { return itemID_; }
    void setItemID(std::string itemID) { itemID_ = std::move(itemID); }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    bool isClung() const { return isClung_; }
    void setIsClung(bool v) { isClung_ = v; }

    std::string className() const override { return "HXBitingObject"; }

private:
    std::string itemID_;
    bool isClung_ = false;
};
