// Device motion: tilt gravity, shakes that throw loose objects, tilt control switched
// off, slow motion; and the screen shakes the game layer sums.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameObjectData.h"
#include "core/HXShakeObject.h"
#include "platform/MainQueue.h"
#include "platform/Motion.h"
#include "tests/core/FieldTestSupport.h"
#include "tests/core/fixture/HXTestBall.h"

namespace {
// Drives the shared motion handler and reads the result from the world's gravity and from the
// speed of a ball. The handler compares a sample with the one it kept before, so the order of
// samples is part of a test.
struct DeviceMotionTest : FieldTest {
    HXModHandler* motion() { return HXModHandler::sharedHandler(); }
    // Hands a sample in g straight to the handler, past the motion service and the main queue.
    // Gravity can be read at once, while a push shows in the next physics step.
    void sample(float x, float y, float z) { motion()->applyAcceleration(HXAcceleration::accelerationWithXYZ(x, y, z)); }
    b2Vec2 gravity() const { return physics->world()->GetGravity(); }
    // The sideways speed one step gives the body (a shake's push is 5000 m/s² per g),
    // then the body is stopped again.
    float pushedSpeed(b2Body* body) {
        // The step also uses up a pending push, so a call whose result is ignored clears the way
        // for the next measurement.
        physics->step(1.0f / 60, 10, 3);
        const float vx = body->GetLinearVelocity().x;
        body->SetLinearVelocity(b2Vec2(0, 0));
        return vx;
    }
    Ptr<HXGameObject> ball() {
        return HXObjectFactory::sharedFactory()->createNewObjectInPosition("TestBallDefinition", b2Vec2(10, 8));
    }
};
}  // namespace

TEST_F(DeviceMotionTest, TiltGravityTable) {
    struct Case {
        const char* name;
        float x, y, z;
        int groundSide;
        float gx;
    };
    // The sideways pulls fit 80 / (angle + 1), with the angle in radians from portrait: 45 degrees
    // gives 80 / 1.785 = 44.8, and portrait itself gives the full 80. Upright landscape and lying
    // flat are expected to give none.
    const float turned45 = 80.0f / (static_cast<float>(M_PI) / 4 + 1);
    const Case cases[] = {
        {"upright landscape", -1, 0, 0, 0, 0},
        {"upright, the other way round", 1, 0.01f, 0, 0, 0},
        {"turned 45 degrees, y up", -0.7071f, 0.7071f, 0, 0, -turned45},
        {"turned 45 degrees, y down", -0.7071f, -0.7071f, 0, 0, turned45},
        {"turned 45 degrees, y up, other ground side", -0.7071f, 0.7071f, 0, 1, turned45},
        {"lying flat", -0.5f, 0.5f, -0.9f, 0, 0},
        {"held in portrait: the full sideways pull", 0, -1, 0, 0, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        motion()->setGroundSide(c.groundSide);
        // Dropping the kept sample lets a case start without a change from the case before it.
        motion()->setPreviosAcceleration(nullptr);
        sample(c.x, c.y, c.z);
        EXPECT_NEAR(gravity().x, c.gx, 0.05f);
        // Tilt changes the sideways part alone; the downward pull stays at 30.
        EXPECT_FLOAT_EQ(gravity().y, -30);
    }
    EXPECT_NEAR(turned45, 44.8f, 0.05f);
}

TEST_F(DeviceMotionTest, AChangeOfOneGIsAShakeThatThrowsLooseObjects) {
    auto b = ball();
    b2Body* body = b->objBody();
    sample(-1, 0, 0);
    sample(-1, 0.9f, 0);  // a change of 0.9: no shake
    sample(-1, 0.5f, 0);
    // The bound leaves room for tilt gravity: even the full pull of 80 adds just 80 / 60 = 1.3 m/s
    // in one step.
    EXPECT_LT(std::fabs(pushedSpeed(body)), 2.0f);
    // y goes from 0.5 to -0.5, so dY is -1 and the force along x is 5000 m. Over 1/60 s that makes
    // 83.3 m/s. A change of exactly one g already counts.
    sample(-1, -0.5f, 0);  // 1.0 back: a shake
    EXPECT_NEAR(pushedSpeed(body), 5000.0f / 60, 3.0f) << "force (-5000 m dY, 5000 m dX)";
}

TEST_F(DeviceMotionTest, SamplesNoAccelerometerGivesPushNothingWithoutBound) {
    struct Case {
        float x, y, z;
    } cases[] = {{1e30f, 0, 0}, {0, -1e30f, 0}, {NAN, 0, 0}, {0, INFINITY, 0}, {-1, 0, NAN}};
    auto b = ball();
    b2Body* body = b->objBody();
    for (const Case& c : cases) {
        // An ordinary sample comes first, so the extreme one is a change from a known value. From
        // the second case on, it is itself compared with what was kept of the extreme sample
        // before it.
        sample(-1, 0, 0);
        sample(c.x, c.y, c.z);
        physics->step(1.0f / 60, 10, 3);
        const b2Vec2 v = body->GetLinearVelocity(), p = body->GetPosition();
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(p.x) && std::isfinite(p.y))
            << c.x << " " << c.y << " " << c.z << ": the ball at (" << p.x << ", " << p.y << ")";
        EXPECT_TRUE(std::isfinite(gravity().x) && std::isfinite(gravity().y));
        const HXAcceleration* kept = motion()->previosAcceleration();
        ASSERT_TRUE(kept);
        // What is kept matters as much as the push: a NaN here would spoil the next difference.
        // The comparisons with the limit also fail for NaN, so x and y need no separate check.
        EXPECT_TRUE(std::fabs(kept->x()) <= HXModHandler::kMaxAcceleration &&
                    std::fabs(kept->y()) <= HXModHandler::kMaxAcceleration && std::isfinite(kept->z()));
        // Back to the start and at rest, so that no speed or drift carries over into the next
        // case.
        body->SetTransform(b2Vec2(10, 8), 0);
        body->SetLinearVelocity(b2Vec2(0, 0));
    }
}

TEST_F(DeviceMotionTest, ShakeKindsThatStayAndTiltControlOff) {
    auto b = ball();
    b2Body* body = b->objBody();
    // The kind stored with the body decides whether shakes reach it. The change of 1.5 g below
    // would otherwise be enough.
    HXBodyData(body)->kind = 103;
    sample(-1, 0, 0);
    sample(-1, 1.5f, 0);
    EXPECT_LT(std::fabs(pushedSpeed(body)), 2.0f) << "kind 103 is not shaken";
    EXPECT_FALSE(HXModHandler::allowedShake(95));
    EXPECT_FALSE(HXModHandler::allowedShake(106));
    EXPECT_TRUE(HXModHandler::allowedShake(1));

    HXBodyData(body)->kind = 0;
    sample(-0.7071f, -0.7071f, 0);
    ASSERT_GT(gravity().x, 1);
    // Without this step the push would still be pending and would show up in the measurement after
    // tilt control is off.
    pushedSpeed(body);  // that change was a shake too
    motion()->setIsGravitationChangable(false);
    EXPECT_FLOAT_EQ(gravity().x, 0) << "switching tilt control off restores normal gravity";
    sample(-1, 1.5f, 0);
    // From 1.5 to -1.5 is a change of 3 g, far above the limit, so a missing push comes from the
    // switch and not from a weak shake.
    sample(-1, -1.5f, 0);
    EXPECT_LT(std::fabs(pushedSpeed(body)), 2.0f) << "with tilt control off shakes push nothing";
    EXPECT_FLOAT_EQ(gravity().x, 0);
}

TEST_F(DeviceMotionTest, SamplesFromTheMotionServiceArriveOnTheMainQueue) {
    MotionService::shared().setTilt(-0.7071, -0.7071, 0);
    // The tick makes the service take a sample, but the handler gets it when the main queue is
    // drained.
    MotionService::shared().tick(1000.0);
    EXPECT_FLOAT_EQ(gravity().x, 0) << "not before the main queue runs";
    MainQueue::drain();
    // This is the 45 degree tilt of the table, about 44.8.
    EXPECT_GT(gravity().x, 40);
    // The service is shared beyond this test, so its tilt is put back to upright landscape.
    MotionService::shared().setTilt(-1, 0, 0);
}

TEST_F(DeviceMotionTest, SlowMotionScalesTheWorldAndOptionallyTheScheduler) {
    QKScheduler* shared = QKScheduler::sharedScheduler();
    motion()->setSlowTimeFactor(0.25f);
    EXPECT_FLOAT_EQ(motion()->slowTimeFactor(), 0.25f);
    EXPECT_FLOAT_EQ(shared->timeScale(), 1.0f) << "the factor alone leaves the scheduler";
    // Here the last flag is set, and the scheduler follows the factor.
    motion()->setSlowSoundSlowActionSlow(0.5f, false, true);
    EXPECT_FLOAT_EQ(shared->timeScale(), 0.5f);

    // The zoom runs in slow motion and a second request does not change it.
    layer->zoomInOnPointWithDurationDelayAndSlowFactor(Point(100, 100), 1, 0, 0.3f);
    EXPECT_TRUE(layer->isZooming());
    EXPECT_FLOAT_EQ(motion()->slowTimeFactor(), 0.3f);
    // A request during a zoom is ignored as a whole: both the factor 0.3 and the centre 100 stay.
    layer->zoomInOnPointWithDurationDelayAndSlowFactor(Point(10, 10), 1, 0, 0.9f);
    EXPECT_FLOAT_EQ(motion()->slowTimeFactor(), 0.3f);
    EXPECT_FLOAT_EQ(layer->zoomCenter().x, 100);
    // Called directly instead of waiting out the zoom. It ends the zoom and also resets the
    // scheduler, which was still at 0.5.
    layer->zoomCallBack();
    EXPECT_FALSE(layer->isZooming());
    EXPECT_FLOAT_EQ(motion()->slowTimeFactor(), 1);
    EXPECT_FLOAT_EQ(shared->timeScale(), 1);
}

TEST(CameraOffsetTest, ClampsToTheField) {
    const Point o = HXGameLayer::cameraOffsetForZoom(Point(480, 320), Point(240, 160), 3);
    // 240 * (1 - 1/3) = 160 and 160 * (1 - 1/3) = 106.67; at zoom 1 the same sum gives 0, as
    // nothing lies outside the view.
    EXPECT_FLOAT_EQ(o.x, 160);
    EXPECT_NEAR(o.y, 106.67f, 0.01f);
    const Point none = HXGameLayer::cameraOffsetForZoom(Point(480, 320), Point(240, 160), 1);
    EXPECT_FLOAT_EQ(none.x, 0);
}

TEST_F(DeviceMotionTest, ShakesHoldFadeAndFinish) {
    auto shake = make<HXShakeObject>();
    // The expected values fit a hold of 0.1 s at full strength and then a fade over the damping
    // time. At 0.6 s the fade is half done, which leaves (10, 5).
    shake->initWithAmplitudeAndDampingTime(Point(20, 10), 1.0f);
    tick(6);  // 0.1 s
    EXPECT_FLOAT_EQ(shake->currentAmplitude().x, 20);
    tick(30);  // 0.6 s
    EXPECT_NEAR(shake->currentAmplitude().x, 10, 0.5f);
    EXPECT_NEAR(shake->currentAmplitude().y, 5, 0.25f);
    tick(30);
    // 66 frames are 1.1 s, the very end of hold and fade; the shake reports its end within the
    // next 0.1 s.
    EXPECT_FALSE(shake->finished());
    tick(6);
    EXPECT_TRUE(shake->finished());

    auto endless = make<HXInfiniteShakeObject>();
    endless->initWithAmplitudeAndDampingTime(Point(8, 8), 0.5f);
    // Ten seconds are twenty damping times, yet the amplitude holds until invalidate is called.
    tick(600);
    EXPECT_FLOAT_EQ(endless->currentAmplitude().x, 8);
    endless->invalidate();
    // 40 frames are 0.67 s, enough for the fade of 0.5 s to run out.
    tick(40);
    EXPECT_TRUE(endless->finished());
}

TEST_F(DeviceMotionTest, TheLayerSumsShakesAndResetsItsClock) {
    // With a damping time of 0 nothing is left after the short hold, so 8 frames, 0.13 s, outlast
    // this shake. The endless one stays in the list until it is stopped.
    layer->addShakeWithAmplitudeAndDampTime(Point(20, 10), 0);
    layer->addInfiniteShakeWithAmplitudeAndDampTime(Point(5, 5), 0);
    layer->update(1.0f / 60);
    EXPECT_EQ(layer->shakeObjects().size(), 2u);
    EXPECT_GT(layer->shakingTime(), 0);
    tick(8);
    layer->update(1.0f / 60);
    EXPECT_EQ(layer->shakeObjects().size(), 1u) << "the finished shake is dropped";
    layer->stopInfiniteShake();
    tick(8);
    layer->update(1.0f / 60);
    // Two updates run before the checks: by then the list has to be empty and the clock back at 0.
    layer->update(1.0f / 60);
    EXPECT_TRUE(layer->shakeObjects().empty());
    EXPECT_FLOAT_EQ(layer->shakingTime(), 0);
}

TEST_F(DeviceMotionTest, TheShakeOfThePlatformThrowsLooseObjects) {
    auto b = ball();
    MotionService::shared().shake();
    EXPECT_LT(std::fabs(pushedSpeed(b->objBody())), 2.0f) << "not before the main queue runs";
    MotionService::shared().shake();
    MainQueue::drain();
    // Two g give 2 * 5000 / 60 = 167 m/s in one step, while one g would give 83 and miss the
    // bound. The sign follows from the force -5000 m dY along x.
    EXPECT_LT(pushedSpeed(b->objBody()), -100.0f) << "a jolt of two g along the screen's x axis";
    motion()->setIsGravitationChangable(false);
    MotionService::shared().shake();
    // Draining the queue shows that the shake was delivered and ignored, not merely still waiting.
    MainQueue::drain();
    EXPECT_LT(std::fabs(pushedSpeed(b->objBody())), 2.0f) << "with tilt control off a shake pushes nothing";
}
