// The black mamba's bite as the player meets it: flung at the doll it bites once and hangs on
// for 10 s of bite, poisoning him and shaking the bitten part every half second; a head that
// comes too slowly does not bite.
#include <gtest/gtest.h>

#include "damage/HXPoisonEffect.h"
#include "items/creatures/HXSnake.h"
#include "items/creatures/HXSnakeController.h"
#include "tests/items/SelectedControllerTestSupport.h"

namespace {

struct SnakeRulesTest : SelectedControllerTest {
    void SetUp() override {
        SelectedControllerTest::SetUp();
        if (HasFatalFailure()) return;
        addDoll();
        ASSERT_TRUE(grumbo);
        registry()->characters().push_back(grumbo);  // the doll the head is flung at
    }
    void TearDown() override {
        registry()->characters().clear();
        SelectedControllerTest::TearDown();
    }
    // A snake conjured by a finger beside the doll and let bite.
    HXSnake* snakeRulesBiting() {
        auto* c = select<HXSnakeController>("");
        c->touchesBegin({touchAt(1, Point(trunk().x - 60, trunk().y + 30))});
        auto snakes = registry()->getObjectsKindOf<HXSnake>();
        if (snakes.size() != 1) return nullptr;
        HXSnake* snake = snakes[0].get();
        for (int i = 0; i < 120 && !snake->collidedGrumboPart(); ++i) scene(1);
        scene(2);  // the weld is made in the update after the contact
        return snake;
    }
};

TEST_F(SnakeRulesTest, ABiteHoldsTenSecondsShakingThePartEveryHalfSecondAndPoisoning) {
    HXSnake* snake = snakeRulesBiting();
    ASSERT_TRUE(snake);
    ASSERT_EQ(snake->bites(), 1u);
    ASSERT_TRUE(snake->collidedGrumboPart());
    HXPoisonEffect* poison = grumbo->poisonEffect();
    ASSERT_TRUE(poison);
    EXPECT_EQ(poison->poisonSources(), 1u) << "the bite is a source of poison";
    const int amount = poison->poisonAmount();
    scene(1);
    EXPECT_EQ(poison->poisonAmount() - amount, 10) << "10 a frame";
    const unsigned shakes = snake->impulses();
    scene(60 * 3);
    EXPECT_NEAR(static_cast<int>(snake->impulses() - shakes), 6, 1) << "a shake every half second";
    // The bite lets go when its 10 s are over, and the snake never bites again.
    int frames = 3 * 60 + 3;
    while (snake->collidedGrumboPart() && frames < 60 * 12) {
        scene(1);
        ++frames;
    }
    EXPECT_FALSE(snake->collidedGrumboPart());
    EXPECT_NEAR(frames / 60.0f, 10, 0.1f) << "10 s of bite";
    EXPECT_EQ(poison->poisonSources(), 0u);
    b2Body* head = snake->taserBody();
    head->SetTransform(grumbo->body()->GetWorldCenter() - b2Vec2(1, 0), 0);
    head->SetLinearVelocity(b2Vec2(30, 0));
    scene(3);
    EXPECT_EQ(snake->bites(), 1u) << "it bites only once";
    EXPECT_FALSE(snake->collidedGrumboPart());
}

}  // namespace
