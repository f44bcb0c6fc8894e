// The interface layer over the play field, for the whole life of the game scene (z 100
// over the play-field layer). It owns and places the notepad (z 110), the favourites
// panel, the recycle bin, the bucks, gold and spins counters, the camera button and the
// cross-promotion banner, and turns single touches on the screen's edges into four
// actions: open the bank, open or empty the bin, drag the notepad down by its tab, and
// close the notepad when the player touches anything else (that touch still reaches
// the play field). Its elements over the stage's top turn see-through while the stage
// holds something under them.
#pragma once

#include "core/HXMenuNotifications.h"
#include "engine/QKLayer.h"
#include "platform/Geometry.h"

class HXAppLinkButton;
class HXExperienceBar;
class HXExperienceMenu;
class HXPowerUpMenu;
class HXBucksLabel;
class HXGoldLabel;
class HXMenuFavorites;
class HXNotepad;
class HXRecycle;
class HXSpinsCounterButton;
class QKMenu;

class HXMenuLayer : public QKLayer {
public:
    static constexpr int kTouchPriority = 101;
    static constexpr int kNotepadZ = 110;
    static constexpr int kDraggedIconZ = 151;
    static constexpr int kAlertZ = 500;
    static constexpr const char* kTrashDidUsedNotification = ::kTrashDidUsedNotification;

    static Ptr<HXMenuLayer> node();
    HXMenuLayer();
    ~HXMenuLayer() override;
    bool init();

    HXBucksLabel* bucksLabel() const { return bucksLabel_.get(); }
    HXGoldLabel* goldLabel() const { return goldLabel_.get(); }
    HXMenuFavorites* favoritesNode() const { return favoritesNode_.get(); }
    HXSpinsCounterButton* spinsCounter() const { return spinsCounter_.get(); }
    HXNotepad* notepad() const { return notepad_.get(); }
    HXRecycle* recycle() const { return recycle_.get(); }
    HXAppLinkButton* appLinkButton() const { return appLinkButton_.get(); }
    QKMenu* fotoMenu() const { return fotoMenu_.get(); }
    void setFotoMenu(QKMenu* menu);
    Object* screenCapture() const { return screenCapture_.get(); }

    void showMenu();
    // Closes the notepad; with the sound "elements_close.wav" when asked.
    void hideMenuWithSound(bool withSound);
    // The notepad is open.
    bool isMenuShown() const;
    void showBank(Object* sender);
    void resetGame();
    void recycleGame();
    void animateCloseRecycle();
    void cleanScreenElements();
    void returnScreenElements();
    void showAppLinkButton();
    void hideAppLinkButton();
    void updateSpinsCounterByNumber(int n);

    // The experience bar and the level screen: slots of the progression layer, which is
    // not made in this game, so both stay empty; the layer fills them when the player
    // state's experience slot is filled (the developer option). Hiding the bar closes the
    // level screen and holds the progress queue (its banners wait); showing it again lets
    // the queue go on.
    HXExperienceBar* experienceBar() const { return experienceBar_.get(); }
    HXExperienceMenu* experienceMenu() const { return experienceMenu_.get(); }
    HXPowerUpMenu* powerUpMenu() const { return powerUpMenu_.get(); }
    void hideExperienceBar();
    void showExperienceBar();

    // The bucks counter's hit rectangle (it follows the counter off screen).
    Rect bucksCounterRect() const;
    // The notepad tab's rectangle.
    Rect notepadTabRect() const;
    // Home positions.
    Point recycleHomePosition() const;
    Point bucksHomePosition() const;
    Point goldHomePosition() const;
    Point spinsHomePosition() const;

    // Each frame: the HUD over the stage's top turns see-through over what the stage holds
    // under it, and back.
    void update(float dt) override;
    // Whether the HUD element shows the stage through it now (the state dump).
    static bool isSeeThrough(const QKNode* element);

    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchMovedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchEndedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchCancelledWithEvent(QKTouch* touch, QKEvent* event) override;
    // The same rules for a point in GL coordinates (true: claimed); the end of a tab drag.
    bool touchBeganAtPoint(QKTouch* touch, Point point);
    void tabTouchMovedToPoint(Point point);
    void tabTouchEndedAtPoint(Point point);
    bool isDraggingTab() const { return menuTouch_ != nullptr; }

    void onExit() override;

    // The menu layer of the running game scene; without a scene the newest live one
    // (tests make a layer on its own); null when there is neither.
    static HXMenuLayer* currentMenuLayer();

    std::string className() const override { return "HXMenuLayer"; }

private:
    Ptr<HXExperienceBar> experienceBar_;
    Ptr<HXExperienceMenu> experienceMenu_;
    Ptr<HXPowerUpMenu> powerUpMenu_;
    Ptr<HXNotepad> notepad_;
    Ptr<Object> screenCapture_;
    Ptr<HXMenuFavorites> favoritesNode_;
    Ptr<HXRecycle> recycle_;
    Ptr<HXBucksLabel> bucksLabel_;
    Ptr<HXGoldLabel> goldLabel_;
    Ptr<HXSpinsCounterButton> spinsCounter_;
    Ptr<HXAppLinkButton> appLinkButton_;
    Ptr<QKMenu> fotoMenu_;
    Ptr<QKTouch> menuTouch_;
    Point previosMenuTouchLocation_;
};
