// The slot machine icon of the game's HUD: out of sight to the right until the HUD's
// first updateSpinButton slides it in; it wiggles every 0.8 to 3.8 s, and a tap on it (or
// up to two icon widths to its right) pushes the slot machine's scene. It shows no number.
#pragma once

#include <random>

#include "engine/QKLayer.h"
#include "engine/QKSprite.h"

class HXSpinsCounterButton : public QKLayer {
public:
    static constexpr int kTouchPriority = 101;
    static Ptr<HXSpinsCounterButton> node();
    bool init();
    void playIconAnimation();
    void updateSpinButton();
    void showSpinsCounter();
    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;

    bool hidden() const { return hidden_; }
    void setHidden(bool h) { hidden_ = h; }
    QKSprite* icon() const { return icon_.get(); }
    unsigned wiggles() const { return wiggles_; }
    // The tap area in surface units (the state dump).
    Rect buttonRect();
    std::string className() const override { return "HXSpinsCounterButton"; }

private:
    Ptr<QKSprite> icon_;
    bool hidden_ = true;
    unsigned wiggles_ = 0;
    // The wiggle's pauses come from a source of their own: a look of the HUD must not shift
    // the game's seeded sequence, which the play on the stage draws from.
    std::minstd_rand wiggleRandom_{2718};
};
