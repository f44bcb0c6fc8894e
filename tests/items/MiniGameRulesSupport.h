// What the mini-games' rules tests share: the mushrooms game started on the stage, and the check
// that a game-over screen keeps the pause away (the pause button hidden, neither pause nor the
// pause menu's ends doing anything) until a new game brings the button back.
#pragma once

#include <functional>

#include "engine/QKDirector.h"
#include "core/HXModHandler.h"
#include "engine/QKMenu.h"
#include "minigames/HXMushroomsController.h"
#include "tests/items/MiniGameTestSupport.h"

struct MushroomsStageTest : MiniGameStageTest {
    HXMushroomsController* game = nullptr;

    void SetUp() override {
        setUpWithSheets({"AllGamesAtlas", "MushroomsGame", "FinalGameScore"});
        if (HasFatalFailure()) return;
        HXModHandler::sharedHandler()->setPreviosAcceleration(nullptr);
        HXModHandler::sharedHandler()->setGroundSide(0);
    }
    void start() {
        game = putControllerOnLayer<HXMushroomsController>(layer.get(), controller, nullptr);
        ASSERT_TRUE(game);
        tick(0.25f);
        ASSERT_TRUE(game->isStarted());
    }
    // Frames with the world stepped, until the doll starts to fall (at most 10 s).
    void riseToTheTop() {
        for (int i = 0; i < 600 && game->grumboDirection() != -1; ++i) {
            physics->step(kDt, 10, 3);
            tick(kDt);
        }
        ASSERT_EQ(game->grumboDirection(), -1);
    }
};

// For a game whose game is over: `row` is its pause menu's row of buttons, `shown` where that row
// stands when the menu is up.
template <class Game>
void expectTheGameOverScreenKeepsThePauseAway(Game* game, QKMenu* row, Point shown, const std::function<void(float)>& tick) {
    QKDirector* director = QKDirector::sharedDirector();
    ASSERT_TRUE(game->isGameOver());
    ASSERT_FALSE(game->pauseMenu()->visible()) << "the pause button goes with the game";
    const Point rowAt = row->position();
    game->pause(nullptr);
    game->pauseInstant(nullptr);
    tick(1);
    EXPECT_FALSE(director->isPaused()) << "the game-over screen is not paused over";
    EXPECT_FLOAT_EQ(row->position().y, rowAt.y) << "nor does the pause menu come up";
    game->menuShowActionStopped();
    EXPECT_FALSE(director->isPaused());
    game->menuHideActionStopped();
    EXPECT_FALSE(game->pauseMenu()->visible());

    // A new game: the button is back, the pause menu comes up and its going down shows the button.
    game->restartGame();
    EXPECT_TRUE(game->pauseMenu()->visible());
    game->pauseInstant(nullptr);
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(game->pauseMenu()->visible());
    EXPECT_FLOAT_EQ(row->position().y, shown.y);
    game->resumeGame();
    game->menuHideActionStopped();
    EXPECT_TRUE(game->pauseMenu()->visible());
}
