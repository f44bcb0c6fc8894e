/*
 * Fills in a surface configuration, has the caller's factory make a context from it, and wraps
 * that context only once it is current. Resizing and presenting then go straight to the context,
 * whose own size is the one reported.
 */
#include "engine/ES1Renderer.h"

#include "platform/Log.h"

std::unique_ptr<ES1Renderer> ES1Renderer::create(const GLContextFactory& factory, int pixelWidth, int pixelHeight,
                                                 GLColorFormat colorFormat, GLenum depthFormat,
                                                 bool preserveBackbuffer) {
    if (!factory) {
        QKLog("ES1Renderer: no way to create a GL context (no context factory set)");
        return nullptr;
    }
    GLSurfaceConfig config;
    config.pixelWidth = pixelWidth;
    config.pixelHeight = pixelHeight;
    config.colorFormat = colorFormat;
    config.preserveBackbuffer = preserveBackbuffer;
    // Zero leaves the configuration's depth and stencil defaults alone; only the packed format
    // asks for stencil bits.
    switch (depthFormat) {
    case 0: break;
    case GL_DEPTH_COMPONENT16_OES: config.depthBits = 16; break;
    case GL_DEPTH_COMPONENT24_OES: config.depthBits = 24; break;
    case GL_DEPTH24_STENCIL8_OES: config.depthBits = 24; config.stencilBits = 8; break;
    default:
        QKLog("ES1Renderer: unknown depth format 0x%04x, using a 16-bit depth buffer", static_cast<unsigned>(depthFormat));
        config.depthBits = 16;
        // The stored format follows the fallback, so depthFormat() answers what was requested of
        // the factory.
        depthFormat = GL_DEPTH_COMPONENT16_OES;
        break;
    }
    std::unique_ptr<GLContext> context = factory(config);
    if (!context) {
        QKLog("ES1Renderer: cannot create a %dx%d %s GL context", pixelWidth, pixelHeight,
              glColorFormatName(colorFormat));
        return nullptr;
    }
    // The context is destroyed on this return, without a log line here.
    if (!context->makeCurrent()) return nullptr;
    return std::unique_ptr<ES1Renderer>(new ES1Renderer(std::move(context), depthFormat));
}

bool ES1Renderer::resizeFromLayer(int pixelWidth, int pixelHeight) {
    bool ok = context_->resize(pixelWidth, pixelHeight);
    if (!ok) QKLog("ES1Renderer: cannot resize the surface to %dx%d", pixelWidth, pixelHeight);
    // makeCurrent() stands first so that it runs even after a failed resize.
    return context_->makeCurrent() && ok;
}

bool ES1Renderer::present() { return context_->present(); }
