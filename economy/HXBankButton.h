// The bank's button of the notepad: a menu button ("Bank_button.png", pressed
// "Bank_button_press.png") that opens the gold-and-bucks bank over the game.
#pragma once

#include "engine/QKNode.h"

class QKMenu;
class QKMenuItemSprite;

class HXBankButton : public QKNode {
public:
    static Ptr<HXBankButton> node();
    bool init();
    void showBank(Object* sender);
    QKMenuItemSprite* button() const { return button_.get(); }
    Size contentSize() const override;
    std::string className() const override { return "HXBankButton"; }

private:
    Ptr<QKMenu> menu_;
    Ptr<QKMenuItemSprite> button_;
};
