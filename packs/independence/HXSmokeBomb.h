// The Independence Day smoke bomb: so far what it tells of itself, the name of its smoke
// texture (bombs of different colours have different names).
#pragma once

#include <string>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"

class HXSmokeBomb : public HXGameObject, public HXDecorItemProtocol {
public:
    std::string getItemID() const override { return itemID_; }
    void setItemID(std::string itemID) { itemID_ = std::move(itemID); }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    const std::string& smokeTextureName() const { return smokeTextureName_; }
    void setSmokeTextureName(std::string v) { smokeTextureName_ = std::move(v); }

    std::string className() const override { return "HXSmokeBomb"; }

private:
    std::string itemID_ = "SmokeBomb";
    std::string smokeTextureName_;
};
