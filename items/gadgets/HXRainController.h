// The rain item: rain falls from the moment the item is selected (a rain still thinning out
// from before goes at once) and each finger holds an umbrella under it. When the item goes
// the rain thins out by itself, and the umbrellas of fingers still down go with it.
#pragma once

#include <map>

#include "core/HXGameItemController.h"
#include "items/gadgets/HXRain.h"
#include "items/gadgets/HXUmbrella.h"

class HXRainController : public HXGameItemController {
public:
    HXRainController();
    ~HXRainController() override;
    bool init() override;
    std::string className() const override { return "HXRainController"; }
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;

    HXRain* rain() const { return rain_.get(); }
    size_t umbrellas() const { return touchMap_.size(); }
    HXUmbrella* umbrellaOf(const QKTouch* touch) const;
    static HXRainController* liveController();

private:
    Ptr<HXRain> rain_;
    std::map<const QKTouch*, Ptr<HXUmbrella>> touchMap_;
};
