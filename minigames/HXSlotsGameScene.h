// The slot machine's scene. It opens the spins bank over itself (a scene of its own with
// this scene as the owner) and pops it when the bank closes.
#pragma once

#include "economy/HXBankDelegate.h"
#include "engine/QKScene.h"

class HXSlotsGameScene : public QKScene, public HXBankDelegate {
public:
    static Ptr<HXSlotsGameScene> node();
    void showSpinsBank();
    void bankShouldRemove(HXBankBase* bank) override;
    std::string className() const override { return "HXSlotsGameScene"; }
};
