// The pause menu of the mushrooms game: play and quit in a row that rises from below the
// screen in 0.5 s and sinks back; signed in to the game service a leaderboard button is made
// too, and kept hidden.
#pragma once

#include "engine/QKMenu.h"
#include "minigames/HXMiniGameMenu.h"

class HXMushroomMenuDelegate;

class HXMushroomMenu : public HXMiniGameMenu {
public:
    static constexpr const char* kBoard = "QLMWXShrooms";

    static Ptr<HXMushroomMenu> menuWithDelegate(HXMushroomMenuDelegate* delegate);
    ~HXMushroomMenu() override;
    bool init();

    HXMushroomMenuDelegate* delegate() const { return delegate_; }
    void setDelegate(HXMushroomMenuDelegate* d) { delegate_ = d; }
    QKMenu* menu() const { return menu_.get(); }
    QKMenuItemSprite* leaderboardButton() const { return board_.get(); }

    void resume(Object* sender);
    void quit(Object* sender);
    void showLeaderboard(Object* sender) { showLeaderboardForBoard(kBoard); }
    void runShowAnimation() override;
    void runHideAnimation() override;
    void showAnimationEnded(QKNode* node) override;
    void hideAnimationEnded(QKNode* node) override;

    std::string className() const override { return "HXMushroomMenu"; }

private:
    HXMushroomMenuDelegate* delegate_ = nullptr;  // the controller, which clears it when it goes
    Ptr<QKMenu> menu_;
    Ptr<QKMenuItemSprite> board_;
    bool isResume_ = false;
    bool isQuit_ = false;
};
