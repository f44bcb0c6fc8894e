/*
 * Draws into a texture through a frame-buffer object and reads the result back as raw pixels, an
 * image, a saved file or a share of transparent pixels. The init methods lead to initWithTexture,
 * which makes the frame buffer and attaches the texture. begin pushes a viewport on the director
 * and the frame buffer on a stack shared by all instances, and end takes both off again, so passes
 * can nest but have to close in reverse order. Clearing and the whole-texture reads open and close
 * such a pass themselves.
 */
#include "engine/QKRenderTexture.h"

#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>

#include "engine/QKDirector.h"
#include "engine/QKGL.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

namespace {
// The frame buffers bound by render textures, innermost last, and the one that was
// bound when the stack was last empty (the view's).
std::vector<GLuint>& fboStack() {
    static std::vector<GLuint> stack;
    return stack;
}
GLuint gOuterFramebuffer = 0;

// The frame of the sprite-frame cache by name; null, logged, when it has none.
QKSpriteFrame* frameNamed(const std::string& name) {
    QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    if (!f) QKLog("QKRenderTexture: no sprite frame named %s", name.c_str());
    return f;
}

// Draw code such as QKParticleSystemQuad::draw sets array pointers without enabling the arrays, so
// they have to be on before anything is drawn into the texture.
void enableDrawingState() {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}
}  // namespace

const std::vector<GLuint>& QKRenderTexture::sharedFBOstack() { return fboStack(); }

// ---- creation ------------------------------------------------------------------------------

Ptr<QKRenderTexture> QKRenderTexture::renderTextureWithCGSize(Size s) {
    auto rt = make<QKRenderTexture>();
    return initializedOrNull(rt, rt->initWithCGSize(s));
}

Ptr<QKRenderTexture> QKRenderTexture::renderTextureWithWidthHeight(unsigned w, unsigned h) {
    auto rt = make<QKRenderTexture>();
    return initializedOrNull(rt, rt->initWithWidthHeight(w, h));
}

Ptr<QKRenderTexture> QKRenderTexture::renderTextureWithWidthHeightHasPremultipliedAlpha(unsigned w, unsigned h,
                                                                                        bool premultiplied) {
    auto rt = make<QKRenderTexture>();
    return initializedOrNull(rt, rt->initWithWidthHeightHasPremultipliedAlpha(w, h, premultiplied));
}

Ptr<QKRenderTexture> QKRenderTexture::renderTextureWithTexture(QKTexture2D* texture) {
    auto rt = make<QKRenderTexture>();
    return initializedOrNull(rt, rt->initWithTexture(texture));
}

Ptr<QKRenderTexture> QKRenderTexture::renderTextureWithTextureNamed(const std::string& name) {
    auto rt = make<QKRenderTexture>();
    return initializedOrNull(rt, rt->initWithTextureNamed(name));
}

QKRenderTexture::~QKRenderTexture() {
    const QKGLFramebufferFunctions& fb = qkGLFramebufferFunctions();
    // Frame-buffer names belong to the context that made them. In another context the same number
    // could name a different buffer, so deletion happens only while the original context is
    // current.
    if (fbo_ && fb.available && context_ && context_ == GLContext::current()) fb.deleteFramebuffers(1, &fbo_);
}

bool QKRenderTexture::initWithWidthHeightHasPremultipliedAlpha(unsigned w, unsigned h, bool premultiplied) {
    if (w == 0 || h == 0) {
        QKLog("QKRenderTexture: a size of %ux%u has no pixels", w, h);
        return false;
    }
    // The zeros make the new texture start fully transparent. Widening to size_t before
    // multiplying keeps large sizes from overflowing 32 bits; 256×128 needs 131072 bytes.
    const std::vector<uint8_t> zeros(static_cast<size_t>(w) * h * 4, 0);
    auto texture = make<QKTexture2D>();
    if (!texture->initWithDataPixelFormatContentSizeHasPremultipliedAlpha(
            zeros.data(), kQKTexture2DPixelFormat_RGBA8888, Size(static_cast<float>(w), static_cast<float>(h)),
            premultiplied)) {
        QKLog("QKRenderTexture: no texture of %ux%u", w, h);
        return false;
    }
    return initWithTexture(texture);
}

bool QKRenderTexture::initWithCGSize(Size s) {
    // Written as a negated comparison so that NaN is refused too. Sizes below 1 would truncate to
    // zero pixels, while 64.7 passes and becomes 64.
    if (!(s.width >= 1) || !(s.height >= 1)) {
        QKLog("QKRenderTexture: a size of %gx%g has no pixels", s.width, s.height);
        return false;
    }
    return initWithWidthHeight(static_cast<unsigned>(s.width), static_cast<unsigned>(s.height));
}

bool QKRenderTexture::initWithTexture(QKTexture2D* texture) {
    const QKGLFramebufferFunctions& fb = qkGLFramebufferFunctions();
    if (!fb.available) {
        QKLog("QKRenderTexture: the GL context has no frame-buffer objects");
        return false;
    }
    // A repeated init keeps the frame buffer it already has. The context is noted with it because
    // the destructor compares against it.
    if (!fbo_) {
        fb.genFramebuffers(1, &fbo_);
        context_ = GLContext::current();
    }
    // Content is drawn with its top row first; setViewPort passes this on and getUIImageFromBuffer
    // uses it to choose the row order.
    inverseYDrawing_ = true;
    return setTexture(texture);
}

bool QKRenderTexture::initWithTextureNamed(const std::string& name) {
    QKTexture2D* t = QKTextureCache::sharedTextureCache()->addImage(name);
    if (!t) {
        QKLog("QKRenderTexture: no texture named %s", name.c_str());
        return false;
    }
    // The texture that the cache hands out is drawn into directly, not a copy of it.
    return initWithTexture(t);
}

bool QKRenderTexture::setTexture(QKTexture2D* texture) {
    if (!texture) {
        QKLog("QKRenderTexture: no texture to draw into");
        return false;
    }
    if (texture == texture_.get()) return true;
    const QKGLFramebufferFunctions& fb = qkGLFramebufferFunctions();
    if (!fb.available || !fbo_) return false;
    // Attaching needs this frame buffer bound for a moment. The former binding returns before the
    // status is examined, so the caller's target is bound again on failure too, and setTexture can
    // be called in the middle of another pass.
    const GLuint previous = qkGLCurrentFramebuffer();
    fb.bindFramebuffer(GL_FRAMEBUFFER_OES, fbo_);
    fb.framebufferTexture2D(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture->name(), 0);
    const GLenum status = fb.checkFramebufferStatus(GL_FRAMEBUFFER_OES);
    fb.bindFramebuffer(GL_FRAMEBUFFER_OES, previous);
    if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
        QKLog("Render Texture: Could not attach texture to framebuffer (status 0x%04X)", status);
        return false;
    }
    texture_ = texture;
    return true;
}

// ---- frame-buffer stack --------------------------------------------------------------------------

void QKRenderTexture::bindFrameBuffer() {
    const QKGLFramebufferFunctions& fb = qkGLFramebufferFunctions();
    std::vector<GLuint>& stack = fboStack();
    if (stack.empty()) gOuterFramebuffer = qkGLCurrentFramebuffer();
    const GLuint top = stack.empty() ? 0 : stack.back();
    // Binding the buffer that is already on top costs no GL call.
    if (top != fbo_ && fb.available) {
        fb.bindFramebuffer(GL_FRAMEBUFFER_OES, fbo_);
        enableDrawingState();
    }
    // Pushed even when nothing was bound, so that each unbindFrameBuffer finds its own entry to
    // pop.
    stack.push_back(fbo_);
}

void QKRenderTexture::unbindFrameBuffer() {
    const QKGLFramebufferFunctions& fb = qkGLFramebufferFunctions();
    std::vector<GLuint>& stack = fboStack();
    if (stack.empty()) {
        QKLog("QKRenderTexture: end without begin");
        return;
    }
    // Pops the top entry whoever pushed it, so the call has to come from the object that was bound
    // last. If the entry below is the same buffer, it is still bound and needs no call.
    stack.pop_back();
    if (!fb.available) return;
    if (stack.empty()) fb.bindFramebuffer(GL_FRAMEBUFFER_OES, gOuterFramebuffer);
    else if (stack.back() != fbo_) fb.bindFramebuffer(GL_FRAMEBUFFER_OES, stack.back());
}

// ---- viewports ------------------------------------------------------------------------------------

void QKRenderTexture::setViewPort() {
    const Size s = texture_ ? texture_->contentSize() : Size();
    QKDirector::sharedDirector()->pushViewPort(
        QKViewPort::viewPortWithViewRectIsYInverseRotated(Rect(0, 0, s.width, s.height), inverseYDrawing_, false));
}

void QKRenderTexture::setViewPortByFrame(QKSpriteFrame* frame) {
    if (!frame) {
        setViewPort();  // keeps begin and end paired
        return;
    }
    // Covers only the frame's rect within the texture. The Y inversion is fixed here and does not
    // follow inverseYDrawing_.
    QKDirector::sharedDirector()->pushViewPort(
        QKViewPort::viewPortWithViewRectIsYInverseRotated(frame->rect(), true, frame->rotated()));
}

void QKRenderTexture::setViewPortByFrameNamed(const std::string& name) { setViewPortByFrame(frameNamed(name)); }

void QKRenderTexture::restoreViewPort() { QKDirector::sharedDirector()->popViewPort(); }

// Sets the scissor box only; the caller enables the test. A rotated frame lies turned in the
// texture, so a 40×20 frame takes up 20×40 pixels there and its sides are swapped.
void QKRenderTexture::setScissorForFrame(QKSpriteFrame* frame) {
    if (!frame) return;
    const Rect r = frame->rect();
    const float w = frame->rotated() ? r.size.height : r.size.width;
    const float h = frame->rotated() ? r.size.width : r.size.height;
    glScissor(static_cast<GLint>(r.origin.x), static_cast<GLint>(r.origin.y), static_cast<GLsizei>(w),
              static_cast<GLsizei>(h));
}

void QKRenderTexture::setScissorForFrameNamed(const std::string& name) { setScissorForFrame(frameNamed(name)); }

// ---- drawing -----------------------------------------------------------------------------------------

void QKRenderTexture::begin() {
    setViewPort();
    bindFrameBuffer();
}

void QKRenderTexture::beginForFrame(QKSpriteFrame* frame) {
    setViewPortByFrame(frame);
    bindFrameBuffer();
}

void QKRenderTexture::beginForFrameNamed(const std::string& name) { beginForFrame(frameNamed(name)); }

void QKRenderTexture::end() {
    // Tested here as well as in unbindFrameBuffer, since otherwise restoreViewPort would still pop
    // a viewport that no begin had pushed.
    if (fboStack().empty()) {
        QKLog("QKRenderTexture: end without begin");  // the screen's viewport stays
        return;
    }
    unbindFrameBuffer();
    restoreViewPort();
}

void QKRenderTexture::clear(const qkColor4F& c) {
    begin();
    glClearColor(c.r, c.g, c.b, c.a);
    // setTexture attaches only a colour buffer, and GL ignores the depth bit where no depth buffer
    // exists.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    end();
}

void QKRenderTexture::clearFrame(const qkColor4F& c, QKSpriteFrame* frame) {
    // A null frame has to stop here, because beginForFrame would fall back to the viewport of the
    // whole texture.
    if (!frame) return;
    beginForFrame(frame);
    setScissorForFrame(frame);
    // glClear ignores the viewport but obeys the scissor test, so this is what confines the clear
    // to the frame and spares its neighbours in the texture.
    glEnable(GL_SCISSOR_TEST);
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    end();
}

void QKRenderTexture::clearFrameNamed(const qkColor4F& c, const std::string& name) { clearFrame(c, frameNamed(name)); }

// ---- reading back -------------------------------------------------------------------------------------

std::vector<uint8_t> QKRenderTexture::readPixelsFromRect(const Rect& r) const {
    const int x = static_cast<int>(r.origin.x), y = static_cast<int>(r.origin.y);
    const int w = static_cast<int>(r.size.width), h = static_cast<int>(r.size.height);
    if (w <= 0 || h <= 0 || !qkGLContextIsCurrent()) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    // Four-byte pixels make every row a multiple of 4, so this alignment adds no padding: a row 3
    // pixels wide takes exactly 12 bytes, as the vector's size assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::vector<uint8_t> QKRenderTexture::bindAndReadPixelsFromRect(const Rect& r) {
    // No viewport is pushed, since glReadPixels does not depend on it.
    bindFrameBuffer();
    std::vector<uint8_t> pixels = readPixelsFromRect(r);
    unbindFrameBuffer();
    return pixels;
}

// Copies the whole texture into an image whose first row is the top one. The image stays empty
// when there is no texture or the pixels could not be read.
RGBAImage QKRenderTexture::getUIImageFromBuffer() {
    RGBAImage image;
    if (!texture_) return image;
    const int w = static_cast<int>(texture_->contentSize().width), h = static_cast<int>(texture_->contentSize().height);
    begin();
    const std::vector<uint8_t> gl = readPixelsFromRect(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
    end();
    if (gl.empty()) return image;
    image.width = w;
    image.height = h;
    image.pixels.resize(gl.size());
    // GL rows run bottom first unless the content was drawn Y-inverted (top first already).
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        // For a height of 4 without inversion, output row 0 comes from GL row 3 and row 3 from GL
        // row 0.
        const int from = inverseYDrawing_ ? y : h - 1 - y;
        std::copy_n(gl.begin() + static_cast<long>(row * from), row, image.pixels.begin() + static_cast<long>(row * y));
    }
    return image;
}

bool QKRenderTexture::saveBufferFormat(const std::string& name, int format) {
    const RGBAImage image = getUIImageFromBuffer();
    if (image.empty() || name.empty()) {
        QKLog("QKRenderTexture: nothing to save as \"%s\"", name.c_str());
        return false;
    }
    namespace fs = std::filesystem;
    const fs::path dir = UserDefaults::dataDirectory();
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path path = dir / name;
    // The image goes to a temporary name in the same directory and is renamed only once complete,
    // so a failed write leaves an earlier file of that name as it was.
    const fs::path temp = dir / (name + ".partial");
    bool ok;
    if (format == kQKImageFormatPNG) {
        ok = writePNG(temp.string(), image);
    } else {
        // Every format other than PNG ends up here as a JPEG of quality 100, which drops the alpha
        // channel.
        ok = stbi_write_jpg(temp.string().c_str(), image.width, image.height, 4, image.pixels.data(), 100) != 0;
    }
    if (ok) fs::rename(temp, path, ec);
    // A directory that could not be created is not tested for separately; it shows up here as a
    // failed write.
    if (!ok || ec) {
        fs::remove(temp, ec);
        QKLog("QKRenderTexture: cannot write %s", path.string().c_str());
        return false;
    }
    return true;
}

// Gives the percentage of pixels whose alpha is exactly 0, or -1 when there is no texture or
// nothing could be read, so callers must tell -1 from a real 0.
float QKRenderTexture::getPercentageTransparent() {
    if (!texture_) return -1;
    const int w = static_cast<int>(texture_->contentSize().width), h = static_cast<int>(texture_->contentSize().height);
    begin();
    const std::vector<uint8_t> px = readPixelsFromRect(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
    end();
    if (px.empty()) return -1;
    size_t clear = 0;
    // Alpha is the fourth byte of each pixel, at 3, 7, 11 and so on. An alpha of 1 already counts
    // as visible; 4 clear pixels in a 4×4 texture give 100 × 4 / 16 = 25.
    for (size_t i = 3; i < px.size(); i += 4) clear += px[i] == 0;
    return 100.0f * static_cast<float>(clear) / static_cast<float>(w * h);
}
