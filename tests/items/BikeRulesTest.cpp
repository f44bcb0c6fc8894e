// The bike's rules for taking a rider, read on both sides: the trunk must come down on the
// saddle from above, and a bike lying on its back takes nobody; and when its ride sound plays.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/JQLoopedSoundsPlayerPad.h"
#include "items/gadgets/HXBike.h"
#include "items/gadgets/HXBikeController.h"
#include "tests/items/GadgetsTestSupport.h"

namespace {

struct BikeRulesTest : CatalogueDollTest {
    void SetUp() override {
        Random::seed(7);
        setUpWithSheet("MarsRover");
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) bodyWalkFrame();
    }
    // The bike a tap of its item puts on the stage, settled on its wheels; null when none came.
    HXBike* place() {
        auto* c = putControllerOnLayer<HXBikeController>(layer, controller, Dictionary::create({}).get());
        if (!c) return nullptr;
        up(down(1, b2Vec2(8, 6)));
        HXBike* bike = c->currentBike();
        if (bike) run(1.0f);
        return bike;
    }
};

TEST_F(BikeRulesTest, ATrunkAboveTheSaddleMountsAnUprightBikeButNotOneOnItsBack) {
    HXBike* bike = place();
    ASSERT_TRUE(bike);
    std::vector<b2Body*> parts = {bike->mainBody(), bike->seatBody(), bike->wheelLeft(), bike->wheelRight(), bike->pedalLeg(), bike->pedal()};
    for (b2Body* b : parts) ASSERT_TRUE(b);
    const struct {
        const char* what;
        bool onItsBack;
        float trunkAboveSaddle;  // metres
        bool mounts;
    } cases[] = {{"upright, trunk above", false, 2, true},
                 {"upright, trunk below", false, -1, false},
                 {"on its back, trunk above", true, 2, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.onItsBack) {
            // The whole bike turned half a turn about its frame: the saddle below the wheels.
            const b2Vec2 pivot = bike->mainBody()->GetWorldCenter() + b2Vec2(0, 3);
            for (b2Body* b : parts) {
                const b2Vec2 r = b->GetPosition() - pivot;
                b->SetTransform(pivot - r, b->GetAngle() + 3.14159265f);
                b->SetLinearVelocity(b2Vec2(0, 0));
                b->SetAngularVelocity(0);
            }
        }
        const b2Vec2 seat = bike->seatBody()->GetWorldCenter();
        gadgetsMoveDoll(grumbo.get(), seat + b2Vec2(0, k.trunkAboveSaddle) - grumbo->body()->GetWorldCenter());
        EXPECT_EQ(bike->allowConnectBody(), k.mounts);
    }
}

// The ride sound plays while both wheels are on the ground and the frame runs faster than
// 10 m/s; slower, or with the rear wheel in the air, it stops.
TEST_F(BikeRulesTest, TheRideSoundPlaysFasterThanTenWithBothWheelsDown) {
    HXBike* bike = place();
    ASSERT_TRUE(bike);
    ASSERT_TRUE(bike->leftWheelOnGround() && bike->rightWheelOnGround());
    const std::vector<b2Body*> parts = {bike->mainBody(), bike->seatBody(), bike->wheelLeft(), bike->wheelRight(), bike->pedalLeg(), bike->pedal()};
    std::vector<b2Vec2> rest;
    for (b2Body* b : parts) rest.push_back(b->GetPosition());
    auto rides = [&] { return bike->loopedSoundsPad() && bike->loopedSoundsPad()->isPlayingSound(HXBike::kRideSound); };
    struct Step { const char* what; float lift, speed; bool rides; };
    const Step steps[] = {{"at rest", 0, 0, false},       {"fast on the ground", 0, 15, true},
                          {"fast in the air", 6, 15, false}, {"fast, landed again", 0, 15, true},
                          {"slow on the ground", 0, 7, false}};
    for (const Step& k : steps) {
        for (size_t i = 0; i < parts.size(); ++i) {
            parts[i]->SetTransform(rest[i] + b2Vec2(0, k.lift), parts[i]->GetAngle());
            parts[i]->SetLinearVelocity(b2Vec2(k.speed, 0));
        }
        bodyWalkFrame();
        EXPECT_EQ(rides(), k.rides) << k.what << " at " << bike->mainBody()->GetLinearVelocity().Length() << " m/s";
    }
}

}  // namespace
