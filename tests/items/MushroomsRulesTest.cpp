// The mushrooms game's rules at their edges, played as the player meets them: which pair of
// parts each miss costs and which way each flies off, what shows of the doll after each, the
// sounds of a strong mushroom's hits, the mood lift at scores of ten, the smoke of a death
// mushroom at the trunk (at the head once the trunk is gone), the restoring bonus's spin with
// its flight and when it can be taken, what the game-over screen keeps out (frames, the pause
// button, the pause menus), and what leaving the game gives back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboFace.h"
#include "character/HXShadow.h"
#include "character/NewGrumbo.h"
#include "core/HXModHandler.h"
#include "engine/QKParticleSystem.h"
#include "minigames/HXDeathMushroom.h"
#include "minigames/HXGeneralMushroom.h"
#include "minigames/HXMashroomBonus.h"
#include "minigames/HXMushroomFactory.h"
#include "minigames/HXMiniGameMenu.h"
#include "minigames/HXMushroomMenu.h"
#include "minigames/HXMushroomsController.h"
#include "minigames/HXStrongMushroom.h"
#include "tests/items/MiniGameRulesSupport.h"

namespace {

struct MushroomRulesTest : MushroomsStageTest {
    // The joint's target carried past the jump height: the next frame starts the fall, with no
    // mushroom met on the way (the world is not stepped).
    void startFalling() {
        b2MouseJoint* joint = game->grumboJoint();
        joint->SetTarget(b2Vec2(joint->GetTarget().x, static_cast<float>(game->currentJumpHeight()) + 1));
        tick(kDt);
        ASSERT_EQ(game->grumboDirection(), -1);
    }
    // The doll lands on a mushroom once, so that the floor's misses cost parts from then on.
    void landOnce() {
        startFalling();
        Ptr<HXMushroom> first = game->mushrooms().front();
        ASSERT_TRUE(game->mushroomTrampled(first.get()));
        game->mushroomRemoved(first.get());
        tick(kDt);
    }
    int opacityOf(b2Body* part) const {
        QKSprite* sprite = grumbo->getSpriteForPart(part);
        return sprite ? sprite->opacity() : -1;
    }
    // The smoke puffs on the game layer within a point of a body's place.
    int smokesAt(b2Body* at) const {
        const float m = HXPTMRatio;
        int n = 0;
        for (const Ptr<QKNode>& c : layer->children())
            if (dynamic_cast<QKParticleSystem*>(c.get()) && c->zOrder() == 750 &&
                std::hypot(c->position().x - at->GetPosition().x * m, c->position().y - at->GetPosition().y * m) < 1)
                ++n;
        return n;
    }
    static bool heard(const std::string& sound) { return HXAudioPlayer::sharedPlayer()->singleSoundRecord(sound) != nullptr; }
};

TEST_F(MushroomRulesTest, EachMissSendsItsPairOffToBothSidesAndLeavingTheGameGivesEveryPartBack) {
    start();
    landOnce();
    struct Row {
        int miss;
        b2Body *left, *right;         // the pair that flies off (none on the third miss)
        std::vector<b2Body*> hidden;  // what has faded out 1.2 s later
        std::vector<b2Body*> shown;
    };
    const Row rows[] = {
        {1, grumbo->leftLeg(), grumbo->rightLeg(), {grumbo->leftLeg(), grumbo->rightLeg()},
         {grumbo->leftArm(), grumbo->rightArm(), grumbo->body(), grumbo->head()}},
        {2, grumbo->leftArm(), grumbo->rightArm(), {grumbo->leftArm(), grumbo->rightArm(), grumbo->leftLeg()},
         {grumbo->body(), grumbo->head()}},
        {3, nullptr, nullptr, {grumbo->body(), grumbo->leftArm(), grumbo->rightLeg()}, {grumbo->head()}},  // the head comes off the trunk
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.miss);
        startFalling();
        game->grumboMissedMusroom();
        tick(kDt);
        ASSERT_EQ(game->grumboFallCount(), r.miss);
        if (r.left) {
            EXPECT_TRUE(grumbo->isJointDestroyedForPart(r.left));
            EXPECT_TRUE(grumbo->isJointDestroyedForPart(r.right));
            EXPECT_LT(r.left->GetLinearVelocity().x, -1) << "the left one flies off to the left";
            EXPECT_GT(r.right->GetLinearVelocity().x, 1) << "the right one to the right";
            EXPECT_GT(r.left->GetLinearVelocity().y, 1) << "both upwards";
            EXPECT_GT(r.right->GetLinearVelocity().y, 1);
        } else {
            EXPECT_TRUE(grumbo->isJointDestroyedForPart(grumbo->head()));
        }
        tick(1.2f);
        for (b2Body* part : r.hidden) EXPECT_EQ(opacityOf(part), 0);
        for (b2Body* part : r.shown) EXPECT_EQ(opacityOf(part), 255);
    }
    EXPECT_TRUE(grumbo->grumboShadow()->shadowIsInvisible()) << "the shadow goes with the trunk";
    EXPECT_FALSE(game->isGameOver()) << "only the head is left, and it plays on";

    // A death mushroom now: the smoke rises where the head is, the trunk being gone.
    Ptr<HXMushroom> death = make<HXDeathMushroom>();
    ASSERT_TRUE(death->init());
    startFalling();
    ASSERT_TRUE(game->mushroomTrampled(death.get()));
    EXPECT_TRUE(game->isGameOver());
    EXPECT_EQ(smokesAt(grumbo->head()), 2);
    EXPECT_TRUE(heard("fireworks_missed.wav"));

    takeControllerOffLayer(layer.get(), controller);
    game = nullptr;
    for (b2Body* part : {grumbo->head(), grumbo->body(), grumbo->leftArm(), grumbo->rightArm(), grumbo->leftLeg(),
                         grumbo->rightLeg()}) {
        // (The trunk holds no joints of its own: it is the one the others hang from.)
        if (part != grumbo->body()) {
            EXPECT_FALSE(grumbo->isJointDestroyedForPart(part)) << grumbo->getSymbolicNameForPart(part);
        }
        EXPECT_EQ(opacityOf(part), 255) << grumbo->getSymbolicNameForPart(part);
    }
    EXPECT_FALSE(grumbo->grumboShadow()->shadowIsInvisible());
}

TEST_F(MushroomRulesTest, TheBonusSpinsWithItsFlightAndTheDollTakesItOnlyWhileItShows) {
    start();
    landOnce();
    HXMashroomBonus* bonus = game->bonus();
    ASSERT_TRUE(bonus && bonus->objBody());
    b2Body* b = bonus->objBody();
    const auto missOnce = [&] {
        startFalling();
        game->grumboMissedMusroom();
        tick(kDt);
    };
    // The head put on the bonus for a step of the world, then taken away from it
    // (so that the next touch begins anew): whether the bonus was taken.
    const auto touch = [&](b2Body* body) {
        const b2Vec2 was = body->GetPosition();
        const auto putAt = [&](b2Vec2 p) {
            body->SetTransform(p, 0);
            if (body == grumbo->head()) game->grumboJoint()->SetTarget(p);
            physics->step(kDt, 10, 3);
        };
        putAt(b->GetPosition());
        const bool taken = bonus->isNeedToInitJoints();
        putAt(was);
        return taken;
    };
    missOnce();
    ASSERT_EQ(game->grumboFallCount(), 1);
    ASSERT_FALSE(bonus->isActive());
    EXPECT_FALSE(touch(grumbo->head())) << "not before it shows";

    bonus->update(HXMashroomBonus::kPeriod + 0.1f);
    ASSERT_TRUE(bonus->isActive());
    EXPECT_GT(bonus->speed(), 0) << "the first flight goes to the right";
    EXPECT_FLOAT_EQ(b->GetAngularVelocity(), -5) << "turning clockwise";
    EXPECT_TRUE(touch(grumbo->head()));
    EXPECT_FALSE(bonus->isActive()) << "taken, it fades";
    tick(kDt);
    EXPECT_EQ(game->grumboFallCount(), 0);
    EXPECT_FALSE(grumbo->isJointDestroyedForPart(grumbo->leftLeg())) << "the legs are back";

    // Off past the right edge it comes back from there, turning the other way.
    for (int i = 0; i < 1000 && bonus->isMoving(); ++i) bonus->update(0.01f);
    ASSERT_FALSE(bonus->isMoving());
    missOnce();
    bonus->update(HXMashroomBonus::kPeriod + 0.1f);
    ASSERT_TRUE(bonus->isActive());
    EXPECT_LT(bonus->speed(), 0);
    EXPECT_LT(b->GetPosition().x, HXWorldSize.x) << "from the right edge";
    EXPECT_FLOAT_EQ(b->GetAngularVelocity(), 5) << "turning anticlockwise";
    // And off past the left edge, from there again.
    for (int i = 0; i < 1000 && bonus->isMoving(); ++i) bonus->update(0.01f);
    ASSERT_FALSE(bonus->isMoving());
    bonus->update(HXMashroomBonus::kPeriod + 0.1f);
    ASSERT_TRUE(bonus->isMoving());
    EXPECT_GT(bonus->speed(), 0);
    EXPECT_GT(b->GetPosition().x, 0) << "from the left edge";
    EXPECT_FLOAT_EQ(b->GetAngularVelocity(), -5);
}

TEST_F(MushroomRulesTest, AStrongMushroomGroansForItsFirstThreeHitsAndPopsOnTheFourth) {
    start();
    const std::string groans[] = {"Dude_mush01.wav", "Dude_mush02.wav", "Dude_mush03.wav", "Mushroom_expl02.wav"};
    for (int hits = 0; hits <= 3; ++hits) {
        SCOPED_TRACE(hits);
        Ptr<HXStrongMushroom> strong = make<HXStrongMushroom>();
        ASSERT_TRUE(strong->init());
        strong->setHitCount(hits);
        startFalling();
        for (const std::string& s : groans) HXAudioPlayer::sharedPlayer()->stopSound(s);
        HXAudioPlayer::sharedPlayer()->update(0);  // what was heard before is over
        ASSERT_TRUE(game->mushroomTrampled(strong.get()));
        for (const std::string& s : groans) EXPECT_EQ(heard(s), s == groans[hits]) << s;
        EXPECT_EQ(game->grumboDirection(), 1);
        EXPECT_EQ(game->currentJumpHeight(), 21) << "a strong mushroom bounces the doll no higher";
    }
}

TEST_F(MushroomRulesTest, ATrampleCheersTheDollUpOnlyAtScoresOfTen) {
    start();
    HXGrumboFace* face = grumbo->face();
    ASSERT_TRUE(face);
    struct Row {
        int score;
        bool cheered;
    };
    const Row rows[] = {{0, true}, {1, false}, {9, false}, {10, true}, {15, false}, {20, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.score);
        // Paid up to the row's score with general mushrooms, a point each.
        for (int i = 0; i < 30 && game->currentScore() < r.score; ++i) {
            Ptr<HXMushroom> paid = make<HXGeneralMushroom>();
            ASSERT_TRUE(paid->init());
            paid->setPrice(1);
            game->mushroomRemoved(paid.get());
        }
        ASSERT_EQ(game->currentScore(), r.score);
        startFalling();
        face->forcedSetMood(HXGrumboFace::kMoodSad);
        tick(1.1f);  // a mood holds for a second before it can rise
        ASSERT_EQ(face->mood(), HXGrumboFace::kMoodSad);
        Ptr<HXMushroom> m = make<HXGeneralMushroom>();
        ASSERT_TRUE(m->init());
        ASSERT_TRUE(game->mushroomTrampled(m.get()));
        EXPECT_EQ(face->mood(), r.cheered ? HXGrumboFace::kMoodNeutral : HXGrumboFace::kMoodSad);
    }
}

TEST_F(MushroomRulesTest, TheGameOverScreenStopsTheFramesAndKeepsThePauseButtonAndMenusAway) {
    start();
    Ptr<HXMushroom> death = make<HXDeathMushroom>();
    ASSERT_TRUE(death->init());
    startFalling();
    ASSERT_TRUE(game->mushroomTrampled(death.get()));
    ASSERT_TRUE(game->isGameOver());
    EXPECT_EQ(smokesAt(grumbo->body()), 2) << "smoke at the trunk while the doll has one";

    // The frames go on counting time but change nothing: no harder mix, no new mushrooms.
    const float mix = game->mushroomFactory()->difficult();
    const size_t count = game->mushrooms().size();
    for (int i = 0; i < 60; ++i) game->update(0.5f);
    EXPECT_FLOAT_EQ(game->mushroomFactory()->difficult(), mix);
    EXPECT_EQ(game->mushrooms().size(), count);

    expectTheGameOverScreenKeepsThePauseAway(game, game->mushroomsMenu()->menu(), HXMiniGameMenu::pauseRowShownPosition(),
                                             [this](float seconds) { tick(seconds); });
}

}  // namespace
