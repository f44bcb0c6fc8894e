// The base of the mini-games' menus: the drop-in and rise-up of a node with its overshoot,
// the move away, the end callbacks, the leaderboard view and the ending of a game.
#pragma once

#include <functional>
#include <string>

#include "engine/QKAction.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKNode.h"
#include "engine/QKSprite.h"
#include "platform/Selector.h"
#include "platform/Geometry.h"

class HXShading;
class QKFiniteTimeAction;


class HXMiniGameMenu : public QKNode {
public:
    // The move of a node onto the screen: from above (fromFloor false) it overshoots by the
    // interval below its place, bounces back 0.6 of it above and settles; from the floor
    // the other way round. `then` (may be empty) runs at the end.
    static Ptr<QKFiniteTimeAction> showSequence(QKNode* node, bool fromFloor, Point position, float animTime,
                                                Point animInterval, float delay, std::function<void()> then);
    // The move away: a hop against the way, the eased flight past the place, back to it.
    static Ptr<QKFiniteTimeAction> hideSequence(QKNode* node, bool toFloor, Point position, float animTime,
                                                Point animInterval, std::function<void()> then);

    void runShowAnimationForSpriteFromFloorPositionAnimTimeAnimIntervalAfterDelay(QKNode* sprite, bool fromFloor,
                                                                                  Point position, float animTime,
                                                                                  Point animInterval, float delay);
    void runShowAnimationForSpriteFromFloorPositionAnimTimeAnimInterval(QKNode* sprite, bool fromFloor, Point position,
                                                                        float animTime, Point animInterval) {
        runShowAnimationForSpriteFromFloorPositionAnimTimeAnimIntervalAfterDelay(sprite, fromFloor, position, animTime,
                                                                                 animInterval, 0);
    }
    void runHideAnimationForSpriteToFloorPositionAnimTimeAnimInterval(QKNode* sprite, bool toFloor, Point position,
                                                                      float animTime, Point animInterval);
    virtual void showAnimationEnded(QKNode* node) {}
    virtual void hideAnimationEnded(QKNode* node) {}
    // Ends the running mini-game: favourites and HUD back, no item selected (the
    // controller goes). The menu has taken itself off its parent before.
    void removeController(QKNode* node);
    virtual void runShowAnimation() {}
    virtual void runHideAnimation() {}

    // The leaderboard of the board: the click, then the view, which is only logged here
    // and reports at once that it has finished.
    void showLeaderboardForBoard(const std::string& board);
    virtual void leaderboardViewControllerDidFinish() {}
    const std::string& lastLeaderboardShown() const { return lastLeaderboard_; }

    // A round button of the class from two sprite frames.
    template <class Button>
    static Ptr<QKMenuItemSprite> buttonFromFrames(const char* normal, const char* pressed, Object* target,
                                                  SEL_CallFuncO sel) {
        return Button::itemFromNormalSpriteSelectedSpriteTargetSelector(QKSprite::spriteWithSpriteFrameName(normal).get(),
                                                                        QKSprite::spriteWithSpriteFrameName(pressed).get(),
                                                                        target, sel);
    }
    // A number label of digits from "0": the scale-1 character map, else the scale-2 one.
    static Ptr<QKLabelAtlas> numberLabel(int value, const char* map1, int w1, int h1, const char* map2, int w2, int h2);
    // The score counters of the games' HUD.
    static Ptr<QKLabelAtlas> scoreCounter(int value) {
        return numberLabel(value, "ScoreCount_17x17.png", 17, 17, "ScoreCount_35x34.png", 35, 34);
    }
    // The game scene's veil, or null.
    static HXShading* shading();
    // The pause menus' row of buttons: where it stands when shown and below the screen, and
    // its rise (0.3 s unless given) and sink (0.3 s), overshooting 0.5 m.
    static Point pauseRowShownPosition();
    static Point pauseRowHiddenPosition();
    void risePauseRow(QKNode* row, float animTime = 0.3f);
    void sinkPauseRow(QKNode* row);
    // The engine menu of a menu is still moving (its buttons are ignored meanwhile).
    static bool isMoving(const QKNode* node) { return node && node->numberOfRunningActions() > 0; }

    std::string className() const override { return "HXMiniGameMenu"; }

private:
    std::string lastLeaderboard_;
};
