/*
 * Checks the bank's point helpers on each device profile: offsets from a corner or the middle grow
 * with the content scale, while proportional points stretch a 960 by 640 grid over the window.
 */
#include <gtest/gtest.h>

#include "engine/QKDirector.h"
#include "minigames/HXBankLayout.h"
#include "platform/Device.h"

// Every device profile: its window and content scale set on the director.
TEST(BankLayoutTest, ThePointsFollowEachProfilesWindowAndScale) {
    QKDirector* director = QKDirector::sharedDirector();
    const Size savedSize = director->winSize();
    const float savedScale = qkContentScaleFactor();
    for (const DeviceProfile& p : DeviceProfile::all()) {
        SCOPED_TRACE(p.name);
        director->setSurfaceSize(p.surfaceSize);
        director->setContentScaleFactor(p.contentScale);
        const float W = p.surfaceSize.width, H = p.surfaceSize.height, s = p.contentScale;
        EXPECT_EQ(bankPointProportional(480, 320), Point(W / 2, H / 2)) << "the grid's middle is the window's";
        EXPECT_EQ(bankPointFromTopRight(0, 0), Point(W, H));
        float scale = 0;
        EXPECT_EQ(bankPointFromTopRight(-10, -20, &scale), Point(W - 10 * s, H - 20 * s));
        EXPECT_EQ(scale, s);
        // Cleared so that the next check can't pass on the value the call before left.
        scale = 0;
        EXPECT_EQ(bankPointFromCenter(10, -5, &scale), Point(W / 2 + 10 * s, H / 2 - 5 * s));
        EXPECT_EQ(scale, s);
        EXPECT_EQ(bankPointFromTopCenter(4, -8), Point(W / 2 + 4 * s, H - 8 * s));
        EXPECT_EQ(bankPointFromTopLeft(4, -8), Point(4 * s, H - 8 * s));
        // The grid's full width right and full height down from the top left: x = W, y = H - H =
        // 0.
        EXPECT_EQ(bankPointProportionalFromTopLeft(960, -640), Point(W, 0));
        EXPECT_EQ(bankPointProportionalFromCenter(-480, 320), Point(0, H));
    }
    // The director is shared, so later tests would inherit the last profile; the EXPECT checks
    // don't return early, so a mismatch still gets here.
    director->setSurfaceSize(savedSize);
    director->setContentScaleFactor(savedScale);
}
