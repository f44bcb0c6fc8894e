// Fireworks: on the darkened stage rockets rise from below on curved paths; a tap bursts
// one (a point, two while the volcanoes erupt, every 60 s of play); a rocket that falls
// back unburst is a miss and the third miss ends the game: the score is paid in bucks,
// the best kept and reported, and the game-over menu offers restart and quit.
#pragma once

#include <vector>

#include "minigames/HXFireworkDestroyNewDelegate.h"
#include "minigames/HXFireworkGameOverMenuDelegate.h"
#include "minigames/HXFireworksMenuDelegate.h"
#include "minigames/HXMiniGameController.h"
#include "minigames/HXVolcanoDelegate.h"

class HXFireworkGameMenu;
class HXFireworkGameOverMenu;
class HXFireworkNew;
class HXFireworkVolcano;
class QKLabelAtlas;
class QKMenu;
class QKSprite;

class HXFireworkGameController : public HXMiniGameController,
                                 public HXFireworkDestroyNewDelegate,
                                 public HXVolcanoDelegate,
                                 public HXFireworksMenuDelegate,
                                 public HXFireworkGameOverMenuDelegate {
public:
    static constexpr const char* kBoard = "QLMWXFireworks";
    static constexpr const char* kBestKey = "fireworksBest";
    // The bursts counter, under the name the statistics page and the "Fireworks100"
    // achievement read.
    static constexpr const char* kBurstsKey = "fireworksExploded";
    static constexpr int kPoolSize = 20;
    static constexpr int kGameOverTag = 1;

    HXFireworkGameController();
    ~HXFireworkGameController() override;
    bool init() override;
    std::string className() const override { return "HXFireworkGameController"; }

    void initFireworksPool();
    void initMissedFireworksCrosses();
    void startGame(float dt = 0);
    void pause(Object* sender) override;
    void pauseInstant(Object* sender) override;
    void menuShowActionStopped() override;
    void menuHideActionStopped() override;
    void resumeGame() override;
    void restartGame() override;
    void closeGame() override;
    void update(float dt) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void processTouches(const QKTouchSet& touches);
    void addScore(int points);
    void addFirework();
    void removeFirework(HXFireworkNew* rocket) override;
    void fireworkMissed(HXFireworkNew* rocket) override;
    void showVolcanos(float dt = 0);
    void volcanoDidFinished(HXFireworkVolcano* volcano) override;
    void gameOver();
    void reportScore();

    // The wait after a launch for a score and a random k (0-9), raised to the launcher's minimum.
    static float launchWait(int score, int k, float minimum);
    static constexpr float kMinimumWait1 = 0.8f, kMinimumWait2 = 1.1f;
    // The launch's horizontal speed made leftwards or not, by the launch x (points).
    static float directedSpeed(float x, float vx);
    // The place of miss cross i (points).
    static Point crossPlace(int i);

    int score() const { return score_; }
    int bestResult() const { return bestResult_; }
    int missedFireworksCount() const { return missedFireworksCount_; }
    int scoreMultiplier() const { return scoreMultiplier_; }
    const std::vector<Ptr<HXFireworkNew>>& fireworks() const { return fireworks_; }
    const std::vector<Ptr<HXFireworkNew>>& fireworksPool() const { return fireworksPool_; }
    const std::vector<Ptr<HXFireworkNew>>& fireworkWaitingArray() const { return fireworkWaitingArray_; }
    const std::vector<Ptr<QKSprite>>& missedRocketSprites() const { return missedRocketSprites_; }
    HXFireworkVolcano* leftVolcano() const { return leftVolcano_.get(); }
    HXFireworkVolcano* rightVolcano() const { return rightVolcano_.get(); }
    HXFireworkGameMenu* fireworkMenu() const { return fireworkMenu_.get(); }
    HXFireworkGameOverMenu* gameOverMenu() const { return gameOverMenu_.get(); }
    QKMenu* pauseMenu() const { return menu_.get(); }
    QKNode* nodeFrame() const { return nodeFrame_.get(); }
    float launchTimer(int i) const { return i == 0 ? timeForNextFireworkLeft1_ : timeForNextFireworkLeft2_; }
    bool isPoolMade() const { return poolMade_; }
    void addToDump(nlohmann::json& section) const override;

private:
    void initPoolTimer(float dt);
    void poolRocket(HXFireworkNew* rocket);
    void flyHudAway();

    float timeForNextFireworkLeft1_ = 0, timeForNextFireworkLeft2_ = 0;
    Ptr<QKSprite> scoreRocket_;
    std::vector<Ptr<HXFireworkNew>> fireworks_;
    std::vector<Ptr<QKSprite>> missedRocketSprites_;
    std::vector<Ptr<HXFireworkNew>> fireworksPool_;
    std::vector<Ptr<HXFireworkNew>> fireworkWaitingArray_;
    int missedFireworksCount_ = 0;
    int bestResult_ = 0;
    int score_ = 0;
    int scoreMultiplier_ = 1;
    Ptr<QKLabelAtlas> scoreLabel_;
    Ptr<HXFireworkVolcano> leftVolcano_, rightVolcano_;
    Ptr<HXFireworkGameMenu> fireworkMenu_;
    Ptr<QKMenu> menu_;
    Ptr<QKNode> nodeFrame_;
    Ptr<HXFireworkGameOverMenu> gameOverMenu_;
    bool poolMade_ = false;
    bool lockedContinuous_ = false;
};
