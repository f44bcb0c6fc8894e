// The node camera: zoom against the eye distance of the viewport in force, panning,
// the dirty rules, the zoom action, and a camera that really moves what is drawn.
#include <cmath>

#include "engine/QKActionCamera.h"
#include "engine/QKCamera.h"
#include "engine/QKNode.h"
#include "engine/QKRenderTexture.h"
#include "tests/engine/RenderTextureTestView.h"

namespace {
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        QKDirector::purgeSharedDirector();
        QKDirector::sharedDirector()->setSurfaceSize(Size(480, 320));
    }
    void TearDown() override {
        QKDirector::sharedDirector()->end();
        QKDirector::purgeSharedDirector();
    }
};

class CameraDrawTest : public DirectorViewTest {};
}  // namespace

TEST_F(CameraTest, AFreshCameraIsAtZoomOneAndDirty) {
    auto node = QKNode::node();
    QKCamera* c = node->camera();
    ASSERT_TRUE(c);
    EXPECT_EQ(node->camera(), c) << "made once";
    EXPECT_FLOAT_EQ(c->zoom(), 1);
    EXPECT_EQ(c->position(), Point());
    EXPECT_TRUE(c->dirty());
    EXPECT_EQ(c->eye(), (qkVertex3F{0, 0, 0}));
    EXPECT_EQ(c->center(), (qkVertex3F{0, 0, -1}));
}

TEST_F(CameraTest, ZoomMovesTheEyeAgainstTheViewportsEyeDistance) {
    QKCamera c;
    c.setZoom(2);
    const float eyeZ = 160 / std::tan(static_cast<float>(M_PI) / 6);
    EXPECT_NEAR(c.eye().z, -eyeZ / 2, 1e-3);
    EXPECT_NEAR(c.eye().z, -138.564f, 1e-3);
    EXPECT_NEAR(c.center().z, -139.564f, 1e-3);
    EXPECT_NEAR(c.zoom(), 2, 1e-5);

    // Inside a smaller viewport the same call means a different eye.
    QKDirector::sharedDirector()->pushViewPort(QKViewPort::viewPortWithViewRect(Rect(0, 0, 64, 64)));
    c.setZoom(2);
    EXPECT_NEAR(c.eye().z, -(32 / std::tan(static_cast<float>(M_PI) / 6)) / 2, 1e-3);
    QKDirector::sharedDirector()->popViewPort();

    c.setZoom(0);  // no eye for it: ignored
    EXPECT_TRUE(std::isfinite(c.eye().z));
}

TEST_F(CameraTest, DirtyRulesAndPanning) {
    QKCamera c;
    c.setDirty(false);
    c.setEye({1, 2, 3});
    EXPECT_FALSE(c.dirty());
    c.setEyeXEyeYEyeZ(1, 2, 3);
    EXPECT_TRUE(c.dirty());
    c.setPosition(Point(5, -7));
    EXPECT_EQ(c.position(), Point(5, -7));
    EXPECT_FLOAT_EQ(c.center().x, 5);
    EXPECT_FLOAT_EQ(c.center().y, -7);
    c.restore();
    EXPECT_EQ(c.position(), Point());
    EXPECT_FLOAT_EQ(c.zoom(), 1);
}

TEST_F(CameraTest, ZoomActionTweensTheNodesCamera) {
    auto node = QKNode::node();
    auto zoom = QKZoomCamera::actionWithDurationZoom(1, 1.5f);
    zoom->startWithTarget(node);
    zoom->update(0.5f);
    EXPECT_NEAR(node->camera()->zoom(), 1.25f, 1e-5);
    zoom->update(1);
    EXPECT_NEAR(node->camera()->zoom(), 1.5f, 1e-5);

    auto orbit = QKOrbitCamera::actionWithDurationRadiusDeltaRadiusAngleZDeltaAngleZAngleXDeltaAngleX(1, 1, 0, 0, 90, 0, 0);
    orbit->startWithTarget(node);
    orbit->update(1);
    float x, y, z;
    node->camera()->eyeXEyeYEyeZ(&x, &y, &z);
    EXPECT_GT(x, 0) << "a quarter turn from the axis moves the eye sideways";
    EXPECT_NEAR(z - node->camera()->center().z, 0, 1e-5);
}

TEST_F(CameraDrawTest, APannedCameraShiftsWhatTheNodeDraws) {
    auto scene = QKScene::node();
    auto layer = QKNode::node();
    layer->addChild(box({0, 255, 0, 255}, 10, 10, 8, 8));
    scene->addChild(layer);
    director->runWithScene(scene);
    frame();
    RGBAImage before = screen();
    EXPECT_TRUE(nearColor(at(before, 12, 12), {0, 255, 0, 255}));
    layer->camera()->setPosition(Point(-20, 0));  // the scene moves by +20
    frame();
    RGBAImage after = screen();
    EXPECT_FALSE(nearColor(at(after, 12, 12), {0, 255, 0, 255}));
    EXPECT_TRUE(nearColor(at(after, 32, 12), {0, 255, 0, 255}));
}
