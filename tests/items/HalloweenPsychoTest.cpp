// The axe psycho by the player's path: a touch sends him from the side away from the doll,
// he pens it, hacks it apart a bite every 0.105 s for 7.68 bucks a bite and runs off; at a
// knocked-out doll he only runs across; a doll with no cuts left loses its torso's nothing
// once and he leaves; picking another item makes him leave at once.
#include <gtest/gtest.h>

#include <cmath>

#include "core/HXGlobalStatistic.h"
#include "core/HXObjectFactory.h"
#include "damage/HXGrumboCutHandler.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "packs/halloween/HXPsycho.h"
#include "packs/halloween/HXPsychoController.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
struct HalloweenPsychoTest : ItemsTest {
    Ptr<HXGameItemController> held;

    void SetUp() override {
        ItemsTest::SetUp();
        auto def = definition({{"ClassName", Value("HXPsycho")}, {"itemID", Value("Psycho")}, {"maxObjects", Value(2)}});
        auto defs = Dictionary::create({{"PsychoDefinition", Value(def.get())}});
        HXObjectFactory::sharedFactory()->initWithDefinitions(defs.get());
        addDoll();
    }
    void TearDown() override {
        takeControllerOffLayer(layer, held);
        ItemsTest::TearDown();
    }
    HXPsychoController* controller() {
        auto desc = Dictionary::create({{"InfoDictionary", Value("PsychoDefinition")}});
        return putControllerOnLayer<HXPsychoController>(layer, held, desc.get());
    }
    HXPsycho* tap() {
        up(down(1, b2Vec2(3, 3)));
        HXPsycho* p = HXPsycho::livePsychos().empty() ? nullptr : HXPsycho::livePsychos().back();
        if (p) p->root()->onEnter();  // the layer is not on the stage here: the figure's actions run on it
        return p;
    }
    void putDollAt(float x) {
        grumbo->resetPositionAtPoint(b2Vec2(x, grumbo->body()->GetPosition().y));
    }
    // Runs until the psycho reaches the state (at most the seconds); true when it did.
    bool runUntil(HXPsycho* p, int state, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (p->curAnimation() == state) return true;
            runScene(kDt);
        }
        return p->curAnimation() == state;
    }
};
}  // namespace

TEST_F(HalloweenPsychoTest, HeStartsAtOrBeyondSevenMetresPastTheEdgeAwayFromTheDoll) {
    ASSERT_FLOAT_EQ(HXWorldSize.x, 32.0f);  // 480 points at 15 points a metre; the centre at 16 m
    struct Case {
        float torso, u, x;
    } cases[] = {
        {20, 0, -10},     // right of the middle: 8, 2, -4, -10, from the left
        {5, 0, 41},       // left of it: 17 + 6 k up to 41, from the right
        {16, 0.5f, -8},   // at the middle a positive offset brings him from the left
        {16, -0.5f, 40},  // and a negative one from the right
        {15.5f, 0.9f, -8.5f},
    };
    for (const Case& c : cases) {
        const b2Vec2 at = HXPsychoController::psychoLocationForTorsoX(c.torso, c.u);
        EXPECT_FLOAT_EQ(at.x, c.x) << c.torso << " " << c.u;
        EXPECT_FLOAT_EQ(at.y, 6.8f);
    }
    // Leaving: 0.035 s a metre to one metre past the edge ahead.
    EXPECT_NEAR(HXPsycho::delayForSuicide(-10, 1), 43 * 0.035f, 1e-5);
    EXPECT_NEAR(HXPsycho::delayForSuicide(41, -1), 42 * 0.035f, 1e-5);
    EXPECT_NEAR(HXPsycho::delayForSuicide(10, 1), 23 * 0.035f, 1e-5);
}

TEST_F(HalloweenPsychoTest, TheHeadAimsAtTheTorsoAndBobsWithTheSwing) {
    const b2Vec2 R(4, 6.8f), T(12, 8);
    const float run = std::atan2(6.8f + 7.7667f - 8, 4 + 3.8334f - 12);
    EXPECT_NEAR(HXPsycho::runningAim(R, T, 1), 3.14159265f - std::fabs(run), 1e-5);
    EXPECT_NEAR(HXPsycho::runningAim(R, T, -1), std::atan2(6.8f + 7.7667f - 8, 4 - 3.8334f - 12), 1e-5);
    EXPECT_NEAR(HXPsycho::attackAim(R, T, 1), 3.14159265f - std::atan2(6.8f + 9.8167f - 8, 4 + 6.1334f - 12), 1e-5);
    EXPECT_NEAR(HXPsycho::attackAim(R, T, -1), std::atan2(6.8f + 9.8167f - 8, 4 - 6.1334f - 12), 1e-5);
    struct Bob {
        float l, m;
    } bobs[] = {{0, 0}, {0.05f, 0.05f}, {0.105f, 0.045f * 2.334f}, {0.12f, 0.03f * 2.334f},
                {0.15f, 0}, {0.2f, -0.05f}, {0.255f, -0.045f * 2.334f}, {0.3f, 0}};
    for (const Bob& b : bobs) EXPECT_NEAR(HXPsycho::headBob(b.l), b.m, 1e-5) << b.l;
}

TEST_F(HalloweenPsychoTest, ATapSendsHimInHePensTheDollHacksItApartForBucksAndRunsOff) {
    putDollAt(22);
    controller();
    EXPECT_FALSE(grumbo->isTakeable()) << "the doll cannot be dragged while the item is selected";
    HXPsycho* p = tap();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->direction(), 1) << "the doll stands right of the middle: he comes from the left";
    EXPECT_LE(p->root()->position().x / HXPTMRatio, -7.0f);
    EXPECT_TRUE(p->root()->flipRelativeX() == false);
    ASSERT_TRUE(p->bodyBounds());
    EXPECT_EQ(p->bodyBounds()->GetType(), b2_staticBody);
    EXPECT_NEAR(p->bodyBounds()->GetPosition().x, grumbo->body()->GetPosition().x, 1e-4);
    EXPECT_EQ(HXBodyData(p->bodyBounds())->kind, HXPsycho::kPenKind);
    EXPECT_EQ(p->curAnimation(), HXPsycho::kAnimationRunning);

    ASSERT_TRUE(runUntil(p, HXPsycho::kAnimationAttacking, 3));
    EXPECT_LT(std::fabs(grumbo->body()->GetPosition().x - p->root()->position().x / HXPTMRatio), 12.0f);
    const long money = HXGlobalStatistic::sharedStatistic()->money();
    runScene(0.07f + 0.105f * 5 + 0.05f);  // the pose, then a bite every 0.105 s (in whole frames)
    EXPECT_GE(p->bites(), 4u);
    EXPECT_LE(p->bites(), 5u);
    // 7.68 bucks a bite while the doll is awake; a killing cut of the recipe ends the pay.
    if (grumbo->isKnockedOut()) {
        EXPECT_GE(p->paid(), 7.68f - 0.01f);
        EXPECT_LT(p->paid(), 7.68f * static_cast<float>(p->bites()));
    } else {
        EXPECT_NEAR(p->paid(), 7.68f * static_cast<float>(p->bites()), 0.01f);
    }
    EXPECT_GE(HXGlobalStatistic::sharedStatistic()->money(), money + static_cast<long>(p->paid()) - 1);
    EXPECT_GE(p->swings(), 2u);
    EXPECT_EQ(p->axeTails().size(), 3u);

    ASSERT_TRUE(runUntil(p, HXPsycho::kAnimationLeaving, 20)) << "every cut of the recipe done, he leaves";
    EXPECT_TRUE(grumbo->cutHandler()->grumboIsCuttedForItemKey("HXPsycho"));
    EXPECT_TRUE(isSelectorRun(grumbo.get(), callfunc_selector(NewGrumbo::wakeUp))) << "a wake-up 15 s on";
    runScene(kDt * 2);
    EXPECT_FALSE(p->bodyBounds()) << "the pen goes at once";
    WeakPtr<HXPsycho> gone(p);
    runScene(3);
    EXPECT_TRUE(gone.get() == nullptr || gone->isPsychoRemoved());
    EXPECT_TRUE(registry()->gameObjects().empty());
}

TEST_F(HalloweenPsychoTest, EachSwingBendsHisUpperBodyAndBothKneesDownForItsFirstHalf) {
    putDollAt(22);
    controller();
    HXPsycho* p = tap();
    ASSERT_TRUE(p);
    ASSERT_TRUE(runUntil(p, HXPsycho::kAnimationAttacking, 3));
    const unsigned swings = p->swings();
    for (int i = 0; i < 30 && p->swings() == swings; ++i) runScene(kDt);
    ASSERT_GT(p->swings(), swings) << "he swings every 0.3 s";
    // Half a swing on (give or take the frame it began in): each node turned by its draw (the upper
    // body 15 to 25 degrees, the thighs -25 to -35) and moved down by its amount (metres).
    const struct {
        const char* name;
        QKNode* node;
        float low, high, dx, dy;
    } nodes[] = {{"upper body", p->upperBody(), 12.8f, 25.5f, -0.5f, -0.6f},
                 {"right thigh", p->thighR(), -35.5f, -21.5f, 0, -0.8f},
                 {"left thigh", p->thighL(), -35.5f, -21.5f, 0, -0.8f}};
    Point from[3];
    for (int i = 0; i < 3; ++i) from[i] = nodes[i].node->position();
    runScene(0.15f);
    for (int i = 0; i < 3; ++i) {
        const auto& n = nodes[i];
        EXPECT_GE(n.node->rotation(), n.low) << n.name;
        EXPECT_LE(n.node->rotation(), n.high) << n.name;
        EXPECT_NEAR(n.node->position().x - from[i].x, n.dx * HXPTMRatio, 0.12f * HXPTMRatio) << n.name;
        EXPECT_NEAR(n.node->position().y - from[i].y, n.dy * HXPTMRatio, 0.12f * HXPTMRatio) << n.name;
    }
    EXPECT_FLOAT_EQ(p->thighR()->rotation(), p->thighL()->rotation()) << "one bend for both knees";
}

TEST_F(HalloweenPsychoTest, AtAKnockedOutDollHeOnlyRunsAcross) {
    putDollAt(8);
    grumbo->applyDamageFromElementCategory(100000, "");
    ASSERT_TRUE(grumbo->isKnockedOut());
    controller();
    HXPsycho* p = tap();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->direction(), -1);
    EXPECT_TRUE(p->root()->flipRelativeX());
    EXPECT_EQ(p->curAnimation(), HXPsycho::kAnimationLeaving);
    EXPECT_FALSE(p->bodyBounds());
    WeakPtr<HXPsycho> across(p);
    runScene(3);
    if (across) {  // gone once across the stage
        EXPECT_EQ(across->bites(), 0u);
    }
    EXPECT_TRUE(registry()->gameObjects().empty());
}

TEST_F(HalloweenPsychoTest, WithNoCutsLeftTheFirstBiteTakesTheTorsoAndHeLeaves) {
    ASSERT_TRUE(grumbo->cutHandler()->initWithGrumboRecipes(grumbo.get(), nullptr, nullptr));
    putDollAt(22);
    // An earlier knock-out's wake-up still pending is cancelled when the attack begins.
    runSelectorAfterDelay(grumbo.get(), callfunc_selector(NewGrumbo::wakeUp), 60);
    controller();
    HXPsycho* p = tap();
    ASSERT_TRUE(p);
    ASSERT_TRUE(runUntil(p, HXPsycho::kAnimationAttacking, 3));
    EXPECT_FALSE(isSelectorRun(grumbo.get(), callfunc_selector(NewGrumbo::wakeUp)));
    const float health = grumbo->health();
    ASSERT_TRUE(runUntil(p, HXPsycho::kAnimationLeaving, 1));
    EXPECT_EQ(p->bites(), 1u);
    ASSERT_EQ(p->bittenParts().size(), 1u);
    EXPECT_EQ(p->bittenParts()[0], 0) << "the torso";
    EXPECT_NEAR(grumbo->health(), health - 1, 1e-3) << "the bite still hurts";
    EXPECT_NEAR(p->paid(), 7.68f, 1e-3);
    EXPECT_TRUE(isSelectorRun(grumbo.get(), callfunc_selector(NewGrumbo::wakeUp)));
    EXPECT_NEAR(elapsedTimeForSelector(grumbo.get(), callfunc_selector(NewGrumbo::wakeUp)), 0, 0.05f);
}

TEST_F(HalloweenPsychoTest, PickingAnotherItemMakesHimStopAndLeave) {
    putDollAt(22);
    HXPsychoController* c = controller();
    HXPsycho* p = tap();
    ASSERT_TRUE(p);
    ASSERT_TRUE(runUntil(p, HXPsycho::kAnimationAttacking, 3));
    runScene(0.3f);
    const std::string other = "Bat";
    c->controllerWillChangedTo(&other);
    EXPECT_TRUE(grumbo->isTakeable());
    Ptr<HXPsycho> keep(p);
    registry()->removeObjectAnimated(p, false);
    EXPECT_EQ(p->curAnimation(), HXPsycho::kAnimationLeaving);
    const unsigned bites = p->bites();
    runScene(0.5f);
    EXPECT_FALSE(p->bodyBounds());
    EXPECT_EQ(p->bites(), bites) << "no more hacking";
    EXPECT_TRUE(isSelectorRun(grumbo.get(), callfunc_selector(NewGrumbo::wakeUp)));
    runScene(2.5f);
    EXPECT_TRUE(p->isPsychoRemoved());
    EXPECT_FALSE(p->root()->parent());
}
