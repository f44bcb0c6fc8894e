// The spins counter of the game screen: the number of spins the player holds, over a tap
// area that opens the spins bank (a scene of its own, with the counter as its owner; the
// counter pops it again when it closes). updateSpinButton shows it again (and reads the
// count anew).
#pragma once

#include "economy/HXBankDelegate.h"
#include "engine/QKNode.h"

class QKLabelBMFont;
class QKMenu;
class QKMenuItem;

class HXSpinsCounterButton : public QKNode, public HXBankDelegate {
public:
    static Ptr<HXSpinsCounterButton> node();
    bool init();
    void updateSpinButton();
    unsigned shownCount() const { return shownCount_; }
    void showSpinsBank(Object* sender);
    void bankShouldRemove(HXBankBase* bank) override;
    // The tap area in surface units (the state dump).
    Rect buttonRect();
    std::string className() const override { return "HXSpinsCounterButton"; }

private:
    Ptr<QKLabelBMFont> label_;
    Ptr<QKMenu> menu_;
    Ptr<QKMenuItem> button_;
    unsigned shownCount_ = 0;
};
