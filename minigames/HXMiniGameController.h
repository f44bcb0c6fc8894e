// The base of the mini-game controllers (an item controller). Its start readies the
// character for a game (whole, clean, sober, awake, idle and out of the way of the HUD,
// which moves off the screen), holds the running power-up, and its release gives the
// character its effects back. It answers the application delegate's two questions
// (is a menu up, is the game over) and takes its immediate pause; it moves the game's
// own HUD nodes in and out as the menus move theirs.
#pragma once

#include <nlohmann/json.hpp>

#include "core/HXGameItemController.h"
#include "platform/Geometry.h"

class QKMenu;

class HXMiniGameController : public HXGameItemController {
public:
    HXMiniGameController();
    ~HXMiniGameController() override;

    bool isMenuActive() const { return isMenuActive_; }
    void setIsMenuActive(bool on) { isMenuActive_ = on; }
    bool isGameOver() const { return isGameOver_; }
    bool init() override;
    // The game's pause button; nothing in the base.
    virtual void pause(Object* sender) {}
    // An immediate pause (the application goes inactive; sender null): every game leaves
    // itself with its pause menu up, the menu flag set and the engine paused.
    virtual void pauseInstant(Object* sender) {}
    virtual void showAnimationEnded(QKNode* node) {}
    virtual void hideAnimationEnded(QKNode* node) {}
    void runShowAnimationForSpriteFromFloorPositionAnimTimeAnimInterval(QKNode* sprite, bool fromFloor, Point position,
                                                                        float animTime, Point animInterval);
    void runHideAnimationForSpriteToFloorPositionAnimTimeAnimInterval(QKNode* sprite, bool toFloor, Point position,
                                                                      float animTime, Point animInterval);
    // The overshoot of those animations: half a metre down.
    static Point showAnimationInterval();

    // The running mini-game (the game layer's selected controller), or null.
    static HXMiniGameController* runningGame();
    // The game's own part of the dump section "miniGame".
    virtual void addToDump(nlohmann::json& section) const {}

    std::string className() const override { return "HXMiniGameController"; }

protected:
    void setIsGameOver(bool on) { isGameOver_ = on; }
    // What the games share: the pause button's menu (hidden or not), the click, the photo
    // button moved out of the way or back, the score to the game service.
    Ptr<QKMenu> makePauseButtonMenu();
    static void playClick();
    static void moveFotoMenuAway(bool animated);
    static void moveFotoMenuBack();
    static void reportScoreToBoard(int score, const char* board);
    static bool isEnginePaused();
    static void pauseEngine();
    static void resumeEngine();

private:
    void prepareCharacter();

    bool isMenuActive_ = false;
    bool isGameOver_ = false;
};
