// The in-game menu layer: the currency labels (bucks, gold) at the top of the screen
// and the notepad of items, which it opens and closes. The game scene makes it and adds
// it at z 100; the player state's prompts show on it.
#pragma once

#include "engine/QKLayer.h"

class HXBucksLabel;

class HXMenuLayer : public QKLayer {
public:
    static Ptr<HXMenuLayer> node();
    HXMenuLayer();
    ~HXMenuLayer() override;
    bool init();

    HXBucksLabel* bucksLabel() const { return bucksLabel_.get(); }
    HXBucksLabel* goldLabel() const { return goldLabel_.get(); }
    // Closes the notepad; with the sound "elements_close.wav" when asked.
    void hideMenuWithSound(bool withSound);
    bool isMenuShown() const { return isMenuShown_; }

    // The menu layer of the running game scene; null while there is none.
    static HXMenuLayer* currentMenuLayer();

    std::string className() const override { return "HXMenuLayer"; }

private:
    Ptr<HXBucksLabel> bucksLabel_;
    Ptr<HXBucksLabel> goldLabel_;
    bool isMenuShown_ = false;
};
