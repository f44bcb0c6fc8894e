// The patriotism balls, made by the object-create controller under a touch as the player does,
// with the frames of the game scene running (the step, the doll, both schedulers).
#include <gtest/gtest.h>

#include <cmath>

#include "core/HXGlobalStatistic.h"
#include "items/framework/HXObjectCreateController.h"
#include "packs/independence/HXPatriotism.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Makes the show by a real tap and then runs the scene's frames by hand, so that tests can stop at
// chosen moments of it.
struct PatriotismTest : CatalogueDollTest {
    void SetUp() override {
        setUpWithSheet("Patriotism");
    }
    HXPatriotism* start() {
        putControllerOnLayer<HXObjectCreateController>(
            layer, controller, Dictionary::create({{"InfoDictionary", Value("PatriotismDefinition")}}).get());
        // The finger is lifted at once: the show has to go on without it.
        up(down(1, b2Vec2(10, 12)));
        // Gives the first show in the registry, or null if the tap made none. An earlier show must
        // therefore be gone before `start` is called again.
        for (const auto& o : registry()->gameObjects())
            if (auto* p = dynamic_cast<HXPatriotism*>(o.get())) return p;
        return nullptr;
    }
    void run(float seconds) {
        // Rounded to whole frames at 60 a second, so 4.4 s is 264 frames.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) {
            physics->step(kDt, 10, 3);
            grumbo->updateGrumbo(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
    }
    long counter() const { return HXGlobalStatistic::sharedStatistic()->getStatistcsForKey(HXPatriotism::kCounter); }
};

TEST_F(PatriotismTest, TheBallsComeDownDiveIntoTheTrunkAndWakeAKnockedOutDoll) {
    // More damage than full health makes sure the doll is knocked out before the show starts.
    grumbo->applyDamageFromElementCategory(NewGrumbo::kFullHealth + 10, "Objects");
    ASSERT_TRUE(grumbo->isKnockedOut());
    const long before = counter();
    HXPatriotism* show = start();
    ASSERT_TRUE(show);
    ASSERT_EQ(show->balls().size(), 3u);
    EXPECT_TRUE(show->light());
    run(4.4f);
    EXPECT_EQ(show->removedBalls().size(), 0u) << "none sent before 4.3 s";
    EXPECT_FALSE(show->finished());
    // By the figures in the messages, ticks of 0.2 s after 4.3 s send the three balls and end the
    // show by about 5.1 s, inside the 5.4 s run so far.
    run(1.0f);
    EXPECT_TRUE(show->finished()) << "one ball a 0.2 s tick, then the end";
    EXPECT_EQ(counter(), before + 1);
    EXPECT_TRUE(show->woke());
    EXPECT_FALSE(grumbo->isKnockedOut());
    run(3.0f);
    unsigned splashed = 0;
    for (const auto& b : show->removedBalls()) splashed += b->splashed() ? 1 : 0;
    EXPECT_EQ(splashed, 3u) << "each ball bursts on the trunk";
    EXPECT_FALSE(show->light()) << "the light closes";
}

TEST_F(PatriotismTest, AnAwakeDollIsNotWokenAndSwitchingItemsEndsTheShowSafely) {
    HXPatriotism* show = start();
    ASSERT_TRUE(show);
    run(6.0f);
    EXPECT_TRUE(show->finished());
    EXPECT_FALSE(show->woke());
    HXPatriotism* second = nullptr;
    registry()->removeAllObjects();
    // Draining the pool lets go of what is still waiting there, so the first show can end before
    // the second begins. `show` is not used from here on.
    AutoreleasePool::drain();
    second = start();
    ASSERT_TRUE(second);
    run(4.5f);  // mid-show
    registry()->removeAllObjects();
    AutoreleasePool::drain();
    // Another second of frames gives anything the removed show left scheduled the chance to run
    // without it.
    run(1.0f);
    EXPECT_EQ(layer->getChildByTag(HXPatriotism::kCircleTag), nullptr) << "the ring goes";
}

TEST_F(PatriotismTest, TheFlightCurlsWhileFarSpeedsUpAndTakesNoStepOnTheTrunk) {
    const Point p(0, 0), T(300, 0);
    // The path starts at the origin and the target lies along the x axis, so the angle of the
    // result is the turn itself: 300 points x 0.001 = 0.3 rad. Its length is 10 x (0 + 1) = 10.
    const Point q = HXPatriotismBall::flightStep(p, T, 0, 0.001f, 10);
    EXPECT_NEAR(std::atan2(q.y, q.x), 0.3f, 1e-3) << "300 points away: turned 0.3 rad";
    EXPECT_NEAR(std::hypot(q.x, q.y), 10, 1e-3);
    // Later in the flight the step grows to 30 x (2 + 1) = 90, and a negative curl turns it the
    // other way.
    const Point r = HXPatriotismBall::flightStep(p, T, 2, -0.001f, 30);
    EXPECT_NEAR(std::hypot(r.x, r.y), 90, 1e-3) << "K (t + 1) points";
    EXPECT_NEAR(std::atan2(r.y, r.x), -0.3f, 1e-3);
    // On the target there is no direction to follow, so the ball must stay there and not take the
    // step of 20 that its time would give.
    const Point on = HXPatriotismBall::flightStep(T, T, 1, 0.001f, 10);
    EXPECT_TRUE(std::isfinite(on.x) && std::isfinite(on.y));
    EXPECT_FLOAT_EQ(on.x, 300);
    EXPECT_FLOAT_EQ(on.y, 0);
}

}  // namespace
