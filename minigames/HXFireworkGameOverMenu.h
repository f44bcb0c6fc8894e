// The game-over menu of the fireworks and the mushrooms games: a short title, then the big
// star with the final score dropping in from above and the buttons (restart, quit and,
// signed in to the game service, the leaderboard) rising from below. Made once with score
// 0 and kept off the screen; shown with the score when the game is lost, hidden again on
// restart.
#pragma once

#include "engine/QKMenu.h"
#include "minigames/HXMiniGameMenu.h"

class HXFireworkGameOverMenuDelegate;
class QKLabelAtlas;
class QKSprite;

class HXFireworkGameOverMenu : public HXMiniGameMenu {
public:
    static Ptr<HXFireworkGameOverMenu> menuWithScore(int score);
    ~HXFireworkGameOverMenu() override;
    bool initWithScore(int score);

    void setScore(int score);
    void runShowAnimation() override;
    void runHideAnimation() override;
    void restart(Object* sender);
    void quit(Object* sender);
    void showLeaderboard(Object* sender) { showLeaderboardForBoard(leaderbordID_); }
    void hideAnimationEnded(QKNode* node) override;

    HXFireworkGameOverMenuDelegate* delegate() const { return delegate_; }
    void setDelegate(HXFireworkGameOverMenuDelegate* d) { delegate_ = d; }
    const std::string& leaderbordID() const { return leaderbordID_; }
    void setLeaderbordID(const std::string& id) { leaderbordID_ = id; }
    const std::string& gameName() const { return gameName_; }
    void setGameName(const std::string& name) { gameName_ = name; }
    QKMenu* menu() const { return menu_.get(); }
    QKSprite* fon() const { return fon_.get(); }
    QKSprite* gameOverSprite() const { return gameOverSprite_.get(); }
    QKLabelAtlas* scoreLabel() const { return scoreLabel_.get(); }
    bool hasLeaderboardButton() const { return hasLeaderboardButton_; }
    bool isQuit() const { return isQuit_; }
    static Point starShownPosition();
    static Point starHiddenPosition();
    static Point buttonsShownPosition();
    static Point buttonsHiddenPosition();

    std::string className() const override { return "HXFireworkGameOverMenu"; }

private:
    HXFireworkGameOverMenuDelegate* delegate_ = nullptr;  // the owner, which clears it when it goes
    Ptr<QKSprite> gameOverSprite_;
    Ptr<QKMenu> menu_;
    Ptr<QKSprite> fon_;
    std::string gameName_;
    Ptr<QKLabelAtlas> scoreLabel_;
    bool isQuit_ = false;
    bool hasLeaderboardButton_ = false;
    std::string leaderbordID_;
};
