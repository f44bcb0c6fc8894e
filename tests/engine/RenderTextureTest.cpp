// Render textures on frame-buffer objects: what is drawn lands in the texture (upright
// by default), nesting restores the outer frame buffer and viewport, frame regions are
// cleared alone, and the pixels read back as data, image, file and transparency.
#include <filesystem>

#include "engine/QKRenderTexture.h"
#include "engine/QKSpriteFrame.h"
#include "platform/Image.h"
#include "platform/UserDefaults.h"
#include "tests/engine/RenderTextureTestView.h"
#include "tests/engine/TextureTestSupport.h"

namespace {
// The test pictures' colours.
using texturetest::kRed;

// Adds to the director view a sample texture with a red box and a scan that finds the box in the
// raw frame buffer. The tests compare both with the image read back, which has its top row first.
class RenderTextureTest : public DirectorViewTest {
protected:
    void SetUp() override {
        // The base set-up has to run first because it fills in framebufferObjects; a skip here
        // keeps the test body from running.
        DirectorViewTest::SetUp();
        if (!framebufferObjects) GTEST_SKIP() << "no GL_OES_framebuffer_object";
    }
    // A 32 × 32 texture with a red 8 × 8 box drawn at (4, 4).
    Ptr<QKRenderTexture> withBox(bool inverseY) {
        auto rt = QKRenderTexture::renderTextureWithWidthHeight(32, 32);
        EXPECT_TRUE(rt);
        rt->setInverseYDrawing(inverseY);
        rt->clear(qkColor4F{0, 0, 0, 0});
        rt->begin();
        box(kRed, 4, 4, 8, 8)->visit();
        rt->end();
        return rt;
    }
    // The red rows of the GL frame buffer of the texture (bottom first).
    std::pair<int, int> redRows(QKRenderTexture* rt) {
        std::vector<uint8_t> px = rt->bindAndReadPixelsFromRect(Rect(0, 0, 32, 32));
        // Both start values lie outside rows 0..31, so a texture without red gives {99, -1} and
        // matches no expected pair.
        int lo = 99, hi = -1;
        for (int y = 0; y < 32; ++y) {
            // Column 6 is inside the box, which covers x 4 to 11, and each pixel takes four bytes:
            // row 4 is looked up at byte (4 × 32 + 6) × 4 = 536.
            const uint8_t* p = &px[static_cast<size_t>((y * 32 + 6) * 4)];
            if (p[0] > 200 && p[3] > 200) {
                lo = std::min(lo, y);
                hi = std::max(hi, y);
            }
        }
        return {lo, hi};
    }
};
}  // namespace

TEST_F(RenderTextureTest, DrawnNodesLandInTheTextureUprightOrAsDrawn) {
    auto plain = withBox(false);
    EXPECT_EQ(redRows(plain), (std::pair<int, int>{4, 11})) << "GL rows as drawn";
    auto upright = withBox(true);
    // Flipping 32 rows turns row y into 31 - y, so rows 4 to 11 become 27 down to 20.
    EXPECT_EQ(redRows(upright), (std::pair<int, int>{20, 27})) << "stored top row first, like a loaded image";

    // The image comes out the right way up in both cases.
    for (auto* rt : {plain.get(), upright.get()}) {
        RGBAImage img = rt->getUIImageFromBuffer();
        ASSERT_EQ(img.width, 32);
        // Node height 6 is inside the box and becomes image row 25; height 14 is above it and
        // becomes row 17, which has to stay transparent.
        EXPECT_EQ(img.pixel(6, 31 - 6), kRed) << "inverse " << rt->inverseYDrawing();
        EXPECT_EQ(img.pixel(6, 31 - 14).a, 0);
    }
    EXPECT_EQ(director->viewPortCount(), 1u) << "every begin's viewport was popped";
    EXPECT_EQ(qkGLCurrentFramebuffer(), 0u);
}

TEST_F(RenderTextureTest, NestedAndRepeatedBeginsRestoreTheOuterTarget) {
    auto a = QKRenderTexture::renderTextureWithWidthHeight(16, 16);
    auto b = QKRenderTexture::renderTextureWithWidthHeight(8, 8);
    ASSERT_TRUE(a && b);
    a->begin();
    EXPECT_EQ(qkGLCurrentFramebuffer(), a->fbo());
    b->begin();
    EXPECT_EQ(qkGLCurrentFramebuffer(), b->fbo());
    // Three viewports are stacked here: the screen's, a's and b's. Each end has to remove just its
    // own, so the width goes from 8 back to 16.
    EXPECT_EQ(director->viewPortCount(), 3u);
    EXPECT_FLOAT_EQ(director->currentViewPort()->viewRect().size.width, 8);
    b->end();
    EXPECT_EQ(qkGLCurrentFramebuffer(), a->fbo());
    EXPECT_FLOAT_EQ(director->currentViewPort()->viewRect().size.width, 16);
    a->begin();  // twice: binds nothing new
    a->end();
    EXPECT_EQ(qkGLCurrentFramebuffer(), a->fbo()) << "the inner end of a double begin keeps the binding";
    a->end();
    EXPECT_EQ(qkGLCurrentFramebuffer(), 0u);
    // The stack is shared by the render textures, so an entry left behind would reach later begins
    // outside this test.
    EXPECT_TRUE(QKRenderTexture::sharedFBOstack().empty());
    EXPECT_EQ(director->viewPortCount(), 1u);
}

TEST_F(RenderTextureTest, AFrameRegionIsClearedAloneWithItsScissorBox) {
    auto rt = QKRenderTexture::renderTextureWithWidthHeight(64, 64);
    ASSERT_TRUE(rt);
    rt->clear(qkColor4F{0, 0, 0, 0});
    // The frame is rotated, so its 30 × 50 rectangle covers 50 × 30 pixels of the texture. The
    // expected scissor box is therefore {10, 20, 50, 30}.
    auto frame = QKSpriteFrame::frameWithTextureRectRotatedOffsetOriginalSize(rt->texture(), Rect(10, 20, 30, 50),
                                                                              true, Point(), Size(30, 50));
    rt->beginForFrame(frame);
    rt->setScissorForFrame(frame);
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    rt->end();
    EXPECT_EQ(std::vector<GLint>(box, box + 4), (std::vector<GLint>{10, 20, 50, 30}));

    rt->clearFrame(qkColor4F{0, 0, 1, 1}, frame);
    std::vector<uint8_t> px = rt->bindAndReadPixelsFromRect(Rect(0, 0, 64, 64));
    // Reads the blue byte, the third of four, at a position counted in the frame buffer's own
    // rows.
    auto blue = [&](int x, int y) { return px[static_cast<size_t>((y * 64 + x) * 4 + 2)] == 255; };
    // The region covers x 10 to 59 and y 20 to 49. The first two points are opposite corners
    // inside it, the next three lie one pixel beyond its right, upper and left edges.
    EXPECT_TRUE(blue(10, 20));
    EXPECT_TRUE(blue(59, 49));
    EXPECT_FALSE(blue(60, 20));
    EXPECT_FALSE(blue(10, 50));
    EXPECT_FALSE(blue(9, 30));
    // A scissor test left on would clip later clears and drawing to this region.
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(RenderTextureTest, TransparencyAndSavedFiles) {
    auto rt = QKRenderTexture::renderTextureWithWidthHeight(16, 16);
    ASSERT_TRUE(rt);
    rt->clear(qkColor4F{0, 0, 0, 0});
    EXPECT_FLOAT_EQ(rt->getPercentageTransparent(), 100);
    rt->begin();
    box(kRed, 0, 0, 8, 8)->visit();
    rt->end();
    // The box paints 64 of the 256 pixels, which leaves 192, or 75 %, transparent.
    EXPECT_FLOAT_EQ(rt->getPercentageTransparent(), 75);

    const std::string dir = ::testing::TempDir() + "/rt-save";
    // The data directory is a static setting that outlasts the test, so the old one is kept here
    // and put back at the end.
    const std::string before = UserDefaults::dataDirectory();
    UserDefaults::setDataDirectory(dir);
    EXPECT_TRUE(rt->saveBufferFormat("shot.png", QKRenderTexture::kQKImageFormatPNG));
    EXPECT_TRUE(rt->saveBuffer("shot.jpg"));
    RGBAImage back;
    ASSERT_TRUE(readPNG(dir + "/shot.png", back));
    // PNG is lossless, so the file has to match the read-back pixel by pixel; for the JPEG only
    // its existence is checked.
    EXPECT_EQ(back.pixels, rt->getUIImageFromBuffer().pixels);
    EXPECT_TRUE(std::filesystem::exists(dir + "/shot.jpg"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/shot.png.partial"));
    EXPECT_FALSE(rt->saveBufferFormat("", 1));
    UserDefaults::setDataDirectory(before);
}

TEST_F(RenderTextureTest, BadSizesAndTexturesGiveNoRenderTexture) {
    EXPECT_FALSE(QKRenderTexture::renderTextureWithWidthHeight(0, 16));
    // Sizes are cut down to whole pixels: a width of 0.5 becomes 0 and is refused, while 12.7 ×
    // 9.2 becomes 12 × 9.
    EXPECT_FALSE(QKRenderTexture::renderTextureWithCGSize(Size(0.5f, 10)));
    EXPECT_FALSE(QKRenderTexture::renderTextureWithTexture(nullptr));
    auto rt = QKRenderTexture::renderTextureWithCGSize(Size(12.7f, 9.2f));
    ASSERT_TRUE(rt);
    EXPECT_EQ(rt->texture()->contentSize(), Size(12, 9));
    rt->end();  // an end without begin is logged, changes nothing
    EXPECT_EQ(director->viewPortCount(), 1u) << "the screen's viewport stays";
}
