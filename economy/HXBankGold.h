// The scrolling bank of the gold packs, largest first, with stars twinkling on the packs.
#pragma once

#include "economy/HXBankScrollable.h"

class HXBankGold : public HXBankScrollable {
public:
    void loadChildren() override;
    std::vector<std::string> iconFrameNames() const override;
    std::vector<std::string> freeBadgeFrameNames() const override;
    std::vector<std::string> storeIDs() const override;
    std::string className() const override { return "HXBankGold"; }
};
