// Throwing and shooting: the dotted preview of a throw (its dots on the path, their count,
// spacing and sizes, paths that never land), the pool of previews, the drag-to-throw
// controller (the thrown object follows the dots), the swipe controller and the aim.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "items/framework/HXAim.h"
#include "items/framework/HXBindableAim.h"
#include "items/framework/HXMissileObjectController.h"
#include "items/framework/HXTrajectoryCache.h"
#include "items/framework/HXTrajectoryObjectController.h"
#include "platform/ClassRegistry.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// Fixture for the throwing tests. It gives the test items their pictures, holds the selected
// controller and offers shortcuts to start a preview and to list the thrown objects.
struct ThrowTest : ItemsTest {
    void SetUp() override {
        ItemsTest::SetUp();
        // The dot and the ball share the brick's picture here; the art is not what is tested.
        QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
        for (const char* name : {"Dot.png", "TestThrowBall.png", "TestMissile.png", "Crosshair_0.png",
                                 "Crosshair_0_add.png", "Crosshair_1.png", "Crosshair_1_add.png", "Crosshair_2.png",
                                 "Crosshair_2_add.png"})
            frames->addSpriteFrameName(frames->spriteFrameByName("TestBrick.png"), name);
    }
    // The layer lets go of the controller while both still exist. The base's teardown comes last
    // because the layer is used here.
    void TearDown() override {
        if (controller) layer->setSelectedItemController(nullptr);
        controller = nullptr;
        ItemsTest::TearDown();
    }

    Ptr<HXGameItemController> controller;
    // Builds a controller from the item's name and makes it the layer's selected one, so touches
    // sent to the layer reach it. The class registry creates it by name, and the temporary C() is
    // there just to supply that name. The returned pointer is borrowed: the fixture's member keeps
    // the object, and the next select replaces it.
    template <class C>
    C* select(const char* item, Dictionary::Map keys) {
        Dictionary::Map all{{"InfoDictionary", Value(std::string(item) + "Definition")}};
        // Copied after the default entry, so a test may also override InfoDictionary itself.
        for (auto& [k, v] : keys) all[k] = v;
        auto description = Dictionary::create(std::move(all));
        controller = ptr_cast<HXGameItemController>(ClassRegistry::shared().create(C().className()));
        EXPECT_TRUE(controller && controller->initWithDictionary(description.get()));
        layer->setSelectedItemController(controller.get());
        return static_cast<C*>(controller.get());
    }
    // A preview with moves shown at once (no gliding), as a controller would start it.
    static HXTrajectoryDrawer* drawer(Point start, float speed, float angleDegrees, float gravity) {
        // The drawer belongs to the shared pool, not to the caller, and counts as occupied until
        // it is stopped. Speed and gravity are in points, the angle in degrees.
        HXTrajectoryDrawer* d = HXTrajectoryCache::sharedCache()->getTrajectoryDrawer();
        const float a = angleDegrees * b2_pi / 180;
        d->setStartPoint(start);
        d->setStartSpeed(speed);
        d->setCosA(std::cos(a));
        d->setSinA(std::sin(a));
        d->setGravityFactor(gravity);
        d->setDensity(20);
        d->setMoveAnimated(false);
        d->startDrawing();
        return d;
    }
    // Returns a copy that holds references, so a loop over it is not disturbed when the registry
    // changes.
    std::vector<Ptr<HXGameObject>> objects() const { return registry()->gameObjects(); }
};
}  // namespace

TEST_F(ThrowTest, PreviewDotsLieOnThePathOneStepApartAndShrinkAlongIt) {
    // The step below is 1 / density just at this scale, so another content scale would make the
    // expected numbers wrong.
    ASSERT_EQ(qkContentScaleFactor(), 1.0f);
    HXTrajectoryDrawer* d = drawer(Point(100, 50), 300, 45, 450);
    d->update(0.05f);
    const float h = 0.05f;  // 1 / density at scale 1
    EXPECT_FLOAT_EQ(d->dotStep(), h);
    // T is the later root of 50 + vy·t − 225·t² = 0. With vy about 212.1 it is (212.1 + 300) /
    // 450, about 1.138 s, which at 0.05 s a step gives 22.8, rounded up to 23 dots. The last dot,
    // at 1.15 s, therefore lies slightly past the landing.
    const double T = d->flightTime();
    const double vy = 300 * std::sin(b2_pi / 4);
    EXPECT_NEAR(T, (vy + std::sqrt(2 * 450 * 50 + vy * vy)) / 450, 1e-4);
    const unsigned n = d->placedDotsCount();
    EXPECT_EQ(n, static_cast<unsigned>(std::ceil(T / h))) << "a dot a step until the path lands";
    for (unsigned j = 0; j < n; ++j) {
        const float t = (j + 1) * h;  // the first dot is one step along, not at the start
        const Point p = d->dots()[j]->position();
        EXPECT_NEAR(p.x, d->Fx(t), 0.01f) << j;
        EXPECT_NEAR(p.y, d->Fy(t), 0.01f) << j;
        EXPECT_TRUE(d->dots()[j]->visible());
        // With n = 23 the scale falls evenly from 22 / 23, about 0.96, at the first dot to 22 ·
        // 0.3 / 23, about 0.29, at the last one.
        EXPECT_NEAR(d->dots()[j]->scale(), ((n - 1) - j * (1 - 0.3f)) / n, 1e-5f) << j;
    }
    EXPECT_NEAR(d->dots()[1]->position().x - d->dots()[0]->position().x, 300 * std::cos(b2_pi / 4) * h, 0.01f);
    EXPECT_NEAR(d->dots().front()->scale(), (n - 1.0f) / n, 1e-5f);
    EXPECT_NEAR(d->dots().back()->scale(), (n - 1) * 0.3f / n, 1e-5f);
    // The exact peak is 50 + 45000 / 900 = 100, reached at about 0.47 s. The dots fall beside that
    // moment, hence the wide tolerance.
    EXPECT_NEAR(d->maxY(), 50 + vy * vy / (2 * 450), 5) << "the highest sampled point";
    // The end point comes from the exact flight time and so sits on y = 0, unlike the last dot,
    // which may be below it.
    const Point end = d->getEndPoint();
    EXPECT_NEAR(end.y, 0, 0.01f);
    EXPECT_NEAR(end.x, d->Fx(static_cast<float>(T)), 0.01f);
}

TEST_F(ThrowTest, PreviewLimitsItsDots) {
    struct Case {
        const char* what;
        float gravity;
        bool gravityOff;
        unsigned fixed;
        bool half;
        unsigned expected;  // 0: a third of the full flight's dots
    } cases[] = {
        {"five fixed dots however long the flight", 450, false, 5, false, 5},
        {"no world gravity: an almost straight line, at most 60 dots", 450, true, HXTrajectoryDrawer::kNoDotsLimit,
         false, 60},
        {"the half drawer draws the first third of the flight", 450, false, HXTrajectoryDrawer::kNoDotsLimit, true, 0},
    };
    for (const Case& c : cases) {
        // Set before the drawer is started, so both its flight time and its dots are worked out
        // under the case's gravity.
        HXModHandler::sharedHandler()->setIsGravitationEnabled(!c.gravityOff);
        HXTrajectoryDrawer* d = drawer(Point(100, 300), 200, 60, c.gravity);
        // Read before the limits are set, since the half drawer's expected count is a third of the
        // unlimited flight. Here the flight lasts about 1.60 s, so 0.534 / 0.05 = 10.7 gives 11
        // dots, while the whole flight would take 33.
        const double full = d->flightTime();
        d->setFixedDotsCount(c.fixed);
        d->setHalfDrawer(c.half);
        d->update(0.05f);
        const unsigned expected = c.expected ? c.expected : static_cast<unsigned>(std::ceil(full / 3 / 0.05));
        EXPECT_EQ(d->placedDotsCount(), expected) << c.what;
        // Stopping frees the drawer for the pool, so the next case may get the same one back.
        d->stopDrawing();
        EXPECT_FALSE(d->isOccupated());
        for (const auto& dot : d->dots()) EXPECT_FALSE(dot->visible()) << c.what << ": a plain stop hides at once";
    }
    // The mod handler is shared and outlives this test, so gravity is switched on again for the
    // tests that follow.
    HXModHandler::sharedHandler()->setIsGravitationEnabled(true);
}

TEST_F(ThrowTest, PathsThatNeverLandGiveNoNaNs) {
    // Gravity 0 (a drawer's value at creation) from below y = 0; a start below y = 0 that
    // falls away; a start above with no gravity at all.
    struct Case {
        // The two ways to a NaN are a division by zero gravity and a negative number under the
        // root. In the last case that number is 10² − 2 · 450 · 40 = −35900. Without gravity the
        // 60-dot cap applies, and a path that starts below y = 0 and falls away may show no dot.
        float gravity, startY, speed, angle;
        unsigned most;
    } cases[] = {{0, -40, 0, 90, 60}, {0, -40, 300, 30, 60}, {450, -40, 100, -90, 0}, {450, -40, 10, 90, 0}};
    for (const Case& c : cases) {
        HXTrajectoryDrawer* d = drawer(Point(100, c.startY), c.speed, c.angle, c.gravity);
        d->update(0.05f);
        EXPECT_TRUE(std::isfinite(d->flightTime()));
        EXPECT_LE(d->placedDotsCount(), c.most);
        const Point end = d->getEndPoint();
        EXPECT_TRUE(std::isfinite(end.x) && std::isfinite(end.y));
        // Goes over the whole set of dots, not just the placed ones, so a bad position left in a
        // hidden dot is caught as well.
        for (const auto& dot : d->dots())
            EXPECT_TRUE(std::isfinite(dot->position().x) && std::isfinite(dot->position().y));
        d->stopDrawing();
    }
}

TEST_F(ThrowTest, PoolHandsOutTenPreviewsThenNoneUntilOneStops) {
    HXTrajectoryCache* pool = HXTrajectoryCache::sharedCache();
    std::vector<HXTrajectoryDrawer*> taken;
    for (unsigned i = 0; i < HXTrajectoryCache::kPoolSize; ++i) {
        HXTrajectoryDrawer* d = pool->getTrajectoryDrawer();
        ASSERT_TRUE(d);
        // A value unlike the default, so that the reset checked below has something to undo.
        d->setScaleRatio(0.9f);
        d->startDrawing();
        taken.push_back(d);
    }
    EXPECT_EQ(pool->getTrajectoryDrawer(), nullptr) << "all ten in use: the pool gives up, it does not spin";
    // An animated stop must also free the drawer at once: the pool is asked again with no update
    // in between, and just this one is available.
    taken[3]->stopDrawingAnimated(true);
    HXTrajectoryDrawer* again = pool->getTrajectoryDrawer();
    EXPECT_EQ(again, taken[3]);
    EXPECT_FLOAT_EQ(again->scaleRatio(), 0.3f) << "handed out reset";
    EXPECT_FLOAT_EQ(again->gravityFactor(), 1.0f) << "a stop leaves gravity 1";
}

TEST_F(ThrowTest, DragShowsThePreviewAndTheReleaseThrowsAlongIt) {
    auto* c = select<HXTrajectoryObjectController>("TestThrowBall", {{"Speed", Value(6.0f)}});
    auto finger = touchAt(1, Point(300, 150));
    layer->touchesBeganWithEvent({finger}, nullptr);
    HXTrajectoryDrawer* d = c->drawerForTouch(finger.get());
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isOccupated());
    // The preview works in points and the physics in metres, at 15 points a metre, so a gravity of
    // 30 becomes 450.
    EXPECT_FLOAT_EQ(d->gravityFactor(), 30 * 15);
    EXPECT_FLOAT_EQ(d->startSpeed(), 0);
    // Touches carry UI coordinates, so the stage point is converted first. The drag is (−40, −30),
    // 50 points long, which gives a speed of 300 and the direction (−0.8, −0.6).
    finger->moveTo(QKDirector::sharedDirector()->convertToUI(Point(260, 120)), 0.1);
    layer->touchesMovedWithEvent({finger}, nullptr);
    EXPECT_FLOAT_EQ(d->startSpeed(), 50 * 6) << "drag of 50 points times the speed";
    EXPECT_NEAR(d->cosA(), -0.8f, 1e-5f);
    EXPECT_NEAR(d->sinA(), -0.6f, 1e-5f) << "away from where the finger went down";
    // With gliding switched off, one update puts the dots at their final places, which makes them
    // exact enough to compare with the flight.
    d->setMoveAnimated(false);
    d->update(0.05f);
    ASSERT_GE(d->placedDotsCount(), 3u);
    // Copied now, because the release stops the drawer and its dots are no longer this throw's to
    // read.
    std::vector<Point> dots;
    for (unsigned i = 0; i < d->placedDotsCount(); ++i) dots.push_back(d->dots()[i]->position());

    layer->touchesEndedWithEvent({finger}, nullptr);
    EXPECT_FALSE(d->isOccupated());
    ASSERT_EQ(objects().size(), 1u);
    b2Body* ball = objects()[0]->objBody();
    // The ball starts where the finger was lifted, not where it went down. Its velocity is the
    // drag times the speed in metres: −240 / 15 = −16 and −180 / 15 = −12.
    EXPECT_NEAR(ball->GetPosition().x * 15, 260, 0.01f);
    EXPECT_NEAR(ball->GetPosition().y * 15, 120, 0.01f);
    EXPECT_NEAR(ball->GetLinearVelocity().x, -40 * 6 / 15.0f, 1e-4f);
    EXPECT_NEAR(ball->GetLinearVelocity().y, -30 * 6 / 15.0f, 1e-4f);
    // The flight follows the dots: after each dot's time the ball is on it.
    for (size_t i = 0; i < 3; ++i) {
        // Dots are 0.05 s apart, which is three steps of 1/60 s. Box2D integrates step by step and
        // falls a little below the exact curve, about 0.56 points by the third dot, so the
        // tolerance of 1.5 leaves room for that.
        for (int s = 0; s < 3; ++s) physics->step(1.0f / 60, 10, 3);
        EXPECT_NEAR(ball->GetPosition().x * 15, dots[i].x, 1.5f) << i;
        EXPECT_NEAR(ball->GetPosition().y * 15, dots[i].y, 1.5f) << i;
    }
}

TEST_F(ThrowTest, ThrowGestureEdges) {
    // A tap throws at the release point with no speed.
    auto* c = select<HXTrajectoryObjectController>("TestThrowBall", {{"MultiTouchEnabled", Value(false)},
                                                                     {"touchDelay", Value(2.0f)}});
    auto tap = touchAt(1, Point(200, 200));
    layer->touchesBeganWithEvent({tap}, nullptr);
    auto second = touchAt(2, Point(100, 200));
    layer->touchesBeganWithEvent({second}, nullptr);
    EXPECT_EQ(c->previewsCount(), 1u) << "one finger at a time without multi-touch";
    // Both fingers are lifted in one event, but the second one had no preview, so a single object
    // is thrown.
    layer->touchesEndedWithEvent({tap, second}, nullptr);
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_EQ(objects()[0]->objBody()->GetLinearVelocity().Length(), 0);
    // The delay counts from the release.
    auto again = touchAt(3, Point(200, 200));
    // No time passes between the release above and this touch, so the whole delay is still to run.
    // Its own release must then cope with a finger that has no preview.
    layer->touchesBeganWithEvent({again}, nullptr);
    EXPECT_EQ(c->previewsCount(), 0u) << "within the 2 s delay no preview starts";
    layer->touchesEndedWithEvent({again}, nullptr);
    // A release outside the world throws nothing.
    c = select<HXTrajectoryObjectController>("TestThrowBall", {});
    auto out = touchAt(4, Point(200, 200));
    layer->touchesBeganWithEvent({out}, nullptr);
    // Far outside the world on both axes. The count of 1 checked below is still the ball from the
    // first tap, and the preview must be given back although nothing was thrown.
    out->moveTo(QKDirector::sharedDirector()->convertToUI(Point(-300, 900)), 0.1);
    layer->touchesMovedWithEvent({out}, nullptr);
    layer->touchesEndedWithEvent({out}, nullptr);
    EXPECT_EQ(objects().size(), 1u);
    EXPECT_EQ(c->previewsCount(), 0u);
}

TEST_F(ThrowTest, RotateToNearestGroundSideTurnsTheThrowToTheWallItReaches) {
    auto* c = select<HXTrajectoryObjectController>("TestThrowBall", {{"rotateToNearestGroundSide", Value(true)},
                                                                     {"LinearParameters", point(1, 1)}});
    // A throw straight up at speed 10 from mid-stage rises by about 0.1 points and lands where it
    // began, far from the side walls and the top. That leaves the floor, angle 0.
    HXTrajectoryDrawer* d = drawer(Point(240, 100), 10, 90, 450);
    d->update(0.05f);
    EXPECT_FLOAT_EQ(c->angleForThrow(d), 0);
    // The setters overwrite the computed path without another update, so each wall can be tried
    // alone. The path is vertical, so moving its start also moves its end.
    d->setMaxY((HXWorldSize.y - 1) * 15);
    d->setStartX(2);  // would end at the left wall too: the top wins
    EXPECT_FLOAT_EQ(c->angleForThrow(d), b2_pi);
    // Clearing the height takes the top out of the choice, and the left wall, still in reach from
    // x = 2, decides.
    d->setMaxY(0);
    EXPECT_FLOAT_EQ(c->angleForThrow(d), -b2_pi / 2);
    d->setStartX(HXWorldSize.x * 15);
    EXPECT_FLOAT_EQ(c->angleForThrow(d), b2_pi / 2);
    d->stopDrawing();
}

TEST_F(ThrowTest, SwipeShootsAlongItsLastStretchAndATapAtTheTorso) {
    // A tap has no stretch to take a direction from and is aimed at the doll's torso, so the
    // second half of the test needs him on the stage.
    addDoll();
    auto* c = select<HXMissileObjectController>("TestMissile", {{"Speed", Value(40.0f)},
                                                                {"AngularVelocity", Value(2.0f)}});
    auto finger = touchAt(1, Point(50, 50));
    layer->touchesBeganWithEvent({finger}, nullptr);
    for (Point p : {Point(100, 50), Point(150, 100), Point(160, 120), Point(170, 140)}) {
        finger->moveTo(QKDirector::sharedDirector()->convertToUI(p), 0.1);
        layer->touchesMovedWithEvent({finger}, nullptr);
    }
    // Five positions were touched and the last three are kept: (150,100), (160,120) and (170,140).
    // The shot follows the line from the oldest kept point to the release, (20, 40) or about 63
    // degrees, so the flat start of the swipe does not bend it.
    ASSERT_EQ(c->recordForTouch(finger.get())->points.size(), 3u);
    layer->touchesEndedWithEvent({finger}, nullptr);
    ASSERT_EQ(objects().size(), 1u);
    b2Body* shot = objects()[0]->objBody();
    EXPECT_NEAR(shot->GetPosition().x * 15, 170, 0.01f);
    const b2Vec2 v = shot->GetLinearVelocity();
    EXPECT_NEAR(v.Length(), 40, 1e-3f);
    EXPECT_NEAR(std::atan2(v.y, v.x), std::atan2(40.0f, 20.0f), 1e-4f) << "along (150,100) -> (170,140) only";
    EXPECT_NEAR(shot->GetAngle(), std::atan2(40.0f, 20.0f), 1e-4f);
    EXPECT_FLOAT_EQ(shot->GetAngularVelocity(), 2) << "no spread: exactly the spin";

    auto tap = touchAt(2, Point(40, 200));
    layer->touchesBeganWithEvent({tap}, nullptr);
    layer->touchesEndedWithEvent({tap}, nullptr);
    ASSERT_EQ(objects().size(), 2u);
    const b2Vec2 torso = grumbo->body()->GetPosition();
    // The torso is brought to points first, because the tap is given in points and the two must
    // share a unit before they are subtracted.
    const b2Vec2 toTorso = b2Vec2(torso.x * 15 - 40, torso.y * 15 - 200);
    const b2Vec2 tv = objects()[1]->objBody()->GetLinearVelocity();
    EXPECT_NEAR(std::atan2(tv.y, tv.x), std::atan2(toTorso.y, toTorso.x), 1e-3f);
}

TEST_F(ThrowTest, AnItemOfTwoObjectsThrowsAndShootsThemInTurn) {
    // The controller's item a list: each throw or shot makes the one not made last time.
    const Value names = Value(Array::create({Value("TestThrowBallDefinition"), Value("TestRockDefinition")}));
    // Makes four releases with a fresh controller and returns the definition names of the objects
    // in the order they appeared. It builds the controller from a plain class name because the
    // item here is a list, which select does not take as its name.
    auto kindsOfARow = [&](const char* className, bool drag) {
        controller = ptr_cast<HXGameItemController>(ClassRegistry::shared().create(className));
        EXPECT_TRUE(controller && controller->initWithDictionary(Dictionary::create({{"InfoDictionary", names}}).get()));
        layer->setSelectedItemController(controller.get());
        // Clears what the previous controller made, so that the result holds this round's objects
        // alone.
        registry()->removeAllObjects();
        std::vector<std::string> kinds;
        std::set<HXGameObject*> seen;
        for (int i = 0; i < 4; ++i) {
            // Each release has its own finger id and its own place, 90 points from the last, which
            // keeps the objects apart.
            auto finger = touchAt(i + 1, Point(60 + 90 * i, 200));
            layer->touchesBeganWithEvent({finger}, nullptr);
            if (drag) {
                finger->moveTo(QKDirector::sharedDirector()->convertToUI(Point(40 + 90 * i, 190)), 0.1);
                layer->touchesMovedWithEvent({finger}, nullptr);
            }
            layer->touchesEndedWithEvent({finger}, nullptr);
            for (const auto& o : objects())  // the new one (the registry may let an older one go)
                if (seen.insert(o.get()).second) kinds.push_back(o->objectDefinitionName());
        }
        // The layer drops the controller before the fixture's reference goes, in the same order as
        // in the teardown.
        layer->setSelectedItemController(nullptr);
        controller = nullptr;
        return kinds;
    };
    for (auto [className, drag] : {std::pair{"HXTrajectoryObjectController", true}, std::pair{"HXMissileObjectController", false}}) {
        SCOPED_TRACE(className);
        const std::vector<std::string> kinds = kindsOfARow(className, drag);
        ASSERT_EQ(kinds.size(), 4u) << "one object a release";
        // Comparing neighbours is enough with two kinds and does not fix which of them comes
        // first.
        for (size_t i = 1; i < kinds.size(); ++i) EXPECT_NE(kinds[i], kinds[i - 1]) << i;
    }
}

TEST_F(ThrowTest, SwipeEdges) {
    // The release is the sole point of the swipe and equals the torso, so the difference is zero
    // in both ways of aiming. The result must be a plain zero vector, not a normalised one full of
    // NaN.
    EXPECT_EQ(HXMissileObjectController::shotDirection({Point(5, 5)}, Point(5, 5)), b2Vec2(0, 0))
        << "a tap on the torso point: no direction, angle 0";
    auto* c = select<HXMissileObjectController>("TestMissile", {{"MultiTouchEnabled", Value(false)}});
    auto one = touchAt(1, Point(100, 100));
    auto two = touchAt(2, Point(200, 100));
    // Both fingers arrive in the same event, so the limit must hold within one batch and not just
    // between events.
    layer->touchesBeganWithEvent({one, two}, nullptr);
    EXPECT_EQ(c->recordsCount(), 1u);
    layer->touchesEndedWithEvent({one, two}, nullptr);
    EXPECT_EQ(objects().size(), 1u);
    // A swipe that ends outside the world shoots nothing.
    auto out = touchAt(3, Point(100, 100));
    layer->touchesBeganWithEvent({out}, nullptr);
    out->moveTo(QKDirector::sharedDirector()->convertToUI(Point(2000, -500)), 0.1);
    layer->touchesMovedWithEvent({out}, nullptr);
    layer->touchesEndedWithEvent({out}, nullptr);
    // Still the single shot from above. The record of the failed swipe is dropped as well, so a
    // finger leaves nothing behind.
    EXPECT_EQ(objects().size(), 1u);
    EXPECT_EQ(c->recordsCount(), 0u);
}

TEST_F(ThrowTest, AimBlinksThenPulsesAndAFadedAimGoesInATenthOfASecond) {
    Ptr<HXAim> aim = HXAim::aim();
    ASSERT_TRUE(aim);
    EXPECT_EQ(aim->parent(), layer.get());
    EXPECT_EQ(layer->getChildByTag(HXAim::kTag), aim.get());
    aim->update(0.3f);
    EXPECT_LT(aim->center()->ambientColor().a, 1.0f) << "blinking";
    // Brings the total to 0.61 s, by which time the blinking is over and the alpha is back at
    // full.
    aim->update(0.31f);
    EXPECT_FLOAT_EQ(aim->center()->ambientColor().a, 1.0f);
    aim->onEnter();  // its actions run as on a running stage
    aim->fade();     // before the appear animation ends
    // Nine frames are 0.15 s, enough for a fade of a tenth of a second with three frames to spare.
    // The fade must still take the aim off the layer when it cuts into the appearing. The local
    // reference keeps the aim alive, so its parent can be read afterwards.
    for (int i = 0; i < 9; ++i) QKActionManager::sharedManager()->update(1.0f / 60);
    EXPECT_EQ(aim->parent(), nullptr);

    Ptr<HXBindableAim> bound = HXBindableAim::aim();
    // A binder whose destructor sets a flag outside itself, so its end can be seen after the
    // object is gone.
    struct Probe : CGameEntity {
        bool* gone;
        explicit Probe(bool* g) : gone(g) {}
        ~Probe() override { *gone = true; }
        void update() override {}
    };
    bool gone = false;
    // The aim takes over the raw pointer, so the test must not delete it.
    bound->setBinder(new Probe(&gone));
    // Two references keep the aim alive, the layer's and the local one. Both have to go before its
    // destructor runs and takes the binder with it.
    bound->removeFromParentAndCleanup(true);
    bound = nullptr;
    EXPECT_TRUE(gone) << "the aim destroys its binder";
}
