// The fireworks game's rules at their edges: the double score lasts until both volcanoes have
// ended and only then do they go back off the sides, no rocket goes up before the rockets are
// made or after the game is over, a pool run low is filled with three new rockets, and the
// pause button and the menu's ends keep away from the game-over screen.
#include <gtest/gtest.h>

#include "minigames/HXFireworkGameController.h"
#include "minigames/HXFireworkGameMenu.h"
#include "minigames/HXFireworkNew.h"
#include "minigames/HXFireworkVolcano.h"
#include "tests/items/MiniGameRulesSupport.h"

namespace {

struct FireworksRulesTest : MiniGameStageTest {
    HXFireworkGameController* game = nullptr;
    void SetUp() override {
        setUpWithSheets({"AllGamesAtlas", "FireworkGame", "FinalGameScore"});
        if (HasFatalFailure()) return;
        game = putControllerOnLayer<HXFireworkGameController>(layer.get(), controller, nullptr);
        ASSERT_TRUE(game);
    }
    // Three misses: the game is over.
    void missThrice() {
        while (game->fireworks().size() < 3) game->addFirework();
        const std::vector<Ptr<HXFireworkNew>> flying(game->fireworks().begin(), game->fireworks().end());
        for (int i = 0; i < 3; ++i) game->fireworkMissed(flying[static_cast<size_t>(i)].get());
        ASSERT_TRUE(game->isGameOver());
    }
};

TEST_F(FireworksRulesTest, TheDoubleScoreLastsUntilBothVolcanoesHaveEndedAndOnlyThenTheyLeave) {
    const float m = HXPTMRatio, w = HXWorldSize.x;
    HXFireworkVolcano* left = game->leftVolcano();
    HXFireworkVolcano* right = game->rightVolcano();
    game->showVolcanos();
    tick(1.1f);
    ASSERT_TRUE(left->isActive() && right->isActive());
    EXPECT_NEAR(left->position().x, 5 * m, 1);
    EXPECT_NEAR(right->position().x, (w - 5) * m, 1);
    EXPECT_EQ(game->scoreMultiplier(), 2);

    left->stopVolcano();
    tick(1.1f);
    EXPECT_EQ(game->scoreMultiplier(), 2) << "the right one still erupts";
    EXPECT_NEAR(left->position().x, 5 * m, 1) << "both stay while one erupts";
    EXPECT_NEAR(right->position().x, (w - 5) * m, 1);

    right->stopVolcano();
    tick(1.1f);
    EXPECT_EQ(game->scoreMultiplier(), 1);
    EXPECT_NEAR(left->position().x, -5 * m, 1) << "off the left side";
    EXPECT_NEAR(right->position().x, (w + 5) * m, 1) << "off the right side";
}

TEST_F(FireworksRulesTest, RocketsGoUpOnlyOnceTheyAreMadeAndNotAfterTheGameIsOver) {
    tick(1.5f);
    ASSERT_FALSE(game->isPoolMade());
    game->addFirework();
    EXPECT_TRUE(game->fireworks().empty()) << "none before the rockets are made, 2 s in";
    tick(0.7f);
    ASSERT_TRUE(game->isPoolMade());
    tick(0.5f);
    EXPECT_FALSE(game->fireworks().empty()) << "the first launcher fires 2.1 s in";

    // A pool run low: a launch makes three new rockets and sends the last one up.
    while (game->fireworksPool().size() >= 2) game->addFirework();
    const size_t pooled = game->fireworksPool().size(), flying = game->fireworks().size();
    game->addFirework();
    EXPECT_EQ(game->fireworks().size(), flying + 1);
    EXPECT_EQ(game->fireworksPool().size(), pooled + 2);

    missThrice();
    const size_t left = game->fireworks().size();
    tick(5);
    game->addFirework();
    EXPECT_EQ(game->fireworks().size(), left) << "the launchers are quiet behind the game-over screen";
}

TEST_F(FireworksRulesTest, TheGameOverScreenKeepsThePauseButtonAndTheMenusAway) {
    tick(2.5f);
    missThrice();
    tick(1);
    expectTheGameOverScreenKeepsThePauseAway(game, game->fireworkMenu()->menu(), HXFireworkGameMenu::shownPosition(),
                                             [this](float seconds) { tick(seconds); });
}

}  // namespace
