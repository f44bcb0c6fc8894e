// The cross-promotion banner of the sibling edition in the HUD. It pops in and out with
// an elastic scale when the menu layer asks; a tap on it (above its lowest 40 points
// times the content scale) opens the sibling edition's store page. Hidden: scale 0,
// invisible, no touches; it takes touches only once it has grown for the full duration.
#pragma once

#include <vector>

#include "engine/QKLayer.h"

class QKSprite;

class HXAppLinkButton : public QKLayer {
public:
    static constexpr int kTouchPriority = 1;
    static constexpr const char* kBannerFrame = "FREE_RM-banner.png";
    static Ptr<HXAppLinkButton> node();
    bool init();
    void showWithDuration(float duration);
    void hideWithDuration(float duration);
    bool isShown() const { return isShown_; }
    QKSprite* bloodAppButton() const { return bloodAppButton_.get(); }
    // Where a tap opens the page, in world coordinates.
    Rect activeRect() const;

    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    // The same in world coordinates; answers whether the touch was taken.
    bool touchBeganAtPoint(Point world);
    std::string className() const override { return "HXAppLinkButton"; }

private:
    Ptr<QKSprite> bloodAppButton_;
    std::vector<Ptr<QKNode>> animatedSprites_;
    bool isShown_ = false;
};
