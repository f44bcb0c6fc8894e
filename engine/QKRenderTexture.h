// Drawing into a texture. A render texture owns a GL frame buffer with a texture as
// its colour attachment; drawing into it is bracketed by begin (or beginForFrame, for
// the region of one sprite frame of a sheet) and end. Render textures nest: one stack
// of bound frame buffers serves the whole process, and every begin pushes a viewport on
// the director's stack for the texture (or the frame) that end pops again.
//
// By default the content is stored upright like a loaded image (Y-inverted drawing),
// so that sprites and frames of the texture show what was drawn; the grid capture and
// the screen capture switch that off.
//
//   auto rt = QKRenderTexture::renderTextureWithWidthHeight(64, 64);
//   rt->begin(); node->visit(); rt->end();
#pragma once

#include <GLES/gl.h>

#include <string>
#include <vector>

#include "engine/QKTexture2D.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/Object.h"

class QKSpriteFrame;

class QKRenderTexture : public Object {
public:
    enum ImageFormat { kQKImageFormatJPG = 0, kQKImageFormatPNG = 1 };

    // Each answers null (logged) when the texture or the frame buffer cannot be made.
    static Ptr<QKRenderTexture> renderTextureWithCGSize(Size s);
    static Ptr<QKRenderTexture> renderTextureWithWidthHeight(unsigned w, unsigned h);
    static Ptr<QKRenderTexture> renderTextureWithWidthHeightHasPremultipliedAlpha(unsigned w, unsigned h, bool premultiplied);
    static Ptr<QKRenderTexture> renderTextureWithTexture(QKTexture2D* texture);
    // Over the texture cache's texture of that name: drawing changes what its sprites show.
    static Ptr<QKRenderTexture> renderTextureWithTextureNamed(const std::string& name);

    QKRenderTexture() = default;
    ~QKRenderTexture() override;
    QKRenderTexture(const QKRenderTexture&) = delete;
    QKRenderTexture& operator=(const QKRenderTexture&) = delete;

    bool initWithWidthHeightHasPremultipliedAlpha(unsigned w, unsigned h, bool premultiplied);
    bool initWithWidthHeight(unsigned w, unsigned h) { return initWithWidthHeightHasPremultipliedAlpha(w, h, true); }
    bool initWithCGSize(Size s);
    bool initWithTexture(QKTexture2D* texture);
    bool initWithTextureNamed(const std::string& name);

    // Attaches the texture's level 0; false (with the "Render Texture" error "Could not
    // attach texture to framebuffer" in the log) when the frame buffer is incomplete.
    bool setTexture(QKTexture2D* texture);
    QKTexture2D* texture() const { return texture_.get(); }
    GLuint fbo() const { return fbo_; }
    bool inverseYDrawing() const { return inverseYDrawing_; }
    void setInverseYDrawing(bool on) { inverseYDrawing_ = on; }

    // ---- drawing --------------------------------------------------------------------------
    void begin();
    void beginForFrame(QKSpriteFrame* frame);
    void beginForFrameNamed(const std::string& name);
    void end();
    void setViewPort();
    void setViewPortByFrame(QKSpriteFrame* frame);
    void setViewPortByFrameNamed(const std::string& name);
    void restoreViewPort();
    // The scissor box over the frame's region (width and height exchanged when rotated).
    void setScissorForFrame(QKSpriteFrame* frame);
    void setScissorForFrameNamed(const std::string& name);
    void bindFrameBuffer();
    void unbindFrameBuffer();
    // The clear colour is left as set.
    void clear(const qkColor4F& c);
    void clearFrame(const qkColor4F& c, QKSpriteFrame* frame);
    void clearFrameNamed(const qkColor4F& c, const std::string& name);

    // ---- reading back -----------------------------------------------------------------------
    // RGBA bytes, rows bottom first, of the frame buffer bound now.
    std::vector<uint8_t> readPixelsFromRect(const Rect& r) const;
    // The same from this render texture's frame buffer.
    std::vector<uint8_t> bindAndReadPixelsFromRect(const Rect& r);
    // The whole content as an image, upright whichever way it was drawn; empty on failure.
    RGBAImage getUIImageFromBuffer();
    // Into the user's data folder under the name, PNG (1) or JPEG of the best quality
    // (anything else), written atomically; answers whether the file was written.
    bool saveBufferFormat(const std::string& name, int format);
    bool saveBuffer(const std::string& name) { return saveBufferFormat(name, kQKImageFormatJPG); }
    // 100 × the share of pixels whose alpha is 0; −1 when nothing can be read.
    float getPercentageTransparent();

    // The frame buffers bound by render textures now, innermost last (tests).
    static const std::vector<GLuint>& sharedFBOstack();

private:
    GLuint fbo_ = 0;
    Ptr<QKTexture2D> texture_;
    bool inverseYDrawing_ = true;
    GLContext* context_ = nullptr;  // the context the frame buffer belongs to
};
