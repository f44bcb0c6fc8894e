// The first traps of the player's catalogue: the vise (gap, mood and squeeze thresholds, the
// crank's angles, the burst once and the return), the toaster (the lever's attitudes, one weld
// a closing, nothing while the doll is held), the pogo stick (attach, throw-off, bounce
// conditions, a definition without a foot), the rack (holder steps, wheel limits, the tear) and
// the paper shredder (the catch, the cutting phases and payout, wear and the crack).
#include <gtest/gtest.h>

#include <cmath>

#include "character/HXGrumboFace.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/HXFlagsHandler.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "items/traps/HXBonesVise.h"
#include "items/traps/HXPogoStick.h"
#include "items/traps/HXRackController.h"
#include "items/traps/HXShreder.h"
#include "items/traps/HXToaster.h"
#include "damage/HXGrumboBubbleEffect.h"
#include "items/traps/HXViseController.h"
#include "items/traps/HXViseHandler.h"
#include "platform/Log.h"
#include "engine/QKBlend.h"
#include "engine/QKScene.h"
#include "platform/Image.h"
#include "tests/engine/ParticleTestSupport.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/items/TrapsTestSupport.h"

namespace {
struct TrapsTest : CatalogueItemsTest {
    Ptr<HXGameItemController> controller;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "Vise");
        for (const char* sheet : {"Toaster", "PogoStick", "Rack", "Shreder"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(
                std::string(sheet) + ".plist", std::string(sheet) + ".png");
        addDoll();
        if (HasFatalFailure()) return;
        registry()->characters().push_back(grumbo);
    }
    void TearDown() override {
        deselect();
        registry()->characters().clear();
        CatalogueItemsTest::TearDown();
    }
    template <class C>
    C* select() {
        controller = make<C>();
        EXPECT_TRUE(controller->initWithDictionary(nullptr));
        layer->setSelectedItemController(controller.get());
        layer->addChild(controller.get());
        if (!controller->isRunning()) controller->onEnter();  // its update and schedules run
        return static_cast<C*>(controller.get());
    }
    void deselect() {
        if (!controller) return;
        controller->controllerWillChangedTo(nullptr);
        drop();
    }
    void drop() {
        layer->setSelectedItemController(nullptr);
        if (controller->isRunning()) controller->onExit();
        controller->removeFromParentAndCleanup(true);
        controller = nullptr;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            physics->step(kDt, 10, 3);
            QKScheduler::sharedScheduler()->tick(kDt);
            tick(1);
        }
    }
    // Closes the vise from rest by whole degrees of crank (as many moves of at most 60 degrees).
    static void crank(HXViseController* vise, float degrees) {
        const float step = degrees > 0 ? 60.0f : -60.0f;
        while (std::fabs(degrees) > 1e-4f) {
            const float d = std::fabs(degrees) < 60 ? degrees : step;
            vise->turnCrank(d);
            degrees -= d;
        }
    }
    // The doll washed with shampoo gives off soap bubbles; how many rise in the next frames.
    void shampoo() { grumbo->bubbleEffect()->refreshBubbleEffect(); }
    unsigned bubblesRisingIn(int frameCount) {
        HXGrumboBubbleEffect* bubbles = grumbo->bubbleEffect();
        const unsigned before = bubbles->bubblesAdded();
        for (int i = 0; i < frameCount; ++i) {
            bubbles->update(kDt);
            run(1);
        }
        return bubbles->bubblesAdded() - before;
    }
    // Degrees of crank that take the gap from rest to g: each jaw moves 0.003 m a degree.
    static float degreesToGap(float g) { return (HXWorldSize.x - 4 - g) / 2 / 0.003f; }
    const HXProgressionHooks& hooks() { return HXGlobalStatistic::sharedStatistic()->progressionHooks(); }
};

// ---- vise -------------------------------------------------------------------------------------

TEST_F(TrapsTest, ViseMoodAndSqueezeFollowTheGap) {
    struct Case {
        float gap;
        int mood;
        float bodyX, headX;
    } cases[] = {
        {16.0f, 2, 1, 1},          {15.138f, 2, 1, 1},         {15.0f, 1, 1, 1},
        {5.046f, 1, 1, 1},         {5.0f, 0, 1, 1},            {3.364f, 0, 1, 1},
        {3.08125f, 0, 3.08125f / 3.364f, 1}, {2.5f, 0, 2.5f / 3.364f, 2.5f / 3.08125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        EXPECT_EQ(HXViseController::moodForGap(c.gap), c.mood);
        EXPECT_NEAR(HXViseController::squeezeForGap(c.gap, HXViseController::kBodySqueezeGap), c.bodyX, 1e-5f);
        EXPECT_NEAR(HXViseController::squeezeForGap(c.gap, HXViseController::kHeadSqueezeGap), c.headX, 1e-5f);
    }
    // The doll's own sprites: flattened along x and stretched along y by the same amount.
    auto* vise = select<HXViseController>();
    ASSERT_TRUE(vise->testNode());
    crank(vise, degreesToGap(3.0f));
    run(1);
    EXPECT_NEAR(vise->gap(), 3.0f, 1e-3f);
    EXPECT_NEAR(vise->testNode()->scaleX(), 3.0f / 3.364f, 1e-3f);
    EXPECT_NEAR(vise->testNode()->scaleY(), 2 - 3.0f / 3.364f, 1e-3f);
    EXPECT_NEAR(vise->headTestNode()->scaleX(), 3.0f / 3.08125f, 1e-3f);
    EXPECT_EQ(grumbo->face()->mood(), 0);
}

TEST_F(TrapsTest, ViseCrankMovesEachJawThreeMillimetresADegreeAndFoldsBigMoves) {
    auto* vise = select<HXViseController>();
    const float rest = vise->gap();
    EXPECT_NEAR(rest, HXWorldSize.x - 4, 1e-4f);
    crank(vise, 360);
    EXPECT_NEAR(rest - vise->gap(), 2 * 1.08f, 1e-3f);  // one turn: each jaw about 1.08 m
    const float before = vise->gap();
    vise->turnCrank(170);  // folded to -10: opens
    EXPECT_NEAR(vise->gap() - before, 2 * 10 * 0.003f, 1e-4f);
    crank(vise, -10000);   // never wider than at rest
    EXPECT_NEAR(vise->gap(), rest, 1e-4f);
    // The crank's angle around its handle folds every 180 degrees.
    const Point r = vise->handler()->rotatorWorldPosition();
    EXPECT_NEAR(vise->calculateRelativeAngleForPos(Point(r.x, r.y + 50)), 180, 1e-3f);
    EXPECT_NEAR(vise->calculateRelativeAngleForPos(Point(r.x, r.y - 50)), 0, 1e-3f);
    EXPECT_NEAR(vise->calculateRelativeAngleForPos(Point(r.x + 50, r.y)), 270, 1e-3f);
    EXPECT_NEAR(vise->calculateRelativeAngleForPos(Point(r.x - 50, r.y)), 90, 1e-3f);
    EXPECT_NEAR(vise->calculateRelativeAngleForPos(Point(r.x - 50, r.y - 50)), 45, 1e-2f);
}

TEST_F(TrapsTest, ViseBurstsOnceBelowTheThresholdAndComesBackPastEightMetres) {
    auto* vise = select<HXViseController>();
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    const float money = static_cast<float>(stats->money()) + stats->cents();
    crank(vise, degreesToGap(2.3f));
    EXPECT_FALSE(vise->isGrumboExploded());
    vise->turnCrank(5);  // 2.27 m
    ASSERT_TRUE(vise->isGrumboExploded());
    EXPECT_EQ(vise->bones().size(), 6u);
    EXPECT_TRUE(grumbo->isKnockedOut());
    EXPECT_LT(grumbo->body()->GetPosition().y, -50);
    EXPECT_NEAR(static_cast<float>(stats->money()) + stats->cents() - money, 8, 1e-3f);
    EXPECT_EQ(hooks().messageCount("Grumbo_In_Vise"), 1u);
    EXPECT_EQ(vise->flagsHandler()->flagsCount(), 2u);
    // Closing on: once, and the faces overlap by 0.02 m at most.
    crank(vise, 2000);
    EXPECT_EQ(vise->bursts(), 1u);
    EXPECT_NEAR(vise->gap(), -0.02f, 1e-4f);
    // Opened to 8 m and no wider nothing comes back; past it, the next tick does.
    crank(vise, -(7.9995f + 0.02f) / 2 / 0.003f);
    ASSERT_LE(vise->gap(), 8.0f);
    EXPECT_NEAR(vise->gap(), 8.0f, 1e-3f);
    run(2);
    EXPECT_TRUE(vise->isGrumboExploded());
    EXPECT_EQ(vise->bones().size(), 6u);
    vise->turnCrank(-5);
    run(2);
    EXPECT_FALSE(vise->isGrumboExploded());
    EXPECT_TRUE(vise->bones().empty());
    EXPECT_EQ(vise->flagsHandler()->flagsCount(), 0u);
    EXPECT_GT(grumbo->body()->GetPosition().y, 0);
    // A second burst pays again.
    crank(vise, degreesToGap(2.0f) - degreesToGap(vise->gap()));
    EXPECT_EQ(vise->bursts(), 2u);
}

TEST_F(TrapsTest, ViseClearingTheScreenOrChoosingAnotherItemGivesTheDollBackWhole) {
    QKSprite* trunkSprite = grumbo->getMainSpriteForPart(grumbo->body());
    auto* vise = select<HXViseController>();
    EXPECT_NE(grumbo->getMainSpriteForPart(grumbo->body()), trunkSprite);  // carried by the squeeze
    crank(vise, degreesToGap(1.0f));
    ASSERT_TRUE(vise->isGrumboExploded());
    vise->gameDidResetObjects();
    run(2);
    EXPECT_FALSE(vise->isGrumboExploded());
    EXPECT_NEAR(vise->gap(), HXWorldSize.x - 4, 1e-4f);
    EXPECT_TRUE(vise->bones().empty());
    EXPECT_EQ(vise->flagsHandler()->flagsCount(), 0u);
    // Burst again, then another item: the doll's own sprites are its parts' again.
    crank(vise, degreesToGap(1.0f));
    ASSERT_TRUE(vise->isGrumboExploded());
    deselect();
    run(1);
    ASSERT_TRUE(trunkSprite);
    EXPECT_EQ(grumbo->getMainSpriteForPart(grumbo->body()), trunkSprite);
    EXPECT_FLOAT_EQ(trunkSprite->scaleX(), 1);
    EXPECT_GT(grumbo->body()->GetPosition().y, 0);
    EXPECT_TRUE(registry()->getObjectsKindOfClass("HXBonesVise").empty());
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->progressionHooks().countOf("setImmortalityDisable") % 2, 0u);
}

TEST_F(TrapsTest, ViseStopsTheBubblesOfAShampooedDoll) {
    shampoo();
    EXPECT_GT(bubblesRisingIn(60), 0u);
    select<HXViseController>();
    EXPECT_EQ(bubblesRisingIn(60), 0u);
}

TEST_F(TrapsTest, ViseChosenAgainKeepsOneCrank) {
    auto* first = select<HXViseController>();
    Ptr<QKSprite> holder = first->handler()->holder();
    ASSERT_TRUE(holder);
    const std::string vise = "Vise";
    first->controllerWillChangedTo(&vise);
    drop();
    auto* second = select<HXViseController>();
    EXPECT_EQ(second->handler()->holder(), holder.get());
    int cranks = 0;
    for (const auto& c : layer->children()) cranks += c->tag() == HXViseHandler::kHolderTag;
    EXPECT_EQ(cranks, 1);
}

// Each jaw carries a screw of seven segments that trails behind it toward its own edge of the
// screen; no segment lies in the gap, at rest or as the jaws close.
TEST_F(TrapsTest, ViseScrewsTrailBehindTheirJawsAndNeverCrossTheGap) {
    auto* vise = select<HXViseController>();
    ASSERT_TRUE(vise->leftSprite() && vise->rightSprite());
    // The stage's x span (points) of each segment a jaw's picture carries.
    auto spans = [&](QKSprite* jaw) {
        std::vector<std::pair<float, float>> out;
        for (const auto& child : jaw->children()) {
            const Size s = child->contentSize();
            float lo = 1e9f, hi = -1e9f;
            for (Point corner : {Point(0, 0), Point(s.width, 0), Point(0, s.height), Point(s.width, s.height)}) {
                const float x = layer->convertToNodeSpace(child->convertToWorldSpace(corner)).x;
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
            out.emplace_back(lo, hi);
        }
        return out;
    };
    const float ptm = HXPTMRatio;
    float at = HXWorldSize.x - 4;
    for (float gap : {HXWorldSize.x - 4, 20.0f, 8.0f, 3.0f}) {
        SCOPED_TRACE(gap);
        crank(vise, degreesToGap(gap) - degreesToGap(at));
        at = gap;
        ASSERT_NEAR(vise->gap(), gap, 1e-2f);
        const float leftFace = vise->leftVisePart()->GetPosition().x * ptm;
        const float rightFace = vise->rightVisePart()->GetPosition().x * ptm;
        const auto left = spans(vise->leftSprite()), right = spans(vise->rightSprite());
        EXPECT_EQ(left.size(), 7u);
        EXPECT_EQ(right.size(), 7u);
        for (const auto& [lo, hi] : left) EXPECT_LE(hi, leftFace + 0.5f) << "a left segment in the gap";
        for (const auto& [lo, hi] : right) EXPECT_GE(lo, rightFace - 0.5f) << "a right segment in the gap";
    }
}
// ---- toaster ----------------------------------------------------------------------------------

TEST_F(TrapsTest, ToasterLeverFollowsTheFingerByTheToastersAttitude) {
    auto toaster = objectWith<HXToaster>(def("ToasterDefinition"), b2Vec2(16, 5));
    ASSERT_TRUE(toaster);
    HXToasterButton* button = toaster->toasterButton();
    ASSERT_TRUE(button && button->hand());
    const float ptm = HXPTMRatio;
    struct Case {
        float angle;
        Point move;
        float dy;  // metres the lever moves
    } cases[] = {
        {0, Point(0, -15), -1},          {0, Point(-15, 0), 0},           {b2_pi / 2, Point(15, 0), -1},
        {3 * b2_pi / 2, Point(-15, 0), -1}, {b2_pi, Point(0, 15), -1},     {-b2_pi / 2, Point(-15, 0), -1},
        {0.785f, Point(15, 15), -1},  // within 1 of a quarter turn: the side attitude comes first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        button->hand()->setPosition(Point(4.7f * ptm, 1.5f * ptm));
        button->moveHandBy(c.move, c.angle);
        EXPECT_NEAR(button->hand()->position().y / ptm - 1.5f, c.dy, 1e-4f);
    }
    // Past the bottom: held just above it, and the toaster hears it closed (nobody inside: a click).
    button->hand()->setPosition(Point(4.7f * ptm, 0));
    button->moveHandBy(Point(0, -40), 0);
    EXPECT_NEAR(button->hand()->position().y / ptm, -1.12f, 1e-4f);
    EXPECT_FALSE(toaster->isGrumboWelding());
    // Past the top it stops at 1.99.
    button->moveHandBy(Point(0, 200), 0);
    EXPECT_NEAR(button->hand()->position().y / ptm, 1.99f, 1e-3f);
}

TEST_F(TrapsTest, ToasterWeldsOnceAClosingAndThrowsTheDollOut) {
    auto toaster = objectWith<HXToaster>(def("ToasterDefinition"), b2Vec2(16, 5));
    ASSERT_TRUE(toaster);
    registry()->addNewObject(toaster.get());
    grumbo->resetPositionAtPoint(b2Vec2(16, 5));
    frame({toaster.get()});
    ASSERT_TRUE(toaster->isGrumboInside());
    // Held by a finger: closing only clicks.
    grumbo->setIsTakenByUser(true);
    toaster->toasterClosed();
    EXPECT_FALSE(toaster->isGrumboWelding());
    grumbo->setIsTakenByUser(false);
    toaster->toasterClosed();
    toaster->toasterClosed();  // pushed down again within the 0.2 s
    for (int i = 0; i < 15; ++i) frame({toaster.get()});
    EXPECT_EQ(toaster->welds(), 1u);
    EXPECT_FALSE(grumbo->getMainSpriteForPart(grumbo->body())->visible());
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->progressionHooks().messageCount("Grumbo_In_Toaster"), 2u);
    for (int i = 0; i < 185; ++i) frame({toaster.get()});
    EXPECT_EQ(toaster->toasts(), 1u);
    EXPECT_FALSE(toaster->isGrumboWelding());
    EXPECT_TRUE(grumbo->getMainSpriteForPart(grumbo->body())->visible());
    EXPECT_EQ(toaster->welds(), 1u);
    // Dragging it leaves the damping at 0.5 for good.
    toaster->setIsObjectTaken(true);
    toaster->setIsObjectTaken(false);
    EXPECT_FLOAT_EQ(toaster->objBody()->GetLinearDamping(), HXToaster::kTakenDamping);
}

// ---- pogo stick --------------------------------------------------------------------------------

TEST_F(TrapsTest, PogoStickAttachesOnTouchAndThrowsOffTowardTheMiddle) {
    auto stick = objectWith<HXPogoStick>(def("PogoStickDefinition"), b2Vec2(8, 3));
    ASSERT_TRUE(stick);
    ASSERT_TRUE(stick->springFixture());
    EXPECT_FALSE(stick->springFixture()->IsSensor());
    registry()->addNewObject(stick.get());
    grumbo->resetPositionAtPoint(b2Vec2(8, 3));
    for (int i = 0; i < 5 && !stick->isGrumboAttached(); ++i) frame({stick.get()});
    ASSERT_TRUE(stick->isGrumboAttached());
    EXPECT_EQ(stick->attachJoints().size(), 4u);
    EXPECT_GE(stick->objBody()->GetPosition().y, HXPogoStick::kMinRideHeight - 1e-3f);
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->progressionHooks().messageCount("Grumbo_On_PogoStick"), 1u);
    // Tipped past 60 degrees after the lock: thrown off to the right from the left half.
    for (int i = 0; i < 100; ++i) frame({stick.get()});
    for (int i = 0; i < 10 && stick->isGrumboAttached(); ++i) {
        stick->objBody()->SetTransform(stick->objBody()->GetPosition(), 1.6f);
        frame({stick.get()});
    }
    EXPECT_FALSE(stick->isGrumboAttached());
    EXPECT_GT(grumbo->body()->GetLinearVelocity().x, 0);
    // Touching again within 1.5 s does not attach him; after it, it may.
    EXPECT_FALSE(stick->attachActionEnable());
    for (int i = 0; i < 95; ++i) frame({stick.get()});
    EXPECT_TRUE(stick->attachActionEnable());
}

TEST_F(TrapsTest, PogoStickBouncesOnlyOnTheGroundLowAndUnheld) {
    auto stick = objectWith<HXPogoStick>(def("PogoStickDefinition"), b2Vec2(16, 3));
    ASSERT_TRUE(stick);
    registry()->addNewObject(stick.get());
    grumbo->resetPositionAtPoint(b2Vec2(16, 3));
    for (int i = 0; i < 5 && !stick->isGrumboAttached(); ++i) frame({stick.get()});
    ASSERT_TRUE(stick->isGrumboAttached());
    unsigned jumps = 0;
    for (int i = 0; i < 240; ++i) {
        const bool ground = stick->groundContact();
        const float y = stick->objBody()->GetWorldCenter().y;
        const unsigned before = stick->jumpCount();
        frame({stick.get()});
        if (stick->jumpCount() > before) {
            ++jumps;
            EXPECT_TRUE(ground || stick->groundContact());
            EXPECT_LT(y, HXPogoStick::kMaxJumpHeight + 0.5f);
        }
    }
    EXPECT_GE(jumps, 2u);
    // Held by a finger: no bounce.
    stick->setDirectIsObjectTaken(true);
    const unsigned held = stick->jumps();
    for (int i = 0; i < 120; ++i) frame({stick.get()});
    EXPECT_EQ(stick->jumps(), held);
}

TEST_F(TrapsTest, PogoStickWithoutAFootNeverBounces) {
    auto footless = defWith("PogoStickDefinition", {}, {"ShapeName"});
    auto stick = objectWith<HXPogoStick>(footless.get(), b2Vec2(16, 3));
    ASSERT_TRUE(stick);
    EXPECT_FALSE(stick->springFixture());
    registry()->addNewObject(stick.get());
    grumbo->resetPositionAtPoint(b2Vec2(16, 3));
    for (int i = 0; i < 240; ++i) frame({stick.get()});
    EXPECT_EQ(stick->jumpCount(), 0u);
}
// ---- rack -------------------------------------------------------------------------------------

TEST_F(TrapsTest, RackHolderStepsAwayFromTheMiddleAndNotNearIt) {
    const float h = HXWorldSize.y / 2;
    struct Case {
        float s, middle, at, step;
    } cases[] = {
        {-0.1f, 15, -1, -0.1f},          // left of x 15: out to the left
        {-0.1f, 15, 33, 0.1f * 18 / 18}, // right of it: out to the right
        {-0.1f, 15, 15.5f, 0},           // within a metre: stays
        {-0.1f, 15, 14.2f, 0},
        {-0.1f, h, -1, -0.1f * (h + 1) / std::trunc(h + 1)},
        {0.014f, 15, -1.5f, 0.014f * 16.5f / 16},  // restoring: back toward the middle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        EXPECT_NEAR(HXRackChain::holderStep(c.s, c.middle, c.at), c.step, 1e-5f);
    }
}

TEST_F(TrapsTest, RackChainsClampLimbsAndTheWheelTearsPastNineHundred) {
    auto* rack = select<HXRackController>();
    ASSERT_EQ(rack->chains().size(), 4u);
    // The nearest free corner's chain; the far limbs do not clamp.
    const float ptm = HXPTMRatio;
    EXPECT_EQ(rack->getChainForPosition(Point(ptm, ptm)), rack->chains()[0].get());
    EXPECT_EQ(rack->getChainForPosition(Point((HXWorldSize.x - 1) * ptm, (HXWorldSize.y - 1) * ptm)),
              rack->chains()[3].get());
    const b2Vec2 arm = grumbo->getPartBodyForType(kGrumboPartLeftArm)->GetPosition();
    EXPECT_FALSE(rack->getFittestGrumboPart(Point((arm.x + 1.5f) * ptm, arm.y * ptm)));
    // Four drags, one to each limb.
    int id = 1;
    for (int part : {kGrumboPartLeftArm, kGrumboPartRightArm, kGrumboPartLeftLeg, kGrumboPartRightLeg}) {
        const b2Vec2 at = grumbo->getPartBodyForType(part)->GetPosition();
        auto t = touchAt(id++, Point(at.x * ptm, at.y * ptm));
        rack->touchesBegin({t});
        rack->touchesMoved({t});
        rack->touchesEnded({t});
    }
    ASSERT_TRUE(rack->isAllChainsConnected());
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->progressionHooks().messageCount("Grumbo_chained"), 1u);
    // The wheel: never below 0, no single step of 50 degrees or more.
    rack->turnWheel(-10);
    EXPECT_FLOAT_EQ(rack->wheelRotation(), 0);
    rack->turnWheel(50);
    EXPECT_FLOAT_EQ(rack->wheelRotation(), 0);
    const float x0 = rack->chains()[0]->holderBody()->GetPosition().x;
    rack->turnWheel(40);
    EXPECT_FLOAT_EQ(rack->wheelRotation(), 40);
    EXPECT_NEAR(rack->chains()[0]->holderBody()->GetPosition().x, x0 - 0.4f, 1e-3f);
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    const float money = static_cast<float>(stats->money()) + stats->cents();
    while (rack->wheelRotation() + 40 <= 900) rack->turnWheel(40);
    EXPECT_FALSE(rack->isGrumboBroken());
    rack->turnWheel(40);
    ASSERT_TRUE(rack->isGrumboBroken());
    EXPECT_EQ(rack->tears(), 1u);
    EXPECT_NEAR(static_cast<float>(stats->money()) + stats->cents() - money, 90, 1e-3f);
    EXPECT_FALSE(rack->isAllChainsConnected());
    rack->turnWheel(40);  // torn: nothing turns
    EXPECT_EQ(rack->tears(), 1u);
    EXPECT_FALSE(rack->getChainForPosition(Point(ptm, ptm)));
    run(5 * 60 + 5);
    EXPECT_FALSE(rack->isGrumboBroken());
    EXPECT_FLOAT_EQ(rack->wheelRotation(), 0);
    for (const auto& c : rack->chains()) EXPECT_FALSE(c->isChainConnectedToGrumbo());
}
// ---- paper shredder ---------------------------------------------------------------------------

struct ShredderTest : ShredderFieldTest<TrapsTest> {
    void SetUp() override {
        TrapsTest::SetUp();
        if (HasFatalFailure()) return;
        addShredder();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            shredder->update(kDt);
            run(1);
        }
    }
};

TEST_F(ShredderTest, BothFeetOnTopStartItAndSixRowsOfStripsComeOut) {
    GradedDefinition graded("PaperShredder", 3);
    shredder->setLegOnFinder(true, true);  // the left foot only: nothing
    frames(1);
    EXPECT_FALSE(shredder->shrederStartWorking());
    grumbo->knockOut(1);  // a knocked-out doll is not swallowed
    shredder->setLegOnFinder(false, true);
    frames(1);
    EXPECT_FALSE(shredder->shrederStartWorking());
    grumbo->setIsKnockedOut(false);
    shampoo();
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    const float money = static_cast<float>(stats->money()) + stats->cents();
    frames(1);
    ASSERT_TRUE(shredder->shrederStartWorking());
    EXPECT_GT(grumbo->body()->GetPosition().y, 50);  // far above the stage
    EXPECT_EQ(stats->progressionHooks().messageCount("Grumbo_In_Shredder"), 1u);
    HXGrumboBubbleEffect* bubbles = grumbo->bubbleEffect();
    const unsigned bubblesMade = bubbles->bubblesAdded();
    for (int i = 0; i < 60 * 4; ++i) {  // six cuts 0.6 s apart
        bubbles->update(kDt);
        frames(1);
    }
    EXPECT_EQ(bubbles->bubblesAdded(), bubblesMade) << "the soap bubbles stop as he goes in";
    EXPECT_EQ(shredder->currentCutPhase(), 6u);
    EXPECT_FALSE(shredder->shrederStartWorking());
    EXPECT_EQ(shredder->snips(), 24u);
    EXPECT_NEAR(static_cast<float>(stats->money()) + stats->cents() - money, 16, 1e-3f);
    EXPECT_EQ(stats->lastMoneyLevel(), 3u) << "with the machine's grade";
    EXPECT_EQ(stats->progressionHooks().messageCount("Shreder_CutGrumbo"), 1u);
    frames(60 * 11);  // 10 s later he drops back from above
    EXPECT_EQ(shredder->currentCutPhase(), 0u);
    EXPECT_EQ(shredder->snips(), 0u);
    EXPECT_FALSE(shredder->grumboWasCatched());
    EXPECT_LT(grumbo->body()->GetPosition().y, HXWorldSize.y + 10);
}

TEST_F(ShredderTest, HardDropsWearItAndACrackEndsTheCutting) {
    frames(1);
    shredder->groundHit(50, 40);  // not above 50 m/s
    EXPECT_FLOAT_EQ(shredder->shrederHealth(), 200);
    shredder->groundHit(60, 40);
    EXPECT_FLOAT_EQ(shredder->shrederHealth(), 200 - 40);
    shredder->groundHit(60, 40);  // within 0.5 s: not counted
    EXPECT_FLOAT_EQ(shredder->shrederHealth(), 200 - 40);
    // Cutting, cracked before the third row: the doll comes back at once, not knocked out.
    shredder->setLegOnFinder(true, true);
    shredder->setLegOnFinder(false, true);
    frames(1);
    ASSERT_TRUE(shredder->shrederStartWorking());
    frames(50);  // one row out
    EXPECT_EQ(shredder->currentCutPhase(), 1u);
    shredder->setNeedToBrokeShreder(true);
    frames(40);
    EXPECT_TRUE(shredder->shredderWasBroked());
    EXPECT_FALSE(shredder->shrederStartWorking());
    EXPECT_FALSE(grumbo->isKnockedOut());
    EXPECT_FALSE(shredder->grumboWasCatched());
    // Cracked, it never catches again.
    shredder->setLegOnFinder(true, true);
    shredder->setLegOnFinder(false, true);
    EXPECT_FALSE(shredder->checkGrumboToCatch());
}

// What a player sees of the strips: the stage drawn as the frame draws it, each strip painted one
// colour, the machine's pictures over them. They hang on their ropes below the cutter and most
// of each shows.
TEST_F(ShredderTest, TheStripsHangBelowTheCutterWhereTheyAreSeen) {
    shredder->setLegOnFinder(true, true);
    shredder->setLegOnFinder(false, true);
    frames(1);
    ASSERT_TRUE(shredder->shrederStartWorking());
    frames(60 * 6);  // all six rows are out and hang still
    ASSERT_EQ(shredder->snipsArray().size(), 24u);
    const b2Body* machine = shredder->objBody();
    const Ptr<QKTexture2D> magenta = paintedTexture(64, 64, [](int, int) { return qkColor4B{255, 0, 255, 255}; });
    for (const auto& snip : shredder->snipsArray()) {
        // Tied 1.3 m from (-1, -2) or (1, -2), or 1.7 m from (-0.4, -1.5) or (0.4, -1.5) of the machine.
        auto* rope = dynamic_cast<b2DistanceJoint*>(snip->snipJoint());
        ASSERT_TRUE(rope);
        const b2Vec2 anchor = machine->GetLocalPoint(rope->GetAnchorA());
        const bool outer = std::fabs(anchor.x) > 0.7f;
        EXPECT_NEAR(std::fabs(anchor.x), outer ? 1.0f : 0.4f, 1e-4f);
        EXPECT_NEAR(anchor.y, outer ? -2.0f : -1.5f, 1e-4f);
        EXPECT_NEAR(rope->GetMaxLength(), outer ? 1.3f : 1.7f, 1e-4f);
        const b2Vec2 local = machine->GetLocalPoint(snip->objBody()->GetPosition());
        EXPECT_LE((local - anchor).Length(), rope->GetMaxLength() + 0.05f);
        QKSprite* s = snip->sprite();
        ASSERT_TRUE(s);
        const Size size = s->textureRect().size;
        s->setTexture(magenta.get());
        s->setTextureRectRotated(Rect(0, 0, size.width, size.height), false);
    }
    Ptr<QKScene> scene = QKScene::node();
    scene->addChildZTag(layer.get(), 0, kQKNodeTagInvalid);
    QKDirector* director = QKDirector::sharedDirector();
    director->runWithScene(scene.get());
    qkResetBlendFunc();  // this test's surface starts at (one, zero), whatever an earlier one left cached
    HXGameScene::updateBodiesOfWorld(HXWorld, 0);  // the frame loop puts each picture on its body
    auto painted = [&] {
        director->drawScene();
        const RGBAImage image = view->readPixels();
        int n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const qkColor4B p = image.pixel(x, y);
                n += p.r > 200 && p.g < 90 && p.b > 200;  // magenta, through a tinted pane too
            }
        return n;
    };
    const int seen = painted();
    shredder->mainSprite()->setVisible(false);
    const int all = painted();
    director->end();
    ASSERT_GT(all, 24 * 20) << "the strips are on the stage";
    EXPECT_GT(seen, all / 2) << "the machine's pictures hide " << all - seen << " of " << all << " strip pixels";
}

TEST(ShredderStrips, RectanglesOfThePicture) {
    bool rotated = false;
    EXPECT_EQ(HXShrederPaperSnip::rectForSnip(0, 1, 1, true, &rotated).origin, Point(52, 100));
    EXPECT_FALSE(rotated);
    EXPECT_EQ(HXShrederPaperSnip::rectForSnip(3, 1, 0, false, &rotated).origin, Point(87, 393));
    EXPECT_TRUE(rotated);
    EXPECT_EQ(HXShrederPaperSnip::rectForSnip(5, 0, 0, true, &rotated).size, Size(14.5f, 17));
    EXPECT_FALSE(rotated);
}
}  // namespace
