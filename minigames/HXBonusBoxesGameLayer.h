// The daily-bonus boxes screen: chained boxes the player breaks for prizes, of which
// `spinsCount` hold spins. This layer keeps what the daily bonus hands it (the spins
// count and the day) and whether it has appeared; it draws no boxes of its own.
#pragma once

#include "engine/QKNode.h"

class HXBonusBoxesGameLayer : public QKNode {
public:
    static Ptr<HXBonusBoxesGameLayer> layerWithSpinsCount(int spinsCount);
    bool initWithSpinsCount(int spinsCount);
    void appear();

    int spinsCount() const { return spinsCount_; }
    int bonusType() const { return bonusType_; }
    bool hasAppeared() const { return appeared_; }
    std::string className() const override { return "HXBonusBoxesGameLayer"; }

private:
    int spinsCount_ = 0;
    int bonusType_ = 0;
    bool appeared_ = false;
};
