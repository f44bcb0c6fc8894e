// The bank: a screen of its own that sells the store's ten currency packs (gold above,
// bucks below, each with its price) and shows what the player has. Closing it calls the
// block given (the menu pops the scene there).
#pragma once

#include <functional>

#include "engine/QKLayer.h"
#include "engine/QKScene.h"

class HXBucksLabel;
class QKMenu;

class HXBank : public QKLayer {
public:
    using CloseBlock = std::function<void()>;
    // A new scene holding a new bank.
    static Ptr<QKScene> bankSceneWithCloseBlock(CloseBlock close);
    bool initWithCloseBlock(CloseBlock close);

    void packPressed(Object* sender);
    void closePressed(Object* sender);
    QKMenu* menu() const { return menu_.get(); }
    std::string className() const override { return "HXBank"; }

private:
    CloseBlock close_;
    Ptr<QKMenu> menu_;
    Ptr<HXBucksLabel> bucks_, gold_;
};
