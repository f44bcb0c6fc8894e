// The helium as the player leaves it: a controller let go with the doll still inflated (the
// stage torn down without a change of item) puts him back to his own weight and size, and gives
// back the idle move it had banned.
#include <gtest/gtest.h>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboDragablePart.h"
#include "character/HXGrumboTouchHandler.h"
#include "items/weapons/HXHeliumController.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct HeliumRulesTest : ItemsTest {
    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        enterWithDoll();
    }
    void TearDown() override {
        registry()->characters().clear();
        layer->onExit();
        ItemsTest::TearDown();
    }
};

}  // namespace

TEST_F(HeliumRulesTest, LetGoWhileTheDollIsInflatedTheControllerPutsHimBack) {
    QKSprite* trunk = grumbo->getSpriteForPartName("GrumboBody");
    ASSERT_TRUE(trunk);
    auto helium = make<HXHeliumController>();
    ASSERT_TRUE(helium->initWithDictionary(nullptr));
    helium->onEnter();
    ASSERT_EQ(grumbo->actionManager()->inactivityWeight(HXHeliumController::kBannedIdleAction), 0) << "banned while chosen";
    grumbo->touchHandler()->grumboDragableParts()[0]->setAttached(true);  // a finger holds him: he fills
    for (int i = 0; i < 120; ++i) {
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
    }
    grumbo->touchHandler()->grumboDragableParts()[0]->setAttached(false);
    ASSERT_GT(helium->heliumAmount(), 0);
    ASSERT_LT(grumbo->grumboGravity(), 0) << "he floats";
    ASSERT_GT(trunk->scaleX(), 1.05f);
    // No change of item: the layer lets the controller go as it is.
    helium->onExit();
    helium->cleanup();
    helium = nullptr;
    EXPECT_FLOAT_EQ(grumbo->grumboGravity(), 1) << "his own weight again";
    EXPECT_FLOAT_EQ(trunk->scaleX(), 1) << "and his own size";
    EXPECT_FLOAT_EQ(trunk->scaleY(), 1);
    EXPECT_GT(grumbo->actionManager()->inactivityWeight(HXHeliumController::kBannedIdleAction), 0) << "the idle move is his again";
}
