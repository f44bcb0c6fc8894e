// Actions on sprites: frame animation (with and without the original frame put back),
// fades and tints through the colour protocol, and the property tween.
#include <vector>

#include "engine/QKActionInterval.h"
#include "engine/QKActionTween.h"
#include "engine/QKAnimate.h"
#include "engine/QKSprite.h"
#include "tests/engine/RenderTextureTestView.h"

namespace {
class ActionSpriteTest : public DirectorViewTest {
protected:
    void SetUp() override {
        DirectorViewTest::SetUp();
        const std::vector<uint8_t> pixels(32 * 32 * 4, 255);
        texture = QKTexture2D::textureWithData(pixels.data(), kQKTexture2DPixelFormat_RGBA8888, Size(32, 32), true);
        ASSERT_TRUE(texture);
        sprite = QKSprite::spriteWithTextureRect(texture, Rect(0, 0, 8, 8));
        ASSERT_TRUE(sprite);
        for (int i = 0; i < 3; ++i)
            frames.push_back(QKSpriteFrame::frameWithTextureRect(texture, Rect(8.0f * (i + 1), 0, 8, 8)));
        animation = QKAnimation::animationWithNameDelayFrames("walk", 0.1f, frames);
    }
    void run(QKAction* a, float seconds) {
        manager->addActionTargetPaused(a, sprite, false);
        scheduler->tick(0);
        for (float t = 0; t < seconds - 1e-6f; t += 0.01f) scheduler->tick(0.01f);
    }

    Ptr<QKScheduler> scheduler = make<QKScheduler>();
    Ptr<QKActionManager> manager = make<QKActionManager>(scheduler.get());
    Ptr<QKTexture2D> texture;
    Ptr<QKSprite> sprite;
    std::vector<Ptr<QKSpriteFrame>> frames;
    Ptr<QKAnimation> animation;
};

class Tweened : public QKNode, public QKActionTweenDelegate {
public:
    void updateTweenActionForKey(float v, const std::string& key) override {
        values.push_back(v);
        lastKey = key;
    }
    std::vector<float> values;
    std::string lastKey;
};
}  // namespace

TEST_F(ActionSpriteTest, AnimateShowsEachFrameInTurnAndCanRestoreTheOriginal) {
    auto animate = QKAnimate::actionWithAnimation(animation);
    EXPECT_FLOAT_EQ(animate->duration(), 0.3f);
    run(animate.get(), 0.15f);
    EXPECT_EQ(sprite->textureRect(), Rect(16, 0, 8, 8)) << "the second frame half-way";
    for (int i = 0; i < 30; ++i) scheduler->tick(0.01f);
    EXPECT_EQ(sprite->textureRect(), Rect(0, 0, 8, 8)) << "the original frame back";

    run(QKAnimate::actionWithAnimationRestoreOriginalFrame(animation, false).get(), 0.4f);
    EXPECT_EQ(sprite->textureRect(), Rect(24, 0, 8, 8)) << "stays on the last frame";
    run(QKAnimate::actionWithAnimationRestoreOriginalFrame(animation, false)->reverse().get(), 0.4f);
    EXPECT_EQ(sprite->textureRect(), Rect(8, 0, 8, 8)) << "backwards ends on the first";
    EXPECT_FALSE(QKAnimate::actionWithAnimation(nullptr));
}

TEST_F(ActionSpriteTest, FadesAndTintsReachSprites) {
    run(QKFadeTo::actionWithDurationOpacity(0.2f, 64).get(), 0.3f);
    EXPECT_EQ(sprite->opacity(), 64);
    run(QKTintTo::actionWithDurationRedGreenBlue(0.2f, 10, 20, 30).get(), 0.3f);
    EXPECT_EQ(sprite->color(), (qkColor3B{10, 20, 30}));
}

TEST_F(ActionSpriteTest, TweenTellsTheTargetEveryValueOfTheKey) {
    auto node = make<Tweened>();
    auto tween = QKActionTween::actionWithDurationKeyFromTo(1, "width", 100, 300);
    tween->startWithTarget(node);
    tween->update(0.25f);
    tween->update(1);
    EXPECT_EQ(node->values, (std::vector<float>{150, 300}));
    EXPECT_EQ(node->lastKey, "width");
    auto back = tween->reverse();
    back->startWithTarget(node);
    back->update(1);
    EXPECT_FLOAT_EQ(node->values.back(), 100);
}
