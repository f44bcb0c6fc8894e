// The director with a real headless view: its frame loop, the viewport stack and the
// projections, orientation and retina sizes, the interaction lock on the view, and
// what it leaves behind when it ends or goes away.
#include <GLES/gl.h>

#include <cmath>
#include <vector>

#include "engine/QKBlend.h"
#include "tests/engine/RenderTextureTestView.h"

namespace {

class StepRecorder : public Object, public QKUpdatable {
public:
    void update(float dt) override { steps.push_back(dt); }
    std::vector<float> steps;
};

std::vector<GLint> currentViewport() {
    std::vector<GLint> v(4);
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
}

std::vector<GLfloat> projectionMatrix() {
    std::vector<GLfloat> m(16);
    glGetFloatv(GL_PROJECTION_MATRIX, m.data());
    return m;
}

QKDirectorIOS* ios(QKDirector* d) { return dynamic_cast<QKDirectorIOS*>(d); }

}  // namespace

using DirectorWithViewTest = DirectorViewTest;

TEST_F(DirectorWithViewTest, EachFrameTicksTheSnappedStepSwitchesScenesAndPresents) {
    auto recorder = make<StepRecorder>();
    QKScheduler::sharedScheduler()->scheduleUpdateForTargetPriorityPaused(recorder.get(), 0, false);
    auto scene = QKScene::node();
    director->runWithScene(scene.get());
    EXPECT_EQ(director->runningScene(), nullptr) << "the switch waits for the frame";

    frame(0.02);
    EXPECT_EQ(director->runningScene(), scene.get());
    EXPECT_TRUE(scene->isRunning());
    EXPECT_NEAR(director->dt(), 0.02f, 1e-5f);
    frame(0.1);  // a long frame is ticked as a 40 fps one
    frame(1 / 60.0);
    EXPECT_EQ(director->totalFrames(), 3u);
    ASSERT_EQ(recorder->steps.size(), 3u);
    EXPECT_FLOAT_EQ(recorder->steps[0], 1 / 50.0f);
    EXPECT_FLOAT_EQ(recorder->steps[1], 1 / 40.0f);
    EXPECT_FLOAT_EQ(recorder->steps[2], 1 / 60.0f);

    director->pause();
    frame(1 / 60.0);
    EXPECT_EQ(recorder->steps.size(), 3u) << "a paused director ticks nothing";
    EXPECT_EQ(director->totalFrames(), 4u) << "but still draws";
    director->resume();
    director->setNextDeltaTimeZero(true);
    frame(0.5);
    EXPECT_EQ(director->dt(), 0.0f);
    QKScheduler::sharedScheduler()->unscheduleUpdateForTarget(recorder.get());
}

TEST_F(DirectorWithViewTest, ViewPortStackAndProjectionsReachGL) {
    EXPECT_EQ(director->viewPortCount(), 1u);
    EXPECT_EQ(currentViewport(), (std::vector<GLint>{0, 0, 64, 48}));
    std::vector<GLfloat> m = projectionMatrix();
    EXPECT_NEAR(m[0], 2.0f / 64, 1e-6f) << "2D: one unit per pixel";
    EXPECT_NEAR(m[5], 2.0f / 48, 1e-6f);
    EXPECT_EQ(m[11], 0.0f) << "orthographic";

    director->pushViewPort(QKViewPort::viewPortWithViewRect(Rect(4, 8, 16, 20)).get());
    EXPECT_EQ(currentViewport(), (std::vector<GLint>{4, 8, 16, 20}));
    EXPECT_NEAR(projectionMatrix()[0], 2.0f / 16, 1e-6f);
    // A rotated, y-inverted target swaps its sides.
    director->pushViewPort(QKViewPort::viewPortWithViewRectIsYInverseRotated(Rect(0, 0, 10, 30), true, true).get());
    EXPECT_EQ(currentViewport(), (std::vector<GLint>{0, 0, 30, 10}));
    director->popViewPort();
    EXPECT_EQ(currentViewport(), (std::vector<GLint>{4, 8, 16, 20}));
    director->popViewPort();
    EXPECT_EQ(currentViewport(), (std::vector<GLint>{0, 0, 64, 48}));

    director->setProjection(QKDirector::kQKDirectorProjection3D);
    m = projectionMatrix();
    EXPECT_EQ(m[11], -1.0f) << "3D: a perspective";
    // A 60° field of view seen from eyeZ: the surface's height fills the view at z = 0.
    const float eyeZ = 24 / std::tan(static_cast<float>(M_PI) / 6);
    EXPECT_NEAR(m[5] * 24 / eyeZ, 1.0f, 1e-3f);
    director->setProjection(QKDirector::kQKDirectorProjection2D);
    EXPECT_EQ(projectionMatrix()[11], 0.0f);
}

TEST_F(DirectorWithViewTest, OrientationsTurnWindowSizeAndTouchPoints) {
    QKDirectorIOS* d = ios(director);
    ASSERT_TRUE(d);
    struct Case {
        int orientation;
        Size win;
        Point gl;  // of the view point (10, 5)
    };
    const Case cases[] = {
        {1, Size(64, 48), Point(10, 43)},
        {2, Size(64, 48), Point(54, 5)},
        {3, Size(48, 64), Point(5, 10)},
        {4, Size(48, 64), Point(43, 54)},
    };
    for (const Case& c : cases) {
        d->setDeviceOrientation(c.orientation);
        EXPECT_EQ(d->winSize(), c.win) << c.orientation;
        const Point gl = d->convertToGL(Point(10, 5));
        EXPECT_EQ(gl, c.gl) << c.orientation;
        EXPECT_EQ(d->convertToUI(gl), Point(10, 5)) << c.orientation;
    }
    d->setDeviceOrientation(1);
}

TEST_F(DirectorWithViewTest, RetinaDoublesTheSurfaceAndTheTouchPoints) {
    QKDirectorIOS* d = ios(director);
    ASSERT_TRUE(d);
    d->setContentScaleFactor(2);
    EXPECT_EQ(d->surfaceSize(), Size(64, 48)) << "scale alone: retina is off";
    EXPECT_EQ(d->convertToGL(Point(10, 5)), Point(10, 43));
    d->setIsRetinaEnabled(true);
    EXPECT_EQ(d->surfaceSize(), Size(128, 96));
    EXPECT_EQ(d->winSize(), Size(128, 96));
    EXPECT_EQ(view->contentScaleFactor(), 2.0f);
    EXPECT_EQ(d->screenSize(), Size(64, 48));
    EXPECT_EQ(d->convertToGL(Point(10, 5)), Point(20, 86));
    EXPECT_EQ(d->convertToUI(Point(20, 86)), Point(10, 5));
    d->setIsRetinaEnabled(false);
    EXPECT_EQ(d->surfaceSize(), Size(64, 48));
    EXPECT_EQ(view->contentScaleFactor(), 1.0f);
    d->setContentScaleFactor(1);
}

TEST_F(DirectorWithViewTest, TheInteractionLockSwitchesTheViewAndHasAFloor) {
    ASSERT_EQ(qkUserInteractionLockCount(), 0);
    ASSERT_TRUE(view->userInteractionEnabled());
    qkDisableUserInteraction();
    qkDisableUserInteraction();
    EXPECT_FALSE(view->userInteractionEnabled());
    qkEnableUserInteraction();
    EXPECT_FALSE(view->userInteractionEnabled()) << "another holder keeps it";
    qkEnableUserInteraction();
    EXPECT_TRUE(view->userInteractionEnabled());

    qkEnableUserInteraction();  // one too many
    EXPECT_EQ(qkUserInteractionLockCount(), 0);
    qkDisableUserInteraction();
    EXPECT_FALSE(view->userInteractionEnabled());
    qkEnableUserInteraction();
    EXPECT_TRUE(view->userInteractionEnabled()) << "a balanced pair after a stray enable";
    EXPECT_EQ(qkUserInteractionLockCount(), 0);
}

TEST_F(DirectorWithViewTest, EndLeavesTheBlendCacheAsAFreshContextStarts) {
    qkApplyBlendType(QKBlendNormal, true);  // cached: (one, one minus source alpha)
    director->end();

    GLSurfaceConfig config;
    config.pixelWidth = config.pixelHeight = 4;
    config.colorFormat = GLColorFormat::RGBA8;
    auto fresh = GLContext::createHeadless(config);
    ASSERT_TRUE(fresh);
    fresh->makeCurrent();
    qkApplyBlendType(QKBlendNormal, true);
    GLint src = 0, dst = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_ONE);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA) << "the cache skipped the call into the new context";
}

TEST_F(DirectorWithViewTest, ADirectorDestroyedWithoutEndLeavesTheViewNoDelegate) {
    ASSERT_EQ(view->layoutDelegate(), ios(director));
    QKDirector::purgeSharedDirector();  // the view lives on: the fixture holds it
    EXPECT_EQ(view->layoutDelegate(), nullptr);
    view->layoutSubviews();  // would call the destroyed director
    director = QKDirector::sharedDirector();
}
