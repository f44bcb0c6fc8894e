/*
 * Supplies the gold strip's pictures, store IDs and free badges, matched by index, and spreads
 * star points over the piles after the shared loader has made the icons.
 */
#include "economy/HXBankGold.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBankGold, HXBankScrollable);

std::vector<std::string> HXBankGold::iconFrameNames() const {
    return {"NewBANK_itemGOLD_4.png", "NewBANK_itemGOLD_3.png", "NewBANK_itemGOLD_2.png", "NewBANK_itemGOLD_1.png",
            "NewBANK_itemGOLD_0.png"};
}
std::vector<std::string> HXBankGold::storeIDs() const {
    return {"QLMWX2330BG", "QLMWX1140BG", "QLMWX550BG", "QLMWX320BG", "QLMWX100BG"};
}
std::vector<std::string> HXBankGold::freeBadgeFrameNames() const {
    return {"BANK_Gold_4_FREE.png", "BANK_Gold_3_FREE.png", "BANK_Gold_2_FREE.png", "BANK_Gold_1_FREE.png"};
}

void HXBankGold::loadChildren() {
    HXBankScrollable::loadChildren();
    // Where the coins of each pile catch the light (pixels of the 430-pixel-high pictures).
    static const std::vector<std::vector<Point>> kPoints = [] {
        std::vector<std::vector<Point>> all;
        for (int count : {29, 20, 18, 10, 5}) {
            std::vector<Point> pts;
            // The remainders scatter the points the same way on every run: x stays within 40 to
            // 239 and y within 120 to 359. For k = 3, 201 % 200 gives x 41 and 129 % 240 gives y
            // 249.
            for (int k = 0; k < count; ++k)
                pts.push_back(Point(40.0f + static_cast<float>((k * 67) % 200), 120.0f + static_cast<float>((k * 43) % 240)));
            all.push_back(pts);
        }
        return all;
    }();
    for (size_t i = 0; i < itemIcons().size() && i < kPoints.size(); ++i) itemIcons()[i]->setBlickPoints(kPoints[i]);
}
