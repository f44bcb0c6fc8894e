// The walking figure drawn: at phase 0.5 of its walk the whole figure is one batch and
// one draw call, posed as authored (the front leg pushed off behind, the back leg
// reaching forward, the head above the shirt). The frame is written beside the fixture
// as "Walker_walk_phase_0.5.png" for a person to look at.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/QKAnimatedNode.h"
#include "engine/QKGL.h"
#include "platform/Image.h"
#include "tests/engine/AnimationTestSupport.h"

using namespace animtest;

namespace {
constexpr qkColor4B kFrontShoe{0xc0, 0x39, 0x2b, 255}, kBackShoe{0x7b, 0x24, 0x1c, 255};
constexpr qkColor4B kShirt{0x3a, 0x8f, 0xd8, 255}, kSkin{0xf2, 0xc4, 0x8d, 255};
constexpr qkColor4B kBackground{236, 236, 226, 255};
// The figure is drawn large enough to judge: its feet on y = kGround, its hips over x = kMiddle.
constexpr float kScale = 2.5f, kGround = 20, kMiddle = 150;

class AnimationDrawTest : public WalkerTest {
protected:
    // The walk at a phase, drawn on a plain background; answers the draw calls.
    uint64_t draw(float phase) {
        node = QKAnimatedNode::nodeWithAnimationFileName("Walker_walk");
        node->setPosition(Point(kMiddle, kGround));
        node->setScale(kScale);
        node->setWeightByAnimationName(1, "Walker_walk");
        node->setTimeByAnimationNameUpdateLinearTransform(phase, "Walker_walk", false);
        gl.begin(kBackground);
        qkGLResetDrawCallCount();
        node->visit();
        return qkGLDrawCallCount();
    }
    float midX(const GLTestContext::Region& r) const { return (r.minX + r.maxX) / 2.0f; }
    Ptr<QKAnimatedNode> node;
};
}  // namespace

TEST_F(AnimationDrawTest, WalkAtHalfPhaseIsOneBatchPosedAsAuthored) {
    EXPECT_EQ(draw(0.5f), 1u);
    ASSERT_TRUE(node->batchNode());
    EXPECT_EQ(node->batchNode()->descendants().size(), 14u);  // 13 parts and the root bone

    std::vector<qkColor4B> px = gl.pixels();
    std::vector<uint8_t> rows(px.size() * 4);
    for (int y = 0; y < gl.height(); ++y)  // PNG rows top first
        std::memcpy(&rows[static_cast<size_t>(gl.height() - 1 - y) * gl.width() * 4],
                    &px[static_cast<size_t>(y) * gl.width()], static_cast<size_t>(gl.width()) * 4);
    EXPECT_TRUE(writePNG(std::string(GRUMBO_TEST_ANIM) + "/Walker_walk_phase_0.5.png", gl.width(), gl.height(),
                         rows.data()));

    const auto front = gl.regionOf(kFrontShoe), back = gl.regionOf(kBackShoe);
    const auto shirt = gl.regionOf(kShirt), skin = gl.regionOf(kSkin);
    ASSERT_GT(front.count, 20);
    ASSERT_GT(back.count, 20);
    ASSERT_GT(shirt.count, 200);
    EXPECT_LT(midX(front), kMiddle) << "the front foot pushes off behind the hips";
    EXPECT_GT(midX(back), kMiddle) << "the back foot reaches forward";
    EXPECT_LT(front.minY, kGround + 6 * kScale) << "the feet are on the ground";
    EXPECT_LT(back.minY, kGround + 6 * kScale);
    EXPECT_GT(skin.maxY, shirt.maxY + 15 * kScale) << "the head sits above the shirt";
    EXPECT_GT(shirt.minY, kGround + 30 * kScale) << "the shirt is carried by the legs";

    // Half a cycle on, the legs have changed places.
    draw(0.0f);
    EXPECT_GT(midX(gl.regionOf(kFrontShoe)), midX(gl.regionOf(kBackShoe)));
}
