// The toilet's rules as the player meets them: the seat's body riding with its picture the way
// it rides (in and out), the chain's pull tilting the hook its way and easing back only while the
// handle is held high, the flush only past 20 degrees, the seat pulling a doll near it and only
// then keeping him from idling, and the bruise of a fast doll only.
#include <gtest/gtest.h>

#include <cmath>

#include "character/HXGrumboActionManager.h"
#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "items/traps/HXWC.h"
#include "tests/items/TrapsShowsTestSupport.h"
#include "tests/items/TrapsTestSupport.h"

namespace {

struct ToiletRulesTest : ToiletFieldTest<TrapsFieldTest> {
    void SetUp() override {
        TrapsFieldTest::SetUp();
        if (HasFatalFailure()) return;
        openField("WC");
    }
    // One frame as the frame loop runs it: both bodies name the toilet, so it updates twice.
    void frame() {
        physics->step(kDt, 10, 3);
        if (holdSeated) seatDoll();
        if (toilet && toilet->seatBody()) {
            toilet->update(kDt);
            toilet->update(kDt);
        }
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // The toilet ridden in and standing in the middle.
    void standToilet() {
        makeToilet();
        if (HasFatalFailure()) return;
        frames(50);
        ASSERT_EQ(toilet->cState(), HXWC::kReady);
    }
    QKSprite* toiletSeatPicture() {
        for (const Ptr<QKNode>& c : layer->children())
            if (auto* s = dynamic_cast<QKSprite*>(c.get()); s && showsFrame(s, "WC_seat.png")) return s;
        return nullptr;
    }
    // A finger on the handle, dragging it to a point.
    void toiletGripHandle() {
        const b2Vec2 h = toilet->handle()->GetPosition();
        ASSERT_TRUE(toilet->queryTouchPoint(h));
        toilet->attachToPoint(h);
        toilet->setIsObjectTaken(true);
    }
    void toiletLetGo() {
        toilet->deattach();
        toilet->setIsObjectTaken(false);
    }
    // Pulled down hard until the hook tilts past the angle (or two seconds have passed).
    void toiletPullTo(float degrees) {
        toiletGripHandle();
        toilet->moveAttachPointTo(toilet->handle()->GetPosition() - b2Vec2(0, 8));
        for (int i = 0; i < 120 && std::fabs(toilet->hookRotation()) <= degrees; ++i) frame();
    }
    // What is left of the doll's parts' pools, which a bruise spends.
    float toiletPartsHealth() {
        float sum = 0;
        for (int t = 0; t < kGrumboPartsCount; ++t) sum += grumbo->grumboPartsHealth(t);
        return sum;
    }
};

TEST_F(ToiletRulesTest, TheSeatsBodyRidesWithItsPictureRightwardInAndLeftwardOut) {
    makeToilet();
    QKSprite* seat = toiletSeatPicture();
    ASSERT_TRUE(seat);
    b2Body* body = toilet->seatBody();
    b2Body* handle = toilet->handle();
    const float P = HXPTMRatio;
    struct Ride {
        const char* what;
        int state;
        float vx;  // the bodies' speed along the stage
    };
    const Ride rides[] = {{"riding in", HXWC::kArriving, 20}, {"riding out", HXWC::kLeaving, -20}};
    for (const Ride& r : rides) {
        SCOPED_TRACE(r.what);
        if (r.state == HXWC::kLeaving) {
            frames(50);
            ASSERT_EQ(toilet->cState(), HXWC::kReady);
            toilet->objectWillRemoveFromCache();
        }
        bool moved = false;
        for (int i = 0; i < 30; ++i) {
            // The step and the toilet's updates; its picture's show moves on after them.
            physics->step(kDt, 10, 3);
            toilet->update(kDt);
            toilet->update(kDt);
            ASSERT_EQ(toilet->cState(), r.state) << i;
            EXPECT_EQ(body->GetType(), b2_kinematicBody);
            // The picture's centre (its anchor is its middle) is where the body is.
            const Point c = seat->position();
            EXPECT_NEAR(body->GetPosition().x, c.x / P, 0.01f) << i;
            EXPECT_NEAR(body->GetPosition().y, c.y / P, 0.01f) << i;
            EXPECT_NEAR(body->GetAngle(), -seat->rotation() * b2_pi / 180, 1e-3f) << i;
            EXPECT_FLOAT_EQ(body->GetLinearVelocity().x, r.vx) << i;
            EXPECT_FLOAT_EQ(handle->GetLinearVelocity().x, r.vx) << i;
            moved |= std::fabs(c.x / P - HXWC::kX) > 1;
            QKScheduler::sharedScheduler()->tick(kDt);
            tick(1);
        }
        EXPECT_TRUE(moved) << "the picture travels";
    }
}

TEST_F(ToiletRulesTest, APullTiltsTheHookDownToItsStopAndItEasesBackOnlyWhileTheHandleIsHeldHigh) {
    standToilet();
    if (HasFatalFailure()) return;
    // Pulled down hard: the anchor sinks 3 cm an update until it is 2.2 m down, where it stays.
    toiletGripHandle();
    toilet->moveAttachPointTo(toilet->handle()->GetPosition() - b2Vec2(0, 8));
    frames(10);
    const float y0 = toilet->anchorPoint().y;
    ASSERT_LT(y0, 11.8f - 0.1f) << "sinking";
    frame();
    EXPECT_NEAR(toilet->anchorPoint().y, y0 - 2 * 0.03f, 1e-4f) << "3 cm an update, two updates a frame";
    frames(120);
    const float low = toilet->anchorPoint().y;
    EXPECT_GT(low, 11.8f - 2.2f - 0.031f);
    EXPECT_LE(low, 11.8f - 2.2f + 1e-4f);
    // The hook tips its free end down: turned clockwise on the screen by atan(2.2 / 1.6), and
    // the anchor swings in toward the tank.
    const float h = std::atan2(low - 11.8f, 1.6f);
    EXPECT_NEAR(toilet->hookRotation(), -h * 180 / b2_pi, 0.1f);
    EXPECT_GT(toilet->hookRotation(), 50);
    EXPECT_NEAR(toilet->anchorPoint().x, 7 + 0.8f * std::sin(h), 1e-3f);
    EXPECT_LT(toilet->anchorPoint().x, 6.5f);
    // Still held where it hangs, low: nothing eases back.
    toilet->moveAttachPointTo(toilet->handle()->GetPosition());
    frames(30);
    ASSERT_LT(toilet->handle()->GetPosition().y, toilet->seatPoint(b2Vec2(7, 6.8f)).y);
    EXPECT_NEAR(toilet->anchorPoint().y, low, 1e-4f) << "held low";
    // Held high, above the seat's (7, 6.8): the anchor eases back 2 % an update.
    toilet->moveAttachPointTo(toilet->seatPoint(b2Vec2(7, 9)));
    auto settledHigh = [&] {
        return toilet->handle()->GetPosition().y > toilet->seatPoint(b2Vec2(7, 6.8f)).y && toilet->handle()->GetLinearVelocity().Length() < 0.5f;
    };
    for (int i = 0; i < 120 && !settledHigh(); ++i) frame();
    ASSERT_TRUE(settledHigh());
    const float y1 = toilet->anchorPoint().y;
    ASSERT_LT(y1, 11.8f - 0.5f);
    frames(10);
    const float left = (11.8f - toilet->anchorPoint().y) / (11.8f - y1);
    EXPECT_NEAR(left, std::pow(0.98f, 20), 0.02f) << "2 % an update, not 10 %";
    toiletLetGo();
}

TEST_F(ToiletRulesTest, TheSeatedDollIsFlushedOnlyOnceTheHookTiltsPastTwentyDegrees) {
    addDoll();
    standToilet();
    if (HasFatalFailure()) return;
    holdSeated = true;
    frame();
    ASSERT_TRUE(toilet->isGrumboHolded());
    // A short pull: past 15 degrees, let go before 20.
    toiletPullTo(15);
    EXPECT_LT(std::fabs(toilet->hookRotation()), 20);
    toiletLetGo();
    frames(60);
    EXPECT_EQ(toilet->cState(), HXWC::kReady) << "below 20 degrees nothing flushes";
    EXPECT_EQ(toilet->flushes(), 0u);
    EXPECT_TRUE(toilet->isGrumboHolded());
    toiletPullTo(20);
    EXPECT_EQ(toilet->cState(), HXWC::kFlushing);
    EXPECT_EQ(toilet->flushes(), 1u);
    toiletLetGo();
    holdSeated = false;
}

TEST_F(ToiletRulesTest, TheSeatPullsANearDollTowardItAndOnlyThenKeepsHimFromIdling) {
    addDoll();
    standToilet();
    if (HasFatalFailure()) return;
    const b2Vec2 seat = toilet->seatPoint(b2Vec2(0, 3.5f));
    struct Case {
        const char* what;
        float dx;     // where the doll's trunk is put, beside the seat's middle
        bool pulled;  // the seat draws him in
    };
    const Case cases[] = {{"just left of the seat", -2.5f, true}, {"just right of it", 2.5f, true}, {"far right", 9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (HXGrumboActionManager* m = grumbo->actionManager()) m->stopCurrentAction();
        grumbo->resetPositionAtPoint(seat + b2Vec2(c.dx, 1.8f));
        grumbo->enumerateGrumboPartsUsingBlock([](b2Body* p) {
            p->SetLinearVelocity(b2Vec2(0, 0));
            p->SetAngularVelocity(0);
        });
        const float x0 = grumbo->body()->GetPosition().x;
        frames(6);
        const float moved = grumbo->body()->GetPosition().x - x0;
        EXPECT_EQ(grumbo->isFlagRaised("Idle"), c.pulled);
        if (c.pulled) {
            EXPECT_LT(moved * c.dx, 0) << "toward the seat, moved " << moved;
            EXPECT_GT(std::fabs(moved), 0.3f);
        }
    }
}

TEST_F(ToiletRulesTest, ADollThrownAtTheToiletBruisesOnlyFasterThanTwentyFive) {
    addDoll();
    standToilet();
    if (HasFatalFailure()) return;
    struct Case {
        float speed;
        bool bruised;
    };
    const Case cases[] = {{15, false}, {40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        if (HXGrumboActionManager* m = grumbo->actionManager()) m->stopCurrentAction();
        // Thrown down onto the tank from above it, out of the seat's reach.
        grumbo->resetPositionAtPoint(toilet->seatPoint(b2Vec2(0, 18)));
        grumbo->enumerateGrumboPartsUsingBlock([&](b2Body* p) { p->SetLinearVelocity(b2Vec2(0, -c.speed)); });
        const float before = toiletPartsHealth();
        frames(20);
        EXPECT_EQ(toiletPartsHealth() < before, c.bruised) << before << " " << toiletPartsHealth();
    }
}

}  // namespace
