// The scrolling bank of the bucks packs, largest first, with stars twinkling on the packs.
#pragma once

#include "economy/HXBankScrollable.h"

class HXBankBucks : public HXBankScrollable {
public:
    void loadChildren() override;
    std::vector<std::string> iconFrameNames() const override;
    std::vector<std::string> freeBadgeFrameNames() const override;
    std::vector<std::string> storeIDs() const override;
    std::string className() const override { return "HXBankBucks"; }
};
