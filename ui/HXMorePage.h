// The "More" screen opened from the notepad's profile page: six big buttons (rate the
// game, give it as a gift, the maker's other games, the social page, the microblog page,
// post about it) and a close button. The finger highlights the button under it; lifting
// it over a button shows that button's alert, whose OK does the work (the player state
// opens the address).
#pragma once

#include <array>

#include "engine/QKLayer.h"
#include "engine/QKScene.h"

class HXAlertView;
class QKMenu;
class QKSprite;

class HXMorePage : public QKLayer {
public:
    enum Button { kRateMe = 0, kGift, kCollection, kFacebook, kTwitter, kSendTweet, kButtonsCount };
    static constexpr int kCloseTag = 1;
    static constexpr int kAlertZ = 10;

    static Ptr<QKScene> scene();
    static Ptr<HXMorePage> node();
    // The page on stage, if any (the state dump).
    static HXMorePage* shownPage();
    ~HXMorePage() override;
    bool init();
    void addButtons();

    void checkHighlightingForPos(Point point);
    // The highlighted button (the first in the order of Button above), or -1.
    int highlightedButton() const;
    void showAlert(HXAlertView* alert);
    void playClickSound();
    void clickItem(Object* item);

    QKSprite* button(Button b) const { return buttons_[b].get(); }
    const Rect& buttonRect(Button b) const { return rects_[b]; }
    static const char* buttonName(Button b);

    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchMovedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchEndedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchCancelledWithEvent(QKTouch* touch, QKEvent* event) override { touchEndedWithEvent(touch, event); }
    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "HXMorePage"; }

private:
    std::array<Ptr<QKSprite>, kButtonsCount> buttons_;
    std::array<Rect, kButtonsCount> rects_;
    Ptr<QKMenu> menu_;
};
