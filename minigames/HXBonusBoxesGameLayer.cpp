#include "minigames/HXBonusBoxesGameLayer.h"

#include "economy/DailyBonusManager.h"
#include "platform/Log.h"

Ptr<HXBonusBoxesGameLayer> HXBonusBoxesGameLayer::layerWithSpinsCount(int spinsCount) {
    Ptr<HXBonusBoxesGameLayer> layer = make<HXBonusBoxesGameLayer>();
    if (!layer->initWithSpinsCount(spinsCount)) return nullptr;
    return layer;
}

bool HXBonusBoxesGameLayer::initWithSpinsCount(int spinsCount) {
    spinsCount_ = spinsCount;
    bonusType_ = DailyBonusManager::sharedManager()->currentDailyBonusType();
    setVisible(false);
    return true;
}

void HXBonusBoxesGameLayer::appear() {
    appeared_ = true;
    setVisible(true);
    QKLog("daily bonus: the boxes of day %d appear, %d of them with spins", bonusType_, spinsCount_);
}
