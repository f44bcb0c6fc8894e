/*
 * Builds the move sequences that slide mini-game nodes in and out, and holds what the game menus
 * share: leaving the game, the leaderboard, number labels and the pause row. The two sequence
 * functions need no menu and take an optional closing function. The menu's own run methods pass
 * one that reports to showAnimationEnded or hideAnimationEnded. removeController reverses what
 * HXMiniGameController did to the HUD and the power-up, then loads a null element.
 */
#include "minigames/HXMiniGameMenu.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXElementsLoader.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKLabelAtlas.h"
#include "platform/GameService.h"
#include "platform/Log.h"
#include "ui/HXMenuFavorites.h"
#include "ui/HXMenuLayer.h"

namespace {
// With no function to call there is no action; the null still goes into the list as its last
// entry.
Ptr<QKFiniteTimeAction> ending(std::function<void()> then) {
    if (!then) return nullptr;
    return QKCallBlock::actionWithBlock(std::move(then));
}
}  // namespace

// The node backs off, overshoots the target, dips below it and settles. From the floor with
// interval (0, -16) the offset o is (0, 16): a node at y = -100 bound for 100 goes to -116, 116,
// 90.4 and then 100. From above, the signs turn round.
Ptr<QKFiniteTimeAction> HXMiniGameMenu::showSequence(QKNode* node, bool fromFloor, Point p, float t, Point interval,
                                                     float delay, std::function<void()> then) {
    const float k = fromFloor ? -1.0f : 1.0f;
    const Point o(k * interval.x, k * interval.y);
    // Read when the sequence is built, not when it runs: a node moved during the delay still
    // starts its first step from the old place.
    const Point now = node ? node->position() : Point();
    std::vector<Ptr<QKFiniteTimeAction>> steps;
    steps.push_back(QKDelayTime::actionWithDuration(delay));
    steps.push_back(QKMoveTo::actionWithDurationPosition(0.05f, Point(now.x - o.x, now.y - o.y)));
    steps.push_back(QKEaseIn::actionWithActionRate(QKMoveTo::actionWithDurationPosition(t, Point(p.x + o.x, p.y + o.y)).get(), 1.8f));
    steps.push_back(QKMoveTo::actionWithDurationPosition(0.15f, Point(p.x, p.y - 0.6f * o.y)));
    steps.push_back(QKMoveTo::actionWithDurationPosition(0.15f, p));
    steps.push_back(ending(std::move(then)));
    return QKSequence::actionsWithArray(steps);
}

Ptr<QKFiniteTimeAction> HXMiniGameMenu::hideSequence(QKNode* node, bool toFloor, Point p, float t, Point interval,
                                                     std::function<void()> then) {
    const float k = toFloor ? -1.0f : 1.0f;
    const Point o(k * interval.x, k * interval.y);
    const Point now = node ? node->position() : Point();
    std::vector<Ptr<QKFiniteTimeAction>> steps;
    steps.push_back(QKMoveTo::actionWithDurationPosition(0.1f, Point(now.x + o.x, now.y + o.y)));
    steps.push_back(QKEaseExponentialInOut::actionWithAction(QKMoveTo::actionWithDurationPosition(t, Point(p.x - o.x, p.y - o.y)).get()));
    steps.push_back(QKMoveTo::actionWithDurationPosition(0.15f, p));
    steps.push_back(ending(std::move(then)));
    return QKSequence::actionsWithArray(steps);
}

void HXMiniGameMenu::runShowAnimationForSpriteFromFloorPositionAnimTimeAnimIntervalAfterDelay(
    QKNode* sprite, bool fromFloor, Point position, float animTime, Point animInterval, float delay) {
    if (!sprite) return;
    HXMiniGameMenu* menu = this;
    QKNode* node = sprite;
    // The block holds plain pointers, so the action does not own the menu or the node, and both
    // must be alive when it fires. The two Ptrs keep them through the call, even if the handler
    // drops the last other reference.
    auto done = [menu, node] {
        Ptr<HXMiniGameMenu> keep(menu);
        Ptr<QKNode> keepNode(node);
        menu->showAnimationEnded(node);
    };
    sprite->runAction(showSequence(sprite, fromFloor, position, animTime, animInterval, delay, done).get());
}

void HXMiniGameMenu::runHideAnimationForSpriteToFloorPositionAnimTimeAnimInterval(QKNode* sprite, bool toFloor,
                                                                                  Point position, float animTime,
                                                                                  Point animInterval) {
    if (!sprite) return;
    HXMiniGameMenu* menu = this;
    QKNode* node = sprite;
    auto done = [menu, node] {
        Ptr<HXMiniGameMenu> keep(menu);
        Ptr<QKNode> keepNode(node);
        menu->hideAnimationEnded(node);
    };
    sprite->runAction(hideSequence(sprite, toFloor, position, animTime, animInterval, done).get());
}

// Gives back the favourites, the screen elements and the power-up that the controller took at its
// start. Each owner is looked up separately, so a missing one does not stop the rest. The node
// argument is not used.
void HXMiniGameMenu::removeController(QKNode*) {
    HXGameScene* scene = HXGameScene::sharedGameScene();
    if (HXMenuLayer* menus = scene ? scene->menuLayer() : nullptr) {
        if (HXMenuFavorites* favourites = menus->favoritesNode()) favourites->enableFavorites();
        menus->returnScreenElements();
    }
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic())
        statistic->powerUpManager().setPowerUpSuspended(false);
    if (HXElementsLoader* loader = HXElementsLoader::sharedLoader()) loader->loadElementWithItemID(nullptr);
}

void HXMiniGameMenu::showLeaderboardForBoard(const std::string& board) {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSystemSound("button_click.wav");
    // Stored before the board is shown, so it is already set whenever the finish callback runs.
    lastLeaderboard_ = board;
    // The board may close after this menu is gone; the lock then gives null and nothing is called.
    WeakPtr<HXMiniGameMenu> weak(this);
    GameService::shared().showLeaderboard(board, [weak] {
        if (Ptr<HXMiniGameMenu> self = weak.lock()) self->leaderboardViewControllerDidFinish();
    });
}

// Content scale 1 takes the first map and cell size, any other scale the second. The map starts at
// '0', and '-' comes before it in ASCII, so the value must not be negative.
Ptr<QKLabelAtlas> HXMiniGameMenu::numberLabel(int value, const char* map1, int w1, int h1, const char* map2, int w2,
                                              int h2) {
    const bool small = qkContentScaleFactor() == 1.0f;
    return QKLabelAtlas::labelWithStringCharMapFileItemWidthItemHeightStartCharMap(
        std::to_string(value), small ? map1 : map2, small ? w1 : w2, small ? h1 : h2, '0');
}

// Null while there is no scene, so callers must check.
HXShading* HXMiniGameMenu::shading() {
    HXGameScene* scene = HXGameScene::sharedGameScene();
    return scene ? scene->shading() : nullptr;
}

// With a world 15 wide and a ratio of 32, the row shows at (240, 118.4) and hides at (240, -128).
Point HXMiniGameMenu::pauseRowShownPosition() { return Point(0.5f * HXWorldSize.x * HXPTMRatio, 3.7f * HXPTMRatio); }
Point HXMiniGameMenu::pauseRowHiddenPosition() { return Point(0.5f * HXWorldSize.x * HXPTMRatio, -4 * HXPTMRatio); }

// At a ratio of 32 the row overshoots to y = 134.4, dips to 108.8 and rests at 118.4.
void HXMiniGameMenu::risePauseRow(QKNode* row, float animTime) {
    runShowAnimationForSpriteFromFloorPositionAnimTimeAnimInterval(row, true, pauseRowShownPosition(), animTime,
                                                                   Point(0, -0.5f * HXPTMRatio));
}

// Takes 0.55 seconds in all: 0.1 to lift, 0.3 to dive and 0.15 to settle.
void HXMiniGameMenu::sinkPauseRow(QKNode* row) {
    runHideAnimationForSpriteToFloorPositionAnimTimeAnimInterval(row, true, pauseRowHiddenPosition(), 0.3f,
                                                                 Point(0, -0.5f * HXPTMRatio));
}
