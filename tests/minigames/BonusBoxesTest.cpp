#include <gtest/gtest.h>

#include "minigames/HXBonusBoxesGameLayer.h"

// The boxes of the days reached are open; the spins go into open boxes only, never more
// than there are (a larger count is capped rather than drawn for ever).
TEST(BonusBoxesTest, SpinsGoIntoOpenBoxesOnlyAndNeverMoreThanThereAre) {
    const struct {
        int spins, day, given;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {2, 3, 2}, {5, 5, 5}, {3, 1, 1}, {9, 4, 4}, {-2, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spins << " spins on day " << c.day);
        Ptr<HXBonusBoxesGameLayer> layer = make<HXBonusBoxesGameLayer>();
        ASSERT_TRUE(layer->initWithSpinsCountDay(c.spins, c.day));
        EXPECT_EQ(layer->spinsCount(), c.given);
        int spins = 0;
        for (int i = 0; i < HXBonusBoxesGameLayer::kBoxes; ++i) {
            EXPECT_EQ(layer->isBoxActive(i), i < c.day) << i;
            if (layer->boxHoldsSpin(i)) {
                ++spins;
                EXPECT_TRUE(layer->isBoxActive(i)) << "a spin in a locked box " << i;
            }
        }
        EXPECT_EQ(spins, c.given);
    }
}
