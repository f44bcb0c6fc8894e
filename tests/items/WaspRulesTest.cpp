// A wasp of the swarm by the doll: which part its sting check picks and where on it, the checks
// it keeps out (too far, the doll knocked out or frozen), what a sting costs the doll and pays,
// how often the check comes, which way the wasp faces as it flies and where it perches on the head.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/GameObjectData.h"
#include "core/HXGlobalStatistic.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/creatures/HXWasp.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct WaspRulesTest : ItemsTest {
    Ptr<HXWasp> wasp;

    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Wasps.plist", "Wasps.png");
        addDoll();
        layer->onEnter();
        for (int i = 0; i < 30; ++i) runScene(kDt);
    }
    void TearDown() override {
        if (wasp) wasp->removeFromParentWithCleanup();
        wasp = nullptr;
        layer->onExit();
        ItemsTest::TearDown();
    }
    Point trunkPoint() const {
        const b2Vec2 c = grumbo->body()->GetWorldCenter();
        return Point(c.x * HXPTMRatio, c.y * HXPTMRatio);
    }
    // A wasp of the swarm at a point, its own sting timer held off.
    void waspRulesAt(Point at) {
        if (wasp) wasp->removeFromParentWithCleanup();
        wasp = make<HXWasp>();
        ASSERT_TRUE(wasp->initWithBathNodePosition(nullptr, at));
        layer->addChild(wasp.get());
        wasp->setTimeToSting(1000);
    }
    static double bucks() { return HXGlobalStatistic::sharedStatistic()->money() + HXGlobalStatistic::sharedStatistic()->cents(); }
};

// Legs and arms a tenth each, trunk and head three tenths each; the sting point lies within the
// part's own radius (0.26, 0.26, 0.27, 0.27, 0.58 and 0.53125 times 2.9 m) of its sprite's origin.
TEST_F(WaspRulesTest, TheStingCheckPicksEachPartAsOftenAsItsShareAndAPointWithinItsRadius) {
    struct Share {
        b2Body* part;
        const char* name;
        double share;
        float radius;  // m
    };
    const Share shares[] = {{grumbo->leftLeg(), "left leg", 0.1, 0.26f},  {grumbo->rightLeg(), "right leg", 0.1, 0.26f},
                            {grumbo->leftArm(), "left arm", 0.1, 0.27f},  {grumbo->rightArm(), "right arm", 0.1, 0.27f},
                            {grumbo->body(), "trunk", 0.3, 0.58f},       {grumbo->head(), "head", 0.3, 0.53125f}};
    std::map<QKNode*, const Share*> bySprite;
    for (const Share& s : shares) bySprite[HXBodyData(s.part)->sprite] = &s;
    ASSERT_EQ(bySprite.size(), 6u);
    ASSERT_NO_FATAL_FAILURE(waspRulesAt(trunkPoint() + Point(30, 20)));
    constexpr int kChecks = 1200;
    std::map<const Share*, int> picked;
    std::map<const Share*, float> farthest;
    for (int i = 0; i < kChecks; ++i) {
        wasp->setCurrentState(HXWasp::kStateInSwarm);
        wasp->ckeckBodyToSting();
        ASSERT_EQ(wasp->currentState(), HXWasp::kStateAttack);
        auto it = bySprite.find(wasp->targetSprite());
        ASSERT_NE(it, bySprite.end()) << "a part of the doll";
        ++picked[it->second];
        const Point p = wasp->waspTarget();
        farthest[it->second] = std::max(farthest[it->second], std::hypot(p.x, p.y));
    }
    for (const Share& s : shares) {
        SCOPED_TRACE(s.name);
        EXPECT_NEAR(picked[&s] / double(kChecks), s.share, s.share * 0.3);
        const float r = s.radius * 2.9f * HXPTMRatio;
        EXPECT_LE(farthest[&s], r + 1e-3f);
        EXPECT_GT(farthest[&s], 0.8f * r) << "the whole radius is used";
    }
}

// 100 points from the trunk's centre is out of reach; a knocked-out or partly frozen doll is
// never stung: the wasp stays as it is.
TEST_F(WaspRulesTest, TheStingCheckLeavesADollOutOfReachKnockedOutOrFrozen) {
    const Point trunk = trunkPoint();
    struct Case {
        Point offset;
        bool knockedOut, frozen, stings;
    };
    const Case cases[] = {{{99, 0}, false, false, true},   {{100.5f, 0}, false, false, false}, {{0, -99}, false, false, true},
                          {{0, 101}, false, false, false}, {{20, 0}, true, false, false},      {{20, 0}, false, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.offset.x << ", " << c.offset.y << (c.knockedOut ? ", knocked out" : "")
                                        << (c.frozen ? ", frozen" : ""));
        grumbo->setIsKnockedOut(c.knockedOut);
        if (c.frozen) freezePart(grumbo->leftArm(), 10);
        ASSERT_NO_FATAL_FAILURE(waspRulesAt(trunk + c.offset));
        wasp->ckeckBodyToSting();
        EXPECT_EQ(wasp->currentState(), c.stings ? HXWasp::kStateAttack : HXWasp::kStateInSwarm);
        EXPECT_EQ(wasp->targetSprite() != nullptr, c.stings);
        grumbo->setIsKnockedOut(false);
        if (c.frozen) grumbo->freezeEffect()->removeEffectWithDuration(0);
    }
}

// At its sting the doll takes 5 and the player earns 0.4 bucks; the wasp rides on the part.
TEST_F(WaspRulesTest, AStingCostsTheDollFiveAndPaysFourTenthsOfABuck) {
    ASSERT_NO_FATAL_FAILURE(waspRulesAt(trunkPoint() + Point(40, 30)));
    wasp->ckeckBodyToSting();
    ASSERT_EQ(wasp->currentState(), HXWasp::kStateAttack);
    const float health = grumbo->health();
    const double paid = bucks();
    for (int i = 0; i < 60 && wasp->currentState() == HXWasp::kStateAttack; ++i) runScene(kDt);
    ASSERT_EQ(wasp->currentState(), HXWasp::kStateHold);
    EXPECT_NEAR(health - grumbo->health(), 5, 1e-3f);
    EXPECT_NEAR(bucks() - paid, 0.4, 1e-3);
    runScene(kDt);
    EXPECT_NEAR(health - grumbo->health(), 5, 1e-3f) << "once a sting";
}

// In the swarm the check comes every 5 to 9 whole seconds, the first within 10.
TEST_F(WaspRulesTest, TheStingCheckComesEveryFiveToNineSeconds) {
    std::set<int> first, reloads;
    for (int n = 0; n < 40; ++n) {
        Ptr<HXWasp> w = make<HXWasp>();
        ASSERT_TRUE(w->initWithBathNodePosition(nullptr, Point(20, 300)));
        first.insert(static_cast<int>(std::lround(w->timeToSting())));
        w->setTimeToSting(0.001f);
        w->update(kDt);
        reloads.insert(static_cast<int>(std::lround(w->timeToSting())));
        EXPECT_EQ(w->currentState(), HXWasp::kStateInSwarm) << "far from the doll it stays";
        w->removeFromParentWithCleanup();
    }
    EXPECT_GE(*first.begin(), 0);
    EXPECT_LE(*first.rbegin(), 9);
    EXPECT_EQ(reloads, (std::set<int>{5, 6, 7, 8, 9}));
}

// A wandering or attacking wasp faces the way it flies: mirrored when it goes right.
TEST_F(WaspRulesTest, ItFacesTheWayItFlies) {
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0 ? "the doll to its left" : "the doll to its right");
        ASSERT_NO_FATAL_FAILURE(waspRulesAt(trunkPoint() + Point(-side * 80, 0)));
        wasp->ckeckBodyToSting();
        ASSERT_EQ(wasp->currentState(), HXWasp::kStateAttack);
        const float x = wasp->waspNode()->position().x;
        runScene(kDt);
        ASSERT_NE(wasp->waspNode()->position().x, x);
        EXPECT_EQ(wasp->waspNode()->flipRelativeX(), side > 0);
    }
}

// Sent at the head it picks its perch on the head's upper side facing it: from the right of the
// head a point between 45 and 90 degrees round from the head's up (unmirrored), from the left one
// between 225 and 270 (mirrored), always 0.53125 x 2.9 x 0.75 m from the head's origin.
TEST_F(WaspRulesTest, SentAtTheHeadItPerchesOnTheSideItComesFrom) {
    QKSprite* head = grumbo->getMainSpriteForPart(grumbo->head());
    ASSERT_TRUE(head);
    const float k = 0.53125f * 2.9f * 0.75f * HXPTMRatio;
    struct Side {
        float dx;
        bool mirrored;
        float from, to;  // degrees, clockwise from the head's up
    };
    for (const Side side : {Side{80, false, 45, 90}, Side{-80, true, 225, 270}}) {
        SCOPED_TRACE(side.dx > 0 ? "right of the head" : "left of the head");
        ASSERT_NO_FATAL_FAILURE(waspRulesAt(head->position() + Point(side.dx, 40)));
        float low = 360, high = -360;
        for (int i = 0; i < 200; ++i) {
            wasp->setCurrentState(HXWasp::kStateInSwarm);
            wasp->setCurrentState(HXWasp::kStateToHead);
            const Point p = wasp->waspTarget();
            EXPECT_NEAR(std::hypot(p.x, p.y), k, 1e-3f);
            float a = std::atan2(p.x, p.y) * 180 / static_cast<float>(M_PI);
            if (a < 0) a += 360;
            low = std::min(low, a);
            high = std::max(high, a);
        }
        EXPECT_EQ(wasp->waspNode()->flipRelativeX(), side.mirrored);
        EXPECT_GE(low, side.from - 0.01f);
        EXPECT_LT(low, side.from + 3);
        EXPECT_LE(high, side.to + 0.01f);
        EXPECT_GT(high, side.to - 3);
    }
}

}  // namespace
