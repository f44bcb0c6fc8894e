// The cruise missile: where a drawn path sets it free, how it rides the dots and then flies
// on, how a homing missile turns, when it blows up, its exhaust files; and the controller
// that draws the path, stretches it beyond the screen edge, locks on the doll and launches.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "audio/HXAudioPlayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/framework/HXBindableAim.h"
#include "items/weapons/HXOutScreenPointer.h"
#include "items/weapons/HXTomahawk.h"
#include "items/weapons/HXTomahawkController.h"
#include "items/weapons/HXWeaponTrajectory.h"
#include "platform/Log.h"
#include "tests/items/SelectedControllerTestSupport.h"

namespace {
// Headings in the cases are written in degrees while the missile's angles are radians: 45 * kDeg
// is about 0.785.
constexpr float kDeg = kAnglePi / 180;

// The helpers chain: pathOf lays the dots, missileOn starts a missile on dot 0 and registers it,
// and missiles() counts what the registry still holds. A test that calls update itself controls
// each step of the flight; one that calls frames lets the scene run.
struct TomahawkTest : SelectedControllerTest {
    void SetUp() override {
        SelectedControllerTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would go on with a half-built scene.
        if (HasFatalFailure()) return;
        QKSpriteFrameCache* cache = QKSpriteFrameCache::sharedSpriteFrameCache();
        cache->addSpriteFramesWithFileTextureName("Trajectory.plist", "Trajectory.png");
        // All six crosshair names are bound to the TestBrick.png frame, so looking a crosshair up
        // by name works without its own artwork. TestBrick.png must be in the cache before this
        // runs.
        for (const char* name : {"Crosshair_0.png", "Crosshair_0_add.png", "Crosshair_1.png", "Crosshair_1_add.png",
                                 "Crosshair_2.png", "Crosshair_2_add.png"})
            cache->addSpriteFrameName(cache->spriteFrameByName("TestBrick.png"), name);
    }
    // A path from the point, one dot a metre (15 points) along each heading (degrees).
    static Ptr<HXWeaponTrajectory> pathOf(Point start, std::initializer_list<float> headings) {
        Ptr<HXWeaponTrajectory> t = HXWeaponTrajectory::node();
        Point p = start;
        t->addNewDotAtPosition(p);
        // Each dot is laid from the one before, so n headings give n + 1 dots: {0, 0} from (60,
        // 100) puts them at x = 60, 75 and 90.
        for (float h : headings) {
            p = p + Point(15 * std::cos(h * kDeg), 15 * std::sin(h * kDeg));
            t->addNewDotAtPosition(p);
        }
        return t;
    }
    // The dots' positions in path order, in points, the form angleArrayForPoints takes.
    static std::vector<Point> points(const HXWeaponTrajectory* t) {
        std::vector<Point> out;
        for (const auto& d : t->getPointsArray()) out.push_back(d->position());
        return out;
    }
    static Ptr<Dictionary> missileDefinition(Dictionary::Map keys = {}) {
        keys.emplace("ExplosionSpriteScale", Value(1.0f));
        return brickDefinition(std::move(keys), "TestTomahawk");
    }
    // Reads dot 0, so the path needs at least one dot. Positions go from points to metres at 15
    // points a metre: a dot at (60, 100) starts the missile at (4, 6.67). A failed init gives null
    // and registers nothing, which is why callers assert the result before using it.
    Ptr<HXTomahawk> missileOn(HXWeaponTrajectory* path, const Dictionary* def = nullptr) {
        // The default definition is held here so that it outlives the init call, which gets only a
        // bare pointer.
        Ptr<Dictionary> own = def ? nullptr : missileDefinition();
        auto m = make<HXTomahawk>();
        const Point p0 = path->getSpriteAtIndex(0)->position();
        if (!m->initWithDictionaryPositionUserData(def ? def : own.get(), b2Vec2(p0.x / 15, p0.y / 15), path))
            return nullptr;
        registry()->addNewObject(m.get());
        return m;
    }
    // Counts registry entries, not live objects: a missile that has blown up drops out of the
    // count even while a test still holds a Ptr to it.
    unsigned missiles() const { return static_cast<unsigned>(registry()->getObjectsKindOf<HXTomahawk>().size()); }
};

TEST_F(TomahawkTest, TheFirstTurnOfMoreThanThirtyDegreesSetsTheFreePoint) {
    struct Case {
        std::vector<float> headings;
        unsigned freeDot;
        const char* why;
    };
    // The turn is the difference of two headings brought into half a circle before it is held
    // against 30. From 170 to -170 the raw difference is -340, and adding 360 leaves 20, which is
    // gentle; from 170 to -150 it is -320, which leaves 40, which is sharp. The free dot is the
    // number of the last segment before the sharp turn, or n - 1 when there is none.
    const Case cases[] = {
        {{0, 0, 0, 0}, 4, "straight: the missile follows every dot (n - 1)"},
        {{0, 20, 40, 60}, 4, "turns of 20 degrees each are gentle"},
        {{0, 0, 45, 45}, 1, "a 45 degree turn between segments 1 and 2"},
        {{0, 40, 40}, 0, "a sharp turn right after the start"},
        {{0, 0, 0, -31}, 2, "a turn to the right counts by its size"},
        {{170, -170, -170}, 3, "20 degrees across the seam at 180 is gentle"},
        {{-170, 170, 170}, 3, "the same the other way"},
        {{170, -150, -150}, 0, "40 degrees across the seam is sharp"},
    };
    for (const Case& c : cases) {
        Ptr<HXWeaponTrajectory> path = HXWeaponTrajectory::node();
        Point p(200, 150);
        path->addNewDotAtPosition(p);
        for (float h : c.headings) {
            p = p + Point(15 * std::cos(h * kDeg), 15 * std::sin(h * kDeg));
            path->addNewDotAtPosition(p);
        }
        const HXTomahawk::PathAngles a = HXTomahawk::angleArrayForPoints(points(path.get()));
        EXPECT_EQ(a.freeDot, c.freeDot) << c.why;
        // One angle per dot, not per segment: four headings make five dots and five angles, the
        // last one filled with 0.
        ASSERT_EQ(a.angles.size(), c.headings.size() + 1) << c.why;
        EXPECT_NEAR(a.angles[0], c.headings.front() * kDeg, 1e-4f) << c.why;
        EXPECT_EQ(a.angles.back(), 0) << "the last dot has no segment";
    }
    // With no points there is no n - 1 to give; the answer must be 0 and not an unsigned count
    // wrapped below zero.
    EXPECT_EQ(HXTomahawk::angleArrayForPoints({}).freeDot, 0u);
}

TEST_F(TomahawkTest, TheMissileRidesOneDotAFrameThenFliesOnAlongTheSegmentBeforeTheTurn) {
    // Six dots heading right, then a 60 degree climb: free after segment 4.
    Ptr<HXWeaponTrajectory> path = pathOf(Point(60, 100), {0, 0, 0, 0, 0, 60, 60, 60});
    // Nine dots: 0 to 5 lie level at x = 60 to 135, and the climb starts at dot 5. The sharp turn
    // is between segments 4 and 5, so the free dot is 4.
    Ptr<HXTomahawk> m = missileOn(path.get());
    ASSERT_TRUE(m);
    b2Body* body = m->objBody();
    // Box2D moves a kinematic body by its set velocity alone, so neither gravity nor a knock bends
    // the flight.
    EXPECT_EQ(body->GetType(), b2_kinematicBody);
    EXPECT_EQ(m->freeDotNumber(), 4u);
    EXPECT_LT(m->sprite()->scaleY(), 0) << "a path that starts to the right turns the sprite over";
    ASSERT_TRUE(m->pointer());
    EXPECT_TRUE(m->pointer()->isActive());

    // update is called by hand with no physics step between, so the body's place after each call
    // is the one update gave it. The calls reach dots 2, 3 and 4, and the fourth finds no dot left
    // to ride and sets the missile free.
    m->update(kDt);
    EXPECT_NEAR(body->GetPosition().x * 15, path->getSpriteAtIndex(2)->position().x, 1e-3f) << "dot 1 is passed over";
    m->update(kDt);
    m->update(kDt);
    EXPECT_NEAR(body->GetPosition().x * 15, path->getSpriteAtIndex(4)->position().x, 1e-3f);
    EXPECT_EQ(m->currentState(), HXTomahawk::kFollowingPath);
    m->update(kDt);
    EXPECT_EQ(m->currentState(), HXTomahawk::kFlyingStraight);
    EXPECT_NEAR(body->GetLinearVelocity().x, 56, 1e-3f) << "on along segment 3, not up the climb";
    EXPECT_NEAR(body->GetLinearVelocity().y, 0, 1e-3f);
    EXPECT_TRUE(m->wasCorrected());
    EXPECT_FALSE(m->isExploded());

    // Targeted, the missile homes as soon as it is free.
    Ptr<HXWeaponTrajectory> second = pathOf(Point(60, 200), {0});
    // Two dots make the free dot 1, and the first update already looks to dot 2, so the missile is
    // free at once. No doll is added here: the target flag alone picks homing over straight
    // flight.
    Ptr<HXTomahawk> homing = missileOn(second.get());
    ASSERT_TRUE(homing);
    homing->setGrumboInTarget(true);
    homing->update(kDt);
    EXPECT_EQ(homing->currentState(), HXTomahawk::kHoming);
}

TEST_F(TomahawkTest, AHomingMissileTurnsAtPiAndFasterEveryTwoSecondsAndNeverLeavesForTheEdge) {
    struct Case {
        float heading, bearing, rate;
    };
    // The rate is a half turn a second toward the shorter side, and 0 when the bearing is all but
    // met, as at 0.005. From 3 to -3 the difference is -6, which is +0.28 the short way round, so
    // the turn is positive; from 0.1 to 6.0 it is 5.9, or -0.38, so negative. The last case is 0.1
    // short of half a circle and must still go the negative way.
    const Case cases[] = {{0, 0.005f, 0},         {0, 1, kAnglePi},         {0, -1, -kAnglePi},
                          {3, -3, kAnglePi},      {-3, 3, -kAnglePi},       {0.1f, 6.0f, -kAnglePi},
                          {6.0f, 0.1f, kAnglePi}, {kAnglePi / 2, 0.1f - kAnglePi / 2, -kAnglePi}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(HXTomahawk::turnRateForHeadingBearing(c.heading, c.bearing), c.rate)
            << c.heading << " -> " << c.bearing;

    addDoll();
    Ptr<HXWeaponTrajectory> path = pathOf(Point(30, 60), {0, 0});
    Ptr<HXTomahawk> m = missileOn(path.get());
    ASSERT_TRUE(m);
    m->setGrumboInTarget(true);
    float lastRate = 0;
    for (int i = 0; i < 45; ++i) {  // 4.5 s in steps of 0.1 s
        m->update(0.1f);
        lastRate = m->objBody()->GetAngularVelocity();
    }
    EXPECT_FLOAT_EQ(m->speedDirection(), 1.6f) << "two raises in 4.5 s";
    // The half turn a second is multiplied by the raised factor, about 5.03 radians a second. Only
    // the size is checked, as the sign depends on which side the doll lies.
    EXPECT_NEAR(std::fabs(lastRate), kAnglePi * 1.6f, 1e-4f);
    EXPECT_NEAR(m->objBody()->GetLinearVelocity().Length(), 56, 1e-3f);

    // Well past the left edge, where a missile flying straight would blow up. The two frames after
    // the update give a blast time to show before it is ruled out.
    m->objBody()->SetTransform(b2Vec2(-20, 5), 0);
    m->update(kDt);
    frames(2);
    EXPECT_FALSE(m->isExploded()) << "a homing missile comes back";

    Ptr<HXWeaponTrajectory> straightPath = pathOf(Point(30, 250), {0, 0});
    Ptr<HXTomahawk> straight = missileOn(straightPath.get());
    ASSERT_TRUE(straight);
    // Below the bottom edge. This missile has no target flag, so the same update and two frames
    // that left the homing one whole must end it.
    straight->objBody()->SetTransform(b2Vec2(16, -4), 0);
    EXPECT_TRUE(straight->outOfScreen());
    straight->update(kDt);
    frames(2);
    EXPECT_TRUE(straight->isExploded()) << "a straight one blows up leaving the screen";
    EXPECT_FALSE(straight->pointer()) << "its arrow is let go";
}

TEST_F(TomahawkTest, ItBlowsUpAtTheFirstObjectItMeets) {
    auto brick = objectWith(brickDefinition({}, "TestBrickTarget").get(), b2Vec2(8, 4));
    ASSERT_TRUE(brick);
    registry()->addNewObject(brick.get());
    // Without gravity the brick stays at (8, 4). The path runs level at 60 points, which is 4 m,
    // so the missile meets it head on.
    brick->objBody()->SetGravityScale(0);
    Ptr<HXWeaponTrajectory> path = pathOf(Point(15, 60), {0, 0});
    Ptr<HXTomahawk> m = missileOn(path.get());
    ASSERT_TRUE(m);
    for (int i = 0; i < 20 && !m->isExploded(); ++i) {
        // The step comes first so that a contact it finds is there for the update and the frame of
        // the same round.
        physics->step(kDt, 10, 3);
        m->update(kDt);
        frames(1);
    }
    EXPECT_TRUE(m->isExploded());
    EXPECT_LT(m->objBody() ? m->objBody()->GetPosition().x : 0, 8.0f) << "at the brick, not past it";
    EXPECT_EQ(m->tailSmoke(), nullptr) << "the exhaust is let go at the blast";
    EXPECT_EQ(missiles(), 0u) << "it left the registry";
}

TEST_F(TomahawkTest, ExhaustFilesNamedButMissingAreReportedOnce) {
    struct Case {
        const char* smoke;
        const char* fire;
        bool hasSmoke, hasFire;
        size_t logLines;
    };
    // The third case names a missing smoke file beside a good fire file: the one must be reported
    // and the other still load. A definition naming neither logs nothing, since only a named file
    // can be missing.
    const Case cases[] = {{nullptr, nullptr, false, false, 0},
                          {"TailSmoke.plist", "TailFire.plist", true, true, 0},
                          {"NoSuchSmoke.plist", "TailFire.plist", false, true, 1}};
    HXAudioPlayer::sharedPlayer();  // their start-up lines come before the capture
    HXGlobalStatistic::sharedStatistic();
    for (const Case& c : cases) {
        Dictionary::Map keys;
        if (c.smoke) keys.emplace("TailSmoke", Value(c.smoke));
        if (c.fire) keys.emplace("TailFire", Value(c.fire));
        Ptr<Dictionary> def = missileDefinition(std::move(keys));
        Ptr<HXWeaponTrajectory> path = pathOf(Point(60, 100), {0, 0});
        // A fresh capture for each case, opened just before the missile is made, so the newline
        // count covers that missile's messages alone.
        LogCapture log;
        Ptr<HXTomahawk> m = missileOn(path.get(), def.get());
        ASSERT_TRUE(m);
        const std::string& text = log.text();
        EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), c.logLines) << text;
        if (c.logLines) {
            EXPECT_TRUE(log.contains(c.smoke)) << text;
        }
        EXPECT_EQ(m->tailSmoke() != nullptr, c.hasSmoke);
        EXPECT_EQ(m->tailFire() != nullptr, c.hasFire);
        // Ends this case's missile so that it isn't still flying when the next one is made.
        m->explode();
    }
    LogCapture log;
    auto lost = make<HXTomahawk>();
    // Init refuses a null path and says so in the log.
    EXPECT_FALSE(lost->initWithDictionaryPositionUserData(missileDefinition().get(), b2Vec2(5, 5), nullptr));
    EXPECT_TRUE(log.contains("without a drawn path")) << log.text();
}

TEST_F(TomahawkTest, StretchedPathsReachJustBeyondTheEdgeBehindTheirStart) {
    struct Case {
        Point p0, p1;
        float lastX, lastY;  // metres, the point beyond the edge
        size_t count;
    };
    // The stretch goes on back from the start, a metre at a time, until a point lies more than 4 m
    // outside the world. From 4 m the points are 3, 2 and so on to -5, nine in all, as -4 is not
    // yet beyond. From 20 m up they are 21 to 26, six in all.
    const Case cases[] = {
        {{60, 100}, {75, 100}, -5, 100 / 15.0f, 9},  // heading right from 4 m: back to -5 m
        {{240, 300}, {240, 285}, 16, 26, 6},         // heading down from 20 m: up to 26 m
    };
    for (const Case& c : cases) {
        auto pts = HXTomahawkController::stretchPointsFor(c.p0, c.p1, 15, HXWorldSize);
        ASSERT_EQ(pts.size(), c.count);
        EXPECT_NEAR(pts.back().x, c.lastX, 1e-3f);
        EXPECT_NEAR(pts.back().y, c.lastY, 1e-3f);
        // The first point mirrors the second dot through the start: for 60 and 75 it is 45, or 3
        // m.
        EXPECT_NEAR(pts.front().x, (2 * c.p0.x - c.p1.x) / 15, 1e-3f) << "nearest first";
    }
    // The path climbs to the right, so it is stretched down and to the left. The start is (16,
    // 10.67) in metres, nearer to the bottom limit than to the left one, and passing either limit
    // is enough to stop.
    auto diagonal = HXTomahawkController::stretchPointsFor(Point(240, 160), Point(255, 175), 15, HXWorldSize);
    ASSERT_FALSE(diagonal.empty());
    const b2Vec2 last = diagonal.back(), before = diagonal[diagonal.size() - 2];
    EXPECT_TRUE(last.x < -4 || last.y < -4) << "the last point lies beyond the edge";
    EXPECT_FALSE(before.x < -4 || before.y < -4) << "and only the last";
}

TEST_F(TomahawkTest, ADrawnPathLaunchesFromBeyondTheEdgeAndATapLaunchesNothing) {
    auto* c = select<HXTomahawkController>("TestTomahawkDefinition");
    HXWeaponTrajectory* path = c->weaponTrajectory();
    ASSERT_TRUE(path);
    EXPECT_EQ(path->parent(), layer.get());

    // A tap: one dot, nothing launched, the dot cleaned away.
    auto tap = touchAt(1, Point(200, 200));
    layer->touchesBeganWithEvent({tap}, nullptr);
    layer->touchesEndedWithEvent({tap}, nullptr);
    // Time for a launch to happen, so that finding no missile means something.
    frames(3);
    EXPECT_EQ(missiles(), 0u);
    frames(30);
    EXPECT_EQ(path->getArrayCount(), 0u) << "faded and removed 0.4 s later";
    auto early = touchAt(2, Point(200, 200));
    layer->touchesBeganWithEvent({early}, nullptr);
    EXPECT_EQ(path->getArrayCount(), 0u) << "no new path within a second of the last";
    layer->touchesEndedWithEvent({early}, nullptr);
    frames(70);
    ASSERT_EQ(c->currentTrajectoryState(), HXTomahawkController::kReady);

    // A path heading right from 4 m: each move adds at most one dot a metre on.
    auto finger = touchAt(3, Point(60, 100));
    layer->touchesBeganWithEvent({finger}, nullptr);
    // Dots are laid 15 points apart, not at the finger. 70 is only 10 past the first dot and adds
    // none; 120 has room for several but adds one, at 75; 130 adds the one at 90.
    for (float x : {70.0f, 120.0f, 130.0f}) {
        finger->moveTo(QKDirector::sharedDirector()->convertToUI(Point(x, 100)), 0);
        layer->touchesMovedWithEvent({finger}, nullptr);
    }
    ASSERT_EQ(path->getArrayCount(), 3u + 9u) << "three drawn dots and nine to beyond the left edge";
    EXPECT_TRUE(c->trajectoryStretched());
    // The stretch goes in front of the drawn dots, so the order runs from beyond the edge to the
    // finger: indices 0 to 8 are x = -75 to 45, and 9 to 11 are 60, 75 and 90.
    EXPECT_NEAR(path->getSpriteAtIndex(0)->position().x, -75, 1e-3f);
    EXPECT_NEAR(path->getSpriteAtIndex(11)->position().x, 90, 1e-3f);
    layer->touchesEndedWithEvent({finger}, nullptr);
    frames(1);
    ASSERT_EQ(missiles(), 1u);
    HXTomahawk* m = registry()->getObjectsKindOf<HXTomahawk>()[0].get();
    EXPECT_NEAR(m->objBody()->GetPosition().x, -5, 1e-3f) << "the start is the dot beyond the edge";
    EXPECT_FALSE(m->grumboInTarget());
    EXPECT_TRUE(path->isFading());
    EXPECT_EQ(path->getSpriteAtIndex(5)->opacity(), 255) << "the stretch shows fully at the launch";

    // Longer than the one-second hold, so the refusal that follows comes from the flying missile
    // and not from the hold.
    frames(70);
    auto refused = touchAt(4, Point(300, 200));
    layer->touchesBeganWithEvent({refused}, nullptr);
    EXPECT_EQ(c->currentTrajectoryState(), HXTomahawkController::kReady) << "no path while a missile flies";
    layer->touchesEndedWithEvent({refused}, nullptr);

    c->gameDidResetObjects();
    frames(2);
    EXPECT_EQ(missiles(), 0u) << "a reset blows every missile up";
    EXPECT_TRUE(c->tomahawks().empty());
    // A reset while a path is being drawn wipes it and holds the next one back for a second.
    frames(70);
    auto drawing = touchAt(5, Point(200, 200));
    layer->touchesBeganWithEvent({drawing}, nullptr);
    ASSERT_EQ(c->currentTrajectoryState(), HXTomahawkController::kDrawing);
    c->gameDidResetObjects();
    layer->touchesEndedWithEvent({drawing}, nullptr);
    // The touch refused after these 52 frames must not start the second over: only ten frames
    // later, at 62, a new path is allowed.
    frames(52);
    auto soon = touchAt(6, Point(200, 200));
    layer->touchesBeganWithEvent({soon}, nullptr);
    EXPECT_EQ(path->getArrayCount(), 0u) << "no path 0.87 s after the reset";
    layer->touchesEndedWithEvent({soon}, nullptr);
    frames(10);
    auto again = touchAt(7, Point(200, 200));
    layer->touchesBeganWithEvent({again}, nullptr);
    EXPECT_EQ(path->getArrayCount(), 1u) << "a new path 1.03 s after the reset";
    layer->touchesEndedWithEvent({again}, nullptr);
}

TEST_F(TomahawkTest, APathReachingTheDollLocksOnAndWaitsForTheCrosshair) {
    addDoll();
    auto* c = select<HXTomahawkController>("TestTomahawkDefinition");
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    // Level with the trunk and 8 m to its left, so each metre of drawing brings the path a metre
    // nearer.
    const Point start((trunk.x - 8) * 15, trunk.y * 15);
    auto finger = touchAt(1, start);
    layer->touchesBeganWithEvent({finger}, nullptr);
    // Twelve moves would carry the finger 4 m past the trunk. The dot 2 m short is still outside
    // the 1.68 m reach and the dot 1 m short is inside, so the seventh move locks on and the last
    // five add nothing.
    for (int i = 1; i <= 12; ++i) {
        finger->moveTo(QKDirector::sharedDirector()->convertToUI(Point(start.x + 15 * i, start.y)), 0);
        layer->touchesMovedWithEvent({finger}, nullptr);
    }
    EXPECT_TRUE(c->grumboWasTargeted());
    ASSERT_TRUE(c->aim());
    const float lastX = c->weaponTrajectory()->getLastSprite()->position().x / 15;
    EXPECT_NEAR(lastX, trunk.x - 1, 1e-3f) << "no dot after the one within 1.68 m of the trunk";
    layer->touchesEndedWithEvent({finger}, nullptr);
    frames(3);
    EXPECT_EQ(missiles(), 0u) << "the launch waits for the crosshair's animation";
    EXPECT_FALSE(HXGlobalStatistic::sharedStatistic()->isAchievementReached("CruiseMissile"));
    // The test ends the crosshair's animation by hand; the waiting launch goes ahead on the next
    // frame.
    c->aim()->setAimAnimationCompleted(true);
    frames(1);
    ASSERT_EQ(missiles(), 1u);
    EXPECT_TRUE(registry()->getObjectsKindOf<HXTomahawk>()[0]->grumboInTarget());
    // The achievement comes with the launch, not with the lock: it was still unreached while the
    // missile waited.
    EXPECT_TRUE(HXGlobalStatistic::sharedStatistic()->isAchievementReached("CruiseMissile"));
    // The launch clears the lock, while the missile keeps its own target flag.
    EXPECT_FALSE(c->grumboWasTargeted());
}
}  // namespace
