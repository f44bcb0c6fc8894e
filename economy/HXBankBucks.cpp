/*
 * Supplies the bucks strip with pictures, store IDs and free badges as lists matched by index, and
 * gives the first pack its star points once the shared loader has built the icons.
 */
#include "economy/HXBankBucks.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBankBucks, HXBankScrollable);

std::vector<std::string> HXBankBucks::iconFrameNames() const {
    return {"NewBANK_itemBUCKS_4.png", "NewBANK_itemBUCKS_3.png", "NewBANK_itemBUCKS_2.png", "NewBANK_itemBUCKS_1.png",
            "NewBANK_itemBUCKS_0.png"};
}
std::vector<std::string> HXBankBucks::storeIDs() const {
    return {"QLMWX23300BB", "QLMWX11400BB", "QLMWX5500BB", "QLMWX3200BB", "QLMWX1000BB"};
}
// One entry fewer than the pictures, so the last pack gets no badge.
std::vector<std::string> HXBankBucks::freeBadgeFrameNames() const {
    return {"BANK_Bucks_4_FREE.png", "BANK_Bucks_3_FREE.png", "BANK_Bucks_2_FREE.png", "BANK_Bucks_1_FREE.png"};
}

void HXBankBucks::loadChildren() {
    HXBankScrollable::loadChildren();
    if (itemIcons().empty()) return;
    itemIcons()[0]->setBlickPoints({Point(27, 138), Point(22, 210), Point(114, 108), Point(186, 123), Point(192, 180),
                                    Point(220, 217), Point(160, 284)});
}
