// The headless GL context (EGL pbuffer): drawing, read-back orientation, presenting a
// finished frame, resizing, several contexts at once, capabilities; and the window path
// failing cleanly where there is no display.
#include <gtest/gtest.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES/gl.h>

#include <cstdlib>
#include <string>

#include "platform/GLContext.h"
#include "platform/Log.h"

static std::unique_ptr<GLContext> headless(int w, int h, GLColorFormat f = GLColorFormat::RGBA8, int depth = 0) {
    GLSurfaceConfig c;
    c.pixelWidth = w;
    c.pixelHeight = h;
    c.colorFormat = f;
    c.depthBits = depth;
    std::string error;
    auto ctx = GLContext::createHeadless(c, &error);
    EXPECT_TRUE(ctx) << error;
    return ctx;
}

// Clears the whole surface to `bottom`, then the top half (GL's upper rows) to `top`.
static void paintHalves(int w, int h, qkColor4F bottom, qkColor4F top) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(bottom.r, bottom.g, bottom.b, bottom.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, h / 2, w, h - h / 2);
    glClearColor(top.r, top.g, top.b, top.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

TEST(GLContextHeadless, ClearsAndReadsBackWithRowZeroAtTheTop) {
    auto ctx = headless(64, 32);
    ASSERT_TRUE(ctx);
    EXPECT_EQ(ctx->kind(), GLContext::Kind::Headless);
    EXPECT_EQ(ctx->pixelWidth(), 64);
    EXPECT_EQ(ctx->pixelHeight(), 32);
    paintHalves(64, 32, {1, 0, 0, 1}, {0, 1, 0, 1});
    EXPECT_TRUE(ctx->present());

    RGBAImage img = ctx->readPixels();
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 32);
    ASSERT_EQ(img.pixels.size(), 64u * 32 * 4);
    EXPECT_EQ(img.pixel(0, 0), (qkColor4B{0, 255, 0, 255}));    // top row: the upper half
    EXPECT_EQ(img.pixel(63, 15), (qkColor4B{0, 255, 0, 255}));
    EXPECT_EQ(img.pixel(0, 16), (qkColor4B{255, 0, 0, 255}));   // lower half
    EXPECT_EQ(img.pixel(63, 31), (qkColor4B{255, 0, 0, 255}));
}

// The software renderer draws a flushed frame on its own threads later; a headless frame that
// returned before its drawing was done let the next frames pile up behind it, and one of them
// paid for them all. A fence set after a frame's heavy drawing is passed once present returns.
TEST(GLContextHeadless, PresentReturnsWithTheFrameDrawn) {
    auto ctx = headless(1136, 640);
    ASSERT_TRUE(ctx);
    EGLDisplay display = eglGetCurrentDisplay();
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    auto createSync = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
    auto syncAttrib = reinterpret_cast<PFNEGLGETSYNCATTRIBKHRPROC>(eglGetProcAddress("eglGetSyncAttribKHR"));
    auto destroySync = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
    if (!extensions || std::string(extensions).find("EGL_KHR_fence_sync") == std::string::npos || !createSync || !syncAttrib ||
        !destroySync)
        GTEST_SKIP() << "no EGL fences here";

    // Full-screen blended quads, many times over: far more than a flush gets done at once.
    const GLfloat quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glViewport(0, 0, 1136, 640);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, quad);
    for (int i = 0; i < 48; ++i) {
        glColor4f(static_cast<GLfloat>(i) / 48, 0.5f, 0.25f, 0.5f);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    EGLSyncKHR drawn = createSync(display, EGL_SYNC_FENCE_KHR, nullptr);
    ASSERT_NE(drawn, EGL_NO_SYNC_KHR);

    EXPECT_TRUE(ctx->present());
    EGLint status = 0;
    EXPECT_TRUE(syncAttrib(display, drawn, EGL_SYNC_STATUS_KHR, &status));
    EXPECT_EQ(status, EGL_SIGNALED_KHR) << "present returned before the frame was drawn";
    destroySync(display, drawn);
}

TEST(GLContextHeadless, ResizeKeepsTheContextAndItsObjects) {
    auto ctx = headless(16, 16);
    ASSERT_TRUE(ctx);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    ASSERT_TRUE(glIsTexture(tex));

    ASSERT_TRUE(ctx->resize(40, 24));
    EXPECT_EQ(ctx->pixelWidth(), 40);
    EXPECT_EQ(ctx->pixelHeight(), 24);
    EXPECT_TRUE(glIsTexture(tex));
    paintHalves(40, 24, {0, 0, 1, 1}, {1, 1, 1, 1});
    RGBAImage img = ctx->readPixels();
    EXPECT_EQ(img.width, 40);
    EXPECT_EQ(img.height, 24);
    EXPECT_EQ(img.pixel(39, 23), (qkColor4B{0, 0, 255, 255}));

    LogCapture log;
    EXPECT_FALSE(ctx->resize(0, 10));
    EXPECT_TRUE(log.contains("invalid surface size"));
    EXPECT_EQ(ctx->pixelWidth(), 40);  // unchanged
}

TEST(GLContextHeadless, SeveralContextsKeepTheirOwnSurfaces) {
    auto a = headless(8, 8);
    auto b = headless(8, 8);
    ASSERT_TRUE(a && b);
    a->makeCurrent();
    paintHalves(8, 8, {1, 0, 0, 1}, {1, 0, 0, 1});
    b->makeCurrent();
    paintHalves(8, 8, {0, 0, 1, 1}, {0, 0, 1, 1});
    EXPECT_EQ(GLContext::current(), b.get());
    EXPECT_EQ(a->readPixels().pixel(4, 4), (qkColor4B{255, 0, 0, 255}));
    EXPECT_EQ(GLContext::current(), a.get());

    // Destroying one leaves the shared display to the other.
    b.reset();
    EXPECT_EQ(GLContext::current(), a.get());
    auto c = headless(4, 4);
    ASSERT_TRUE(c);
    a.reset();
    EXPECT_EQ(GLContext::current(), c.get());
    c.reset();
    EXPECT_EQ(GLContext::current(), nullptr);
    // and a context made after all were gone works as the first did
    auto d = headless(4, 4);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->readPixels().width, 4);
}

TEST(GLContextHeadless, FormatsAndDepth) {
    // RGB565 may come as RGBA8 where the driver has no 565 surfaces; either way it draws.
    auto c565 = headless(8, 8, GLColorFormat::RGB565);
    ASSERT_TRUE(c565);
    paintHalves(8, 8, {1, 1, 1, 1}, {1, 1, 1, 1});
    EXPECT_EQ(c565->readPixels().pixel(3, 3), (qkColor4B{255, 255, 255, 255}));

    auto deep = headless(8, 8, GLColorFormat::RGBA8, 24);
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->colorFormat(), GLColorFormat::RGBA8);
    EXPECT_GE(deep->depthBits(), 24);
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_GE(depth, 24);
}

TEST(GLContextHeadless, CapabilitiesAreMeasuredAtCreation) {
    auto ctx = headless(4, 4);
    ASSERT_TRUE(ctx);
    const GLCapabilities& caps = ctx->capabilities();
    EXPECT_NE(caps.version.find("OpenGL ES-CM 1."), std::string::npos) << caps.version;
    EXPECT_GE(caps.maxTextureSize, 64);
    EXPECT_GE(caps.maxTextureUnits, 2);
    EXPECT_EQ(caps.framebufferObject, caps.hasExtension("GL_OES_framebuffer_object"));
    EXPECT_EQ(caps.discardFramebuffer, caps.hasExtension("GL_EXT_discard_framebuffer"));
}

TEST(GLContextHeadless, BadSizeFailsWithAReason) {
    GLSurfaceConfig c;
    c.pixelWidth = 0;
    c.pixelHeight = 10;
    std::string error;
    LogCapture log;
    EXPECT_FALSE(GLContext::createHeadless(c, &error));
    EXPECT_NE(error.find("invalid surface size 0x10"), std::string::npos) << error;
    EXPECT_TRUE(log.contains("invalid surface size"));
}

TEST(GLCapabilities, ExtensionsMatchWholeNamesOnly) {
    GLCapabilities caps;
    caps.extensions = "GL_OES_texture_npot GL_EXT_discard_framebuffer GL_OES_fbo";
    struct Case {
        const char* name;
        bool found;
    } cases[] = {{"GL_OES_texture_npot", true}, {"GL_EXT_discard_framebuffer", true}, {"GL_OES_fbo", true},
                 {"GL_OES_texture", false},     {"texture_npot", false},             {"GL_OES_fb", false},
                 {"", false}};
    for (const Case& c : cases) EXPECT_EQ(caps.hasExtension(c.name), c.found) << c.name;
}

TEST(GLColorFormatNames, KnownNamesOnly) {
    GLColorFormat f = GLColorFormat::RGB565;
    EXPECT_TRUE(glColorFormatFromName("RGBA8", f));
    EXPECT_EQ(f, GLColorFormat::RGBA8);
    EXPECT_TRUE(glColorFormatFromName("RGB565", f));
    EXPECT_EQ(f, GLColorFormat::RGB565);
    EXPECT_FALSE(glColorFormatFromName("rgba8", f));
    EXPECT_FALSE(glColorFormatFromName("RGBA4", f));
    EXPECT_EQ(f, GLColorFormat::RGB565);
    EXPECT_STREQ(glColorFormatName(GLColorFormat::RGBA8), "RGBA8");
}

TEST(GLContextWindowed, WithoutADisplayFailsAndPointsAtHeadless) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    GLSurfaceConfig c;
    c.pixelWidth = 320;
    c.pixelHeight = 240;
    std::string error;
    LogCapture log;
    auto ctx = GLContext::createWindowed("test", c, &error);
    EXPECT_FALSE(ctx);
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_TRUE(log.contains("--headless"));
    // The factory says the same by answering null.
    EXPECT_FALSE(windowedGLContextFactory("test")(c));
}
