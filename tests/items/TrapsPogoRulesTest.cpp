// The pogo stick's rules at their edges: thrown off toward the middle from either half of the
// stage and not taken on again for 1.5 s; a knocked-out or frozen doll is not taken on; the bounces
// come at most every 0.6 s, each paying its bucks; the tilted device steers the stick its way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "items/traps/HXPogoStick.h"
#include "tests/items/TrapsShowsTestSupport.h"

namespace {

struct PogoRulesTest : TrapsStageTest {
    Ptr<HXPogoStick> stick;
    void SetUp() override {
        TrapsStageTest::SetUp();
        if (!HasFatalFailure()) openStage("PogoStick");
    }
    void TearDown() override {
        HXModHandler::sharedHandler()->setPreviosAcceleration(nullptr);
        stick = nullptr;
        TrapsStageTest::TearDown();
    }
    void place(b2Vec2 at) {
        stick = objectWith<HXPogoStick>(def("PogoStickDefinition"), at);
        ASSERT_TRUE(stick);
        registry()->addNewObject(stick.get());
    }
    void ride() {
        if (stick)
            frame({stick.get()});
        else
            frame({});
        QKScheduler::sharedScheduler()->tick(kDt);
    }
    void ride(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) ride();
    }
    // The doll put onto the stick, and the frames until he is on it (at most `seconds`).
    bool mount(float seconds) {
        grumbo->resetPositionAtPoint(stick->objBody()->GetPosition());
        for (int i = 0; i < static_cast<int>(seconds * 60) && !stick->isGrumboAttached(); ++i) ride();
        return stick->isGrumboAttached();
    }
    float bucks() {
        HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
        return static_cast<float>(stats->money()) + stats->cents();
    }
};

TEST_F(PogoRulesTest, TippedOverHeIsThrownTowardTheMiddleFromEitherHalfAndNotTakenOnAgainForOneAndAHalfSeconds) {
    struct Row {
        float x;
        float way;  // which way along the stage he flies
    } rows[] = {{8, 1}, {HXWorldSize.x - 8, -1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        place(b2Vec2(row.x, 3));
        ASSERT_TRUE(mount(0.1f));
        ride(1.6f);  // past the lock that follows getting on
        grumbo->enumerateGrumboPartsUsingBlock([](b2Body* p) { p->SetLinearVelocity(b2Vec2(0, 0)); });
        for (int i = 0; i < 10 && stick->isGrumboAttached(); ++i) {
            stick->objBody()->SetTransform(b2Vec2(row.x, stick->objBody()->GetPosition().y), 1.6f);
            ride();
        }
        ASSERT_FALSE(stick->isGrumboAttached());
        const b2Vec2 v = grumbo->body()->GetLinearVelocity();
        EXPECT_GT(v.x * row.way, 1) << "toward the middle";
        EXPECT_GT(v.y, 1) << "and up";
        // Put straight back onto the stick: not taken on within 1.5 s, taken on after.
        stick->objBody()->SetTransform(stick->objBody()->GetPosition(), 0);
        EXPECT_FALSE(mount(1.3f));
        EXPECT_TRUE(mount(0.5f));
        registry()->removeObjectAnimated(stick.get(), false);
        stick = nullptr;
        grumbo->wakeUp();
    }
}

TEST_F(PogoRulesTest, AKnockedOutOrFrozenDollIsNotTakenOn) {
    struct Row {
        const char* doll;
        bool takenOn;
    } rows[] = {{"awake", true}, {"knocked out", false}, {"frozen", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.doll);
        const std::string doll = row.doll;
        if (doll == "knocked out") grumbo->knockOut(30);
        if (doll == "frozen") freezePart(grumbo->leftArm(), 30);
        place(b2Vec2(16, 3));
        EXPECT_EQ(mount(0.1f), row.takenOn);
        registry()->removeObjectAnimated(stick.get(), false);
        stick = nullptr;
        if (doll == "knocked out") grumbo->wakeUp();
        if (doll == "frozen") ride(1.0f);  // thawed
    }
}

TEST_F(PogoRulesTest, TheBouncesComeAtMostEverySixTenthsOfASecondAndEachPaysItsBucks) {
    place(b2Vec2(16, 3));
    ASSERT_TRUE(mount(0.1f));
    const float paid = bucks();
    std::vector<float> at;
    for (int i = 0; i < 60 * 4; ++i) {
        const unsigned before = stick->jumps();
        ride();
        if (stick->jumps() > before) at.push_back(static_cast<float>(i) * kDt);
    }
    ASSERT_GE(at.size(), 3u);
    for (size_t k = 1; k < at.size(); ++k) EXPECT_GE(at[k] - at[k - 1], 0.6f - 1.5f * kDt) << k;
    EXPECT_NEAR(bucks() - paid, 0.5f * static_cast<float>(at.size()), 1e-3f) << "0.5 bucks a bounce";
}

TEST_F(PogoRulesTest, TheTiltedDeviceTurnsTheStickItsWay) {
    struct Row {
        float tilt;  // the device's y reading
        float turn;  // the way the stick turns (positive: counter-clockwise)
    } rows[] = {{0.5f, -1}, {-0.5f, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tilt);
        place(b2Vec2(16, 14));
        ASSERT_TRUE(mount(0.1f));
        HXModHandler::sharedHandler()->setPreviosAcceleration(HXAcceleration::accelerationWithXYZ(0, row.tilt, 0).get());
        const float a0 = stick->objBody()->GetAngle();
        ride(0.15f);
        EXPECT_GT((stick->objBody()->GetAngle() - a0) * row.turn, 0.01f);
        HXModHandler::sharedHandler()->setPreviosAcceleration(nullptr);
        registry()->removeObjectAnimated(stick.get(), false);
        stick = nullptr;
        ride(1.6f);
    }
}

}  // namespace
