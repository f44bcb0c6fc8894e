#include "minigames/HXBonusBoxesGameLayer.h"

#include <algorithm>
#include <vector>

#include "economy/DailyBonusManager.h"
#include "platform/Clock.h"
#include "platform/Log.h"

Ptr<HXBonusBoxesGameLayer> HXBonusBoxesGameLayer::layerWithSpinsCount(int spinsCount) {
    Ptr<HXBonusBoxesGameLayer> layer = make<HXBonusBoxesGameLayer>();
    if (!layer->initWithSpinsCount(spinsCount)) return nullptr;
    return layer;
}

bool HXBonusBoxesGameLayer::initWithSpinsCount(int spinsCount) {
    return initWithSpinsCountDay(spinsCount, DailyBonusManager::sharedManager()->currentDailyBonusType());
}

bool HXBonusBoxesGameLayer::initWithSpinsCountDay(int spinsCount, int day) {
    bonusType_ = std::clamp(day, 0, kBoxes);
    // Spins go only into open boxes, drawn without repeats: more than there are open boxes
    // could never all be placed.
    const int capped = std::clamp(spinsCount, 0, bonusType_);
    if (capped != spinsCount)
        QKLog("daily bonus: %d spin boxes asked for %d open boxes; %d are given", spinsCount, bonusType_, capped);
    spinsCount_ = capped;
    spinBoxes_.fill(false);
    std::vector<int> open;
    for (int i = 0; i < bonusType_; ++i) open.push_back(i);
    for (int n = 0; n < spinsCount_; ++n) {
        const size_t at = Random::next32() % open.size();
        spinBoxes_[static_cast<size_t>(open[at])] = true;
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(at));
    }
    setVisible(false);
    return true;
}

void HXBonusBoxesGameLayer::appear() {
    appeared_ = true;
    setVisible(true);
    QKLog("daily bonus: the boxes of day %d appear, %d of them with spins", bonusType_, spinsCount_);
}
