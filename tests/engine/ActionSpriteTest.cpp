// Actions on sprites: frame animation (with and without the original frame put back),
// fades and tints through the colour protocol, and the property tween.
#include <vector>

#include "engine/QKActionInterval.h"
#include "engine/QKActionTween.h"
#include "engine/QKAnimate.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "tests/engine/RenderTextureTestView.h"
#include "tests/support/ShowRecorder.h"

namespace {
// Gives each test a sprite on an 8 by 8 corner of a white texture, three more frames cut from the
// same texture, and a private scheduler and manager to run actions on it.
class ActionSpriteTest : public DirectorViewTest {
protected:
    void SetUp() override {
        // GoogleTest calls just the overriding SetUp, so the base class has to be set up by hand,
        // before the texture is made.
        DirectorViewTest::SetUp();
        const std::vector<uint8_t> pixels(32 * 32 * 4, 255);
        texture = QKTexture2D::textureWithData(pixels.data(), kQKTexture2DPixelFormat_RGBA8888, Size(32, 32), true);
        ASSERT_TRUE(texture);
        sprite = QKSprite::spriteWithTextureRect(texture, Rect(0, 0, 8, 8));
        ASSERT_TRUE(sprite);
        // The frames start at x = 8, 16 and 24 and the sprite itself at 0. The four rectangles
        // differ, so the texture rectangle alone tells which frame is showing.
        for (int i = 0; i < 3; ++i)
            frames.push_back(QKSpriteFrame::frameWithTextureRect(texture, Rect(8.0f * (i + 1), 0, 8, 8)));
        animation = QKAnimation::animationWithNameDelayFrames("walk", 0.1f, frames);
    }
    // The tick of zero uses up the step that starts the action's clock, so the whole of `seconds`
    // counts as running time. The small margin in the loop keeps a rounded sum just below the end
    // from adding another tick. An action longer than `seconds` stays in the manager and goes on
    // with later ticks.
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

// A node that is also a tween delegate; it keeps each value it is told, so a test can check the
// intermediate ones as well as the last.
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
    // Three frames of 0.1 s make 0.3 s, and 0.15 s falls inside the second frame's turn. The 30
    // further ticks carry the action well past its end, where the frame shown before it started
    // comes back.
    run(animate.get(), 0.15f);
    EXPECT_EQ(sprite->textureRect(), Rect(16, 0, 8, 8)) << "the second frame half-way";
    for (int i = 0; i < 30; ++i) scheduler->tick(0.01f);
    EXPECT_EQ(sprite->textureRect(), Rect(0, 0, 8, 8)) << "the original frame back";

    run(QKAnimate::actionWithAnimationRestoreOriginalFrame(animation, false).get(), 0.4f);
    EXPECT_EQ(sprite->textureRect(), Rect(24, 0, 8, 8)) << "stays on the last frame";
    // The sprite shows the third frame when this starts, and the reversed action ends on the
    // first. Had the reverse not kept the choice to restore nothing, the rectangle would be back
    // at x = 24.
    run(QKAnimate::actionWithAnimationRestoreOriginalFrame(animation, false)->reverse().get(), 0.4f);
    EXPECT_EQ(sprite->textureRect(), Rect(8, 0, 8, 8)) << "backwards ends on the first";
    EXPECT_FALSE(QKAnimate::actionWithAnimation(nullptr));
}

TEST_F(ActionSpriteTest, FadesAndTintsReachSprites) {
    // Running 0.3 s for an action of 0.2 s makes sure it has ended, so the exact target value can
    // be expected.
    run(QKFadeTo::actionWithDurationOpacity(0.2f, 64).get(), 0.3f);
    EXPECT_EQ(sprite->opacity(), 64);
    run(QKTintTo::actionWithDurationRedGreenBlue(0.2f, 10, 20, 30).get(), 0.3f);
    // The opacity is still 64 here, yet the colour reads back as the plain tint, not scaled down
    // by it.
    EXPECT_EQ(sprite->color(), (qkColor3B{10, 20, 30}));
}

TEST_F(ActionSpriteTest, TweenTellsTheTargetEveryValueOfTheKey) {
    auto node = make<Tweened>();
    auto tween = QKActionTween::actionWithDurationKeyFromTo(1, "width", 100, 300);
    tween->startWithTarget(node);
    // Calling update directly gives the fraction of the way: 100 + 0.25 × 200 = 150. The reversed
    // tween swaps the two ends and finishes at 100.
    tween->update(0.25f);
    tween->update(1);
    EXPECT_EQ(node->values, (std::vector<float>{150, 300}));
    EXPECT_EQ(node->lastKey, "width");
    auto back = tween->reverse();
    back->startWithTarget(node);
    back->update(1);
    EXPECT_FLOAT_EQ(node->values.back(), 100);
}

// The recorder the shows' tests read their timings from: a picture that waits 0.4 s, grows to full
// size in 0.2 s and fades out in 0.5 s reads so from the frames, and one of the cache's frames reads
// by its name.
TEST_F(ActionSpriteTest, ShowRecorderReadsWhenAPictureGrowsAndFadesFromTheFrames) {
    // The recorder finds the picture by the name its frame has in the cache. The cache is shared
    // by the whole process, so the name is taken out again at the end of the test.
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrameName(frames[1].get(), "Star.png");
    sprite->setDisplayFrame(frames[1].get());
    sprite->setScale(0.5f);
    Ptr<QKNode> root = make<QKNode>();
    root->addChild(sprite.get());
    ShowRecorder rec(root.get());
    manager->addActionTargetPaused(QKSequence::actions({QKDelayTime::actionWithDuration(0.4f).get(), QKScaleTo::actionWithDurationScale(0.2f, 1.0f).get(),
                                                        QKFadeOut::actionWithDuration(0.5f).get()})
                                       .get(),
                                   sprite.get(), false);
    scheduler->tick(0);
    // 90 frames at 60 a second make 1.5 s, enough for the whole sequence of 0.4 + 0.2 + 0.5 = 1.1
    // s.
    rec.run([&] { scheduler->tick(1.0f / 60); }, 90);
    const ShowTrack* star = rec.track("Star.png");
    ASSERT_TRUE(star);
    const float frame = rec.frameTime();
    const ShowTrack::Span grow = star->changeSpan(ShowTrack::scaleOf), fade = star->changeSpan(ShowTrack::opacityOf);
    // Changes are seen just once a frame, so a start or a length can be off by about one frame;
    // the margin of one and a half allows for that. The fade starts at 0.6 s because the sequence
    // begins it when the growing ends.
    EXPECT_NEAR(grow.start, 0.4f, 1.5f * frame);
    EXPECT_NEAR(grow.duration(), 0.2f, 1.5f * frame);
    EXPECT_NEAR(fade.start, 0.6f, 1.5f * frame);
    EXPECT_NEAR(fade.duration(), 0.5f, 1.5f * frame);
    EXPECT_FLOAT_EQ(star->last().scaleX, 1.0f);
    // A picture faded to nothing counts as not shown, although it is still in the tree at full
    // scale.
    EXPECT_FALSE(star->last().shown);
    QKSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrameByName("Star.png");
}
