// One OpenGL ES 1.1 context with the surface it draws into, in two kinds:
// headless on an EGL pbuffer of a given pixel size (needs no display), or a
// window through SDL2. The view's renderer owns one; the rest of the game only
// makes it current, presents, resizes and reads frames back.
#pragma once

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/Image.h"

enum class GLColorFormat { RGBA8, RGB565 };

// "RGBA8" and "RGB565"; false (and `out` untouched) for any other name.
bool glColorFormatFromName(const std::string& name, GLColorFormat& out);
const char* glColorFormatName(GLColorFormat format);

// What a surface is asked for.
struct GLSurfaceConfig {
    int pixelWidth = 1;
    int pixelHeight = 1;
    GLColorFormat colorFormat = GLColorFormat::RGB565;
    int depthBits = 0;    // 0, 16 or 24
    int stencilBits = 0;  // 0 or 8
    bool preserveBackbuffer = false;  // pbuffers always keep their contents
};

// Measured once when a context is created. The defaults are the conservative answer
// for "no context" (what the oldest supported phone could do).
struct GLCapabilities {
    std::string vendor, renderer, version, extensions;
    bool npotTextures = false;        // non-power-of-two texture sizes
    int maxTextureSize = 1024;
    int maxTextureUnits = 2;
    bool framebufferObject = false;   // GL_OES_framebuffer_object
    bool discardFramebuffer = false;  // GL_EXT_discard_framebuffer
    // Whole-word search of the extension string.
    bool hasExtension(const std::string& name) const;
};

// The frame-buffer-object entry points of the OES extension (and GL_EXT_discard_framebuffer).
// The library does not export them, so they are looked up through EGL.
struct GLFramebufferFunctions {
    bool available = false;  // every OES entry point was found (discardFramebuffer may still be null)
    PFNGLGENFRAMEBUFFERSOESPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSOESPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFEROESPROC bindFramebuffer = nullptr;
    PFNGLFRAMEBUFFERTEXTURE2DOESPROC framebufferTexture2D = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSOESPROC checkFramebufferStatus = nullptr;
    PFNGLGENRENDERBUFFERSOESPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSOESPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFEROESPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEOESPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFEROESPROC framebufferRenderbuffer = nullptr;
    PFNGLDISCARDFRAMEBUFFEREXTPROC discardFramebuffer = nullptr;
};

// The entry points as the loader answers them, looked up once. The loader answers some function for
// any name, so whether a context may use them is for its extension string to say.
const GLFramebufferFunctions& glFramebufferFunctionsLookedUp();

class GLContext {
public:
    enum class Kind { Headless, Windowed };

    // An ES 1.1 context on a pbuffer of the configured size, made current. Null on failure,
    // with the reason in *error (also logged).
    static std::unique_ptr<GLContext> createHeadless(const GLSurfaceConfig& config,
                                                     std::string* error = nullptr);
    // A window of the configured pixel size (not resizable by the user) with an ES 1.1
    // context, made current. Null when no display can be opened; the message then says to
    // use --headless.
    static std::unique_ptr<GLContext> createWindowed(const std::string& title, const GLSurfaceConfig& config,
                                                     std::string* error = nullptr);

    // The context last made current on this thread through makeCurrent (null when none or
    // when it was destroyed).
    static GLContext* current();

    virtual ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    virtual Kind kind() const = 0;
    virtual bool makeCurrent() = 0;
    // Shows the finished frame (a window swaps its buffers; a pbuffer returns once the frame is drawn).
    virtual bool present() = 0;
    bool swapBuffers() { return present(); }
    // New surface size in pixels; the context and its GL objects survive. A window is
    // resized to it and answers the size it really got.
    // False (logged, size kept) for a size below 1x1 or one the surface cannot take.
    bool resize(int pixelWidth, int pixelHeight);
    // Swap interval of a window (1 waits for the display's refresh, 0 does not); ignored headless.
    virtual void setSwapInterval(int interval) { (void)interval; }
    // The SDL_Window of a windowed context, null headless.
    virtual void* nativeWindow() const { return nullptr; }

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    // The format really in use (RGB565 falls back to RGBA8 where no 565 surface exists).
    GLColorFormat colorFormat() const { return format_; }
    int depthBits() const { return depthBits_; }
    int stencilBits() const { return stencilBits_; }
    const GLCapabilities& capabilities() const { return caps_; }

    // Makes the context current and reads its whole surface as RGBA8, row 0 the top.
    RGBAImage readPixels();

protected:
    GLContext() = default;
    virtual bool resizeSurface(int pixelWidth, int pixelHeight) = 0;  // a valid, new size
    void noteCurrent();        // after a successful make-current
    void measureCapabilities();  // once, with the context current

    int width_ = 0, height_ = 0;
    GLColorFormat format_ = GLColorFormat::RGBA8;
    int depthBits_ = 0, stencilBits_ = 0;
    GLCapabilities caps_;
};

// How the view gets its context: the app picks headless or windowed once at start.
using GLContextFactory = std::function<std::unique_ptr<GLContext>(const GLSurfaceConfig&)>;
GLContextFactory headlessGLContextFactory();
GLContextFactory windowedGLContextFactory(const std::string& title);
