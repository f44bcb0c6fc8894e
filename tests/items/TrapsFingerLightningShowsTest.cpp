// The finger lightning as the player meets it: a stroke drawn and lifted shows its bolt over the
// stage for half a second; a stroke onto the doll holds the bolt on him for a second and a half.
#include <gtest/gtest.h>

#include <utility>

#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "items/traps/HXLightning.h"
#include "items/traps/HXLightningController.h"
#include "tests/items/SelectedControllerTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

struct FingerLightningShowsTest : SelectedControllerTest {
    // The bolt's time on the stage, sampled from the stroke's end; its depth.
    std::pair<float, int> boltShown(HXLightningController* c) {
        ShowRecorder rec(layer.get());
        rec.sample();
        QKNode* bolt = c->currentLightning();
        if (!bolt) return {-1, 0};
        const int z = bolt->zOrder();
        size_t k = 0;
        while (k < rec.all().size() && rec.all()[k].node.get() != bolt) ++k;
        if (k == rec.all().size()) return {-1, z};
        for (int i = 0; i < 150; ++i) frames(1), rec.sample();
        return {rec.all()[k].last().time, z};  // its node goes with it: the last frame it was drawn
    }
};

TEST_F(FingerLightningShowsTest, TheBoltShowsHalfASecondOrASecondAndAHalfOnTheDoll) {
    auto* c = select<HXLightningController>("");
    ASSERT_TRUE(c);
    const float f = 1.0f / 60;  // (a delayed call may come a frame late: three frames' slack)
    // A stroke across the empty stage, lifted.
    auto d = touchAt(1, Point(100, 200));
    c->touchesBegin({d});
    d->moveTo(QKDirector::sharedDirector()->convertToUI(Point(200, 200)), 0);
    c->touchesMoved({d});
    c->touchesEnded({d});
    ASSERT_TRUE(c->isLightningActive());
    const auto [emptyFor, z] = boltShown(c);
    EXPECT_EQ(z, 1040);
    EXPECT_NEAR(emptyFor, 0.5f, 3 * f);
    // A stroke onto the doll.
    addDoll();
    ASSERT_TRUE(grumbo);
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    auto t = touchAt(2, Point(20, trunk.y * HXPTMRatio));
    c->touchesBegin({t});
    t->moveTo(QKDirector::sharedDirector()->convertToUI(Point(trunk.x * HXPTMRatio, trunk.y * HXPTMRatio)), 0);
    c->touchesMoved({t});
    ASSERT_TRUE(c->isGrumboCatch());
    const auto [caughtFor, z2] = boltShown(c);
    EXPECT_EQ(z2, 1040);
    EXPECT_NEAR(caughtFor, 1.5f, 3 * f);
}

}  // namespace
