// The harpoon item: each finger (at most two at a time) fires a harpoon at the nearest doll's
// trunk and drags its holder; lifting the finger removes the harpoon 0.1 s later. The doll is
// marked as held while any spear is welded in it.
#pragma once

#include "core/HXGameItemController.h"
#include "items/gadgets/HXHarpoon.h"

class HXHarpoonController : public HXGameItemController, public HXHarpoonClingDelegate {
public:
    static constexpr int kMostHarpoons = 2;
    static constexpr float kFlingFactor = 1000, kMaxForce = 300000;
    static constexpr double kRemoveDelay = 0.1;

    HXHarpoonController();
    ~HXHarpoonController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameWillResetObjects() override;
    void grumboClingedWithHaproop(HXHarpoon* harpoon) override;
    void grumboDeClingedWithHarpoon(HXHarpoon* harpoon) override;

    int harpoonCount() const { return harpoonCount_; }
    unsigned piercedHarpoonsCount() const { return pierced_.count; }
    unsigned throwSounds() const { return throwSounds_; }
    const HXFingerLineHolds& holds() const { return holds_; }
    std::string className() const override { return "HXHarpoonController"; }

private:
    HXFingerLineHolds holds_;
    int harpoonCount_ = 0;
    HXHeldMarkCount pierced_;
    unsigned throwSounds_ = 0;
};
