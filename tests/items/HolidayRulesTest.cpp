// The Christmas pack's rules at their edges, as the player meets them: the stocking goes
// rigid only above its speed, its nodes turn with it, a spin clears the trails of one side,
// a finger lets it pass through things; the drawn fan follows every node. The garland hurts
// and pays only while its plug is on the doll, and a welded plug keeps to its part. Only a
// hit on the doll flashes the tree, and a tree without its body ignores hits. The bada-boom's
// rockets burst where they are, however the stage has moved, and a switched saw's plate takes
// the taps that land on it as it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/HXGlobalStatistic.h"
#include "damage/HXElectroShockEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKTextureCache.h"
#include "items/framework/HXItemTail.h"
#include "packs/holidays/HXBadaBoom.h"
#include "packs/holidays/HXBuzzsawAuto.h"
#include "packs/holidays/HXElectricGarland.h"
#include "packs/holidays/HXStocking.h"
#include "packs/holidays/HXXmasTree.h"
#include "packs/independence/HXFireWorkMissile.h"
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
        // Rigid, every rope and spring goes slack; soft, each holds again, the last one too.
        const auto& soft = stocking->softjoints();
        for (size_t i = 0; i < soft.size(); ++i)
            EXPECT_EQ(soft[i]->GetMaxLength() >= 0.5f * b2_noMaxLength && soft[i]->GetStiffness() == 0, c.rigid)
                << "link " << i << " of " << soft.size();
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

TEST_F(HolidayRulesTest, TheGarlandHurtsAndPaysOnlyWhileItsPlugIsOnTheDollAndAWeldedPlugKeepsToItsPart) {
    addDoll();
    ASSERT_FALSE(HasFatalFailure());
    QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
    frames->addSpriteFrameName(frames->spriteFrameByName("TestBrick.png"), HXElectricGarland::kPlugFrame);
    registry()->characters().push_back(grumbo);
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    b2Body* trunk = grumbo->body();
    // Hung 12 m to the side of the doll: the plug swings free.
    const float aside = trunk->GetPosition().x + (trunk->GetPosition().x > HXWorldSize.x / 2 ? -12.0f : 12.0f);
    Ptr<HXElectricGarland> g = make<HXElectricGarland>();
    ASSERT_TRUE(g->initWithDictionaryPosition(nullptr, b2Vec2(aside, trunk->GetPosition().y)));
    registry()->addNewObject(g.get());
    auto quiet = [&](const char* when) {
        const float health = grumbo->health();
        const long bucks = stats->money();
        runScene(1.0f);
        EXPECT_FALSE(g->secondBodyAttached()) << when;
        EXPECT_FLOAT_EQ(grumbo->health(), health) << when << ": no shock";
        EXPECT_EQ(stats->money(), bucks) << when << ": no pay";
        EXPECT_FALSE(grumbo->electroShock()->isOn()) << when;
    };
    quiet("swinging free");

    // Brought onto the trunk it sticks: 14 health points and a buck (before the grade's
    // multipliers) a second.
    g->secondBody()->SetTransform(trunk->GetPosition(), 0);
    g->secondBody()->SetLinearVelocity(b2Vec2(0, 0));
    for (int i = 0; i < 30 && !g->secondBodyAttached(); ++i) runScene(kDt);
    ASSERT_TRUE(g->secondBodyAttached());
    ASSERT_TRUE(g->weldJoint());
    EXPECT_EQ(g->weldJoint()->GetBodyA(), trunk);
    const float health = grumbo->health();
    const long bucks = stats->money();
    runScene(0.5f);
    ASSERT_TRUE(g->secondBodyAttached());
    EXPECT_NEAR(health - grumbo->health(), 7.0f, 0.5f) << "14 a second";
    EXPECT_GT(stats->money(), bucks) << "the shock pays";
    EXPECT_TRUE(grumbo->electroShock()->isOn());

    // Another part reached while welded changes nothing: the plug stays on the trunk.
    g->attachGarlandBodyToGrumboBody(g->secondBody(), grumbo->head());
    ASSERT_TRUE(g->weldJoint());
    EXPECT_EQ(g->weldJoint()->GetBodyA(), trunk);
    int welds = 0;
    for (const b2JointEdge* e = g->secondBody()->GetJointList(); e; e = e->next) welds += e->joint->GetType() == e_weldJoint;
    EXPECT_EQ(welds, 1) << "one weld only";

    // Torn off: the shock ends and so does the pay.
    g->secondBody()->ApplyLinearImpulseToCenter(b2Vec2(0, 1e6f), true);
    for (int i = 0; i < 30 && g->secondBodyAttached(); ++i) runScene(kDt);
    ASSERT_FALSE(g->secondBodyAttached());
    EXPECT_EQ(g->tears(), 1u);
    g->secondBody()->SetTransform(b2Vec2(aside, HXWorldSize.y), 0);
    g->secondBody()->SetLinearVelocity(b2Vec2(0, 0));
    quiet("torn off");
    g->deattachGarlandBody();  // a second letting go does nothing more
    EXPECT_EQ(g->tears(), 1u);
    EXPECT_FALSE(grumbo->electroShock()->isOn());
}

TEST_F(HolidayRulesTest, OnlyAHitOnTheDollFlashesTheTreeAndATreeWithoutItsBodyIgnoresHits) {
    struct Case {
        bool doll;  // the doll hit, else the ground
        bool body;
        unsigned shakes;
        bool flashes;
    } cases[] = {{true, true, 1, true}, {false, true, 1, false}, {true, false, 0, false}, {false, false, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.doll ? "the doll" : "the ground") + (c.body ? "" : ", no body"));
        Ptr<HXXmasTree> tree = placed<HXXmasTree>("XmasTreeDefinition", b2Vec2(10, 10));
        ASSERT_TRUE(tree);
        if (!c.body) tree->destroyObjBody();
        c.doll ? tree->grumboWasHit() : tree->groundWasHit();
        EXPECT_EQ(tree->shakes(), c.shakes);
        for (const auto& g : tree->bulbs())
            for (const auto& b : g) {
                EXPECT_FLOAT_EQ(b->sinMin(), c.flashes ? -1.0f : 0.5f);
                EXPECT_EQ(b->sinFrequency() == 10.0f, c.flashes);
            }
        runScene(0.6f);
        EXPECT_EQ(tree->bulbsLit(), c.flashes ? 14u : 15u) << "a flash ends with one bulb dark";
        // Calm again: a soft glimmer at a tenth of a hertz's step below one hertz.
        for (const auto& g : tree->bulbs())
            for (const auto& b : g) {
                EXPECT_FLOAT_EQ(b->sinMin(), 0.5f);
                EXPECT_FLOAT_EQ(b->sinMax(), 1.0f);
                const float tenths = b->sinFrequency() * 10;
                EXPECT_NEAR(tenths, std::round(tenths), 1e-3f);
                EXPECT_LE(b->sinFrequency(), 0.9f + 1e-5f);
            }
        registry()->removeAllObjects();
    }
}

TEST_F(HolidayRulesTest, TheBadaBoomsRocketsBurstWhereTheyAreOnAMovedStage) {
    // The stage as a zoom or a shake leaves it: moved off the screen's corner.
    layer->setPosition(Point(120, 60));
    layer->onEnter();  // on the stage: the rockets' flights run
    Ptr<HXBadaBoom> bomb = placed<HXBadaBoom>("BadaBoomDefinition", b2Vec2(3, 3));
    ASSERT_TRUE(bomb);
    bomb->touchBegan();
    std::map<const HXBadaBoomFireWorkRocket*, Point> last;  // where each rocket was last seen, on the stage
    std::vector<Point> bursts;                              // where each burst's ring shows, on the stage
    std::set<QKNode*> rings;
    for (int frame = 0; frame < 180; ++frame) {
        for (const auto& r : bomb->rockets())
            if (r->parent() == layer.get()) last[r.get()] = r->position();
        runScene(kDt);
        QKTexture2D* ringTexture = QKTextureCache::sharedTextureCache()->textureForKey(HXFireWorkMissile::kCircleFile);
        for (const Ptr<QKNode>& n : layer->children()) {
            auto* ring = dynamic_cast<QKSprite*>(n.get());
            if (!ring || rings.count(ring) || !ringTexture || ring->texture() != ringTexture) continue;
            rings.insert(ring);
            bursts.push_back(ring->position());
        }
    }
    ASSERT_EQ(bursts.size(), 4u);
    for (const Point& b : bursts) {
        float nearest = 1e9f;
        for (const auto& [rocket, at] : last) nearest = std::min(nearest, std::hypot(b.x - at.x, b.y - at.y));
        EXPECT_LT(nearest, 30.0f) << "a ring at (" << b.x << ", " << b.y << ") far from every rocket";
    }
    layer->onExit();
    layer->setPosition(Point(0, 0));
}

TEST_F(HolidayRulesTest, ASwitchedSawsPlateTakesTheTapsThatLandOnItWhereverTheStageHasMoved) {
    QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
    for (const char* f : {"FireWheel_plate.png", HXBuzzsawAuto::kPressedFrame, HXBuzzsawAuto::kNormalFrame})
        if (!frames->spriteFrameByName(f)) frames->addSpriteFrameName(frames->spriteFrameByName("TestBrick.png"), f);
    for (Point stage : {Point(0, 0), Point(120, 60), Point(-90, 30)}) {
        SCOPED_TRACE("the stage at (" + std::to_string(stage.x) + ", " + std::to_string(stage.y) + ")");
        layer->setPosition(stage);
        Ptr<HXBuzzsawAuto> saw = placed<HXBuzzsawAuto>("BuzzsawAutoDefinition", b2Vec2(10, 10));
        ASSERT_TRUE(saw);
        QKSprite* plate = saw->buttomSprite() ? saw->buttomSprite() : saw->buttonPress();
        ASSERT_TRUE(plate);
        const float beside = (plate->contentSize().width + 10) / HXPTMRatio;  // metres
        EXPECT_TRUE(saw->queryTouchPoint(b2Vec2(10, 10))) << "on the plate";
        EXPECT_FALSE(saw->queryTouchPoint(b2Vec2(10 + beside, 10))) << "to its right";
        EXPECT_FALSE(saw->queryTouchPoint(b2Vec2(10 - beside, 10))) << "to its left";
        registry()->removeAllObjects();
    }
    layer->setPosition(Point(0, 0));
}
