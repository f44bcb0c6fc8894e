// The spins counter of the game screen: a slot-machine token with the number of spins
// the player holds. updateSpinButton shows it again (and reads the count anew).
#pragma once

#include "engine/QKNode.h"

class QKLabelBMFont;

class HXSpinsCounterButton : public QKNode {
public:
    static Ptr<HXSpinsCounterButton> node();
    bool init();
    void updateSpinButton();
    unsigned shownCount() const { return shownCount_; }
    std::string className() const override { return "HXSpinsCounterButton"; }

private:
    Ptr<QKLabelBMFont> label_;
    unsigned shownCount_ = 0;
};
