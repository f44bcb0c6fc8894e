// The electric traps: the lightning bolt's geometry, the finger lightning's drawn path,
// the ball lightning's rays, the hand taser's rates, the hammer's strike and the power
// strip's shock, each leaving the doll's shock look with no holder behind; the shipped hammer
// thrown at the doll: its charge, its shakes, its strike (its blinks and flash) and the pin,
// and the face that hit bouncing until it leaves him.
#include <gtest/gtest.h>

#include <cmath>

#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameScene.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXElectroShockEffect.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXStrokeNode.h"
#include "items/traps/HXElectricChair.h"
#include "items/traps/HXHandTaserController.h"
#include "items/traps/HXLightning.h"
#include "items/traps/HXLightningController.h"
#include "items/traps/HXNewLightningBall.h"
#include "items/traps/HXPowerStrip.h"
#include "items/traps/HXTorsHammer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXObjectFactory.h"
#include "core/HXShakeObject.h"
#include "platform/Clock.h"
#include "tests/items/SelectedControllerTestSupport.h"

namespace {

cppArray<b2Vec2> straightGuide(uint32_t n) {
    cppArray<b2Vec2> v(n);
    for (uint32_t k = 0; k < n; ++k) v.append(b2Vec2(15.0f * k, 100));
    return v;
}

struct LightningTest : SelectedControllerTest {
    // A body with a character part's record (no doll needed), removed at the end.
    b2Body* partAt(b2Vec2 at, float radius = 0.3f, b2BodyType type = b2_dynamicBody) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        def.gravityScale = 0;
        b2Body* b = physics->createBody(def);
        b2CircleShape c;
        c.m_radius = radius;
        b->CreateFixture(&c, 1.0f);
        HXSetBodyData(b, new GameObjectData(kGameObjectDataTypeCharacterPart));
        made.push_back(b);
        return b;
    }
    void TearDown() override {
        for (b2Body* b : made) {
            HXDeleteBodyData(b);
            physics->destroyBody(b);
        }
        made.clear();
        SelectedControllerTest::TearDown();
    }
    unsigned shockHolders() { return grumbo && grumbo->electroShock() ? grumbo->electroShock()->onCount() : 0; }
    std::vector<b2Body*> made;
};

// ---- the bolt ----------------------------------------------------------------------------

TEST_F(LightningTest, GuideRunsFromOneMetrePastTheStartToTwoMetresPastTheEnd) {
    const cppArray<b2Vec2> v = HXLightning::guideVertsFromPointToPoint({0, 0}, {0, 10});
    ASSERT_EQ(v.count, 12u);
    for (uint32_t k = 0; k < v.count; ++k) {
        EXPECT_NEAR(v[k].x, 0, 1e-4);
        EXPECT_NEAR(v[k].y, 15.0f * (k + 1), 1e-3);
    }
    // Coincident points: two vertices on the point, a direction of zero.
    const cppArray<b2Vec2> same = HXLightning::guideVertsFromPointToPoint({3, 4}, {3, 4});
    ASSERT_EQ(same.count, 2u);
    EXPECT_NEAR(same[1].x, 45, 1e-4);
    EXPECT_NEAR(same[1].y, 60, 1e-4);
}

TEST_F(LightningTest, BranchesGrowAtTheirSpacingWithHalvedRecords) {
    Random::seed(5);
    // N = 12, m = 4 (no random part), spacing 3: segments 3 and 7 (k < N - 3 = 9).
    auto bolt = HXLightning::lightningWithVertsConfig(straightGuide(12), {1.5f, 4, 0, 0.2f});
    ASSERT_TRUE(bolt);
    EXPECT_EQ(bolt->branchSegments(), (std::vector<uint32_t>{3, 7}));
    ASSERT_EQ(bolt->childLightnings().size(), 2u);
    const HXLightning* child = bolt->childLightnings()[0].get();
    EXPECT_EQ(child->generation(), 2);
    EXPECT_FLOAT_EQ(child->config().pathScale, 0.75f);
    EXPECT_EQ(child->config().branchCount, 2u);
    EXPECT_EQ(child->config().spareScale, 0.0f);
    EXPECT_FALSE(child->glow());  // only a main bolt glows
    ASSERT_TRUE(bolt->glow());
    // A branch starts at the bolt's point of its segment: 1 + 1 + (N - k) / 2 points.
    EXPECT_EQ(child->guideVerts().count, 2u + (12 - 3) / 2);
    // The jagged bolt: steps of 0.6 to 1.0 m, at most half a metre off the guide.
    const cppArray<b2Vec2>& j = bolt->boltVerts();
    ASSERT_GE(j.count, 12u);
    for (uint32_t i = 1; i < j.count; ++i) {
        EXPECT_GT(j[i].x, j[i - 1].x);
        EXPECT_LE(j[i].x - j[i - 1].x, 15.0f * 1.0f + 1e-3f);
        EXPECT_LE(std::fabs(j[i].y - 100), 7.5f + 1e-3f);
    }
    EXPECT_EQ(bolt->lightning()->segmentsCount(), j.count);

    struct Case {
        uint32_t n, count, random;
        const char* why;
    } none[] = {{3, 9, 9, "three guide vertices make no branch"},
                {2, 9, 9, "two make none"},
                {12, 1, 0, "m = 1 spaces them N apart"},
                {12, 0, 0, "m = 0 as well"}};
    for (const Case& c : none) {
        auto b = HXLightning::lightningWithVertsConfig(straightGuide(c.n), {1.5f, c.count, c.random, 0.2f});
        ASSERT_TRUE(b) << c.why;
        EXPECT_TRUE(b->childLightnings().empty()) << c.why;
    }
}

TEST_F(LightningTest, ChildRecordsStopBranchingFromTheThirdGeneration) {
    const LightningConfig c{1.5f, 7, 3, 0.2f};
    const LightningConfig g2 = c.childConfig(1);
    EXPECT_FLOAT_EQ(g2.pathScale, 0.75f);
    EXPECT_EQ(g2.branchCount, 3u);
    EXPECT_EQ(g2.branchRandom, 1u);
    const LightningConfig g4 = g2.childConfig(3);
    EXPECT_EQ(g4.branchCount, 0u);
    EXPECT_EQ(g4.branchRandom, 0u);
    EXPECT_FLOAT_EQ(g4.pathScale, 0.375f);
    // A bolt of generation 4 gets no branch however long it is.
    Random::seed(2);
    auto deep = make<HXLightning>();
    ASSERT_TRUE(deep->initWithVertsConfigGeneration(straightGuide(30), g4, 4));
    EXPECT_TRUE(deep->childLightnings().empty());
}

TEST_F(LightningTest, RibbonKeepsItsWidthOverHalfItsLengthThenTapers) {
    struct Case {
        float scale;
        uint32_t i, m;
        bool main;
        float want;
    } cases[] = {
        {1.5f, 0, 10, true, 1.5f},   {1.5f, 4, 10, true, 1.5f},  // x = 5: 2x / M = 1
        {1.5f, 5, 10, true, 1.2f},   {1.5f, 8, 10, true, 0.3f},  {1.5f, 9, 10, true, 0.0f},  // the tip
        {0.5f, 8, 10, true, 0.2f},                                // a main bolt keeps 0.2
        {0.5f, 8, 10, false, 0.0f},                               // a branch drops it
        {0.75f, 7, 10, false, 0.3f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(HXLightning::taperScale(c.scale, c.i, c.m, c.main), c.want, 1e-5)
            << c.scale << " " << c.i << "/" << c.m << (c.main ? " main" : " branch");
}

TEST_F(LightningTest, OpacityIsAllOrNothingAndReachesTheBranches) {
    Random::seed(3);
    auto bolt = HXLightning::lightningWithVertsConfig(straightGuide(12), {1.5f, 4, 0, 0.2f});
    ASSERT_TRUE(bolt);
    ASSERT_FALSE(bolt->childLightnings().empty());
    bolt->setOpacity(128);
    EXPECT_EQ(bolt->opacity(), 0);
    EXPECT_EQ(bolt->childLightnings()[0]->opacity(), 0);
    EXPECT_EQ(bolt->lightningColors()[0].a, 0);
    bolt->setOpacity(129);
    EXPECT_EQ(bolt->opacity(), 255);
    EXPECT_EQ(bolt->childLightnings()[0]->opacity(), 255);
    const qkColor4B glow = bolt->glowColors()[0];
    EXPECT_EQ(glow.r, 50);
    EXPECT_EQ(glow.g, 50);
    EXPECT_EQ(glow.b, 100);
    EXPECT_EQ(glow.a, 255);
}

TEST_F(LightningTest, DegenerateBoltsAreMadeWithoutARibbon) {
    // Coincident points: the guide has no length, so no jagged points beyond the first.
    auto same = HXLightning::lightningFromPointToPoint({5, 5}, {5, 5});
    ASSERT_TRUE(same);
    EXPECT_FALSE(same->lightning());
    EXPECT_TRUE(same->childLightnings().empty());
    cppArray<b2Vec2> one(1);
    one.append({30, 30});
    auto single = HXLightning::lightningWithVerts(one);
    ASSERT_TRUE(single);
    EXPECT_FALSE(single->lightning());
    EXPECT_FALSE(single->glow());
    EXPECT_FALSE(HXLightning::lightningFromPointToPoint({NAN, 0}, {1, 1}));
}

// ---- the finger lightning ----------------------------------------------------------------

TEST_F(LightningTest, FirstStepLaysThePathBackBeyondTheScreenEdge) {
    Random::seed(7);
    auto* c = select<HXLightningController>("");
    ASSERT_TRUE(c);
    c->setFirstTouchPos({10, 10});
    c->addPoint({20, 10});  // to the right: the path is laid back to the left edge
    const cppArray<b2Vec2>& p = c->path();
    // Steps of 2.3 m back from (20, 10) while x stays above -4.6: 10 steps (to -3).
    ASSERT_EQ(p.count, 11u);
    EXPECT_LT(p[0].x, 0.0f);
    EXPECT_GT(p[0].x, -4.6f);
    EXPECT_NEAR(p[p.count - 1].x, 20, 1e-4);
    for (uint32_t i = 1; i < p.count; ++i) {
        EXPECT_NEAR(p[i].x - p[i - 1].x, 2.3f, 1e-4);
        EXPECT_NEAR(p[i].y, p[0].y, 1e-5);  // one jitter for the whole extension
    }
    EXPECT_LE(std::fabs(p[0].y - 10), 0.2f);
}

TEST_F(LightningTest, TurnsSharperThanSixtyDegreesAreStraightenedToSixty) {
    struct Case {
        b2Vec2 towards;
        float wantDegrees;
        const char* why;
    } cases[] = {{{0, -1}, -60, "a right angle to the right"},
                 {{-1, 0.2f}, 60, "almost back, to the left"},
                 {{1, 0.5f}, 26.565f, "a gentle turn is kept"}};
    for (const Case& k : cases) {
        Random::seed(9);
        auto c = make<HXLightningController>();
        ASSERT_TRUE(c->init());
        c->setFirstTouchPos({10, 10});
        c->addPoint({12.3f, 10});  // heading right
        const b2Vec2 last = c->path()[c->path().count - 1];
        const b2Vec2 dirBefore = c->returnPreviousDirection();
        c->addPoint(last + 10.0f * k.towards);
        const b2Vec2 step = c->path()[c->path().count - 1] - last;
        EXPECT_NEAR(step.Length(), 2.3f, 0.21f) << k.why;
        const float a = std::atan2(step.y, step.x) - std::atan2(dirBefore.y, dirBefore.x);
        // The jitter (0.2 m across a 2.3 m step) turns it by at most 5 degrees.
        EXPECT_NEAR(a * 180 / b2_pi, k.wantDegrees, 5.5f) << k.why;
    }
}

TEST_F(LightningTest, ATapFiresNothingAndAPathFiresOnLiftOrAtFortyOnePoints) {
    auto* c = select<HXLightningController>("");
    ASSERT_TRUE(c);
    auto t = touchAt(1, Point(240, 160));
    c->touchesBegin({t});
    c->touchesEnded({t});
    EXPECT_FALSE(c->isLightningActive());
    EXPECT_EQ(c->path().count, 0u);
    // A drawn stroke to the right, then lift: a bolt for half a second.
    auto d = touchAt(2, Point(100, 200));
    c->touchesBegin({d});
    d->moveTo(QKDirector::sharedDirector()->convertToUI(Point(200, 200)), 0);
    c->touchesMoved({d});
    EXPECT_GE(c->path().count, 2u);
    c->touchesEnded({d});
    EXPECT_TRUE(c->isLightningActive());
    ASSERT_TRUE(c->currentLightning());
    EXPECT_EQ(c->path().count, 0u);
    frames(40);
    EXPECT_FALSE(c->isLightningActive());
    EXPECT_FALSE(c->currentLightning());
    // A long zig-zag stops growing at 41 points and fires at the next move.
    auto z = touchAt(3, Point(20, 20));
    c->touchesBegin({z});
    for (int i = 0; i < 60 && c->path().count < HXLightningController::kMaxPoints; ++i) {
        z->moveTo(QKDirector::sharedDirector()->convertToUI(Point(i % 2 ? 460 : 20, 20 + 4 * i)), 0);
        c->touchesMoved({z});
    }
    EXPECT_EQ(c->path().count, HXLightningController::kMaxPoints);
    EXPECT_FALSE(c->isLightningActive());
    c->touchesMoved({z});
    EXPECT_TRUE(c->isLightningActive());
}

TEST_F(LightningTest, APathOntoTheDollPaysPinsAndLetsTheShockGo) {
    addDoll();
    ASSERT_TRUE(grumbo);
    auto* c = select<HXLightningController>("");
    ASSERT_TRUE(c);
    const long before = HXGlobalStatistic::sharedStatistic()->money();
    const float health = grumbo->health();
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    auto t = touchAt(1, Point(20, trunk.y * 15));
    c->touchesBegin({t});
    t->moveTo(QKDirector::sharedDirector()->convertToUI(Point(trunk.x * 15, trunk.y * 15)), 0);
    c->touchesMoved({t});
    EXPECT_TRUE(c->isLightningActive());
    EXPECT_TRUE(c->isGrumboCatch());
    EXPECT_TRUE(c->grumboJoint());
    EXPECT_EQ(shockHolders(), 1u);
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money(), before + 30);
    EXPECT_NEAR(grumbo->health(), health - 300, 1e-3);
    frames(100);  // 1.5 s
    EXPECT_FALSE(c->isLightningActive());
    EXPECT_FALSE(c->grumboJoint());
    EXPECT_EQ(shockHolders(), 0u);
}

// ---- the ball lightning ----------------------------------------------------------------

TEST_F(LightningTest, BallRaysFindTheFirstPartInRayOrderOnly) {
    const b2Vec2 at(10, 10);
    // Doll bodies 1.5 m away at 20 and 10 degrees (made in that order), a static one at 30.
    auto dir = [](float deg) { return b2Vec2(std::cos(deg * b2_pi / 180), std::sin(deg * b2_pi / 180)); };
    b2Body* at20 = partAt(at + 1.5f * dir(20), 0.12f);
    b2Body* at10 = partAt(at + 1.5f * dir(10), 0.12f);
    partAt(at + 1.5f * dir(30), 0.12f, b2_staticBody);
    b2Vec2 hit;
    EXPECT_EQ(HXNewLightningBall::probe(at, &hit), at10);
    EXPECT_NEAR((hit - at).Length(), 1.5f - 0.12f, 0.05f);
    (void)at20;
    // Out of reach (7/3 m) nothing is found.
    EXPECT_EQ(HXNewLightningBall::probe(at + b2Vec2(-5, 0), &hit), nullptr);
}

TEST_F(LightningTest, ABallPaysOnceAndGoes) {
    addDoll();
    ASSERT_TRUE(grumbo);
    const b2Vec2 trunk = grumbo->body()->GetWorldCenter();
    GradedDefinition graded("Fireball", 3);
    auto ball = make<HXNewLightningBall>();
    ASSERT_TRUE(ball->initAtPosition(trunk + b2Vec2(0, 0.2f)));
    ball->setObjectDefinitionName("Fireball");  // as its controller names it
    registry()->addNewObject(ball.get());
    const long before = HXGlobalStatistic::sharedStatistic()->money();
    frames(3);
    EXPECT_TRUE(ball->contactWithGrumbo());
    EXPECT_EQ(ball->hits(), 1u);
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money(), before + 7);
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->lastMoneyLevel(), 3u) << "with the ball's grade";
    frames(30);
    EXPECT_EQ(ball->hits(), 1u);
    EXPECT_TRUE(ball->ballDestroyed());
    EXPECT_TRUE(registry()->getObjectsKindOf<HXNewLightningBall>().empty());
}

// ---- the hand taser ---------------------------------------------------------------------

TEST_F(LightningTest, TaserCatchesAPartOncePerFingerAndHurtsByTheParts) {
    addDoll();
    ASSERT_TRUE(grumbo);
    auto* c = select<HXHandTaserController>("");
    ASSERT_TRUE(c);
    auto on = [](b2Body* b) { return Point(b->GetWorldCenter().x * 15, b->GetWorldCenter().y * 15); };
    auto a = touchAt(1, on(grumbo->body()));
    auto b = touchAt(2, on(grumbo->body()));  // the same part: not caught twice
    c->touchesBegin({a, b});
    EXPECT_EQ(c->takenCount(), 1);
    EXPECT_EQ(shockHolders(), 1u);
    auto h = touchAt(3, on(grumbo->head()));
    c->touchesBegin({h});
    EXPECT_EQ(c->takenCount(), 2);
    EXPECT_EQ(shockHolders(), 2u);
    EXPECT_TRUE(grumbo->isTakenByUser());
    const float health = grumbo->health();
    c->update(0.5f);
    EXPECT_NEAR(health - grumbo->health(), 12 * 0.5f * 2, 1e-3);
    c->touchesEnded({b});  // the finger without a part
    EXPECT_EQ(c->takenCount(), 2);
    c->touchesEnded({a});
    EXPECT_EQ(c->takenCount(), 1);
    EXPECT_EQ(shockHolders(), 1u);
    // Replaced with a finger still down: that finger ends as if lifted.
    layer->setSelectedItemController(nullptr);
    controller->removeFromParentWithCleanup();
    controller = nullptr;
    EXPECT_EQ(shockHolders(), 0u);
    EXPECT_FALSE(grumbo->isTakenByUser());
}

// ---- the electric chair ------------------------------------------------------------------

TEST_F(LightningTest, ChairCountsItsAmountsPerCallAndLetsTheDollGoWhenRemoved) {
    addDoll();
    ASSERT_TRUE(grumbo);
    const int32 dollJoints = HXWorld->GetJointCount();
    GradedDefinition graded("ElectricChair", 4);
    auto chair = make<HXElectricChair>();
    ASSERT_TRUE(chair->initWithDictionaryPosition(nullptr, {0, 0}));
    chair->setObjectDefinitionName("ElectricChair");  // as the object factory names it
    registry()->addNewObject(chair.get());
    ASSERT_TRUE(chair->chairBody());
    EXPECT_TRUE(chair->isChairGoIn());
    frames(60);  // it slides in, rocks once and stands
    EXPECT_FALSE(chair->isChairGoIn());
    EXPECT_EQ(chair->chairBody()->GetType(), b2_staticBody);
    chair->sitGrumboOnAChair();
    EXPECT_TRUE(chair->isGrumboSitting());
    EXPECT_TRUE(chair->rightArmBodyJoint());
    // The lever does nothing with the cap up.
    chair->electroshokGrumbo();
    EXPECT_FALSE(chair->isElectroshockOn());
    chair->moveCapBody();
    for (int i = 0; i < 200 && chair->isCapMoving(); ++i) chair->update(kDt);
    ASSERT_TRUE(chair->isCapDown());
    EXPECT_TRUE(chair->bodyWeldJoint());
    chair->electroshokGrumbo();
    chair->electroshokGrumbo();  // twice: one shock look only
    ASSERT_TRUE(chair->isElectroshockOn());
    EXPECT_EQ(shockHolders(), 1u);
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    const double bucks = stats->money() + stats->cents();
    const float health = grumbo->health();
    for (int i = 0; i < 10; ++i) chair->update(kDt);
    EXPECT_NEAR(health - grumbo->health(), 10 * 1.0f, 1e-3);  // 1 a call
    EXPECT_NEAR(stats->money() + stats->cents() - bucks, 10 * 0.1, 1e-3);  // 0.1 a call
    EXPECT_EQ(stats->lastMoneyLevel(), 4u) << "with the chair's grade";
    // Chosen away with the doll welded in: the welds and straps go with the chair body, the
    // shock look at once, and nothing is destroyed twice.
    chair->torqueRightAndGoAway();
    EXPECT_FALSE(chair->chairBody());
    EXPECT_FALSE(chair->bodyWeldJoint());
    EXPECT_FALSE(chair->headWeldJoint());
    EXPECT_FALSE(chair->isGrumboSitting());
    EXPECT_EQ(shockHolders(), 0u);
    EXPECT_EQ(HXWorld->GetJointCount(), dollJoints);  // no strap or weld is left
    chair->torqueRightAndGoAway();  // a second leave does nothing
    frames(60);
}

// With the cap up, a finger yanking the strapped doll by the head tears both arms out of their
// straps: he is free, the chair drops the seat flags it raised, his mood goes back to 2.
TEST_F(LightningTest, AHardPullTearsTheDollOutOfBothStrapsWhileTheCapIsUp) {
    addDoll();
    ASSERT_TRUE(grumbo);
    auto chair = make<HXElectricChair>();
    ASSERT_TRUE(chair->initWithDictionaryPosition(nullptr, {0, 0}));
    registry()->addNewObject(chair.get());
    frames(60);
    ASSERT_FALSE(chair->isChairGoIn());
    // A whole frame: the step, the objects of the bodies, the doll, the schedulers.
    auto frame = [&] {
        physics->step(kDt, 10, 3);
        HXGameScene::updateBodiesOfWorld(HXWorld, kDt);
        grumbo->updateGrumbo(kDt);
        frames(1);
    };
    // On the seat: his trunk just over the chair's top (2 m over its middle), his arms reaching
    // for the armrests.
    grumbo->resetPositionAtPoint(chair->chairBody()->GetPosition() + b2Vec2(0, 3.8f));
    chair->sitGrumboOnAChair();
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_TRUE(chair->isGrumboSitting()) << "sitting still in the straps holds him";
    EXPECT_TRUE(grumbo->isFlagRaised("DisableArmsReturnTorque"));
    EXPECT_TRUE(grumbo->isFlagRaised("DisableLegsReturnTorque"));
    const float ptm = HXPTMRatio;
    const b2Vec2 head = grumbo->head()->GetWorldCenter();
    Ptr<QKTouch> finger = touchAt(1, Point(head.x * ptm, head.y * ptm));
    layer->touchesBeganWithEvent({finger}, nullptr);
    ASSERT_TRUE(grumbo->isTakenByUser());
    for (int i = 1; i <= 30 && chair->isGrumboSitting(); ++i) {
        finger->moveTo(QKDirector::sharedDirector()->convertToUI(Point(head.x * ptm, (head.y + i) * ptm)), 0.1);
        layer->touchesMovedWithEvent({finger}, nullptr);
        frame();
    }
    EXPECT_FALSE(chair->isGrumboSitting()) << "torn out of the straps";
    EXPECT_FALSE(chair->rightArmBodyJoint());
    EXPECT_FALSE(chair->leftArmBodyJoint());
    EXPECT_EQ(chair->flagsHandler()->flagsCount(), 0u);
    EXPECT_FALSE(grumbo->isFlagRaised("DisableArmsReturnTorque"));
    EXPECT_FALSE(grumbo->isFlagRaised("DisableLegsReturnTorque"));
    EXPECT_EQ(grumbo->face()->mood(), 2);
    layer->touchesEndedWithEvent({finger}, nullptr);
}

// ---- the power strip ---------------------------------------------------------------------

TEST_F(LightningTest, StripsShockOnlyBrokenAndTheLookLastsUntilTheLastLetsGo) {
    addDoll();
    ASSERT_TRUE(grumbo);
    std::vector<Value> names(3, Value("TestBrick.png"));
    auto def = brickDefinition({{"FrameChangeHitCount", Value(1)}, {"UsesShapeName", Value(false)}}, "TestStrip");
    def->setObjectForKey(Value(Array::create(std::move(names))), "SpriteFrameName");
    auto a = objectWith<HXPowerStrip>(def.get(), {20, 12});
    auto b = objectWith<HXPowerStrip>(def.get(), {26, 12});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(HXBodyData(a->objBody())->kind, 81);
    EXPECT_FALSE(a->shouldClingTo(grumbo->body()));  // whole: it does not stick
    for (HXPowerStrip* s : {a.get(), b.get()})
        for (int hit = 0; hit < 2; ++hit) {  // one counted hit a frame wears it to its last frame
            s->hitGrumbo(grumbo.get());
            s->update(kDt);
        }
    EXPECT_EQ(a->currentFrame(), 2u);
    EXPECT_TRUE(a->shouldClingTo(grumbo->body()));
    a->clingTo(grumbo->body());
    b->clingTo(physics->groundBody());  // stuck to the ground it shocks all the same
    EXPECT_TRUE(a->producingElectroShock() && b->producingElectroShock());
    EXPECT_EQ(shockHolders(), 2u);
    a->decling();
    EXPECT_EQ(shockHolders(), 1u);
    b->objectWillRemoveFromCache();
    b->objectWillRemoveFromCache();  // removed twice: switched off once
    EXPECT_EQ(shockHolders(), 0u);
    // A strip without break frames never sticks.
    auto plain = brickDefinition({}, "TestPlainStrip");
    auto c = objectWith<HXPowerStrip>(plain.get(), {14, 12});
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->shouldClingTo(grumbo->body()));
    EXPECT_EQ(shockHolders(), 0u);
}


// ---- the hammer ----------------------------------------------------------------------------

// The shipped hammer thrown at the doll standing on the stage of the real catalogue.
struct HammerTest : QuietCatalogueItemsTest {
    Ptr<HXTorsHammer> hammer;
    void SetUp() override {
        QuietCatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        openQuietStage("HXShapes", "ElectricTraps");
        addDoll();
        hammer = ptr_cast<HXTorsHammer>(HXObjectFactory::sharedFactory()->createNewObjectInPosition("TorsHammerDefinition", b2Vec2(6, 14)));
        ASSERT_TRUE(hammer);
        hammer->objBody()->SetGravityScale(0);
    }
    void TearDown() override {
        hammer = nullptr;
        QuietCatalogueItemsTest::TearDown();
    }
    // Frames of the stage: the step, the hammer, both schedulers and the clock.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            physics->step(kDt, 10, 3);
            hammer->update(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
            clock->advance(kDt);
        }
    }
    // Thrown at the trunk from 4.5 m to its left at the speed (m/s): one hit, and it bounces off.
    void hurl(float speed) {
        b2Body* trunk = grumbo->body();
        hammer->objBody()->SetTransform(trunk->GetPosition() - b2Vec2(4.5f, 0), 0);
        hammer->objBody()->SetLinearVelocity(b2Vec2(speed, 0));
        hammer->objBody()->SetAngularVelocity(0);
        for (int i = 0; i < 20 && hammer->objBody()->GetLinearVelocity().x > 0; ++i) frames(1);  // until it bounces
        frames(1);
        hammer->objBody()->SetTransform(b2Vec2(6, 14), 0);  // out of the way again
        hammer->objBody()->SetLinearVelocity(b2Vec2(0, 0));
        grumbo->resetPosition();
    }
    size_t runningShakes() const {
        size_t n = 0;
        for (const auto& s : layer->shakeObjects()) n += !s->finished();
        return n;
    }
    double bucks() const { return HXGlobalStatistic::sharedStatistic()->money() + HXGlobalStatistic::sharedStatistic()->cents(); }
    // The charged hammer thrown hard, up to the frame of its strike.
    void strike() {
        frames(100);  // charged
        b2Body* trunk = grumbo->body();
        hammer->objBody()->SetTransform(trunk->GetPosition() - b2Vec2(4.5f, 0), 0);
        hammer->objBody()->SetLinearVelocity(b2Vec2(110, 0));
        for (int i = 0; i < 20 && hammer->strikes() == 0; ++i) frames(1);
        ASSERT_EQ(hammer->strikes(), 1u);
    }
    // The blink on the hammer's picture, if it is there.
    QKNode* hammerBlink() const {
        for (QKNode* child : hammer->sprite()->children())
            if (auto* s = dynamic_cast<QKSprite*>(child); s && s != hammer->sprite()) return s;
        return nullptr;
    }
    // The flash on the game layer, if it is there.
    QKSprite* hammerFlash() const {
        for (QKNode* child : layer->children())
            if (auto* s = dynamic_cast<QKSprite*>(child); s && s->zOrder() == 900) return s;
        return nullptr;
    }
};

TEST_F(HammerTest, AHardHitOnceChargedCallsTwoBoltsHurtsAndPaysAndHitsDuringTheStrikePinTheDollOnce) {
    // Made 1.5 s short of its charge: a hard hit now shakes nothing and calls nothing.
    hurl(110);
    EXPECT_EQ(hammer->strikes(), 0u);
    EXPECT_EQ(runningShakes(), 0u) << "a hard hit while charging gives no shake at all";
    // A soft hit always gives the short shake: gone 0.6 s later.
    hurl(40);
    EXPECT_EQ(hammer->strikes(), 0u);
    EXPECT_EQ(runningShakes(), 1u);
    frames(36);
    EXPECT_EQ(runningShakes(), 0u);
    frames(60);  // past 3 s since it was made
    ASSERT_GT(hammer->spesialEffectTimer(), HXTorsHammer::kChargeTime);
    const float health = grumbo->health();
    const double paid = bucks();
    hurl(110);
    ASSERT_EQ(hammer->strikes(), 1u);
    EXPECT_TRUE(hammer->isLightning());
    EXPECT_EQ(hammer->lightnings().size(), 2u) << "two bolts";
    const Dictionary* def = HXObjectFactory::sharedFactory()->itemDefinitionWithName("TorsHammerDefinition");
    const float hitDamage = def->floatValueForKeyDefaultValue("Damage", 0), hitMoney = def->floatValueForKeyDefaultValue("Money", 0);
    EXPECT_NEAR(health - grumbo->health(), 210 + hitDamage, 1e-3) << "the strike's 210 on top of the hit's own";
    EXPECT_NEAR(bucks() - paid, 20 + hitMoney, 1e-3) << "the strike's 20 bucks on top of the hit's own";
    EXPECT_EQ(runningShakes(), 1u);
    frames(48);
    EXPECT_EQ(runningShakes(), 1u) << "the strike's shake dies away over 1.6 s";
    // The strike's own hit, handled after it, pins the doll; later hits keep that one pin.
    b2Joint* pin = hammer->grumboJoint();
    ASSERT_TRUE(pin);
    hurl(40);
    hurl(40);
    EXPECT_EQ(hammer->grumboJoint(), pin) << "one pin a strike";
    // 1.5 s after the strike: no bolts, no pin; and no new strike for 3 s.
    frames(30);
    EXPECT_FALSE(hammer->isLightning());
    EXPECT_TRUE(hammer->lightnings().empty());
    EXPECT_FALSE(hammer->grumboJoint());
    hurl(110);
    EXPECT_EQ(hammer->strikes(), 1u) << "3 s between strikes";
}

TEST_F(HammerTest, TheHammerTakenAwayDuringAStrikeTakesItsBoltsAndThePin) {
    frames(100);
    hurl(110);
    ASSERT_EQ(hammer->strikes(), 1u);
    ASSERT_TRUE(hammer->grumboJoint());
    std::vector<Ptr<HXLightning>> bolts = hammer->lightnings();
    ASSERT_EQ(bolts.size(), 2u);
    registry()->removeObjectAnimated(hammer.get(), false);
    for (const auto& b : bolts) EXPECT_FALSE(b->parent()) << "its bolts leave the stage";
    EXPECT_FALSE(hammer->grumboJoint());
    bool pinned = false;
    for (b2JointEdge* e = grumbo->body()->GetJointList(); e; e = e->next)
        pinned = pinned || (e->other == physics->groundBody() && e->joint->GetType() == e_distanceJoint);
    EXPECT_FALSE(pinned) << "no pin on the trunk";
}

// The strike as the player sees it: the hammer blinks five times over 0.7 s and the blink goes.
TEST_F(HammerTest, TheStrikeBlinksTheHammerFiveTimesInSevenTenthsOfASecond) {
    ASSERT_TRUE(hammer->sprite());
    ASSERT_EQ(hammerBlink(), nullptr);
    ASSERT_NO_FATAL_FAILURE(strike());
    const Ptr<QKNode> blink(hammerBlink());
    ASSERT_TRUE(blink) << "the blink on the hammer";
    auto* shown = dynamic_cast<QKSprite*>(blink.get());
    ASSERT_TRUE(shown);
    int blinks = 0, counted = 0;
    bool lit = false;
    for (; counted < 60 && blink->parent(); ++counted) {
        if (!lit && shown->opacity() > 200) ++blinks;
        if (shown->opacity() > 200) lit = true;
        if (shown->opacity() < 50) lit = false;
        frames(1);
    }
    EXPECT_EQ(blinks, 5);
    EXPECT_FALSE(blink->parent()) << "the blink goes at the end";
    EXPECT_NEAR(counted * kDt, 0.7f, 2 * kDt) << "five blinks of 0.14 s";
}

// A white flash bursts on the doll's trunk, swelling toward 25 times in 0.03 s, gone by 0.06 s.
TEST_F(HammerTest, TheStrikesFlashSwellsOnTheTrunkAndIsGoneInSixHundredthsOfASecond) {
    ASSERT_EQ(hammerFlash(), nullptr);
    ASSERT_NO_FATAL_FAILURE(strike());
    b2Body* trunk = grumbo->body();
    const Ptr<QKSprite> flash(hammerFlash());
    ASSERT_TRUE(flash) << "a flash on the game layer";
    EXPECT_NEAR(flash->position().x, trunk->GetPosition().x * HXPTMRatio, 2 * HXPTMRatio) << "on the trunk";
    EXPECT_NEAR(flash->position().y, trunk->GetPosition().y * HXPTMRatio, 2 * HXPTMRatio);
    float peak = flash->scale();
    for (int i = 0; i < 2; ++i) {
        frames(1);
        peak = std::max(peak, flash->scale());
    }
    EXPECT_GT(peak, 20) << "it swells toward 25 times its size";
    frames(3);
    EXPECT_FALSE(flash->parent()) << "gone after 0.06 s";
}

// A soft hit or a hard one: the face that meets the doll bounces while the contact lasts, and is
// back to 0.1 once it has left him.
TEST_F(HammerTest, TheFaceThatHitsBouncesWhileItTouchesTheDollAndIsBackToATenthAfter) {
    for (float speed : {40.0f, 110.0f}) {
        SCOPED_TRACE(speed);
        b2Body* trunk = grumbo->body();
        hammer->objBody()->SetTransform(trunk->GetPosition() - b2Vec2(4.5f, 0), 0);
        hammer->objBody()->SetLinearVelocity(b2Vec2(speed, 0));
        hammer->objBody()->SetAngularVelocity(0);
        b2Fixture* face = nullptr;
        for (int i = 0; i < 20 && !face; ++i) {
            frames(1);
            for (b2Fixture* f = hammer->objBody()->GetFixtureList(); f; f = f->GetNext())
                if (f->GetRestitution() == 1.0f) face = f;
        }
        ASSERT_TRUE(face) << "the face that hit has restitution 1";
        hammer->objBody()->SetTransform(b2Vec2(6, 14), 0);  // out of the way
        hammer->objBody()->SetLinearVelocity(b2Vec2(0, 0));
        frames(5);
        EXPECT_FLOAT_EQ(face->GetRestitution(), 0.1f) << "the contact over";
        grumbo->resetPosition();
        frames(200);  // charged again
    }
}

}  // namespace
