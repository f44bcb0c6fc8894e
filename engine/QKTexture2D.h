// The engine's OpenGL ES 1.1 texture. Besides the picture it keeps its GL parameters
// (set only when they change), and the class side keeps what is bound on each of the
// eight texture units, so a texture is bound only when another one is bound on the
// current unit; a small stack of units serves multi-texturing and masks.
//
// Textures come from raw pixels, from a decoded image drawn over a background colour
// in a chosen pixel format, or from an image file with its settings in
// "TextureParameters.plist". Where the GL lacks non-power-of-two textures the texture
// is rounded up to powers of two and maxS/maxT tell where the picture ends.
#pragma once

#include <GLES/gl.h>

#include <string>

#include "engine/QKTexParams.h"
#include "platform/GLContext.h"
#include "platform/Geometry.h"
#include "platform/Image.h"
#include "platform/Object.h"

enum QKTexture2DPixelFormat : int {
    kQKTexture2DPixelFormat_Automatic = 0,
    kQKTexture2DPixelFormat_RGBA8888 = 1,
    kQKTexture2DPixelFormat_RGB565 = 2,
    kQKTexture2DPixelFormat_A8 = 3,
    kQKTexture2DPixelFormat_RGBA4444 = 4,
    kQKTexture2DPixelFormat_RGB5A1 = 5,
};

constexpr int kQKMaxTextureUnits = 8;

// Horizontal alignment of text textures.
enum QKTextAlignment : int { kQKTextAlignmentLeft = 0, kQKTextAlignmentCenter = 1, kQKTextAlignmentRight = 2 };

// A decoded picture as the texture loader takes it: RGBA8 pixels, top row first, and
// what the file said about its colours.
struct QKImage {
    RGBAImage pixels;
    int components = 4;           // colour components without alpha: 1 grey, 3 colour, 0 none
    bool hasAlpha = true;
    int bitsPerComponent = 8;
};

// Reads and decodes an image file (PNG, JPEG, ...). False, with a log line, when the
// file is missing or not an image. Safe on any thread.
bool qkLoadImageFile(const std::string& path, QKImage& out);

// The path of an image file by resource name: the device's variant, else the same name
// with the extension "jpg"; "" (logged) when neither exists or the file is a PVR.
std::string qkImagePathForFile(const std::string& name);

// The settings of one image file from "TextureParameters.plist".
struct QKTextureSettings {
    qkColor4F backgroundColor;  // (0, 0, 0, 0): none
    int pixelFormat = kQKTexture2DPixelFormat_Automatic;
    qkTexParams texParams;
};
// The entry of the name without device suffixes; the defaults without one.
QKTextureSettings qkTextureSettingsForFile(const std::string& name);

class QKTexture2D : public Object {
public:
    QKTexture2D() = default;
    ~QKTexture2D() override;
    QKTexture2D(const QKTexture2D&) = delete;
    QKTexture2D& operator=(const QKTexture2D&) = delete;

    // ---- creation (each false, with a log line, when it fails) ------------------------
    // Raw pixels of the format, rows top first, content size in pixels.
    bool initWithDataPixelFormatContentSizeHasPremultipliedAlpha(const void* data, int format, Size size,
                                                                 bool premultiplied);
    bool initWithDataPixelFormatContentSize(const void* data, int format, Size size) {
        return initWithDataPixelFormatContentSizeHasPremultipliedAlpha(data, format, size, true);
    }
    // The image drawn over the background colour, in the format (0: chosen from the image).
    bool initWithCGImageBackGroundColorPixelFormat(const QKImage* image, qkColor4F background, int format);
    bool initWithCGImage(const QKImage* image) {
        return initWithCGImageBackGroundColorPixelFormat(image, qkColor4F{}, kQKTexture2DPixelFormat_Automatic);
    }
    // An image file by resource name (device suffixes, ".jpg" fallback, per-file settings).
    bool initWithFileName(const std::string& name);
    // Text drawn in white into an A8 texture of the given size (not premultiplied), top
    // line first, wrapped at spaces to the width. The font is "<fontName>.ttf" among the
    // resources, else the system's sans-serif font (logged once per name).
    bool initWithStringDimensionsAlignmentFontNameFontSize(const std::string& text, Size dimensions, int alignment,
                                                           const std::string& fontName, float fontSize);
    // The same in a texture just large enough for the text, lines centred.
    bool initWithStringFontNameFontSize(const std::string& text, const std::string& fontName, float fontSize);
    // The same from an image already decoded (the texture cache's background loads).
    bool initWithDecodedFile(const QKImage* image, const QKTextureSettings& settings);

    // Class-side factories: a null handle when the initialiser fails.
    static Ptr<QKTexture2D> textureWithFileName(const std::string& name);
    static Ptr<QKTexture2D> textureWithCGImage(const QKImage* image);
    static Ptr<QKTexture2D> textureWithData(const void* data, int format, Size size, bool premultiplied);

    // ---- settings ----------------------------------------------------------------------
    void setTexParams(const qkTexParams& p);
    // A mipmap mag filter becomes its base filter; a mipmap min filter generates mipmaps,
    // and falls back to its base filter where mipmaps cannot be made.
    void setTexFilter(GLenum minFilter, GLenum magFilter);
    // Repeat needs power-of-two dimensions; otherwise the call is ignored.
    void setTexWrapMode(GLenum s, GLenum t);
    // Once per texture, power-of-two dimensions only; answers whether mipmaps exist.
    bool generateMipmap();

    const qkTexParams& texParams() const { return texParams_; }
    Size contentSize() const { return size_; }
    int pixelFormat() const { return format_; }
    unsigned pixelsWide() const { return width_; }
    unsigned pixelsHigh() const { return height_; }
    GLuint name() const { return name_; }
    float maxS() const { return maxS_; }
    void setMaxS(float s) { maxS_ = s; }
    float maxT() const { return maxT_; }
    void setMaxT(float t) { maxT_ = t; }
    bool hasPremultipliedAlpha() const { return hasPremultipliedAlpha_; }
    bool mipmapsGenerated() const { return mipmapsGenerated_; }

    // ---- drawing and binding -------------------------------------------------------------
    void bind() const { bindTexture(name_); }
    void drawAtPoint(Point p);
    // The whole picture over the rectangle, upright (vertex and texture-coordinate arrays only).
    void drawInRect(const Rect& r);

    // Binds the GL name on the current unit unless it is bound there already.
    static void bindTexture(GLuint name);
    static void activateTextureUnit(int unit);
    static void enableTextureUnit();
    static void disableTextureUnit();
    // Activates and enables the unit above the current one (refused, with a log line,
    // beyond the units the GL offers).
    static void pushTextureUnit();
    // Disables the current unit and activates the one below; false on unit 0 (nothing
    // done) and when the unit reached is unit 0.
    static bool popTextureUnit();
    // The current unit multiplies what is drawn by its texture's alpha (or 1 − alpha).
    static void setMaskEnvironment(bool inverse);
    static void restoreTexEnv();
    // Forgets the current unit and every recorded binding (a new context, the director's end).
    static void resetCachedGLValues();
    static int currentTextureUnit();
    static GLuint boundTextureOnUnit(int unit);

    // A device without non-power-of-two textures, whatever the GL offers (tests, old devices).
    static void setPowerOfTwoOnly(bool on);

    std::string description() const override;

private:
    bool upload(const void* data, int format, Size size, bool premultiplied);

    GLuint name_ = 0;
    Size size_;
    unsigned width_ = 0, height_ = 0;
    int format_ = kQKTexture2DPixelFormat_RGBA8888;
    float maxS_ = 0, maxT_ = 0;
    bool hasPremultipliedAlpha_ = false;
    qkTexParams texParams_{0, 0, 0, 0};  // nothing set yet: the first setTexParams reaches GL
    bool mipmapsGenerated_ = false;
    GLContext* context_ = nullptr;  // the context the name belongs to
};
