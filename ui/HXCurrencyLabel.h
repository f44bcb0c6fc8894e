// The on-screen number of a currency, drawn from a character map (characters from "0").
// Its kinds (bucks, gold, spins) add their art and listen to their currency's show, start
// and finish notifications: while a count-up runs they redraw from the currency counter
// every 1/60 s; an animated label comes into view when a count-up is announced and goes
// again 0.5 s after it has finished. A still label stays where its parent put it and
// only redraws.
#pragma once

#include <string>

#include "engine/QKNode.h"

class Notification;
class QKLabelAtlas;

class HXCurrencyLabel : public QKNode {
public:
    static constexpr int kShowActionTag = 122;
    static constexpr int kHideActionTag = 123;
    static constexpr const char* kAppearSound = "win_appear.wav";

    HXCurrencyLabel();
    ~HXCurrencyLabel() override;
    // Builds the art (init of the kind), then keeps the three values; the creator places it.
    bool initAnimatedPositionOffscreenPosition(bool animated, Point position, Point offscreenPosition);
    bool initAnimated(bool animated) { return initAnimatedPositionOffscreenPosition(animated, Point(), Point()); }
    virtual bool init() { return true; }

    // Shows the value ("%d").
    virtual void setAmount(long amount);
    virtual void runShowAnimation(Notification* n);
    virtual void runHideAnimation();
    void startCountAnimation(Notification* n);
    virtual void stopCountAnimation(Notification* n);
    virtual void updateAmountFromCounter(float dt);

    bool animated() const { return animated_; }
    bool needToHide() const { return needToHide_; }
    Point finalPosition() const { return finalPosition_; }
    Point initialPosition() const { return initialPosition_; }
    QKLabelAtlas* labelAtlas() const { return labelAtlas_.get(); }
    // The number shown.
    std::string text() const;
    bool isCounting() const { return counting_; }

    std::string className() const override { return "HXCurrencyLabel"; }

protected:
    // Makes the number from its character map (cells whole numbers of pixels).
    bool makeLabelAtlas(const std::string& text, const std::string& charMap, unsigned cellWidth, unsigned cellHeight,
                        Point anchor);
    // Observes the three notifications of the label's currency.
    void observeCurrency(const char* show, const char* start, const char* finish);

    bool animated_ = false;
    bool needToHide_ = false;
    Point finalPosition_, initialPosition_;
    Ptr<QKLabelAtlas> labelAtlas_;

private:
    std::string observed_[3];
    bool counting_ = false;
};
