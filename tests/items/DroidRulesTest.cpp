// The droid's rules as the player meets them: its flight steering after the finger, the dust
// of a landing under both feet, the shakes of its landings.
#include <gtest/gtest.h>

#include <cmath>

#include "core/HXGameScene.h"
#include "items/creatures/HXDroid.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXObjectCreateController.h"
#include "platform/ClassRegistry.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct DroidRulesTest : CatalogueItemsTest {
    Ptr<HXObjectCreateController> controller;
    long nextTouch = 1;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        enterWithDoll();
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "GrumboBot");
        auto description = Dictionary::create({{"InfoDictionary", Value("DroidDefinition")}});
        controller = ptr_cast<HXObjectCreateController>(ClassRegistry::shared().create("HXObjectCreateController"));
        ASSERT_TRUE(controller && controller->initWithDictionary(description.get()));
        layer->setSelectedItemController(controller.get());
    }
    void TearDown() override {
        if (controller) layer->setSelectedItemController(nullptr);
        controller = nullptr;
        registry()->characters().clear();
        layer->onExit();
        HXGasolineHelper::purgeSharedHelper();
        CatalogueItemsTest::TearDown();
    }
    void droidRulesFrame() {
        physics->step(kDt, 10, 3);
        HXGameScene::updateBodiesOfWorld(HXWorld, kDt);
        grumbo->updateGrumbo(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        scheduler->tick(kDt);
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) droidRulesFrame();
    }
    Ptr<QKTouch> press(b2Vec2 at) {
        auto t = touchAt(nextTouch++, Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
        layer->touchesBeganWithEvent({t}, nullptr);
        return t;
    }
    void move(const Ptr<QKTouch>& t, b2Vec2 at) {
        t->moveTo(QKDirector::sharedDirector()->convertToUI(Point(at.x * HXPTMRatio, at.y * HXPTMRatio)), 0.1);
        layer->touchesMovedWithEvent({t}, nullptr);
    }
    void lift(const Ptr<QKTouch>& t) { layer->touchesEndedWithEvent({t}, nullptr); }
    void tap(b2Vec2 at) { lift(press(at)); }
    HXDroid* droid() const {
        for (const auto& o : registry()->gameObjects())
            if (auto* d = dynamic_cast<HXDroid*>(o.get())) return d;
        return nullptr;
    }
    // Made at x, landed, switched off and on again and obeying.
    HXDroid* droidRulesReady(float x) {
        tap(b2Vec2(x, 10));
        HXDroid* d = droid();
        if (!d) return nullptr;
        for (int i = 0; i < 600 && d->landings() == 0; ++i) droidRulesFrame();
        tap(b2Vec2(x, 30));
        tap(d->objBody()->GetPosition() + b2Vec2(0, 1));
        run(2.4f);
        return d;
    }
};

// In flight each step the droid's velocity becomes k v + 5 dt d towards the finger (d from the
// body to the finger, k = 0.85 within 5 m of it, else 1), with the world's gravity taken out of
// its y; it comes to hover by the finger.
TEST_F(DroidRulesTest, InFlightItSteersAtTheFingerFiveTimesTheDistanceASecondAndSlowsWithinFiveMetres) {
    HXDroid* d = droidRulesReady(6);
    ASSERT_TRUE(d && d->droidEnabled());
    auto t = press(d->objBody()->GetWorldPoint(b2Vec2(0, -2)));
    ASSERT_EQ(d->cState(), HXDroid::kFlying);
    run(0.6f);
    const b2Vec2 target = d->objBody()->GetPosition() + b2Vec2(12, 4);
    move(t, target);
    const float g = HXWorld->GetGravity().y;
    b2Vec2 v = d->objBody()->GetLinearVelocity();
    int far = 0, near = 0;
    for (int i = 0; i < 240; ++i) {
        droidRulesFrame();
        const b2Vec2 p = d->objBody()->GetPosition(), w = d->objBody()->GetLinearVelocity();
        const b2Vec2 to = target - p;
        const float k = to.Length() < 5 ? 0.85f : 1.0f;
        (k < 1 ? near : far) += 1;
        // Between two steps the droid's half gravity pulls it down by 15 m/s a second.
        EXPECT_NEAR(w.x, k * v.x + 5 * kDt * to.x, 2e-3f) << "frame " << i << ", " << to.Length() << " m off";
        EXPECT_NEAR(w.y, k * (v.y - 15 * kDt) + 5 * kDt * to.y - kDt * g, 0.02f) << "frame " << i << ", " << to.Length() << " m off";
        v = w;
    }
    EXPECT_GT(far, 10);
    EXPECT_GT(near, 10);
    EXPECT_LT((target - d->objBody()->GetPosition()).Length(), 5) << "it hovers by the finger";
    lift(t);
}

// A landing raises dust 3 m either side of the body, two systems each side, 1.6 m up; only a
// fall faster than 10 m/s shakes the screen once it is on.
TEST_F(DroidRulesTest, ALandingRaisesDustUnderBothFeetAndOnlyAFastFallShakes) {
    HXDroid* d = droidRulesReady(8);
    ASSERT_TRUE(d);
    const float x = d->objBody()->GetPosition().x;
    for (unsigned k = 0; k < 4; ++k) {
        SCOPED_TRACE(testing::Message() << "dust " << k);
        QKParticleSystem* dust = d->dustSystem(k);
        ASSERT_TRUE(dust);
        EXPECT_NEAR(dust->position().x / HXPTMRatio, k < 2 ? x + 3 : x - 3, 0.1f);
        EXPECT_NEAR(dust->position().y / HXPTMRatio, 1.6f, 0.1f);
    }
    // A short hop: it comes down slower than 10 m/s and lands without a shake.
    const unsigned landings = d->landings();
    const float shake = d->lastShake();
    auto t = press(d->objBody()->GetWorldPoint(b2Vec2(0, -2)));
    run(0.6f);
    lift(t);
    for (int i = 0; i < 300 && d->landings() == landings; ++i) droidRulesFrame();
    ASSERT_EQ(d->landings(), landings + 1);
    EXPECT_FLOAT_EQ(d->lastShake(), shake) << "no shake for a slow landing";
    // From high up it lands fast: a shake of 0.01 m for each m/s.
    t = press(d->objBody()->GetWorldPoint(b2Vec2(0, -2)));
    run(0.6f);
    move(t, d->objBody()->GetPosition() + b2Vec2(0, 12));
    run(1.5f);
    lift(t);
    float vy = 0;
    for (int i = 0; i < 300 && d->landings() == landings + 1; ++i) {
        vy = d->objBody()->GetLinearVelocity().y;
        droidRulesFrame();
    }
    ASSERT_EQ(d->landings(), landings + 2);
    ASSERT_LT(vy, -10);
    EXPECT_NEAR(d->lastShake(), -0.01f * vy * HXPTMRatio, 0.05f * HXPTMRatio);
}

}  // namespace
