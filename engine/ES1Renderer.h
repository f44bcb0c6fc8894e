// The OpenGL ES 1.1 renderer the GL view owns: the context and the surface it
// draws into. The surface's own frame buffer (0) is the frame buffer: EGL gives
// the colour buffer and, when asked, the depth buffer with the surface, so no
// frame-buffer object stands in between.
#pragma once

#include <memory>

#include "engine/QKGL.h"
#include "platform/GLContext.h"
#include "platform/Geometry.h"

class ES1Renderer {
public:
    // A renderer with a context from the factory for the given surface; null (logged) when
    // the factory is empty or cannot make one. depthFormat: 0, GL_DEPTH_COMPONENT16_OES,
    // GL_DEPTH_COMPONENT24_OES or GL_DEPTH24_STENCIL8_OES (another value gets 16 bits, logged).
    static std::unique_ptr<ES1Renderer> create(const GLContextFactory& factory, int pixelWidth, int pixelHeight,
                                               GLColorFormat colorFormat, GLenum depthFormat,
                                               bool preserveBackbuffer);

    // Resizes the surface to the layer's pixel size and makes the context current; false
    // (the old size kept) when the surface cannot take it.
    bool resizeFromLayer(int pixelWidth, int pixelHeight);
    // Presents the colour buffer.
    bool present();

    int backingWidth() const { return context_->pixelWidth(); }
    int backingHeight() const { return context_->pixelHeight(); }
    Size backingSize() const { return Size(static_cast<float>(backingWidth()), static_cast<float>(backingHeight())); }
    GLContext* context() const { return context_.get(); }
    GLuint defaultFrameBuffer() const { return 0; }
    GLenum depthFormat() const { return depthFormat_; }

private:
    explicit ES1Renderer(std::unique_ptr<GLContext> context, GLenum depthFormat)
        : context_(std::move(context)), depthFormat_(depthFormat) {}

    std::unique_ptr<GLContext> context_;
    GLenum depthFormat_;
};
