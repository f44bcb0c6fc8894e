// The GL wrapper: counted draw calls that really draw, error checks that log,
// and the frame-buffer-object entry points the off-screen targets use.
#include <gtest/gtest.h>

#include "engine/QKGL.h"
#include "platform/GLContext.h"
#include "platform/Log.h"

namespace {

// The returned pointer owns the context. When it is destroyed no context is current any more,
// which the tests rely on when they check behaviour without one.
std::unique_ptr<GLContext> context(int w, int h) {
    GLSurfaceConfig c;
    c.pixelWidth = w;
    c.pixelHeight = h;
    c.colorFormat = GLColorFormat::RGBA8;
    return GLContext::createHeadless(c);
}

// Makes one unit equal one pixel with the origin at the bottom left. It ends in model-view mode,
// so later matrix calls do not change the projection.
void orthoPixels(int w, int h) {
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrthof(0, static_cast<float>(w), 0, static_cast<float>(h), -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// A white square over the left half of the surface, drawn both ways.
void drawLeftHalf(int w, int h, bool indexed) {
    const GLfloat hw = w / 2.0f, fh = static_cast<float>(h);
    // Corners in strip order: bottom left, bottom right, top left, top right. For a width of 16
    // the square reaches from x = 0 to 8.
    const GLfloat quad[] = {0, 0, hw, 0, 0, fh, hw, fh};
    const GLubyte indices[] = {0, 1, 2, 3};
    glEnableClientState(GL_VERTEX_ARRAY);
    // GL keeps only the address and reads the corners at the draw call, so quad must still be in
    // scope then. The array is switched off before the function returns and quad disappears.
    glVertexPointer(2, GL_FLOAT, 0, quad);
    glColor4f(1, 1, 1, 1);
    if (indexed)
        qkDrawElements(GL_TRIANGLE_STRIP, 4, GL_UNSIGNED_BYTE, indices);
    else
        qkDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableClientState(GL_VERTEX_ARRAY);
}

}  // namespace

TEST(GLDraw, DrawCallsAreCountedAndDrawn) {
    auto ctx = context(16, 8);
    ASSERT_TRUE(ctx);
    orthoPixels(16, 8);
    for (bool indexed : {false, true}) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The count is kept across calls, so each pass starts it from zero; two draws then read as
        // 2 for either kind of call.
        qkGLResetDrawCallCount();
        drawLeftHalf(16, 8, indexed);
        drawLeftHalf(16, 8, indexed);
        EXPECT_EQ(qkGLDrawCallCount(), 2u);
        RGBAImage img = ctx->readPixels();
        // Column 2 lies in the white half and column 13 beyond x = 8, where the clear colour must
        // remain.
        EXPECT_EQ(img.pixel(2, 4), (qkColor4B{255, 255, 255, 255})) << indexed;
        EXPECT_EQ(img.pixel(13, 4), (qkColor4B{0, 0, 0, 255})) << indexed;
    }
    qkGLResetDrawCallCount();
    EXPECT_EQ(qkGLDrawCallCount(), 0u);
}

TEST(GLDraw, ErrorsAreLoggedWithTheirNameAndPlace) {
    {
        auto ctx = context(4, 4);
        ASSERT_TRUE(ctx);
        EXPECT_TRUE(qkCheckGLError("clean"));
        // The error stays pending in GL until it is read, so it can be raised before the log
        // capture starts.
        glEnable(0x1234);  // GL_INVALID_ENUM
        LogCapture log;
        EXPECT_FALSE(qkCheckGLError("sprite draw"));
        EXPECT_TRUE(log.contains("GL_INVALID_ENUM")) << log.text();
        EXPECT_TRUE(log.contains("sprite draw"));
        EXPECT_TRUE(qkCheckGLError("after"));  // the flag was read
        EXPECT_TRUE(qkGLContextIsCurrent());
    }
    // The context went with the block above. Without one the check reports no error.
    EXPECT_FALSE(qkGLContextIsCurrent());
    EXPECT_TRUE(qkCheckGLError("no context"));
    EXPECT_STREQ(qkGLErrorName(GL_OUT_OF_MEMORY), "GL_OUT_OF_MEMORY");
    EXPECT_STREQ(qkGLErrorName(0x9999), "unknown GL error");
}

TEST(GLDraw, CapabilitiesFollowTheCurrentContext) {
    // With no context current, the answer equals default-built capabilities.
    EXPECT_EQ(qkGLCapabilities().maxTextureSize, GLCapabilities().maxTextureSize);  // none current
    EXPECT_FALSE(qkGLFramebufferFunctions().available);
    auto ctx = context(4, 4);
    ASSERT_TRUE(ctx);
    // Comparing addresses shows that the context's own record is returned, not a copy.
    EXPECT_EQ(&qkGLCapabilities(), &ctx->capabilities());
}

TEST(GLDraw, FramebufferObjectsRenderOffScreen) {
    auto ctx = context(8, 8);
    ASSERT_TRUE(ctx);
    if (!ctx->capabilities().framebufferObject) GTEST_SKIP() << "no GL_OES_framebuffer_object";
    const QKGLFramebufferFunctions& fb = qkGLFramebufferFunctions();
    ASSERT_TRUE(fb.available);
    EXPECT_EQ(qkGLCurrentFramebuffer(), 0u);

    GLuint tex = 0, fbo = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Null data reserves a 4 by 2 image without filling it, so the colour read later can only come
    // from the clear.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    fb.genFramebuffers(1, &fbo);
    fb.bindFramebuffer(GL_FRAMEBUFFER_OES, fbo);
    fb.framebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, tex, 0);
    // The status must be complete before anything is drawn or read through the object.
    ASSERT_EQ(fb.checkFramebufferStatus(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
    EXPECT_EQ(qkGLCurrentFramebuffer(), fbo);
    glViewport(0, 0, 4, 2);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Reads from the bound frame buffer object, not from the 8 by 8 surface; (3, 1) is the far
    // corner of the image.
    RGBAImage img = readGLPixels(0, 0, 4, 2);
    EXPECT_EQ(img.width, 4);
    EXPECT_EQ(img.pixel(3, 1), (qkColor4B{255, 0, 255, 255}));

    // The surface is bound again before the object and then its texture are deleted.
    fb.bindFramebuffer(GL_FRAMEBUFFER_OES, 0);
    fb.deleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &tex);
    EXPECT_TRUE(qkCheckGLError("fbo test"));
}
