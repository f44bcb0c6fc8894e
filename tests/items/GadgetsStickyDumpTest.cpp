// The "sticky" section of the state dump, which the scripted runs read, taken after the player
// has used the sticky gadgets: each tape strip as it lies (welds, laid, in front of the doll at
// 510 or behind at 300, its length and turn), the pull count and roll sound while the tape is
// chosen; the water bottle's eleven surface points, the last one too; the jelly's six welds,
// its state and the border's shakes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "character/NewGrumbo.h"
#include "items/gadgets/HX5GalBottle.h"
#include "items/gadgets/HXAdhesiveTape.h"
#include "items/gadgets/HXAdhesiveTapeController.h"
#include "items/gadgets/HXJelly.h"
#include "items/gadgets/HXJellyController.h"
#include "items/gadgets/HXStickyDump.h"
#include "platform/StateDump.h"
#include "tests/items/GadgetsRulesTestSupport.h"

namespace {

struct StickyDumpTest : GadgetsDollStageTest {
    void SetUp() override {
        GadgetsDollStageTest::SetUp();
        if (HasFatalFailure()) return;
        openDollStage("HXShapes", "SuperGlue");
        if (HasFatalFailure()) return;
        runScene(1.5f);  // the doll stands on the floor
    }
    static nlohmann::json stickySection() { return StateDump::collect()["sticky"]; }
    // A strip pulled by a finger from one point to another (metres) and laid.
    void stickyPull(long id, b2Vec2 from, b2Vec2 to) {
        auto t = down(id, from);
        move(t, to);
        up(t);
    }
};

TEST_F(StickyDumpTest, EveryStripShowsItsWeldsPlaceLengthAndTurnAndTheChosenTapeItsPulls) {
    HXPublishStickySection();
    EXPECT_FALSE(stickySection().contains("stripsPulled")) << "only while the tape is chosen";
    putControllerOnLayer<HXAdhesiveTapeController>(layer.get(), controller, Dictionary::create({}).get());
    const b2Vec2 t = grumbo->body()->GetPosition();
    auto finger = down(3, b2Vec2(20, 18));
    move(finger, b2Vec2(22, 18));
    runScene(kDt);  // the frame that hears the strip grow
    nlohmann::json j = stickySection();
    EXPECT_EQ(j.value("stripsPulled", 0u), 1u) << "the strip on the finger";
    EXPECT_TRUE(j["strips"].empty()) << "a strip joins the stage when it is laid";
    EXPECT_TRUE(j.value("rollSound", false)) << "the roll sounds while a strip grows";
    up(finger);
    stickyPull(1, t + b2Vec2(-4, 0), t + b2Vec2(4, 0));  // across the trunk, rightwards
    stickyPull(2, b2Vec2(6, 18), b2Vec2(6, 22));         // over nothing, straight up, 4 m
    j = stickySection();
    EXPECT_EQ(j.value("stripsPulled", 9u), 0u) << "no finger pulls now";
    // The first strip, behind the doll too, is the oldest: the registry keeps three.
    ASSERT_EQ(j["strips"].size(), 3u);
    j["strips"].erase(0);
    ASSERT_EQ(j["strips"].size(), 2u);
    const nlohmann::json* across = nullptr;
    const nlohmann::json* up = nullptr;
    for (const auto& s : j["strips"]) (s["z"].get<int>() == HXAdhesiveTape::kPulledZ ? across : up) = &s;
    ASSERT_TRUE(across && up) << "one strip in front of the doll, one behind";
    EXPECT_EQ((*up)["z"].get<int>(), HXAdhesiveTape::kBehindZ);
    EXPECT_GE((*across)["joints"].get<unsigned>(), 1u);
    EXPECT_EQ((*up)["joints"].get<unsigned>(), 0u);
    EXPECT_TRUE((*across)["laid"].get<bool>());
    EXPECT_TRUE((*up)["laid"].get<bool>());
    EXPECT_NEAR((*across)["length"].get<float>(), 8 * HXPTMRatio, 1);
    EXPECT_NEAR((*up)["length"].get<float>(), 4 * HXPTMRatio, 1);
    EXPECT_NEAR((*across)["rotation"].get<float>(), 0, 0.5f);
    EXPECT_NEAR((*up)["rotation"].get<float>(), -90, 0.5f) << "the engine turns clockwise";
}

TEST_F(StickyDumpTest, TheBottleShowsAllElevenSurfacePointsAndTheJellyItsWeldsAndShakes) {
    HXPublishStickySection();
    loadCatalogue("HXShapes", "WaterBottle");
    auto bottle = ptr_cast<HX5GalBottle>(HXObjectFactory::sharedFactory()->createNewObjectInPosition("5GalBottle", b2Vec2(8, 10)));
    ASSERT_TRUE(bottle);
    runScene(0.2f);
    nlohmann::json j = stickySection();
    ASSERT_EQ(j["bottles"].size(), 1u);
    const nlohmann::json& b = j["bottles"][0];
    ASSERT_EQ(b["surface"].size(), static_cast<size_t>(HX5GalBottle::kSurfacePoints));
    for (unsigned i = 0; i < HX5GalBottle::kSurfacePoints; ++i) {
        EXPECT_FLOAT_EQ(b["surface"][i][0].get<float>(), bottle->points().arr[i]->position.x) << i;
        EXPECT_FLOAT_EQ(b["surface"][i][1].get<float>(), bottle->points().arr[i]->position.y) << i;
    }
    EXPECT_FLOAT_EQ(b["angle"].get<float>(), bottle->objBody()->GetAngle());
    EXPECT_FLOAT_EQ(b["pendulumAngle"].get<float>(), bottle->secondBody()->GetAngle());

    loadCatalogue("HXShapes", "Jelly");
    auto* jellyItem = putControllerOnLayer<HXJellyController>(layer.get(), controller, Dictionary::create({}).get());
    // A tap between his legs sets the jelly down over the standing doll: it takes him.
    up(down(1, grumbo->body()->GetPosition() + b2Vec2(0, -2.05f)));
    Ptr<HXJelly> jelly(jellyItem->currentJelly());
    ASSERT_TRUE(jelly);
    runScene(1.0f);
    j = stickySection();
    ASSERT_TRUE(j.contains("jelly"));
    const nlohmann::json& jj = j["jelly"];
    ASSERT_EQ(jj["welds"].size(), 6u);
    unsigned held = 0;
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(jj["welds"][i].get<bool>(), jelly->weldJoints()[i] != nullptr) << i;
        held += jelly->weldJoints()[i] != nullptr;
    }
    EXPECT_EQ(jj["weldCount"].get<unsigned>(), jelly->weldCount());
    EXPECT_EQ(jj["state"].get<int>(), HXJelly::jellyState());
    EXPECT_FALSE(jj["dragged"].get<bool>()) << "no finger holds the core";
    EXPECT_GT(held, 0u) << "the doll is caught";
    EXPECT_EQ(jj["shakes"].get<unsigned>(), 0u);
    jelly = nullptr;
}

}  // namespace
