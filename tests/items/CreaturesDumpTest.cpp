// What the state dump tells a tester of the creatures on the stage: the tyrannosaur at its
// meal, the droid in flight, the scorpion holding the doll and the wasps' hive holding him,
// each field as the item stands.
#include <gtest/gtest.h>

#include "platform/StateDump.h"
#include "items/creatures/HXHive.h"
#include "items/creatures/HXSpriteParticleSystem.h"
#include "items/creatures/HXTRex.h"
#include "platform/Clock.h"
#include "tests/items/TRexTestSupport.h"

namespace {

struct CreaturesDumpTest : TRexStageTest {
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) frame();
    }
};

// Each copy of a torn-off part is reported as there or not: before the meal none, in it all four.
TEST_F(CreaturesDumpTest, TheTRexSectionTellsItsStateItsCopiesAndItsWeldAsTheyAre) {
    grumbo->resetPosition();
    run(1);
    auto t = make<HXTRex>();
    ASSERT_TRUE(t->initWithDictionaryPosition(definition.get(), b2Vec2(0, 0)));
    registry()->addNewObjectWithLimit(t.get(), 1);
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const nlohmann::json j = StateDump::collect()["trex"];
        ASSERT_TRUE(j.is_object());
        EXPECT_EQ(j["alive"], 1);
        EXPECT_EQ(j["state"], t->curState());
        EXPECT_EQ(j["visible"], t->trex()->visible());
        EXPECT_EQ(j["direction"], t->trexMovingDirection());
        EXPECT_EQ(j["walking"], t->needMoveToDest());
        EXPECT_EQ(j["fear"], t->grumboIsFear());
        EXPECT_EQ(j["legWeld"], t->legsJoint() != nullptr);
        EXPECT_EQ(j["copies"]["head"], t->fakeHead() != nullptr);
        EXPECT_EQ(j["copies"]["rightArm"], t->fakeRarm() != nullptr);
        EXPECT_EQ(j["copies"]["leftArm"], t->fakeLarm() != nullptr);
        EXPECT_EQ(j["copies"]["trunk"], t->fakeBody() != nullptr);
        EXPECT_EQ(j["splutter"], t->splutterSystem() != nullptr && t->splutterSystem()->active());
        EXPECT_NEAR(j["x"].get<float>(), t->trex()->position().x / HXPTMRatio, 1e-3f);
    };
    check("approaching");
    for (int i = 0; i < 60 * 30 && t->curState() != 8; ++i) frame();
    ASSERT_EQ(t->curState(), 8);
    ASSERT_TRUE(t->fakeHead() && t->fakeBody() && t->fakeLarm() && t->fakeRarm() && t->legsJoint());
    check("screaming after the meal");
}

}  // namespace
