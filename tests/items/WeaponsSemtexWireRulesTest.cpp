// Semtex's wires as the player sees them: a placed charge's wires are drawn on the stage from
// the edge they come from up to the charge, and nowhere else.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "items/weapons/HXSemtex.h"
#include "items/weapons/HXSemtexController.h"
#include "items/weapons/HXSemtexRope.h"
#include "tests/items/ExplosivesTestSupport.h"

namespace {

struct SemtexWireRulesTest : RunningExplosivesTest {
    Ptr<HXSemtexController> semtex;
    void TearDown() override {
        if (semtex) semtex->removeFromParentAndCleanup(true);
        semtex = nullptr;
        RunningExplosivesTest::TearDown();
    }
};

}  // namespace

TEST_F(SemtexWireRulesTest, APlacedChargesWiresAreDrawnFromTheEdgeToTheCharge) {
    semtex = make<HXSemtexController>();
    ASSERT_TRUE(semtex->initWithDictionary(Dictionary::create({{"InfoDictionary", Value("Semtex")}}).get()));
    layer->addChild(semtex.get());
    const float P = HXPTMRatio;
    Ptr<QKTouch> t = touchAt(1, Point(16 * P, 10 * P));  // the floor is nearest: the wire rises from it
    semtex->touchesBegin({t});
    semtex->touchesEnded({t});
    ASSERT_EQ(semtex->semtexArray().size(), 1u);
    HXSemtex* charge = semtex->semtexArray()[0].get();
    ASSERT_TRUE(charge->redRope() && charge->blueRope());
    const Point top = charge->semtexSprite()->position();
    // The wires alone on black.
    std::vector<QKNode*> hidden;
    for (QKNode* n : layer->children())
        if (n != charge->redRope() && n != charge->blueRope() && n->visible()) {
            n->setVisible(false);
            hidden.push_back(n);
        }
    const RGBAImage image = drawStage();
    for (QKNode* n : hidden) n->setVisible(true);
    ASSERT_FALSE(image.empty());
    auto lit = [&](int x, int y) {
        const qkColor4B px = image.pixel(x, image.height - 1 - y);
        return px.r + px.g + px.b > 90;
    };
    // Along the way up, the wire shows within its hills' reach of the straight line.
    const int x0 = static_cast<int>(std::lround(top.x));
    for (int y = 6; y < static_cast<int>(top.y) - 6; y += 6) {
        bool onWire = false;
        for (int x = x0 - 14; x <= x0 + 14 && !onWire; ++x) onWire = lit(x, y);
        EXPECT_TRUE(onWire) << "the wire at height " << y;
    }
    // Beside it, and above the charge, nothing.
    for (int y = 6; y < image.height; y += 6)
        for (int x : {x0 - 60, x0 + 60}) EXPECT_FALSE(lit(x, y)) << x << "," << y;
    for (int y = static_cast<int>(top.y) + 20; y < image.height; y += 6) EXPECT_FALSE(lit(x0, y)) << "above the charge at " << y;
}
