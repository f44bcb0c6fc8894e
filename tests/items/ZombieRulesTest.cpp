// The zombie horde's rules as the player meets them, from choosing the item: the figures come
// one every 2.5 s and never more than six, the first arrival starts one brawl about 11 s in, the
// brawl pays and hurts every 0.8 s until 14.3 s into it, throws torso debris every second and
// cuts the doll apart at 15 s; a doll already knocked out is only looked at; a doll off the
// middle is walked back to it; another item ends it all; the dump tells each figure's type and
// start by its number.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboFace.h"
#include "core/HXGlobalStatistic.h"
#include "engine/QKDirector.h"
#include "platform/StateDump.h"
#include "items/creatures/HXZombie.h"
#include "items/creatures/HXZombieAttackController.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct ZombieRulesTest : IdleDollTest {
    ZombieRulesTest() : IdleDollTest("Zombies") {}
    Ptr<HXZombie> horde;

    void pickHorde() {
        auto* c = putControllerOnLayer<HXZombieAttackController>(
            layer.get(), controller, Dictionary::create({{"ControllerClass", Value("HXZombieAttackController")}}).get());
        horde = c ? c->zombak() : nullptr;
        ASSERT_TRUE(horde);
    }
    long bucks() const { return HXGlobalStatistic::sharedStatistic()->money(); }
};

TEST_F(ZombieRulesTest, FiguresComeEveryTwoAndAHalfSecondsSixAtMostAndTheFirstArrivalStartsTheOneBrawl) {
    pickHorde();
    ASSERT_FALSE(HasFatalFailure());
    std::vector<int> entered;  // the frame in which each figure came
    int brawlFrom = -1;
    for (int f = 0; f < 14 * 60; ++f) {
        const int before = horde->zombieNumber();
        sceneFrame();
        for (int n = before; n < horde->zombieNumber(); ++n) entered.push_back(f);
        if (brawlFrom < 0 && horde->brawling()) brawlFrom = f;
    }
    ASSERT_EQ(entered.size(), 6u) << "six figures, no more";
    EXPECT_LE(entered[0], 1) << "the first comes at once";
    for (size_t k = 1; k < entered.size(); ++k)
        EXPECT_NEAR(entered[k] - entered[k - 1], 150, 2) << "figure " << k << " comes 2.5 s after the one before";
    // The first figure climbs 6 s, totters 4 s, waits a quarter and walks three quarters.
    EXPECT_NEAR(brawlFrom, 11 * 60, 4) << "the brawl starts as the first figure reaches the doll";
    EXPECT_FALSE(grumbo->isTakeable()) << "nobody drags the doll from the horde";
    const unsigned arrivals = horde->arrivals();
    for (int f = 0; f < 4 * 60; ++f) sceneFrame();
    EXPECT_GT(horde->arrivals(), arrivals) << "later figures arrive too";
    EXPECT_EQ(horde->zombieNumber(), 6);
}

TEST_F(ZombieRulesTest, TheBrawlPaysSevenAndHurtsEveryEightTenthsUntilFourteenPointThreeThenCutsTheDollAtFifteen) {
    pickHorde();
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < 12 * 60 && !horde->brawling(); ++i) sceneFrame();
    ASSERT_TRUE(horde->brawling());
    const long start = bucks();
    std::vector<float> paidAt;  // seconds into the brawl of each payment
    std::vector<float> debrisAt;
    float cutAt = -1;
    for (int f = 1; f <= 16 * 60 && cutAt < 0; ++f) {
        const long was = bucks();
        const unsigned debris = horde->debris();
        const bool cutBefore = horde->cut();
        sceneFrame();
        const float t = f * kDt;
        if (bucks() != was) {
            EXPECT_EQ(bucks() - was, 7) << "a blow pays 7 bucks, at " << t << " s";
            paidAt.push_back(t);
        }
        if (horde->debris() != debris) debrisAt.push_back(t);
        if (!cutBefore && horde->cut()) cutAt = t;
    }
    // Blows at 0.8, 1.6, ... 13.6 s: seventeen, none after 14.3 s.
    ASSERT_EQ(paidAt.size(), 17u) << "the blows of the brawl";
    EXPECT_NEAR(paidAt[0], 0.8f, 2 * kDt);
    for (size_t k = 1; k < paidAt.size(); ++k) EXPECT_NEAR(paidAt[k] - paidAt[k - 1], 0.8f, 2 * kDt) << "blow " << k;
    EXPECT_EQ(bucks() - start, 17 * 7);
    // Torso debris once a second: fifteen in the fifteen seconds.
    ASSERT_GE(debrisAt.size(), 14u);
    EXPECT_LE(debrisAt.size(), 16u);
    for (size_t k = 1; k < debrisAt.size(); ++k) EXPECT_NEAR(debrisAt[k] - debrisAt[k - 1], 1.0f, 2 * kDt) << "debris " << k;
    EXPECT_NEAR(cutAt, 15.0f, 2 * kDt) << "the doll is cut apart 15 s into the brawl";
    for (int f = 0; f < 6; ++f) sceneFrame();
    EXPECT_TRUE(grumbo->isGrumboHasDisassembledParts()) << "every part cut off";
    EXPECT_EQ(bucks() - start, 17 * 7) << "nothing more is paid";
}

TEST_F(ZombieRulesTest, ADollAlreadyKnockedOutIsOnlyLookedAtAndTheHordeGoesAfterFiveSeconds) {
    grumbo->knockOut(30);
    const float health = grumbo->health();
    const long start = bucks();
    pickHorde();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(horde->checking());
    bool gone = false;
    int goneAt = -1;
    auto observer = make<Object>();
    NotificationCenter::defaultCenter().addObserver(observer.get(), kHXGameObjectSuicideNotification, [&](Notification* n) {
        if (n->object().object() == horde.get()) gone = true;
    });
    for (int f = 0; f < 7 * 60; ++f) {
        sceneFrame();
        if (gone && goneAt < 0) goneAt = f;
    }
    NotificationCenter::defaultCenter().removeObserver(observer.get());
    EXPECT_EQ(horde->zombieNumber(), 0) << "no figure comes";
    EXPECT_FALSE(horde->brawling());
    EXPECT_EQ(bucks(), start) << "nothing is paid";
    EXPECT_FLOAT_EQ(grumbo->health(), health) << "nor is the doll hurt";
    EXPECT_NEAR(goneAt, 5 * 60, 3) << "the one figure looks for 5 s and the horde goes";
}

TEST_F(ZombieRulesTest, ADollOffTheMiddleIsWalkedBackTowardsItAndOneInTheMiddleIsLeftStanding) {
    struct Case {
        float at;       // the trunk's x, a share of the field's width
        bool walked;    // a walk is started
        float towards;  // where to, a share of the width
    };
    const Case cases[] = {{0.25f, true, 0.4f}, {0.5f, false, 0}, {0.75f, true, 0.6f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "the trunk at " << k.at << " of the width");
        takeControllerOffLayer(layer.get(), controller);
        horde = nullptr;
        registry()->removeAllObjects();
        grumbo->actionManager()->replaceCurrentAction(nullptr);
        grumbo->resetPosition();
        const b2Vec2 shift(k.at * HXWorldSize.x - grumbo->body()->GetPosition().x, 0);
        for (int i = 0; i < kGrumboPartsCount; ++i)
            if (b2Body* b = grumbo->getPartBodyForType(i)) b->SetTransform(b->GetPosition() + shift, b->GetAngle());
        for (int f = 0; f < 60; ++f) sceneFrame();  // standing on the floor there
        pickHorde();
        ASSERT_FALSE(HasFatalFailure());
        sceneFrame();
        auto* move = dynamic_cast<HXGrumboActionMove*>(grumbo->actionManager()->currentAction());
        EXPECT_EQ(move != nullptr, k.walked);
        if (!move || !k.walked) continue;
        const float from = grumbo->body()->GetPosition().x;
        for (int f = 0; f < 90; ++f) sceneFrame();
        const float now = grumbo->body()->GetPosition().x;
        EXPECT_LT(std::fabs(now - k.towards * HXWorldSize.x), std::fabs(from - k.towards * HXWorldSize.x))
            << "the doll walks towards " << k.towards << " of the width";
    }
}

TEST_F(ZombieRulesTest, AnotherItemMidBrawlTakesTheHordeAwayAndLeavesTheDollFreeAndCalm) {
    pickHorde();
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < 12 * 60 && !horde->brawling(); ++i) sceneFrame();
    ASSERT_TRUE(horde->brawling());
    for (int i = 0; i < 60; ++i) sceneFrame();
    EXPECT_FALSE(grumbo->isTakeable());
    ASSERT_TRUE(horde->holdJoint());
    std::vector<QKNode*> figures;
    for (const auto& f : horde->figures()) figures.push_back(f.get());
    // The player picks another item: the horde goes with the item.
    takeControllerOffLayer(layer.get(), controller);
    registry()->removeAllObjects();
    horde = nullptr;
    sceneFrame();
    EXPECT_EQ(HXZombie::liveZombie(), nullptr) << "no horde is left to show";
    EXPECT_TRUE(grumbo->isTakeable()) << "the doll can be dragged again";
    EXPECT_EQ(grumbo->face()->currentMood(), HXGrumboFace::kMoodNeutral);
    for (b2JointEdge* e = grumbo->body()->GetJointList(); e; e = e->next)
        EXPECT_NE(e->joint->GetType(), e_mouseJoint) << "nothing holds the trunk";
    for (const Ptr<QKNode>& c : layer->children())
        for (QKNode* f : figures) EXPECT_NE(c.get(), f) << "a figure stayed on the stage";
}

TEST_F(ZombieRulesTest, TheDumpTellsTheHordeAsItBrawls) {
    pickHorde();
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < 12 * 60 && !horde->brawling(); ++i) sceneFrame();
    ASSERT_TRUE(horde->brawling());
    const nlohmann::json z = StateDump::collect()["zombies"];
    ASSERT_TRUE(z.is_object());
    EXPECT_EQ(z["figuresIn"], 5) << "at 0, 2.5, 5, 7.5 and 10 s";
    EXPECT_EQ(z["arrivals"], 1);
    EXPECT_EQ(z["brawling"], true);
    EXPECT_EQ(z["cut"], false);
    EXPECT_EQ(z["checking"], false);
    EXPECT_EQ(z["holding"], true);
    // Each figure is one of two types by its number: 3 or 4, 4 or 1, 1 or 2, 2 or 3, and round again.
    ASSERT_EQ(z["types"].size(), 6u);
    for (int n = 0; n < 6; ++n) {
        const int t = z["types"][n].get<int>(), a = (2 + n) % 4 + 1, b = (3 + n) % 4 + 1;
        EXPECT_TRUE(t == a || t == b) << "figure " << n << " is of type " << t;
    }
    // The odd figures drop in from the top, the even climb from the bottom.
    const float h = QKDirector::sharedDirector()->winSize().height;
    ASSERT_EQ(z["starts"].size(), 6u);
    const float w = QKDirector::sharedDirector()->winSize().width;
    for (int n = 0; n < 6; ++n) {
        EXPECT_NEAR(z["starts"][n][1].get<float>(), n % 2 ? h : 0, 1e-3) << "figure " << n;
        // Across the screen by its number: the middle, the left sixth, the right sixth, and round again.
        const float middle = (n % 3 == 0 ? 0.501f : n % 3 == 1 ? 0.167f : 0.835f) * w;
        EXPECT_LE(std::fabs(z["starts"][n][0].get<float>() - middle), 0.125f * w + 1e-3f) << "figure " << n;
    }
    ASSERT_EQ(z["holdTarget"].size(), 2u);
    EXPECT_NEAR(z["holdTarget"][1].get<float>(), 1.6f, 1e-3) << "the doll is held 1.6 m up in the dust";
    EXPECT_NEAR(z["holdTarget"][0].get<float>(), grumbo->body()->GetPosition().x, 1.5f) << "over the dust where the doll stood";
}

}  // namespace
