// The Christmas pack's rules at their edges, as the player meets them: the stocking goes
// rigid only above its speed, its nodes turn with it, a spin clears the trails of one side,
// a finger lets it pass through things; the drawn fan follows every node.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/HXWorldGlobals.h"
#include "items/framework/HXItemTail.h"
#include "packs/holidays/HXStocking.h"
#include "tests/items/HolidayTestSupport.h"

namespace {
using HolidayRulesTest = HolidayItemsTest;
}  // namespace

TEST_F(HolidayRulesTest, TheStockingGoesRigidOnlyAboveSixtyAndSoftAgainBelow) {
    Ptr<HXStocking> stocking = placed<HXStocking>("StockingDefinition", b2Vec2(20, 12));
    ASSERT_TRUE(stocking);
    b2Body* core = stocking->objBody();
    struct Case {
        float vx, vy, w;  // |v| + |w| is the speed the rule reads
        bool rigid;
    } cases[] = {
        {59, 0, 0, false},  {60, 0, 0, false},   {0, 0, 60, false},   {36, -48, 0, false},  // exactly 60
        {60.5f, 0, 0, true}, {0, -61, 0, true},  {30, 0, 31, true},   {0, 0, -61, true},
        {10, 0, 0, false},  // slow again: soft
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vx) + "," + std::to_string(c.vy) + " w " + std::to_string(c.w));
        core->SetLinearVelocity(b2Vec2(c.vx, c.vy));
        core->SetAngularVelocity(c.w);
        stocking->update(kDt);
        EXPECT_EQ(stocking->isRigid(), c.rigid);
        for (int k = 0; k < HXStocking::kNodes; ++k)
            EXPECT_EQ(stocking->holdjoints()[k].enabled(), c.rigid) << "node " << k << " welded to the core";
    }
}

TEST_F(HolidayRulesTest, TheStockingsNodesTurnWithItsCoreAndItsPictureFollowsEveryNode) {
    Ptr<HXStocking> stocking = placed<HXStocking>("StockingDefinition", b2Vec2(20, 12));
    ASSERT_TRUE(stocking && stocking->customSprite());
    b2Body* core = stocking->objBody();
    core->SetTransform(core->GetPosition(), 0.7f);
    // Every node pushed off its place, so that each shows in the fan where it is.
    for (int k = 0; k < HXStocking::kNodes; ++k) {
        b2Body* b = stocking->bodies()[k];
        b->SetTransform(b->GetPosition() + b2Vec2(0.1f * static_cast<float>(k), -0.05f * static_cast<float>(k)), 0);
    }
    stocking->update(kDt);
    b2Vec2 mean(0, 0);
    for (int k = 0; k < HXStocking::kNodes; ++k) {
        b2Body* b = stocking->bodies()[k];
        EXPECT_NEAR(b->GetAngle(), 0.7f, 1e-5f) << "node " << k;
        mean += b->GetPosition();
    }
    mean *= 1.0f / HXStocking::kNodes;
    const auto& v = stocking->customSprite()->vertices();
    ASSERT_EQ(stocking->customSprite()->verticesCount(), 12u);
    EXPECT_NEAR(v[0].vertices.x, mean.x * HXPTMRatio, 0.01f) << "the fan's centre";
    EXPECT_NEAR(v[0].vertices.y, mean.y * HXPTMRatio, 0.01f);
    for (int k = 0; k <= HXStocking::kNodes; ++k) {
        const b2Vec2 p = stocking->bodies()[k % HXStocking::kNodes]->GetPosition();
        EXPECT_NEAR(v[1 + k].vertices.x, p.x * HXPTMRatio, 0.01f) << "vertex " << 1 + k;
        EXPECT_NEAR(v[1 + k].vertices.y, p.y * HXPTMRatio, 0.01f) << "vertex " << 1 + k;
    }
}

TEST_F(HolidayRulesTest, ASpinningStockingClearsTheTrailsOfTheSideItTurnsAwayFrom) {
    Ptr<HXStocking> stocking = placed<HXStocking>("StockingDefinition", b2Vec2(20, 12));
    ASSERT_TRUE(stocking);
    ASSERT_EQ(stocking->tails().size(), 4u) << "two left-sided and two right-sided trails";
    struct Case {
        float w;
        bool leftCleared, rightCleared;
    } cases[] = {{2, true, false}, {-2, false, true}, {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("w " + std::to_string(c.w));
        for (auto& node : stocking->tails()) {
            auto* tail = dynamic_cast<HXItemTail*>(node.get());
            ASSERT_TRUE(tail);
            tail->removeTailPoints();
            for (int i = 0; i < 3; ++i) tail->insertNewPoint(Point(100 + 10 * i, 100));
        }
        stocking->objBody()->SetLinearVelocity(b2Vec2(0, 0));
        stocking->objBody()->SetAngularVelocity(c.w);
        stocking->update(kDt);
        for (auto& node : stocking->tails()) {
            auto* tail = dynamic_cast<HXItemTail*>(node.get());
            const bool cleared = tail->isLeftSided() ? c.leftCleared : c.rightCleared;
            EXPECT_EQ(tail->pointsCount() == 0, cleared) << (tail->isLeftSided() ? "left" : "right") << "-sided trail";
        }
    }
}

TEST_F(HolidayRulesTest, AStockingHeldByAFingerPassesThroughThingsUntilItIsLetGo) {
    Ptr<HXStocking> stocking = placed<HXStocking>("StockingDefinition", b2Vec2(20, 12));
    ASSERT_TRUE(stocking);
    auto sensors = [&] {
        int n = 0;
        for (b2Body* b : stocking->bodies())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) n += f->IsSensor() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(sensors(), 0);
    stocking->attachToPoint(stocking->objBody()->GetPosition());
    EXPECT_EQ(sensors(), HXStocking::kNodes) << "every node, the last one too";
    stocking->deattach();
    EXPECT_EQ(sensors(), 0);
}
