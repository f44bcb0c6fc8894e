// The fade transition through the director: the outgoing picture fades to the colour,
// the incoming one fades in, the director switches to it at the end, and each scene
// hears enter, exit and cleanup once.
#include <string>
#include <vector>

#include "engine/QKTransition.h"
#include "platform/ClassRegistry.h"
#include "tests/engine/RenderTextureTestView.h"
#include "tests/engine/TextureTestSupport.h"

namespace {
// The test pictures' colours.
using texturetest::kRed;
using texturetest::kGreen;
using texturetest::kBlue;

class CountingScene : public QKScene {
public:
    // The overrides count on top of the base calls, which must stay: the scene under test still
    // has to enter, exit and clean up as a real one does.
    void onEnter() override {
        QKScene::onEnter();
        ++enters;
    }
    void onExit() override {
        QKScene::onExit();
        ++exits;
    }
    void cleanup() override {
        QKScene::cleanup();
        ++cleanups;
    }
    int enters = 0, exits = 0, cleanups = 0;
};

class TransitionTest : public DirectorViewTest {
protected:
    // The box covers the whole surface, so the middle pixel alone tells which scene is showing.
    Ptr<CountingScene> filled(qkColor4B c) {
        auto s = make<CountingScene>();
        s->addChild(box(c, 0, 0, static_cast<float>(width()), static_cast<float>(height())));
        return s;
    }
    qkColor4B middle() { return at(screen(), width() / 2, height() / 2); }
    double now = 0;
    void runFor(double seconds) {
        // The small margin absorbs rounding in the repeated sum: 0.25 s gives 15 frames, where a
        // sum just short of 0.25 would otherwise add a sixteenth.
        for (double t = 0; t < seconds - 1e-9; t += 1 / 60.0) frame();
    }
};
}  // namespace

TEST_F(TransitionTest, FadeTransitionShowsTheColourHalfWayAndEndsOnTheNewScene) {
    auto a = filled(kGreen), b = filled(kBlue);
    director->runWithScene(a);
    frame();
    EXPECT_TRUE(nearColor(middle(), kGreen));

    auto fade = QKTransitionFade::transitionWithDurationSceneWithColor(1, b, qkColor3B{255, 0, 0});
    ASSERT_TRUE(fade);
    EXPECT_TRUE(ClassRegistry::shared().isKindOf("QKTransitionFade", "QKTransitionScene"));
    director->replaceScene(fade);
    frame();
    EXPECT_EQ(director->runningScene(), fade.get());
    EXPECT_EQ(a->exits, 0) << "the transition, not the director, lets the old scene go";

    runFor(0.25);
    const qkColor4B quarter = middle();
    EXPECT_GT(quarter.r, 60);
    EXPECT_GT(quarter.g, 60) << "green fading into red";

    // 0.26 s gives 16 frames. With the 15 before and the one after replaceScene that makes 32 of
    // the 60 in a one-second fade, just past the middle, hence the wider tolerance of 12.
    runFor(0.26);  // half-way: the colour alone
    EXPECT_TRUE(nearColor(middle(), kRed, 12)) << int(middle().r) << "," << int(middle().g) << "," << int(middle().b);

    runFor(0.25);
    const qkColor4B threeQuarters = middle();
    EXPECT_GT(threeQuarters.b, 60) << "blue coming through";
    EXPECT_LT(threeQuarters.g, 10) << "the old scene is hidden";

    // Another 24 frames bring the total to 71, well past the end of the fade.
    runFor(0.4);
    EXPECT_EQ(director->runningScene(), b.get());
    EXPECT_TRUE(nearColor(middle(), kBlue));
    EXPECT_EQ(a->exits, 1);
    EXPECT_EQ(a->cleanups, 1) << "a replace cleans the old scene up";
    EXPECT_EQ(b->enters, 1);
    EXPECT_EQ(b->exits, 0);
    EXPECT_EQ(fade->getChildByTag(QKTransitionFade::kSceneFadeTag), nullptr);

    // The weak pointer is taken before the test drops its own reference, so that it can tell
    // whether anyone else still holds the transition.
    WeakPtr<QKTransitionFade> gone = fade;
    fade = nullptr;
    frame();
    EXPECT_TRUE(gone.expired()) << "nothing keeps the finished transition";
}

TEST_F(TransitionTest, ATransitionNeedsAnotherScene) {
    auto a = filled(kGreen);
    director->runWithScene(a);
    frame();
    // The duration is the same good one as above, so the scene alone decides: a is already
    // running, and null is no scene.
    EXPECT_FALSE(QKTransitionFade::transitionWithDurationScene(1, a));
    EXPECT_FALSE(QKTransitionFade::transitionWithDurationScene(1, nullptr));
}
