// Fish slapping's rules at their edges, played by touches on the game layer: while the doll falls
// in he is pulled over 5 m from either side (and no longer once the landing check has run), a
// doll that falls below -25 m comes back at the start, a knock-away throws him to the left and
// frees his legs, and a second finger neither grabs another fish nor moves or drops the first.
#include <gtest/gtest.h>

#include "character/NewGrumbo.h"
#include "minigames/HXSpankFish.h"
#include "minigames/HXSpankGameController.h"
#include "tests/items/MiniGameTestSupport.h"

namespace {

struct SpankRulesTest : MiniGameStageTest {
    HXSpankGameController* game = nullptr;
    void SetUp() override {
        setUpWithSheets({"AllGamesAtlas", "FishSlappingGame", "FinalGameScore"});
        if (HasFatalFailure()) return;
        game = putControllerOnLayer<HXSpankGameController>(layer.get(), controller, nullptr);
        ASSERT_TRUE(game);
    }
    // The doll put at rest at x, 20 m up, then one frame of the game and the world.
    float trunkSpeedAfterAFrameAt(float x) {
        b2Body* trunk = grumbo->body();
        grumbo->setNewPosition(b2Vec2(x, 20));
        game->update(kDt);
        physics->step(kDt, 10, 3);
        return trunk->GetLinearVelocity().x;
    }
    // The target of the mouse joint that drags the held fish.
    b2Vec2 fishTarget() const {
        b2Body* fish = game->spankFish() ? game->spankFish()->objBody() : nullptr;
        for (b2JointEdge* e = fish ? fish->GetJointList() : nullptr; e; e = e->next)
            if (e->joint->GetType() == e_mouseJoint) return static_cast<b2MouseJoint*>(e->joint)->GetTarget();
        return b2Vec2(-1, -1);
    }
};

TEST_F(SpankRulesTest, WhileHeFallsInTheDollIsPulledOverFiveMetresFromEitherSideAndNotOnceTheCheckHasRun) {
    ASSERT_TRUE(game->isGrumboFlyingToFloor());
    EXPECT_LT(trunkSpeedAfterAFrameAt(15), -1) << "right of 5 m: pulled to the left";
    EXPECT_GT(trunkSpeedAfterAFrameAt(2), 1) << "left of it: to the right";
    // The landing check, the doll not upright: the pull stops, the doll is not welded.
    grumbo->body()->SetTransform(grumbo->body()->GetPosition(), 1.2f);
    game->grumboLanded();
    EXPECT_FALSE(game->isGrumboFlyingToFloor());
    EXPECT_FALSE(game->isWelded());
    EXPECT_NEAR(trunkSpeedAfterAFrameAt(15), 0, 0.5f);
}

TEST_F(SpankRulesTest, ADollBelowMinusTwentyFiveMetresComesBackAtTheStartAndFallsInAgain) {
    grumbo->body()->SetTransform(grumbo->body()->GetPosition(), 0);
    game->grumboLanded();
    ASSERT_FALSE(game->isGrumboFlyingToFloor());
    struct Row {
        float y;
        bool back;
    };
    const Row rows[] = {{-24, false}, {-26, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.y);
        b2Body* trunk = grumbo->body();
        trunk->SetTransform(b2Vec2(12, r.y), 0);
        game->update(kDt);
        EXPECT_EQ(game->isGrumboFlyingToFloor(), r.back);
        if (r.back) {
            EXPECT_NEAR(grumbo->body()->GetPosition().x, 5, 1.5f);
            EXPECT_GT(grumbo->body()->GetPosition().y, 25) << "dropped in from above again";
        } else {
            EXPECT_FLOAT_EQ(grumbo->body()->GetPosition().y, r.y);
        }
    }
}

TEST_F(SpankRulesTest, AKnockAwayFreesTheLegsAndThrowsTheDollToTheLeft) {
    grumbo->body()->SetTransform(grumbo->body()->GetPosition(), 0);
    game->grumboLanded();
    ASSERT_TRUE(game->isWelded());
    // A swing of 100 points in 0.05 s: 2000 a second, fast enough to knock him away.
    const b2Vec2 grip(20, 12);
    Ptr<QKTouch> t = down(1, grip);
    ASSERT_TRUE(game->spankFish());
    game->spankFish()->objBody()->SetAngularVelocity(0);
    move(t, b2Vec2(grip.x + 100 / HXPTMRatio, grip.y));
    clock->advance(0.05);
    game->updateSpeed();
    game->grumboSlapedWithSpeed(0);
    grumbo->body()->SetLinearVelocity(b2Vec2(0, 0));
    game->update(kDt);
    EXPECT_FALSE(game->isWelded());
    EXPECT_LT(grumbo->body()->GetLinearVelocity().x, -1) << "to the left";
    EXPECT_FALSE(game->isCollisionWithGrumboEnabled()) << "the fish passes through him until he lands";
    EXPECT_EQ(game->knockAways(), 1u);
    game->update(kDt);
    EXPECT_EQ(game->knockAways(), 1u) << "once a knock";
    up(t);
}

TEST_F(SpankRulesTest, ASecondFingerNeitherGrabsAnotherFishNorMovesOrDropsTheFirst) {
    const b2Vec2 grip(20, 12);
    Ptr<QKTouch> first = down(1, grip);
    Ptr<HXSpankFish> fish(game->spankFish());
    ASSERT_TRUE(fish);
    Ptr<QKTouch> second = down(2, b2Vec2(8, 8));
    EXPECT_EQ(game->spankFish(), fish.get()) << "still the first fish";
    move(second, b2Vec2(10, 6));
    EXPECT_NEAR(fishTarget().x, grip.x, 0.01f) << "the other finger does not swing it";
    EXPECT_NEAR(fishTarget().y, grip.y, 0.01f);
    move(first, b2Vec2(22, 13));
    EXPECT_NEAR(fishTarget().x, 22, 0.01f) << "its own finger does";
    EXPECT_NEAR(fishTarget().y, 13, 0.01f);
    up(second);
    EXPECT_EQ(game->spankFish(), fish.get()) << "lifting the other finger keeps it";
    up(first);
    EXPECT_EQ(game->spankFish(), nullptr) << "lifting its own lets it go";
    Ptr<QKTouch> again = down(3, grip);
    EXPECT_NE(game->spankFish(), nullptr) << "a new finger grabs a new one";
    up(again);
}

}  // namespace
