// The pause menu of the fireworks game: play, restart and quit in a row that rises from
// below the screen (the game pauses the engine when it is up) and sinks back.
#pragma once

#include "engine/QKMenu.h"
#include "minigames/HXMiniGameMenu.h"

class HXFireworksMenuDelegate;

class HXFireworkGameMenu : public HXMiniGameMenu {
public:
    static Ptr<HXFireworkGameMenu> menuWithDelegate(HXFireworksMenuDelegate* delegate);
    bool init();

    HXFireworksMenuDelegate* delegate() const { return delegate_; }
    void setDelegate(HXFireworksMenuDelegate* d) { delegate_ = d; }
    QKMenu* menu() const { return menu_.get(); }
    bool isQuit() const { return isQuit_; }
    static Point shownPosition() { return pauseRowShownPosition(); }
    static Point hiddenPosition() { return pauseRowHiddenPosition(); }

    void resume(Object* sender);
    void quit(Object* sender);
    void restart(Object* sender);
    void runShowAnimation() override;
    void runHideAnimation() override;
    void showAnimationEnded(QKNode* node) override;
    void hideAnimationEnded(QKNode* node) override;

    std::string className() const override { return "HXFireworkGameMenu"; }

private:
    void sink();

    HXFireworksMenuDelegate* delegate_ = nullptr;  // the controller, which clears it when it goes
    Ptr<QKMenu> menu_;
    bool isQuit_ = false;
};
