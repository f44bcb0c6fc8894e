// The lines held by a finger: the black mamba, the fishing rod, the harpoon and the taser,
// driven through their controllers' touches on a field with the doll.
#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "character/NewGrumbo.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "damage/HXAlcoholEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "items/creatures/HXSnakeController.h"
#include "items/gadgets/HXFishingRodController.h"
#include "items/gadgets/HXHarpoonController.h"
#include "items/gadgets/HXTaserController.h"
#include "platform/DelayedPerform.h"
#include "tests/items/SelectedControllerTestSupport.h"

namespace {

struct FingerLinesTest : SelectedControllerTest {
    template <class T>
    size_t count() {
        return registry()->getObjectsKindOf<T>().size();
    }
    // The line holds the hooked part against kicks, as of blasts. In every update it reads its weld's
    // pull of the step just run: it tears out when that pull lies between 15000 and 25000 and
    // holds below and above. So kicks that grow from frame to frame tear it out as the growing
    // pull passes 15000, and one blow far too hard leaves it.
    void kickTillItTearsOut(HXFingerLine* line, b2Vec2 away) {
        b2Body* part = line->weldedPart();
        ASSERT_TRUE(part && grumbo->isGrumboPart(part));
        float pull = 0;
        bool tore = false;
        float held = 0, kick = 0;
        for (int i = 0; i < 4 * 60 && !tore; ++i) {
            kick += 500;  // N s, 500 more each frame
            scene(1, [&] {
                pull = line->weldPull();
                part->ApplyLinearImpulseToCenter(kick * away, true);  // felt in the next step
            });
            const bool hooked = line->weldedPart() == part;
            EXPECT_EQ(hooked, !(pull > 15000 && pull < 25000)) << "frame " << i << ", pull " << pull;
            if (hooked) held = std::max(held, pull);
            tore = !hooked;
        }
        EXPECT_TRUE(tore) << "the strongest pull held: " << held;
        EXPECT_GT(held, 10000) << "it held while the pull grew";
    }
    void blowTooHardHolds(HXFingerLine* line, b2Vec2 away) {
        b2Body* part = line->weldedPart();
        ASSERT_TRUE(part && grumbo->isGrumboPart(part));
        float pull = 0;
        scene(1, [&] { part->ApplyLinearImpulseToCenter(400000 * away, true); });
        scene(1, [&] { pull = line->weldPull(); });
        EXPECT_GE(pull, 25000);
        EXPECT_EQ(line->weldedPart(), part) << "a pull of " << pull << " holds";
    }
    template <class T>
    Ptr<T> newest() {
        auto all = registry()->getObjectsKindOf<T>();
        return all.empty() ? nullptr : all.back();
    }
    // The flung body laid level, its own point `tip` on the centre of the part (the trunk by
    // default), pointing right and moving right at the speed: the next step strikes the part.
    void strike(b2Body* flung, b2Vec2 tip, float speed, b2Body* part = nullptr) {
        const b2Vec2 centre = (part ? part : grumbo->body())->GetWorldCenter();
        // Turned by -90 degrees a body's own point (x, y) lies at (y, -x) from its origin.
        flung->SetTransform(centre - b2Vec2(tip.y, -tip.x), -b2_pi / 2);
        flung->SetLinearVelocity(b2Vec2(speed, 0));
        flung->SetAngularVelocity(0);
    }
};


TEST(FingerLineAim, TurnsTheBodyAtTheTrunkAndStaysFiniteRightOnIt) {
    struct Case {
        float dx, dy, angle;
    } cases[] = {
        {-10, 0, b2_pi / 2},          // the doll to the left: the +y axis turns left
        {10, 0, 3 * b2_pi / 2},       // to the right
        {0, -10, 3 * b2_pi / 2 - b2_pi / 2},  // straight below: dx = 0 takes the right-hand branch
        {0, 10, 3 * b2_pi / 2 + b2_pi / 2},   // straight above
        {0, 0, 3 * b2_pi / 2},        // right on the trunk: a finite angle
    };
    for (const Case& c : cases) {
        const float a = HXFingerLine::aimAngle(c.dx, c.dy);
        ASSERT_TRUE(std::isfinite(a)) << c.dx << "," << c.dy;
        EXPECT_NEAR(a, c.angle, 1e-5) << c.dx << "," << c.dy;
        if (c.dx != 0 || c.dy != 0) {
            // The body's +y axis, turned by the angle, points at the trunk.
            const b2Vec2 up(-std::sin(a), std::cos(a));
            const float len = std::hypot(c.dx, c.dy);
            EXPECT_NEAR(up.x, c.dx / len, 1e-5);
            EXPECT_NEAR(up.y, c.dy / len, 1e-5);
        }
    }
}

TEST(FingerLineBands, PullBandsAreOpenAtBothEnds) {
    EXPECT_FALSE(HXFingerLine::inBand(3000, HXSnake::kPullLow, HXSnake::kPullHigh));
    EXPECT_TRUE(HXFingerLine::inBand(5000, HXSnake::kPullLow, HXSnake::kPullHigh));
    EXPECT_FALSE(HXFingerLine::inBand(25000, HXSnake::kPullLow, HXSnake::kPullHigh));
    EXPECT_FALSE(HXFingerLine::inBand(30000, HXSnake::kPullLow, HXSnake::kPullHigh));
    EXPECT_FALSE(HXFingerLine::inBand(15000, HXHarpoon::kPullLow, HXHarpoon::kPullHigh));
    EXPECT_TRUE(HXFingerLine::inBand(20000, HXFishingRod::kPullLow, HXFishingRod::kPullHigh));
}

TEST(FingerLineSounds, HarpoonHitVolumesFollowTheApproachSpeed) {
    EXPECT_LT(HXHarpoon::groundHitVolume(1), 0);
    EXPECT_NEAR(HXHarpoon::groundHitVolume(150), std::log(2.0f), 1e-5);
    EXPECT_FLOAT_EQ(HXHarpoon::groundHitVolume(1000), 1);
    EXPECT_LT(HXHarpoon::characterHitVolume(25), 0);
    EXPECT_FLOAT_EQ(HXHarpoon::characterHitVolume(50), 0.5f);
}

TEST_F(FingerLinesTest, SnakesComeInSpacedEventsOfAtMostThreeHeldAndGoAfterTheFingerLifts) {
    addDoll();
    ASSERT_TRUE(grumbo);
    auto* c = select<HXSnakeController>("");
    ASSERT_TRUE(c);
    const Point far(trunk().x - 100, trunk().y + 60);
    auto a = touchAt(1, far), b = touchAt(2, Point(far.x + 5, far.y)), d = touchAt(3, Point(far.x + 10, far.y));
    c->touchesBegin({a, b, d});
    EXPECT_EQ(c->snakeCount(), 3);
    EXPECT_EQ(count<HXSnake>(), 3u);
    EXPECT_EQ(c->readySounds(), 1u);
    clock->advance(1);
    auto e = touchAt(4, far);
    c->touchesBegin({e});  // three held: refused
    EXPECT_EQ(c->snakeCount(), 3);
    c->touchesEnded({a});
    EXPECT_EQ(c->snakeCount(), 2);
    EXPECT_EQ(count<HXSnake>(), 3u);  // still there for 0.1 s
    scene(3);
    EXPECT_EQ(count<HXSnake>(), 3u);
    scene(4);
    EXPECT_EQ(count<HXSnake>(), 2u);
    // A second event 0.2 s after an accepted one creates nothing.
    c->touchesBegin({e});
    EXPECT_EQ(c->snakeCount(), 3);
    clock->advance(0.2);
    auto f = touchAt(5, far);
    c->touchesBegin({f});
    EXPECT_EQ(c->snakeCount(), 3);
    EXPECT_FALSE(c->holds().holds().size() > 3);
}

TEST_F(FingerLinesTest, ASnakeTheRegistryRemovedMidTouchIsDroppedSafely) {
    addDoll();
    ASSERT_TRUE(grumbo);
    auto* c = select<HXSnakeController>("");
    auto a = touchAt(1, Point(trunk().x - 80, trunk().y + 40));
    c->touchesBegin({a});
    ASSERT_EQ(count<HXSnake>(), 1u);
    const int32 joints = HXWorld->GetJointCount();
    registry()->removeAllObjects();  // overload, item change: the snake and its joints go
    EXPECT_EQ(count<HXSnake>(), 0u);
    EXPECT_LT(HXWorld->GetJointCount(), joints);
    c->touchesMoved({a});
    c->touchesEnded({a});
    EXPECT_EQ(c->snakeCount(), 0);
    EXPECT_EQ(c->holds().count(), 0u);
    // Lifted after a stage reset, and a touch that never had a record.
    auto b = touchAt(2, Point(trunk().x - 80, trunk().y + 40));
    clock->advance(1);
    c->touchesBegin({b});
    c->gameWillResetObjects();
    EXPECT_EQ(count<HXSnake>(), 0u);
    c->touchesEnded({b, touchAt(9, Point(10, 10))});
    EXPECT_EQ(c->snakeCount(), 0);
}

TEST_F(FingerLinesTest, ABitingSnakeTakes150HealthAndPays16BucksASecondAndNothingFromAKnockedOutDoll) {
    addDoll();
    ASSERT_TRUE(grumbo);
    registry()->characters().push_back(grumbo);  // the doll the head is flung at
    struct Forget {
        HXGlobalGameObjectsCache* registry;
        ~Forget() { registry->characters().clear(); }
    } forget{registry()};
    auto* c = select<HXSnakeController>("");
    c->touchesBegin({touchAt(1, Point(trunk().x - 60, trunk().y + 30))});
    auto snakes = registry()->getObjectsKindOf<HXSnake>();
    ASSERT_EQ(snakes.size(), 1u);
    HXSnake* snake = snakes[0].get();
    for (int i = 0; i < 120 && !snake->collidedGrumboPart(); ++i) scene(1);
    ASSERT_EQ(snake->bites(), 1u) << "the flung head bites";
    scene(2);  // the weld is made in the update after the contact
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    auto bucks = [stats] { return static_cast<double>(stats->money()) + stats->cents(); };
    const float health = grumbo->health();
    const double paid = bucks();
    scene(60);
    ASSERT_TRUE(snake->collidedGrumboPart()) << "still biting a second later";
    EXPECT_NEAR(health - grumbo->health(), 150, 150.0 / 60 + 0.01) << "150 health a second of bite";
    EXPECT_NEAR(bucks() - paid, 16, 16.0 / 60 + 0.01) << "16 bucks a second of bite";
    // Knocked out, the bite holds but takes and pays nothing.
    grumbo->knockOut(5);
    const float out = grumbo->health();
    const double outPaid = bucks();
    const float lifeLeft = snake->lifeTime();
    scene(30);
    EXPECT_TRUE(snake->collidedGrumboPart());
    EXPECT_FLOAT_EQ(grumbo->health(), out);
    EXPECT_DOUBLE_EQ(bucks(), outPaid);
    EXPECT_NEAR(snake->lifeTime(), lifeLeft - 0.5f, 1e-3) << "the bite's clock runs on";
}

TEST_F(FingerLinesTest, ASnakeRightOnTheTrunkIsMadeWithAFiniteHead) {
    addDoll();
    ASSERT_TRUE(grumbo);
    auto* c = select<HXSnakeController>("");
    c->touchesBegin({touchAt(1, trunk())});
    auto snakes = registry()->getObjectsKindOf<HXSnake>();
    ASSERT_EQ(snakes.size(), 1u);
    EXPECT_TRUE(std::isfinite(snakes[0]->taserBody()->GetAngle()));
    EXPECT_EQ(snakes[0]->headDirection(), 1.0f);
    scene(30);
    EXPECT_TRUE(std::isfinite(snakes[0]->taserBody()->GetPosition().x));
}

TEST_F(FingerLinesTest, HarpoonsFireTwoAtMostAndTheThrowSoundOnlyForAWholeSet) {
    addDoll();
    ASSERT_TRUE(grumbo);
    auto* c = select<HXHarpoonController>("");
    const Point p(trunk().x - 150, trunk().y + 20);
    c->touchesBegin({touchAt(1, p), touchAt(2, p), touchAt(3, p)});
    EXPECT_EQ(c->harpoonCount(), 2);
    EXPECT_EQ(c->throwSounds(), 0u);
    c->touchesEnded({touchAt(3, p)});  // no record
    EXPECT_EQ(c->harpoonCount(), 2);
    registry()->removeAllObjects();  // overload: the held harpoons go first
    auto held = c->holds().holds();
    for (const auto& h : held) c->touchesEnded({h.touch});
    EXPECT_EQ(c->harpoonCount(), 0);
    c->touchesBegin({touchAt(4, p), touchAt(5, p)});
    EXPECT_EQ(c->harpoonCount(), 2);
    EXPECT_EQ(c->throwSounds(), 1u);
}

TEST_F(FingerLinesTest, TasersWaitOutTheSpacingAndGoAfterTheFingerLifts) {
    addDoll();
    ASSERT_TRUE(grumbo);
    auto* c = select<HXTaserController>("");
    const Point p(trunk().x - 120, trunk().y + 30);
    c->touchesBegin({touchAt(1, p)});  // within 0.3 s of the item's choice
    EXPECT_EQ(c->fired(), 0u);
    clock->advance(0.31);
    auto a = touchAt(2, p), b = touchAt(3, Point(p.x, p.y + 10));
    c->touchesBegin({a, b});
    EXPECT_EQ(c->fired(), 2u);
    clock->advance(0.2);
    c->touchesBegin({touchAt(4, p)});
    EXPECT_EQ(c->fired(), 2u);
    EXPECT_EQ(count<HXTaser>(), 2u);
    for (const auto& t : registry()->getObjectsKindOf<HXTaser>()) EXPECT_EQ(t->lines().size(), 2u);  // two wires
    c->touchesEnded({a, b});
    scene(10);
    EXPECT_EQ(count<HXTaser>(), 0u);
    EXPECT_EQ(c->taserCount(), 0u);
    EXPECT_FALSE(grumbo->isTakenByUser());
}

TEST_F(FingerLinesTest, RodsStartAboveThreeMetresAndArePlantedWhenLetGoAtAnEdge) {
    addDoll();
    ASSERT_TRUE(grumbo);
    auto* c = select<HXFishingRodController>("");
    scene(10);  // the controller's second clearing
    c->touchesBegin({touchAt(1, Point(300, 2.5f * HXPTMRatio))});
    EXPECT_EQ(count<HXFishingRod>(), 0u);
    EXPECT_FALSE(c->isWhooshScheduled());
    auto edge = touchAt(2, Point(0.5f * HXPTMRatio, 15 * HXPTMRatio));
    auto middle = touchAt(3, Point(HXWorldSize.x * 0.5f * HXPTMRatio + 200, 15 * HXPTMRatio));
    c->touchesBegin({edge, middle});
    ASSERT_EQ(count<HXFishingRod>(), 2u);
    EXPECT_TRUE(c->isWhooshScheduled());
    c->touchesEnded({edge, middle});
    EXPECT_FALSE(c->isWhooshScheduled());
    auto rods = registry()->getObjectsKindOf<HXFishingRod>();
    EXPECT_TRUE(rods[0]->isPlanted());
    EXPECT_FALSE(rods[1]->isPlanted());
    // The middle one drops after 0.1 s; the planted one without a catch goes in its update.
    scene(8);
    EXPECT_EQ(count<HXFishingRod>(), 0u);
    EXPECT_EQ(c->holds().count(), 0u);
}

}  // namespace

namespace {

TEST_F(FingerLinesTest, AFastHandleWhooshesOncePerCountdown) {
    addDoll();
    ASSERT_TRUE(grumbo);
    auto* c = select<HXFishingRodController>("");
    scene(10);
    c->touchesBegin({touchAt(1, Point(10 * HXPTMRatio, 15 * HXPTMRatio))});
    auto rods = registry()->getObjectsKindOf<HXFishingRod>();
    ASSERT_EQ(rods.size(), 1u);
    rods[0]->rodBody()->SetLinearVelocity(b2Vec2(81, 0));
    // 1.3 less 0.05 a frame is below 0 on the 27th frame.
    int frames = 0;
    while (c->whooshes() == 0 && frames < 100) {
        c->playingSoundOfRod(kDt);
        ++frames;
    }
    EXPECT_EQ(frames, 27);
    for (int i = 0; i < 26; ++i) c->playingSoundOfRod(kDt);
    EXPECT_EQ(c->whooshes(), 1u);
    c->playingSoundOfRod(kDt);
    EXPECT_EQ(c->whooshes(), 2u);
    // A slow handle waits, checking every frame.
    rods[0]->rodBody()->SetLinearVelocity(b2Vec2(79, 0));
    for (int i = 0; i < 60; ++i) c->playingSoundOfRod(kDt);
    EXPECT_EQ(c->whooshes(), 2u);
    EXPECT_LT(c->timeOfPlaying(), 0);
}

}  // namespace

namespace {

TEST_F(FingerLinesTest, AHarpoonTipHooksFromFortyMetresASecondAndAWallTakesTheSpear) {
    addDoll();
    ASSERT_TRUE(grumbo);
    auto* c = select<HXHarpoonController>("");
    const Point finger(trunk().x - 150, trunk().y + 20);
    const b2Vec2 tip(0.05f, 3.7f);
    struct Case {
        float speed;
        bool hooks;
    } cases[] = {{39, false}, {40, true}};
    long id = 1;
    for (const Case& k : cases) {
        auto t = touchAt(id++, finger);
        c->touchesBegin({t});
        Ptr<HXHarpoon> h = newest<HXHarpoon>();
        ASSERT_TRUE(h);
        strike(h->harpoonBody(), tip, k.speed);
        scene(1);
        EXPECT_EQ(h->weldedPart() == grumbo->body(), k.hooks) << k.speed << " m/s";
        EXPECT_EQ(c->piercedHarpoonsCount(), k.hooks ? 1u : 0u) << k.speed << " m/s";
        EXPECT_EQ(grumbo->isTakenByUser(), k.hooks) << k.speed << " m/s";
        scene(5);
        EXPECT_EQ(h->weldedPart() == grumbo->body(), k.hooks) << k.speed << " m/s, a little later";
        c->touchesEnded({t});
        scene(10);
        EXPECT_EQ(count<HXHarpoon>(), 0u);
    }
    EXPECT_FALSE(grumbo->isTakenByUser()) << "the spear went with the finger";
    // Into the left wall, tip first: the spear sticks there.
    auto t = touchAt(id++, finger);
    c->touchesBegin({t});
    Ptr<HXHarpoon> h = newest<HXHarpoon>();
    ASSERT_TRUE(h);
    b2Body* spear = h->harpoonBody();
    // Turned by +90 degrees the tip points left and lies at (-y, x) from the origin.
    spear->SetTransform(b2Vec2(tip.y, HXWorldSize.y - 2 - tip.x), b2_pi / 2);  // high up, far from the doll
    spear->SetLinearVelocity(b2Vec2(-45, 0));
    scene(1);
    EXPECT_TRUE(h->isStuck());
    EXPECT_FALSE(h->weld()) << (h->weldedPart() ? grumbo->getSymbolicNameForPart(h->weldedPart()) : std::string("gone"));
    c->touchesEnded({t});
    scene(10);
}

TEST_F(FingerLinesTest, AHookedPartKickedHarderAndHarderTearsOutAsThePullPasses15000) {
    addDoll();
    ASSERT_TRUE(grumbo);
    long id = 1;
    for (bool ramp : {true, false}) {
        SCOPED_TRACE(ramp ? "growing kicks" : "one blow");
        auto* c = select<HXHarpoonController>("");
        const Point finger(trunk().x - 150, trunk().y + 20);
        auto t = touchAt(id++, finger);
        c->touchesBegin({t});
        Ptr<HXHarpoon> h = newest<HXHarpoon>();
        ASSERT_TRUE(h);
        strike(h->harpoonBody(), b2Vec2(0.05f, 3.7f), 45);
        scene(30);  // reeled in on its springy line
        if (ramp) {
            kickTillItTearsOut(h.get(), b2Vec2(1, 0));
            EXPECT_EQ(c->piercedHarpoonsCount(), 0u);
            EXPECT_FALSE(grumbo->isTakenByUser());
        } else {
            blowTooHardHolds(h.get(), b2Vec2(1, 0));
        }
        c->touchesEnded({t});
        scene(10);
        grumbo->resetPositionAtPoint(b2Vec2(HXWorldCenter.x, NewGrumbo::kStartY));
        scene(60);
    }
    for (bool ramp : {true, false}) {
        SCOPED_TRACE(ramp ? "rod, growing kicks" : "rod, one blow");
        auto* c = select<HXFishingRodController>("");
        scene(10);
        const Point finger(trunk().x, trunk().y + 7 * HXPTMRatio);
        auto t = touchAt(id++, finger);
        c->touchesBegin({t});
        Ptr<HXFishingRod> r = newest<HXFishingRod>();
        ASSERT_TRUE(r);
        strike(r->hookBody(), b2Vec2(0.05f, -0.9f), 55);
        scene(30);
        if (ramp) kickTillItTearsOut(r.get(), b2Vec2(0, -1));
        else blowTooHardHolds(r.get(), b2Vec2(0, -1));
        c->touchesEnded({t});
        scene(10);
        grumbo->resetPositionAtPoint(b2Vec2(HXWorldCenter.x, NewGrumbo::kStartY));
        scene(60);
    }
}

TEST_F(FingerLinesTest, ASecondHookTakesThePartOverAndADrunkDollIsNotMarkedHeld) {
    addDoll();
    ASSERT_TRUE(grumbo);
    auto* c = select<HXFishingRodController>("");
    scene(10);
    const Point above(trunk().x, trunk().y + 7 * HXPTMRatio);
    auto first = touchAt(1, above);
    c->touchesBegin({first});
    Ptr<HXFishingRod> a = newest<HXFishingRod>();
    ASSERT_TRUE(a);
    strike(a->hookBody(), b2Vec2(0.05f, -0.9f), 55);
    scene(1);
    ASSERT_EQ(a->weldedPart(), grumbo->body());
    EXPECT_TRUE(grumbo->isTakenByUser());
    auto second = touchAt(2, Point(above.x + 60, above.y));
    c->touchesBegin({second});
    Ptr<HXFishingRod> b = newest<HXFishingRod>();
    ASSERT_TRUE(b && b != a);
    strike(b->hookBody(), b2Vec2(0.05f, -0.9f), 55);
    scene(1);
    EXPECT_EQ(b->weldedPart(), grumbo->body());
    EXPECT_FALSE(registry()->isRegistered(a.get())) << "the first rod lost its catch and went";
    EXPECT_EQ(c->holds().count(), 1u);
    EXPECT_TRUE(grumbo->isTakenByUser());
    // Drunk, the doll hangs on the line but is not held.
    grumbo->alcoholEffect()->setAlcoholAmount(1);
    scene(1);
    EXPECT_EQ(b->weldedPart(), grumbo->body());
    EXPECT_FALSE(grumbo->isTakenByUser());
    grumbo->alcoholEffect()->setAlcoholAmount(0);
    c->touchesEnded({second});
    scene(10);
}

TEST_F(FingerLinesTest, ADartSticksFromTenMetresASecondAndNotAt9Point9) {
    addDoll();
    ASSERT_TRUE(grumbo);
    auto* c = select<HXTaserController>("");
    const Point finger(trunk().x - 120, trunk().y + 30);
    struct Case {
        float speed;
        bool sticks;
    } cases[] = {{9.9f, false}, {10, true}};
    long id = 1;
    for (const Case& k : cases) {
        clock->advance(0.31);
        auto t = touchAt(id++, finger);
        c->touchesBegin({t});
        Ptr<HXTaser> taser = newest<HXTaser>();
        ASSERT_TRUE(taser);
        strike(taser->taserBody(), b2Vec2(0.05f, 1.4f), k.speed);
        const float health = grumbo->health();
        scene(2);
        EXPECT_EQ(taser->isShoking(), k.sticks) << k.speed << " m/s";
        EXPECT_EQ(taser->weldedPart() == grumbo->body(), k.sticks) << k.speed << " m/s";
        EXPECT_EQ(grumbo->health() < health, k.sticks) << k.speed << " m/s";
        c->touchesEnded({t});
        scene(10);
        EXPECT_EQ(count<HXTaser>(), 0u);
    }
}

}  // namespace

