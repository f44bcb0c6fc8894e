// The daily-bonus boxes screen: five boxes, one per day of the bonus streak; the boxes of
// the days reached are open to play, and `spinsCount` of them, drawn at random, hold a spin
// (the others 50 bucks). This layer keeps what the daily bonus hands it (the spins count
// and the day), which boxes are open and which hold spins, and whether it has appeared; it
// draws no boxes of its own yet.
#pragma once

#include <array>

#include "engine/QKNode.h"

class HXBonusBoxesGameLayer : public QKNode {
public:
    static constexpr int kBoxes = 5;
    static Ptr<HXBonusBoxesGameLayer> layerWithSpinsCount(int spinsCount);
    bool initWithSpinsCount(int spinsCount);
    // The same for a given bonus day (1 to 5).
    bool initWithSpinsCountDay(int spinsCount, int day);
    void appear();

    int spinsCount() const { return spinsCount_; }
    int bonusType() const { return bonusType_; }
    bool hasAppeared() const { return appeared_; }
    // Box i (0 to 4) is open to play once its day is reached.
    bool isBoxActive(int i) const { return i >= 0 && i < bonusType_; }
    bool boxHoldsSpin(int i) const { return i >= 0 && i < kBoxes && spinBoxes_[static_cast<size_t>(i)]; }
    std::string className() const override { return "HXBonusBoxesGameLayer"; }

private:
    int spinsCount_ = 0;
    int bonusType_ = 0;
    bool appeared_ = false;
    std::array<bool, kBoxes> spinBoxes_{};
};
