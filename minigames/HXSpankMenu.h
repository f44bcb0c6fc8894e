// The pause menu of the fish-slapping game: play, quit and (signed in to the game service)
// the leaderboard, in a row that rises from below the screen and sinks back.
#pragma once

#include "engine/QKMenu.h"
#include "minigames/HXMiniGameMenu.h"

class HXSpankMenuDelegate;

class HXSpankMenu : public HXMiniGameMenu {
public:
    static constexpr const char* kBoard = "QLMWXFishSlapping";

    static Ptr<HXSpankMenu> menuWithDelegate(HXSpankMenuDelegate* delegate);
    bool init();

    HXSpankMenuDelegate* delegate() const { return delegate_; }
    void setDelegate(HXSpankMenuDelegate* d) { delegate_ = d; }
    QKMenu* menu() const { return menu_.get(); }
    bool isQuit() const { return isQuit_; }
    static Point shownPosition() { return pauseRowShownPosition(); }
    static Point hiddenPosition() { return pauseRowHiddenPosition(); }

    void resume(Object* sender);
    void quit(Object* sender);
    void showLeaderboard(Object* sender) { showLeaderboardForBoard(kBoard); }
    void runShowAnimation() override;
    void runHideAnimation() override;
    void showAnimationEnded(QKNode* node) override;
    void hideAnimationEnded(QKNode* node) override;

    std::string className() const override { return "HXSpankMenu"; }

private:
    HXSpankMenuDelegate* delegate_ = nullptr;  // the controller, which clears it when it goes
    Ptr<QKMenu> menu_;
    bool isQuit_ = false;
};
