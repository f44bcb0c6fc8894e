// The shading veil, the flare and the handwriting sprite on a running director: what
// the veil leaves on screen as it fades, one flare at a time with its action at the
// peak, and the write-out's heights.
#include <gtest/gtest.h>

#include "engine/QKActionInstant.h"
#include "engine/QKScene.h"
#include "items/framework/HXFlareEffect.h"
#include "items/framework/HXShading.h"
#include "items/framework/HandwriteSprite.h"
#include "tests/engine/ParticleTestSupport.h"
#include "tests/engine/RenderTextureTestView.h"

namespace {
class EffectNodesTest : public DirectorViewTest {
protected:
    void SetUp() override {
        DirectorViewTest::SetUp();
        scene = QKScene::node();
        director->runWithScene(scene);
        frame();
    }
    // The flare is reached through static calls and belongs to no test, so one still running is
    // cancelled first, before the base fixture is torn down; left over, it could make the next
    // test's flare be refused.
    void TearDown() override {
        HXFlareEffect::cancelCallback();
        DirectorViewTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // The red channel of the middle of the screen over a white backdrop.
    int veil() { return at(screen(), 32, 24).r; }
    Ptr<QKScene> scene;
};
}  // namespace

TEST_F(EffectNodesTest, TheShadingFadesAndAFinishedFadeLeavesNoVeil) {
    // White fills the 64 by 48 view, so a black veil of opacity a leaves 255 - a in the red
    // channel: 200 reads as 55.
    scene->addChild(box(qkColor4B{255, 255, 255, 255}, 0, 0, 64, 48).get());
    auto shading = HXShading::node();
    scene->addChildZ(shading.get(), 1100);
    frame();
    EXPECT_EQ(veil(), 255) << "a new veil is clear";

    shading->setFade(200);
    shading->fadeToWithDurationIsFinish(0, 0.5f, true);
    frame();
    // The fade loses 200 / 30, about 6.7, a frame, so a margin of 12 takes in the frame just
    // drawn.
    EXPECT_NEAR(veil(), 255 - 200, 12) << "starts from 200";
    frames(15);
    EXPECT_NEAR(veil(), 255 - 100, 12) << "half-way after 0.25 s";
    // With the 16 frames before, this passes the 30 frames that 0.5 s needs.
    frames(20);
    EXPECT_EQ(veil(), 255);
    EXPECT_EQ(shading->currentFade(), 0);

    shading->fadeToWithDurationIsFinishZColor(100, 0.2f, false, 1101, qkColor3B{0, 0, 0});
    EXPECT_EQ(shading->zOrder(), 1101);
    frames(30);
    EXPECT_NEAR(veil(), 255 - 100, 3) << "without isFinish the veil stays at its target";

    shading->fadeToWithDurationIsFinish(255, 0, false);
    frame();
    EXPECT_EQ(veil(), 0) << "no duration: at the target on the next draw";

    // The stand-in's colour fade: to a colour at once and to an opacity over time.
    shading->setFade(0);
    shading->fadeToColorOpacityDuration(qkColor3B{0, 0, 255}, 255, 0);
    frame();
    // At full opacity nothing of the white backdrop shows through, so the pixel must equal the
    // veil's colour exactly.
    EXPECT_EQ(at(screen(), 32, 24), (qkColor4B{0, 0, 255, 255}));
    EXPECT_EQ(shading->opacity(), 255);
}

TEST_F(EffectNodesTest, OneFlareAtATimeRunsItsActionAtThePeak) {
    int first = 0, second = 0;
    EXPECT_TRUE(HXFlareEffect::performWithCallback(QKCallBlock::actionWithBlock([&] { ++first; }).get()));
    // The refused flare's action is dropped, not queued: its counter is still 0 after the first
    // flare has ended.
    EXPECT_FALSE(HXFlareEffect::performWithCallback(QKCallBlock::actionWithBlock([&] { ++second; }).get()));
    EXPECT_EQ(scene->children().size(), 1u) << "one flash layer";
    frames(4);
    EXPECT_EQ(first, 1);
    EXPECT_GT(at(screen(), 32, 24).r, 150) << "the screen flashes white";
    frames(30);
    EXPECT_FALSE(HXFlareEffect::isRunning()) << "gone when its sequence ends";
    EXPECT_TRUE(scene->children().empty());
    EXPECT_EQ(second, 0);

    // Accepted again because the first flare has gone; the counter starts from 0 here, so any run
    // of the action would show.
    EXPECT_TRUE(HXFlareEffect::performWithCallback(QKCallBlock::actionWithBlock([&] { ++second; }).get()));
    HXFlareEffect::cancelCallback();
    frames(10);
    EXPECT_EQ(second, 0) << "cancelled before its peak";
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(EffectNodesTest, AWriteOutTakesItsShareOfTheHeight) {
    auto texture = paintedTexture(16, 32, [](int, int) { return qkColor4B{255, 255, 255, 255}; });
    for (float share : {0.5f, 1.0f}) {
        auto s = HandwriteSprite::spriteWithTextureRect(texture.get(), Rect(0, 0, 16, 32));
        s->setPosition(Point(32, 24));
        scene->addChild(s.get());
        s->setSizeCoefficient(share);
        s->beginWriteOutAnimationWithDurationDirectionAterDelay(0.5f, 0, 0.1f);
        EXPECT_EQ(s->anchorPoint(), Point(0.5f, 1));
        // Moving the anchor from the middle to y = 1 shifts it by half the height, 32 / 2 = 16, so
        // y goes from 24 to 40 to keep the picture in place.
        EXPECT_EQ(s->position(), Point(32, 40)) << "the anchor moved, the sprite did not";
        s->beginWriteOutAnimationWithDurationDirectionAterDelay(5, 1, 0);
        EXPECT_EQ(s->anchorPoint(), Point(0.5f, 1)) << "a second write-out while one runs changes nothing";
        // Delay and write-out take 0.6 s, or 36 frames. Had the second call's 5 s been taken, the
        // animation would still be running after 60.
        frames(60);
        EXPECT_FALSE(s->animationRunning());
        // A share of 0.5 leaves a height of 16 starting at y = 16; a share of 1 leaves height 0 at
        // y = 32.
        EXPECT_NEAR(s->textureRect().size.height, 32 * (1 - share), 1e-3);
        EXPECT_NEAR(s->textureRect().origin.y, 32 * share, 1e-3) << "the frame's lower part stays";
        s->removeFromParentWithCleanup();
    }
}
