/*
 * Creates OpenGL ES 1.1 contexts, off-screen on an EGL pbuffer or in an SDL window, behind one
 * base interface. The create functions check the size, build the object and call open, which makes
 * the surface and context, makes them current and measures the driver; after a failed open the
 * destructor frees what was made so far. Each makeCurrent records the context in a per-thread
 * pointer that current() answers. When the display is too small for the window, drawing goes to a
 * framebuffer of the asked size, which present copies, scaled, to the window.
 */
#include "platform/GLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES/gl.h>
#include <GLES/glext.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <vector>

#include "platform/Log.h"

// An unknown name leaves out as it was. The match is case-sensitive, on the same names
// glColorFormatName gives.
bool glColorFormatFromName(const std::string& name, GLColorFormat& out) {
    if (name == "RGBA8") {
        out = GLColorFormat::RGBA8;
        return true;
    }
    if (name == "RGB565") {
        out = GLColorFormat::RGB565;
        return true;
    }
    return false;
}

const char* glColorFormatName(GLColorFormat format) {
    return format == GLColorFormat::RGBA8 ? "RGBA8" : "RGB565";
}

// Matches whole words of the space-separated list, since a plain find would also accept the start
// of a longer name. In "GL_A_long GL_A", the name "GL_A" is found at 0, refused because '_'
// follows, and then found at 10, where the list ends.
bool GLCapabilities::hasExtension(const std::string& name) const {
    if (name.empty()) return false;
    size_t at = 0;
    while ((at = extensions.find(name, at)) != std::string::npos) {
        bool startOk = at == 0 || extensions[at - 1] == ' ';
        size_t end = at + name.size();
        bool endOk = end == extensions.size() || extensions[end] == ' ';
        if (startOk && endOk) return true;
        at = end;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Base

static thread_local GLContext* t_current = nullptr;

// Knows only of switches that went through noteCurrent on this thread, not of direct EGL or SDL
// calls.
GLContext* GLContext::current() { return t_current; }

GLContext::~GLContext() {
    // Keeps current() from answering a destroyed object on this thread.
    if (t_current == this) t_current = nullptr;
}

void GLContext::noteCurrent() { t_current = this; }

static std::string glString(GLenum name) {
    const GLubyte* s = glGetString(name);
    // glGetString gives null when it fails, and a std::string must not be built from null.
    return s ? reinterpret_cast<const char*>(s) : "";
}

// Works on whichever context is current, so open calls it only after makeCurrent has succeeded.
void GLContext::measureCapabilities() {
    caps_.vendor = glString(GL_VENDOR);
    caps_.renderer = glString(GL_RENDERER);
    caps_.version = glString(GL_VERSION);
    caps_.extensions = glString(GL_EXTENSIONS);
    GLint value = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    if (value > 0) caps_.maxTextureSize = value;
    // Set back to 0 so that a query that fails, and so writes nothing, is not taken for an answer;
    // caps_ then keeps the figure it had.
    value = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &value);
    if (value > 0) caps_.maxTextureUnits = value;
    // One of these is enough. GL_APPLE_texture_2D_limited_npot allows such textures only with
    // clamped edges and without mipmaps, so the flag promises no more than that.
    caps_.npotTextures = caps_.hasExtension("GL_OES_texture_npot") ||
                         caps_.hasExtension("GL_ARB_texture_non_power_of_two") ||
                         caps_.hasExtension("GL_IMG_texture_npot") ||
                         caps_.hasExtension("GL_APPLE_texture_2D_limited_npot");
    caps_.framebufferObject = caps_.hasExtension("GL_OES_framebuffer_object");
    caps_.discardFramebuffer = caps_.hasExtension("GL_EXT_discard_framebuffer");
    // GL keeps errors until they are asked for; those raised by the queries above would otherwise
    // turn up at a later, unrelated check.
    while (glGetError() != GL_NO_ERROR) {
    }
}

bool GLContext::resize(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) {
        QKLog("GL context: invalid surface size %dx%d", pixelWidth, pixelHeight);
        return false;
    }
    // An unchanged size stops here, so the subclasses do not rebuild a surface for nothing.
    if (pixelWidth == width_ && pixelHeight == height_) return true;
    return resizeSurface(pixelWidth, pixelHeight);
}

// Leaves this context current afterwards; the image is empty when it cannot be made current.
RGBAImage GLContext::readPixels() {
    if (!makeCurrent()) return {};
    return readGLPixels(0, 0, width_, height_);
}

// Answers false in every case, so that a failing step can log, report and leave in one return
// statement.
static bool fail(std::string* error, const std::string& message) {
    QKLogLine(message);
    if (error) *error = message;
    return false;
}

static bool validSize(const GLSurfaceConfig& c, std::string* error) {
    if (c.pixelWidth > 0 && c.pixelHeight > 0) return true;
    return fail(error, "GL context: invalid surface size " + std::to_string(c.pixelWidth) + "x" +
                           std::to_string(c.pixelHeight));
}

// ---------------------------------------------------------------------------------------------
// Headless: an EGL pbuffer on Mesa's surfaceless platform (or the default display)

namespace {

// One EGL display for all headless contexts, opened with the first and kept for the
// process: Mesa leaks a little on every terminate and re-initialise.
class SharedEGLDisplay {
public:
    // The lock keeps two threads from both opening the display. A failure is not remembered:
    // display_ stays EGL_NO_DISPLAY and the next call tries again. why is written only on failure.
    static EGLDisplay get(std::string& why) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (display_ == EGL_NO_DISPLAY) display_ = open(why);
        return display_;
    }

private:
    static EGLDisplay open(std::string& why) {
        // Asked without a display, EGL lists its client extensions, or gives null where it does
        // not support the question.
        const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        std::string ext = clientExt ? clientExt : "";
        if (ext.find("EGL_MESA_platform_surfaceless") != std::string::npos) {
            // The surfaceless platform needs no window system, so it is tried first; if any step
            // of it fails, control falls through to the default display.
            auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
                eglGetProcAddress("eglGetPlatformDisplayEXT"));
            if (getPlatformDisplay) {
                EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
                if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
            }
        }
        EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
        why = "no EGL display could be initialised (EGL error 0x" + hex(eglGetError()) + ")";
        return EGL_NO_DISPLAY;
    }
    static std::string hex(EGLint v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04x", static_cast<unsigned>(v));
        return buf;
    }
    static inline std::mutex mutex_;
    static inline EGLDisplay display_ = EGL_NO_DISPLAY;
};

struct ColorBits {
    int r, g, b, a;
};
// RGB565 has no alpha, and pick compares that 0 exactly, so a configuration with alpha bits does
// not pass for 565.
ColorBits colorBits(GLColorFormat f) { return f == GLColorFormat::RGBA8 ? ColorBits{8, 8, 8, 8} : ColorBits{5, 6, 5, 0}; }

class HeadlessGLContext final : public GLContext {
public:
    // Also runs after an open that stopped half-way, hence the check of each handle. The context
    // is released from the thread first, because EGL puts off destroying one that is still
    // current. The display stays open, as other headless contexts share it.
    ~HeadlessGLContext() override {
        if (display_ == EGL_NO_DISPLAY) return;
        if (eglGetCurrentContext() == context_) eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
        if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    }

    bool open(const GLSurfaceConfig& c, std::string* error) {
        std::string why;
        display_ = SharedEGLDisplay::get(why);
        if (display_ == EGL_NO_DISPLAY) return fail(error, "headless GL: " + why);
        // The bound API is per-thread state that eglCreateContext goes by, so this must come
        // before the context is made.
        if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail(error, "headless GL: OpenGL ES is not available through EGL");
        if (!chooseConfig(c)) return fail(error, "headless GL: no OpenGL ES 1.1 pbuffer configuration");
        const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, 1, EGL_NONE};
        context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, contextAttribs);
        if (context_ == EGL_NO_CONTEXT) return fail(error, "headless GL: cannot create an OpenGL ES 1.1 context");
        surface_ = createSurface(c.pixelWidth, c.pixelHeight);
        if (surface_ == EGL_NO_SURFACE)
            return fail(error, "headless GL: cannot create a " + std::to_string(c.pixelWidth) + "x" +
                                   std::to_string(c.pixelHeight) + " pbuffer");
        width_ = c.pixelWidth;
        height_ = c.pixelHeight;
        if (!makeCurrent()) return fail(error, "headless GL: cannot make the context current");
        measureCapabilities();
        return true;
    }

    Kind kind() const override { return Kind::Headless; }

    bool makeCurrent() override {
        // One surface serves for both drawing and reading, so readPixels sees what was drawn.
        if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
            QKLog("headless GL: make-current failed (EGL error 0x%04x)", static_cast<unsigned>(eglGetError()));
            return false;
        }
        // Reached only after a successful switch, so current() does not name a context that EGL
        // refused.
        noteCurrent();
        return true;
    }

    // A pbuffer has no display to wait for, so the frame waits for its own drawing: the
    // software renderer otherwise queues the flushed frames (llvmpipe up to 64) while the
    // headless clock runs the next ones at once, and the frame that has to wait for the queue
    // pays for the frames before it: a second-long stall two seconds in, each frame's cost
    // counted in a later one.
    bool present() override {
        // glFinish acts on whichever context is current; with another one current it would wait
        // for the wrong drawing, so the frame counts as not presented.
        if (eglGetCurrentContext() != context_) return false;
        glFinish();
        return true;
    }

    bool resizeSurface(int w, int h) override {
        // The new pbuffer is made before the old one is given up, so a failure leaves the context
        // working at its old size. The old picture is not carried over.
        EGLSurface next = createSurface(w, h);
        if (next == EGL_NO_SURFACE) {
            QKLog("headless GL: cannot create a %dx%d pbuffer; keeping %dx%d", w, h, width_, height_);
            return false;
        }
        bool wasCurrent = eglGetCurrentContext() == context_;
        EGLSurface old = surface_;
        surface_ = next;
        width_ = w;
        height_ = h;
        // Swaps the new surface in before the old one is destroyed; EGL would keep the old one
        // alive for as long as it stayed current.
        if (wasCurrent) makeCurrent();
        eglDestroySurface(display_, old);
        return true;
    }

private:
    bool chooseConfig(const GLSurfaceConfig& c) {
        const EGLint attribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES_BIT,
                                  EGL_DEPTH_SIZE,   c.depthBits,     EGL_STENCIL_SIZE,    c.stencilBits,
                                  EGL_NONE};
        EGLint count = 0;
        // With a null array EGL only counts the matches. The second call fills a list of that
        // size, and the resize drops entries it did not fill.
        if (!eglChooseConfig(display_, attribs, nullptr, 0, &count) || count <= 0) return false;
        std::vector<EGLConfig> configs(count);
        eglChooseConfig(display_, attribs, configs.data(), count, &count);
        configs.resize(count);
        // Exact colour sizes wanted; a missing 565 surface falls back to RGBA8.
        for (GLColorFormat f : {c.colorFormat, GLColorFormat::RGBA8}) {
            if (pick(configs, f, c)) return true;
        }
        return false;
    }

    // The attribute list given to EGL sets only minimum depth and stencil sizes and says nothing
    // of colour, so exact colour bits are checked here. Among the configurations that pass, the
    // smallest depth wins: with 16 wanted and 24, 16 and 32 offered, 24 is taken first, 16
    // replaces it and 32 is passed over. On equal depth the earlier one stays.
    bool pick(const std::vector<EGLConfig>& configs, GLColorFormat f, const GLSurfaceConfig& c) {
        ColorBits want = colorBits(f);
        int bestDepth = -1;
        for (EGLConfig cfg : configs) {
            EGLint r = 0, g = 0, b = 0, a = 0, d = 0, s = 0;
            eglGetConfigAttrib(display_, cfg, EGL_RED_SIZE, &r);
            eglGetConfigAttrib(display_, cfg, EGL_GREEN_SIZE, &g);
            eglGetConfigAttrib(display_, cfg, EGL_BLUE_SIZE, &b);
            eglGetConfigAttrib(display_, cfg, EGL_ALPHA_SIZE, &a);
            eglGetConfigAttrib(display_, cfg, EGL_DEPTH_SIZE, &d);
            eglGetConfigAttrib(display_, cfg, EGL_STENCIL_SIZE, &s);
            if (r != want.r || g != want.g || b != want.b || a != want.a) continue;
            if (d < c.depthBits || s < c.stencilBits) continue;
            if (bestDepth < 0 || d < bestDepth) {  // the smallest depth buffer that is enough
                bestDepth = d;
                config_ = cfg;
                // The format found, which is RGBA8 when a wanted 565 was not to be had.
                format_ = f;
                depthBits_ = d;
                stencilBits_ = s;
            }
        }
        return bestDepth >= 0;
    }

    // Needs config_ from pick. The context was made with the same configuration, which is what
    // lets any pbuffer made here be bound to it, also after a resize.
    EGLSurface createSurface(int w, int h) {
        const EGLint attribs[] = {EGL_WIDTH, w, EGL_HEIGHT, h, EGL_NONE};
        return eglCreatePbufferSurface(display_, config_, attribs);
    }

    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLConfig config_ = nullptr;
    EGLContext context_ = EGL_NO_CONTEXT;
    EGLSurface surface_ = EGL_NO_SURFACE;
};

// ---------------------------------------------------------------------------------------------
// Windowed: SDL2 window with an ES 1.1 context (through EGL, as Mesa offers ES 1.1 there)

class WindowedGLContext final : public GLContext {
public:
    // Takes things down in the reverse order of open. The framebuffer can be deleted only while
    // its context is current, so it goes first; the window goes after the context that draws into
    // it.
    ~WindowedGLContext() override {
        if (context_) {
            if (offscreen_.fbo && SDL_GL_MakeCurrent(window_, context_) == 0) offscreen_.release();
            if (SDL_GL_GetCurrentContext() == context_) SDL_GL_MakeCurrent(window_, nullptr);
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
        // SDL counts the starts of a subsystem, so only a start that succeeded is paired with a
        // quit.
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool open(const std::string& title, const GLSurfaceConfig& c, std::string* error) {
        // Set before SDL starts video and loads a GL library, so that they can take effect. They
        // make X11 go through EGL instead of GLX.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return noWindow(error, SDL_GetError());
        videoStarted_ = true;
        // Without a display SDL falls back to drivers that show nothing.
        const char* driver = SDL_GetCurrentVideoDriver();
        std::string name = driver ? driver : "";
        if (name == "dummy" || name == "offscreen")
            return noWindow(error, ("only the \"" + name + "\" video driver is available").c_str());
        // SDL chooses the window's pixel format from the attributes when the window is created. A
        // failed context therefore costs the window too, and the next format starts with a new
        // one.
        for (GLColorFormat f : {c.colorFormat, GLColorFormat::RGBA8}) {
            setAttributes(f, c);
            // Shown at its first frame, once it has its final size and place.
            window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, c.pixelWidth,
                                       c.pixelHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (!window_) continue;
            context_ = SDL_GL_CreateContext(window_);
            if (context_) break;
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        if (!window_ || !context_) return noWindow(error, SDL_GetError());
        readBackAttributes();
        if (!makeCurrent()) return noWindow(error, SDL_GetError());
        // Acts on the current context, so it has to follow makeCurrent; 1 makes each swap wait for
        // the vertical refresh.
        SDL_GL_SetSwapInterval(1);
        measureCapabilities();
        // Must follow readBackAttributes, whose depthBits_ decides whether a framebuffer gets a
        // depth buffer, and makeCurrent, which building one needs. It also sets width_ and
        // height_.
        fitOnDisplay(c.pixelWidth, c.pixelHeight);
        return true;
    }

    Kind kind() const override { return Kind::Windowed; }
    void* nativeWindow() const override { return window_; }

    bool makeCurrent() override {
        if (SDL_GL_MakeCurrent(window_, context_) != 0) {
            QKLog("windowed GL: make-current failed: %s", SDL_GetError());
            return false;
        }
        noteCurrent();
        return true;
    }

    bool present() override {
        // Copies the off-screen frame into the window's own buffer, which is the one the swap
        // shows.
        if (offscreen_.fbo) showOffscreenFrame();
        SDL_GL_SwapWindow(window_);
        // Sends the next frame's drawing back to the framebuffer; without this it would go
        // straight to the window at the wrong size.
        if (offscreen_.fbo) offscreen_.bind(offscreen_.fbo);
        if (!shown_) {
            SDL_ShowWindow(window_);
            shown_ = true;
        }
        return true;
    }

    bool resizeSurface(int w, int h) override {
        fitOnDisplay(w, h);
        // Another size is logged but still counts as success, so callers must take the real one
        // from width_ and height_.
        if (width_ != w || height_ != h)
            QKLog("windowed GL: asked for a %dx%d surface, got %dx%d", w, h, width_, height_);
        return true;
    }

    void setSwapInterval(int interval) override { SDL_GL_SetSwapInterval(interval); }

private:
    static bool noWindow(std::string* error, const char* sdlError) {
        return fail(error, std::string("cannot open the game window (") + (sdlError ? sdlError : "unknown error") +
                               "): no usable display; run with --headless to draw off-screen");
    }

    // SDL keeps these attributes globally between windows, so they are reset first to drop what an
    // earlier attempt or window left. They count only if set before the window and context are
    // created.
    static void setAttributes(GLColorFormat f, const GLSurfaceConfig& c) {
        ColorBits bits = colorBits(f);
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits.r);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits.g);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits.b);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, bits.a);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, c.depthBits);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, c.stencilBits);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    }

    // A driver may give other sizes than asked for, so the fields are filled from the finished
    // context.
    void readBackAttributes() {
        int r = 0, a = 0, d = 0, s = 0;
        SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &r);
        SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &a);
        SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &d);
        SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &s);
        // Only 5 red bits without alpha count as RGB565; 8 red bits without alpha are reported as
        // RGBA8.
        format_ = (r == 5 && a == 0) ? GLColorFormat::RGB565 : GLColorFormat::RGBA8;
        depthBits_ = d;
        stencilBits_ = s;
    }

    // The drawable size is in pixels, which on some displays is not the window size SDL reports.
    void updateSize() { SDL_GL_GetDrawableSize(window_, &width_, &height_); }

    // The window of a w x h surface, whole on the display it is on and centred there: as large
    // as the surface where the display has room, else scaled down to fit with the same aspect,
    // the game then drawing into an off-screen surface of its own size that each frame shows
    // scaled.
    void fitOnDisplay(int w, int h) {
        SDL_Rect room{0, 0, w, h};
        // SDL answers a negative index on failure; the first display is used then.
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        // When the bounds cannot be read, the room is taken to be the surface itself, which makes
        // the scale 1 and shrinks nothing.
        if (SDL_GetDisplayUsableBounds(display, &room) != 0 || room.w <= 0 || room.h <= 0) room = SDL_Rect{0, 0, w, h};
        // The smaller ratio keeps both sides inside, and the 1.0 prevents enlarging. A 2048x1536
        // surface in a room of 1024x900 has the ratios 0.5 and 0.586, so it is shown at 1024x768.
        const double scale = std::min({1.0, static_cast<double>(room.w) / w, static_cast<double>(room.h) / h});
        const int ww = std::max(1, static_cast<int>(w * scale)), wh = std::max(1, static_cast<int>(h * scale));
        SDL_SetWindowSize(window_, ww, wh);
        SDL_SetWindowPosition(window_, room.x + (room.w - ww) / 2, room.y + (room.h - wh) / 2);
        // An earlier framebuffer has the old size. Releasing it also points drawing back at the
        // window, which is right if no new one is made below.
        offscreen_.release();
        if (scale < 1.0) {
            if (offscreen_.make(w, h, depthBits_ > 0)) {
                QKLog("windowed GL: the %dx%d screen is shown at %dx%d, to fit the display's %dx%d", w, h, ww, wh,
                      room.w, room.h);
                // The size the game and readPixels work with is the framebuffer's, not the
                // window's, hence the return before updateSize would overwrite it.
                width_ = w;
                height_ = h;
                return;
            }
            QKLog("windowed GL: the %dx%d screen is larger than the display's %dx%d, and cannot be drawn off-screen "
                  "to be shown smaller (no framebuffer objects)", w, h, room.w, room.h);
            // Without a framebuffer the window goes back to the asked size, even if it reaches
            // past the display, so that the surface is not cut down to the scaled size.
            SDL_SetWindowSize(window_, w, h);
        }
        updateSize();
    }

    // Draws the off-screen frame over the whole window, every state it touches put back after.
    void showOffscreenFrame() {
        // ES 1.1 has no glPushAttrib, so the state is read piece by piece, all of it before the
        // first change.
        GLint viewport[4], texture = 0, buffer = 0, envMode = 0;
        GLfloat color[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
        glGetFloatv(GL_CURRENT_COLOR, color);
        const GLenum caps[] = {GL_BLEND, GL_TEXTURE_2D, GL_SCISSOR_TEST, GL_DEPTH_TEST, GL_ALPHA_TEST};
        GLboolean was[5];
        for (int i = 0; i < 5; ++i) was[i] = glIsEnabled(caps[i]);
        const GLenum arrays[] = {GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY};
        GLboolean arrayWas[3];
        for (int i = 0; i < 3; ++i) arrayWas[i] = glIsEnabled(arrays[i]);
        struct Pointer {
            GLint size = 0, type = 0, stride = 0;
            void* at = nullptr;
        } vertex, texCoord;
        glGetIntegerv(GL_VERTEX_ARRAY_SIZE, &vertex.size);
        glGetIntegerv(GL_VERTEX_ARRAY_TYPE, &vertex.type);
        glGetIntegerv(GL_VERTEX_ARRAY_STRIDE, &vertex.stride);
        glGetPointerv(GL_VERTEX_ARRAY_POINTER, &vertex.at);
        glGetIntegerv(GL_TEXTURE_COORD_ARRAY_SIZE, &texCoord.size);
        glGetIntegerv(GL_TEXTURE_COORD_ARRAY_TYPE, &texCoord.type);
        glGetIntegerv(GL_TEXTURE_COORD_ARRAY_STRIDE, &texCoord.stride);
        glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &texCoord.at);

        // Binding 0 selects the window's own buffer. It must come before the draw, because
        // sampling a texture that is still the target of the drawing gives undefined results.
        offscreen_.bind(0);
        int ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window_, &ww, &wh);
        // The viewport covers the window's pixels and the projection maps 0 to 1 onto it both
        // ways, so a unit square fills the window at any size.
        glViewport(0, 0, ww, wh);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrthof(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        // Left on, the scissor, alpha or depth test could cut parts out of the copy, and blending
        // would mix it with what the buffer held.
        for (GLenum c : caps) glDisable(c);
        glEnable(GL_TEXTURE_2D);
        // While a buffer is bound, the pointer calls read their address as an offset into it;
        // corners lies in ordinary memory, so none may be bound.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, offscreen_.texture);
        // Takes the texture's colour as it is, so the current colour does not tint the frame.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glColor4f(1, 1, 1, 1);
        // Serves as both positions and texture coordinates. Each has (0, 0) at the lower left, so
        // the frame comes out upright; the order (0,0), (1,0), (0,1), (1,1) gives the strip its
        // two triangles.
        static const GLfloat corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, corners);
        glTexCoordPointer(2, GL_FLOAT, 0, corners);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

        // Comes before the pointer calls, since each of them attaches the buffer bound at that
        // moment and a saved address may be an offset into it.
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
        glVertexPointer(vertex.size, static_cast<GLenum>(vertex.type), vertex.stride, vertex.at);
        glTexCoordPointer(texCoord.size, static_cast<GLenum>(texCoord.type), texCoord.stride, texCoord.at);
        for (int i = 0; i < 3; ++i) (arrayWas[i] ? glEnableClientState : glDisableClientState)(arrays[i]);
        for (int i = 0; i < 5; ++i) (was[i] ? glEnable : glDisable)(caps[i]);
        glColor4f(color[0], color[1], color[2], color[3]);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        // Each matrix mode has a stack of its own, so the mode is chosen again before each pop.
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    }

    // A framebuffer object with a colour texture (and a depth buffer when the surface has one).
    struct Offscreen {
        GLFramebufferFunctions fn;
        GLuint fbo = 0, texture = 0, depth = 0;

        bool make(int w, int h, bool withDepth) {
            const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
            // The list is checked as well as the addresses, because eglGetProcAddress may answer a
            // non-null address for a function the driver does not support.
            if (!ext || !std::strstr(ext, "GL_OES_framebuffer_object")) return false;
            fn = glFramebufferFunctionsLookedUp();
            if (!fn.available) return false;
            GLint previousTexture = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            // The default minifying filter expects mipmaps; this texture has none and would count
            // as incomplete. Linear filtering also smooths the scaled frame, and clamping keeps
            // its opposite edges from bleeding into each other.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // The null pointer reserves the storage without filling it; the texels are undefined
            // until something is drawn.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
            fn.genFramebuffers(1, &fbo);
            fn.bindFramebuffer(GL_FRAMEBUFFER_OES, fbo);
            fn.framebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture, 0);
            if (withDepth) {
                fn.genRenderbuffers(1, &depth);
                fn.bindRenderbuffer(GL_RENDERBUFFER_OES, depth);
                // 16-bit depth belongs to the framebuffer extension itself, while deeper formats
                // need further extensions.
                fn.renderbufferStorage(GL_RENDERBUFFER_OES, GL_DEPTH_COMPONENT16_OES, w, h);
                fn.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, depth);
            }
            // Drivers may refuse a combination of attachments, which shows only here. release then
            // frees the parts and binds the window's buffer again, so the caller can go on without
            // a framebuffer.
            if (fn.checkFramebufferStatus(GL_FRAMEBUFFER_OES) != GL_FRAMEBUFFER_COMPLETE_OES) {
                release();
                return false;
            }
            // The framebuffer is left bound, so the game's drawing goes into it from now on.
            return true;
        }
        void bind(GLuint f) const {
            // The pointer is filled in only by make, so it is checked before use.
            if (fn.bindFramebuffer) fn.bindFramebuffer(GL_FRAMEBUFFER_OES, f);
        }
        // Needs the context current. Setting the names to 0 makes a second call do nothing, and
        // fbo being 0 is also how present and the destructor tell that the game draws straight to
        // the window.
        void release() {
            if (fbo) {
                bind(0);
                fn.deleteFramebuffers(1, &fbo);
            }
            if (depth) fn.deleteRenderbuffers(1, &depth);
            if (texture) glDeleteTextures(1, &texture);
            fbo = texture = depth = 0;
        }
    };

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
    bool shown_ = false;
    Offscreen offscreen_;
};

}  // namespace

const GLFramebufferFunctions& glFramebufferFunctionsLookedUp() {
    // A local static is filled once, at the first call, even if several threads arrive together.
    static const GLFramebufferFunctions found = [] {
        GLFramebufferFunctions f;
        // For a reference parameter decltype gives a reference type; stripping it leaves the plain
        // pointer type for the cast, so one lambda serves every signature.
        auto lookUp = [](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(eglGetProcAddress(name));
        };
        lookUp(f.genFramebuffers, "glGenFramebuffersOES");
        lookUp(f.deleteFramebuffers, "glDeleteFramebuffersOES");
        lookUp(f.bindFramebuffer, "glBindFramebufferOES");
        lookUp(f.framebufferTexture2D, "glFramebufferTexture2DOES");
        lookUp(f.checkFramebufferStatus, "glCheckFramebufferStatusOES");
        lookUp(f.genRenderbuffers, "glGenRenderbuffersOES");
        lookUp(f.deleteRenderbuffers, "glDeleteRenderbuffersOES");
        lookUp(f.bindRenderbuffer, "glBindRenderbufferOES");
        lookUp(f.renderbufferStorage, "glRenderbufferStorageOES");
        lookUp(f.framebufferRenderbuffer, "glFramebufferRenderbufferOES");
        lookUp(f.discardFramebuffer, "glDiscardFramebufferEXT");
        // discardFramebuffer is left out because it belongs to a separate extension; it must be
        // checked by itself before it is called.
        f.available = f.genFramebuffers && f.deleteFramebuffers && f.bindFramebuffer && f.framebufferTexture2D &&
                      f.checkFramebufferStatus && f.genRenderbuffers && f.deleteRenderbuffers &&
                      f.bindRenderbuffer && f.renderbufferStorage && f.framebufferRenderbuffer;
        return f;
    }();
    return found;
}

std::unique_ptr<GLContext> GLContext::createHeadless(const GLSurfaceConfig& config, std::string* error) {
    if (!validSize(config, error)) return nullptr;
    auto ctx = std::make_unique<HeadlessGLContext>();
    // Returning null destroys ctx, whose destructor gives back what open had obtained.
    if (!ctx->open(config, error)) return nullptr;
    return ctx;
}

std::unique_ptr<GLContext> GLContext::createWindowed(const std::string& title, const GLSurfaceConfig& config,
                                                     std::string* error) {
    if (!validSize(config, error)) return nullptr;
    auto ctx = std::make_unique<WindowedGLContext>();
    if (!ctx->open(title, config, error)) return nullptr;
    return ctx;
}

GLContextFactory headlessGLContextFactory() {
    // No error string is passed, so the reason for a failure reaches only the log.
    return [](const GLSurfaceConfig& c) { return GLContext::createHeadless(c); };
}

GLContextFactory windowedGLContextFactory(const std::string& title) {
    // Captures the title by value, since the factory may be called after the caller's string is
    // gone.
    return [title](const GLSurfaceConfig& c) { return GLContext::createWindowed(title, c); };
}
