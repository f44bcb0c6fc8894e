/*
 * Makes GL textures from raw pixels, image files and drawn text, and keeps track of what is bound
 * on each texture unit. The creation paths end in upload, which makes the GL name, fills it and
 * records the size; the filter and wrap setters judge by that size, so they come after it. An
 * image file first passes through path lookup, decoding and conversion to a pixel format, a text
 * through layout and glyph drawing. Binding goes through bindTexture, whose record in gBound and
 * gUnit is shared by all textures.
 */
#include "engine/QKTexture2D.h"

#include <EGL/egl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKGL.h"
#include "platform/FileIO.h"
#include "platform/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

// Declarations only; the decoder itself is compiled once, in the platform library.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {
// The active unit and the name bound on each unit, as this code last set them. bindTexture leaves
// out a repeated glBindTexture on their word, so a direct GL call elsewhere would make them wrong.
int gUnit = 0;
GLuint gBound[kQKMaxTextureUnits] = {};
bool gPowerOfTwoOnly = false;

// The constant exists for its initialiser, which registers the hook at program start. Names cached
// for one GL context mean nothing in the next.
const bool gEndHookRegistered = [] {
    QKDirector::addEndPurgeHook([] { QKTexture2D::resetCachedGLValues(); });
    return true;
}();

struct FormatInfo {
    GLenum glFormat, glType;
    int alignment, bytesPerPixel;
};

// Tells how GL reads a pixel format. Automatic has no entry and returns false, so it must be
// resolved to a real format before upload.
bool formatInfo(int format, FormatInfo& out) {
    switch (format) {
        case kQKTexture2DPixelFormat_RGBA8888: out = {GL_RGBA, GL_UNSIGNED_BYTE, 4, 4}; return true;
        case kQKTexture2DPixelFormat_RGB565: out = {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2, 2}; return true;
        case kQKTexture2DPixelFormat_A8: out = {GL_ALPHA, GL_UNSIGNED_BYTE, 1, 1}; return true;
        case kQKTexture2DPixelFormat_RGBA4444: out = {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2, 2}; return true;
        case kQKTexture2DPixelFormat_RGB5A1: out = {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2, 2}; return true;
        default: return false;
    }
}

// 64 & 63 is 0, while 96 & 95 leaves 64. Zero would pass that test, so it is ruled out first.
bool isPowerOfTwo(unsigned v) { return v && !(v & (v - 1)); }

bool isMipmapFilter(GLenum f) {
    return f == GL_NEAREST_MIPMAP_NEAREST || f == GL_LINEAR_MIPMAP_NEAREST || f == GL_NEAREST_MIPMAP_LINEAR ||
           f == GL_LINEAR_MIPMAP_LINEAR;
}

// Drops the choice between mipmap levels and keeps how texels within a level are read:
// GL_LINEAR_MIPMAP_NEAREST becomes GL_LINEAR.
GLenum baseFilter(GLenum f) {
    if (f == GL_LINEAR_MIPMAP_NEAREST || f == GL_LINEAR_MIPMAP_LINEAR) return GL_LINEAR;
    if (f == GL_NEAREST_MIPMAP_NEAREST || f == GL_NEAREST_MIPMAP_LINEAR) return GL_NEAREST;
    return f;
}

using GenerateMipmapFn = void (*)(GLenum);
GenerateMipmapFn generateMipmapFunction() {
    // The lookup runs once. An address alone proves nothing, since eglGetProcAddress may return
    // one for a function the context lacks, so the framebuffer-object capability decides.
    static const GenerateMipmapFn fn = reinterpret_cast<GenerateMipmapFn>(eglGetProcAddress("glGenerateMipmapOES"));
    return qkGLCapabilities().framebufferObject ? fn : nullptr;
}

// a × b / 255, rounded.
inline int mul255(int a, int b) { return (a * b + 127) / 255; }
inline uint8_t byteOf(float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); }
// The weights add up to 1000 and the 500 rounds: white stays 255, pure green becomes 150.
inline int luminance(const uint8_t* p) { return (299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000; }

std::string withJpgExtension(const std::string& name) {
    size_t slash = name.rfind('/');
    // The dot counts only after the last slash: "a.b/pic" becomes "a.b/pic.jpg", and "a/pic.png"
    // becomes "a/pic.jpg".
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + ".jpg";
    return name.substr(0, dot) + ".jpg";
}

bool endsWithPVR(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".pvr";
}
}  // namespace

// ---- images and settings -----------------------------------------------------------

bool qkLoadImageFile(const std::string& path, QKImage& out) {
    out = QKImage{};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        QKLog("cannot open image %s", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!decodeImage(bytes.data(), bytes.size(), out.pixels, path)) return false;
    // The decoded pixels take four bytes each whatever the file held, so the file's own channel
    // count is read separately; if that fails, the image counts as RGBA.
    int w = 0, h = 0, n = 4;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n)) n = 4;
    // Alpha is not counted: files of one or two channels give 1, the others 3.
    out.components = (n <= 2) ? 1 : 3;
    out.hasAlpha = (n == 2 || n == 4);
    if (!out.hasAlpha) {
        // Transparency can also come from a colour key (a PNG's tRNS chunk).
        for (size_t i = 3; i < out.pixels.pixels.size(); i += 4) {
            if (out.pixels.pixels[i] != 255) {
                out.hasAlpha = true;
                break;
            }
        }
    }
    return true;
}

QKTextureSettings qkTextureSettingsForFile(const std::string& name) {
    QKTextureSettings s;
    Ptr<Dictionary> all = QKFileCache::dictionaryWithFileShared("TextureParameters.plist");
    if (!all) return s;
    // Entries are keyed by the name without suffixes. A missing file or entry leaves the default
    // settings.
    const Dictionary* entry = all->dictionaryForKey(QKFileUtils::sharedFileUtils()->nameWithoutSuffixes(name));
    if (!entry) return s;
    s.backgroundColor = qkColor4FFromPlistValue(entry->objectForKey("BackGroundColor"));
    s.pixelFormat = static_cast<int>(qkPixelFormatFromName(entry->objectForKey("PixelFormat").str()));
    s.texParams = qkTexParamsFromDictionary(entry);
    return s;
}

// ---- creation ------------------------------------------------------------------------

QKTexture2D::~QKTexture2D() {
    if (!name_) return;
    // A name belongs to the context it was made in; another current context must not
    // lose its own texture of the same number.
    if (context_ && context_ == GLContext::current() && qkGLContextIsCurrent()) {
        glDeleteTextures(1, &name_);
        // GL unbinds a deleted name and may hand out the same number again; a stale entry here
        // would make bindTexture skip the bind of the new texture.
        for (GLuint& b : gBound)
            if (b == name_) b = 0;
    }
}

// Checks the request, makes the name and fills it; size, format and coordinates are recorded only
// after the error check has passed. The rows in data must follow each other without padding. An
// object takes one upload: after a GL failure the name stays, so a further try is refused too.
bool QKTexture2D::upload(const void* data, int format, Size size, bool premultiplied) {
    if (name_) {
        QKLog("texture %u is made already", name_);
        return false;
    }
    // Written as negated comparisons so that NaN is refused as well.
    if (!(size.width >= 1) || !(size.height >= 1)) {
        QKLog("cannot make a texture of %gx%g pixels", size.width, size.height);
        return false;
    }
    if (!qkGLContextIsCurrent()) {
        QKLog("cannot make a texture without a GL context");
        return false;
    }
    FormatInfo info;
    if (!formatInfo(format, info)) {
        QKLog("invalid pixel format %d", format);
        return false;
    }
    const GLCapabilities& caps = qkGLCapabilities();
    // cw by ch is the content, w by h the texture that holds it. With rounding, 100x60 pixels go
    // into a 128x64 texture, and maxS_ and maxT_ become 0.78125 and 0.9375, the part that
    // drawInRect shows.
    const unsigned cw = static_cast<unsigned>(size.width), ch = static_cast<unsigned>(size.height);
    unsigned w = cw, h = ch;
    if (!caps.npotTextures || gPowerOfTwoOnly) {
        QKLogOnce("this GL has no non-power-of-two textures: textures are rounded up to powers of two");
        w = qkNextPowerOfTwo(w);
        h = qkNextPowerOfTwo(h);
    }
    const unsigned maxSize = static_cast<unsigned>(std::max(caps.maxTextureSize, 1));
    if (w > maxSize || h > maxSize) {
        QKLog("texture of %ux%u pixels exceeds the largest texture of this GL (%u)", w, h, maxSize);
        return false;
    }
    qkCheckGLError("before texture upload");
    // Kept for the destructor, which deletes the name only while this context is current.
    context_ = GLContext::current();
    glGenTextures(1, &name_);
    bindTexture(name_);
    // width_ and height_ are set further down, so the setters cannot judge this texture's size
    // yet; linear filters and clamping do not depend on it.
    setTexParams({GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
    // The alignment equals the pixel size, so unpadded rows of any width are read right. An A8 row
    // of 5 pixels is 5 bytes, where GL's initial alignment of 4 would step 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, info.alignment);
    const GLsizei gw = static_cast<GLsizei>(w), gh = static_cast<GLsizei>(h);
    if (w == cw && h == ch) {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(info.glFormat), gw, gh, 0, info.glFormat, info.glType, data);
    } else {
        // Storage first, without pixels: given data here, GL would read w by h pixels from a
        // buffer that holds only cw by ch. The content then goes in at (0, 0).
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(info.glFormat), gw, gh, 0, info.glFormat, info.glType,
                     nullptr);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(cw), static_cast<GLsizei>(ch), info.glFormat,
                        info.glType, data);
    }
    if (!qkCheckGLError("texture upload")) return false;  // the destructor frees the name
    size_ = Size(static_cast<float>(cw), static_cast<float>(ch));
    width_ = w;
    height_ = h;
    format_ = format;
    maxS_ = static_cast<float>(cw) / static_cast<float>(w);
    maxT_ = static_cast<float>(ch) / static_cast<float>(h);
    hasPremultipliedAlpha_ = premultiplied;
    return true;
}

bool QKTexture2D::initWithDataPixelFormatContentSizeHasPremultipliedAlpha(const void* data, int format, Size size,
                                                                          bool premultiplied) {
    return upload(data, format, size, premultiplied);
}

// Lays the RGBA picture over the background, converts it to the format asked for and hands the
// result to upload. With a clear background the colour formats hold plain premultiplied pixels; an
// opaque one fills the transparent parts.
bool QKTexture2D::initWithCGImageBackGroundColorPixelFormat(const QKImage* image, qkColor4F bg, int format) {
    if (!image || image->pixels.empty()) {
        QKLog("cannot make a texture without an image");
        return false;
    }
    if (format == kQKTexture2DPixelFormat_Automatic) {
        // components leaves alpha out, so a grey picture becomes A8 even when it has alpha; colour
        // of 4 bits per component becomes RGBA4444.
        if (image->components <= 0) format = kQKTexture2DPixelFormat_RGBA8888;
        else if (image->components == 1) format = kQKTexture2DPixelFormat_A8;
        else format = image->bitsPerComponent == 4 ? kQKTexture2DPixelFormat_RGBA4444 : kQKTexture2DPixelFormat_RGBA8888;
    }
    FormatInfo info;
    if (!formatInfo(format, info)) {
        QKLog("invalid pixel format %d", format);
        return false;
    }
    const int w = image->pixels.width, h = image->pixels.height;
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    // The loops below read four source bytes per pixel without further checks.
    if (image->pixels.pixels.size() < n * 4) {
        QKLog("image of %dx%d pixels has too few pixel bytes", w, h);
        return false;
    }
    const uint8_t* src = image->pixels.pixels.data();
    const bool clear = bg == qkColor4F{};

    if (format == kQKTexture2DPixelFormat_A8) {
        // A grey bitmap without alpha: the picture's luminance over the background's grey.
        std::vector<uint8_t> grey(n);
        const int back = clear ? 0 : mul255(byteOf(bg.r), byteOf(bg.a));
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* p = src + i * 4;
            const int a = image->hasAlpha ? p[3] : 255;
            // Grey 200 at alpha 128 over a background of 100 gives 100 + 50 = 150. The two weights
            // add up to 255, so the sum stays within a byte.
            grey[i] = static_cast<uint8_t>(mul255(luminance(p), a) + mul255(back, 255 - a));
        }
        return upload(grey.data(), format, Size(static_cast<float>(w), static_cast<float>(h)), false);
    }

    // An RGB bitmap, alpha premultiplied when the picture has alpha, else skipped (opaque).
    std::vector<uint8_t> rgba(n * 4);
    const int br = clear ? 0 : byteOf(bg.r), bgG = clear ? 0 : byteOf(bg.g), bb = clear ? 0 : byteOf(bg.b);
    const int ba = clear ? 0 : byteOf(bg.a);
    // The background as the bitmap stores it: premultiplied, or composited over black without alpha.
    const int back[4] = {mul255(br, ba), mul255(bgG, ba), mul255(bb, ba), image->hasAlpha ? ba : 255};
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = src + i * 4;
        uint8_t* q = rgba.data() + i * 4;
        const int a = image->hasAlpha ? p[3] : 255;
        // Red 255 at alpha 128 over opaque white gives 128 + 127 = 255, and the alpha below comes
        // to 255 in the same way. Over a clear background red and alpha are both 128.
        for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(mul255(p[c], a) + mul255(back[c], 255 - a));
        q[3] = image->hasAlpha ? static_cast<uint8_t>(a + mul255(back[3], 255 - a)) : 255;
    }
    const Size size(static_cast<float>(w), static_cast<float>(h));
    if (format == kQKTexture2DPixelFormat_RGBA8888) return upload(rgba.data(), format, size, true);

    // The 16-bit formats keep the top bits of each channel. RGB565 has no room for alpha, so a
    // translucent pixel keeps only its premultiplied, darker colour.
    std::vector<uint16_t> packed(n);
    for (size_t i = 0; i < n; ++i) {
        const unsigned r = rgba[i * 4], g = rgba[i * 4 + 1], b = rgba[i * 4 + 2], a = rgba[i * 4 + 3];
        switch (format) {
            case kQKTexture2DPixelFormat_RGB565:
                // Red 255, green 128 and blue 0 become 31, 32 and 0, packed as 0xFC00.
                packed[i] = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
                break;
            case kQKTexture2DPixelFormat_RGBA4444:
                packed[i] = static_cast<uint16_t>(((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4));
                break;
            default:  // RGB5A1
                // One bit is left for alpha: 128 and above counts as opaque, anything lower as
                // transparent.
                packed[i] = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 3) << 6) | ((b >> 3) << 1) | (a >> 7));
                break;
        }
    }
    return upload(packed.data(), format, size, true);
}

// Takes an image and settings read beforehand, so file work can be done apart from the GL work.
// The parameters follow the upload because mipmap filters and wrap modes depend on the size it
// records.
bool QKTexture2D::initWithDecodedFile(const QKImage* image, const QKTextureSettings& settings) {
    if (!initWithCGImageBackGroundColorPixelFormat(image, settings.backgroundColor, settings.pixelFormat)) return false;
    setTexParams(settings.texParams);
    return true;
}

std::string qkImagePathForFile(const std::string& name) {
    QKFileUtils* files = QKFileUtils::sharedFileUtils();
    std::string path = files->fullPathFromRelativePath(name);
    // A file that is not found is tried again as a .jpg, so "pic.jpg" can serve a request for
    // "pic.png"; it is logged as missing only when both fail.
    if (path.empty()) path = files->fullPathFromRelativePath(withJpgExtension(name));
    if (path.empty()) {
        qkLogMissingResource(name);
        return {};
    }
    if (endsWithPVR(path)) {
        QKLog("PVR textures are not supported: %s", path.c_str());
        return {};
    }
    return path;
}

bool QKTexture2D::initWithFileName(const std::string& name) {
    // Looked up by the name asked for, so a .jpg found in its place still gets the settings of
    // that name.
    const QKTextureSettings settings = qkTextureSettingsForFile(name);
    const std::string path = qkImagePathForFile(name);
    if (path.empty()) return false;
    QKImage image;
    if (!qkLoadImageFile(path, image)) {
        // There, but not an image the game can read: not to be taken for a missing one.
        QKLogOnce("unreadable resource: " + name + " (" + path + " is there but holds no readable image)");
        return false;
    }
    return initWithDecodedFile(&image, settings);
}

// ---- text ---------------------------------------------------------------------------------

namespace {
// FreeType, which is made to read fonts it cannot trust: a damaged file is refused, never
// followed out of its bytes.
class FontLibrary {
public:
    // Starts FreeType at the first call and keeps it until exit. The result is null if the start
    // failed, which is tried and logged once.
    static FT_Library get() {
        static FontLibrary lib;
        return lib.ft_;
    }
    ~FontLibrary() {
        if (ft_) FT_Done_FreeType(ft_);
    }

private:
    FontLibrary() {
        if (FT_Init_FreeType(&ft_) != 0) {
            QKLog("cannot start FreeType: text is not drawn");
            ft_ = nullptr;
        }
    }
    FT_Library ft_ = nullptr;
};

// A font file, read once; its face draws at one size at a time.
struct Font {
    // FreeType reads from this buffer without copying it, so the bytes must stay in place while
    // the face is open. The destructor body closes the face before the members are freed.
    std::vector<uint8_t> bytes;
    FT_Face face = nullptr;
    Font() = default;
    // A copy would close the same face a second time.
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font() {
        if (face) FT_Done_Face(face);
    }
};

// A font at one size, with the advances it measured.
struct ScaledFont {
    // Borrowed from the Font, which must outlive this object. The size belongs to the face, so
    // making a second ScaledFont of the same Font changes the size under the first.
    FT_Face face;
    float ascent = 0, lineHeight = 0;
    std::map<int, float> advances;
    ScaledFont(const Font& f, float size) : face(f.face) {
        // FreeType counts in 1/64 units, and at 72 dpi a point is a pixel: size 20 is passed as
        // 1280. The cap keeps a huge size within the range of the conversion.
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(std::min(size, 4096.0f) * 64)), 72, 72);
        ascent = static_cast<float>(face->size->metrics.ascender) / 64;
        lineHeight = static_cast<float>(face->size->metrics.height) / 64;
    }
    float advance(int cp) {
        auto it = advances.find(cp);
        if (it != advances.end()) return it->second;
        float a = 0;
        if (FT_Load_Char(face, static_cast<FT_ULong>(cp), FT_LOAD_DEFAULT) == 0)
            a = static_cast<float>(face->glyph->advance.x) / 64;
        // A character that fails to load is remembered with advance 0 and not tried again.
        return advances[cp] = a;
    }
    float kerning(int left, int right) const {
        if (!FT_HAS_KERNING(face)) return 0;
        FT_Vector k{};
        // Kerning goes by glyph index, not by character, and is usually negative: it pulls the
        // pair together.
        if (FT_Get_Kerning(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(left)),
                           FT_Get_Char_Index(face, static_cast<FT_ULong>(right)), FT_KERNING_DEFAULT, &k) != 0)
            return 0;
        return static_cast<float>(k.x) / 64;
    }
};

const char* const kSystemFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                    "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf"};
// No font of the game is near this; a larger file is not one.
constexpr size_t kMaxFontBytes = 32u << 20;

// Opens the font file, and draws a glyph with it: a file FreeType opens but cannot draw
// from (one cut short) is refused here rather than drawing blank text later.
std::unique_ptr<Font> openFont(const std::string& path, std::string& why) {
    FT_Library lib = FontLibrary::get();
    std::string text;
    if (!lib) {
        why = "no FreeType";
        return nullptr;
    }
    if (readWholeFile(path, kMaxFontBytes, text, &why) != FileReadStatus::Ok) return nullptr;
    auto font = std::make_unique<Font>();
    font->bytes.assign(text.begin(), text.end());
    FT_Error e = FT_New_Memory_Face(lib, font->bytes.data(), static_cast<FT_Long>(font->bytes.size()), 0, &font->face);
    // ScaledFont asks for arbitrary sizes, which a font made only of fixed bitmaps cannot give.
    if (e == 0 && !(font->face->face_flags & FT_FACE_FLAG_SCALABLE)) e = FT_Err_Invalid_File_Format;
    if (e == 0) e = FT_Set_Char_Size(font->face, 0, 16 * 64, 72, 72);
    if (e == 0) e = FT_Load_Char(font->face, 'A', FT_LOAD_RENDER);
    if (e != 0) {
        why = "not a font FreeType can draw (error " + std::to_string(e) + ")";
        // Dropping the unique_ptr closes a face that was opened before the failure.
        return nullptr;
    }
    return font;
}

// The font file of a name, read once (main thread).
const Font* fontNamed(const std::string& name) {
    // The library first, so that it outlives the faces at exit.
    [[maybe_unused]] static const FT_Library library = FontLibrary::get();
    static std::map<std::string, std::unique_ptr<Font>> fonts;
    // A null entry counts as found too, so a name for which no font could be opened is not
    // searched for again.
    if (auto it = fonts.find(name); it != fonts.end()) return it->second.get();
    const bool hasExtension = name.size() > 4 && name.compare(name.size() - 4, 4, ".ttf") == 0;
    std::string path = QKFileUtils::sharedFileUtils()->fullPathFromRelativePath(hasExtension ? name : name + ".ttf");
    std::string why;
    std::unique_ptr<Font> font = path.empty() ? nullptr : openFont(path, why);
    if (!font) {
        if (path.empty())
            QKLog("font %s not found; text is drawn in the system font", name.c_str());
        else
            QKLog("font %s (%s) cannot be used: %s; text is drawn in the system font", name.c_str(), path.c_str(),
                  why.c_str());
        // The system font is stored under the name asked for, so the search and its log line
        // happen once per name.
        for (const char* p : kSystemFonts)
            if ((font = openFont(p, why))) break;
    }
    if (!font) QKLog("no font to draw text with");
    return (fonts[name] = std::move(font)).get();
}

// UTF-8 to code points; a broken sequence counts as U+FFFD.
std::vector<int> codepoints(const std::string& s) {
    std::vector<int> out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The number of bytes that follow the lead byte; -1 marks a byte that cannot start a
        // sequence.
        const int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the string counts as broken, which keeps the loop below
        // inside s.
        if (n < 0 || i + static_cast<size_t>(n) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. C3 A9 gives 3, then 3 << 6 | 0x29 =
        // 0xE9.
        int cp = n == 0 ? c : c & (0x3F >> n);
        bool good = true;
        for (int k = 1; k <= n; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            good = good && (cc >> 6) == 2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(good ? cp : 0xFFFD);
        // After a broken sequence only its first byte is skipped, so a good character right behind
        // it is still read.
        i += good ? static_cast<size_t>(n) + 1 : 1;
    }
    return out;
}

struct TextLayout {
    std::vector<std::vector<int>> lines;
    std::vector<float> widths;
};

// How far the pen moves past character i of the line (its advance and the kerning
// toward the next one).
float stepOf(ScaledFont& f, const std::vector<int>& line, size_t i) {
    return f.advance(line[i]) + (i + 1 < line.size() ? f.kerning(line[i], line[i + 1]) : 0);
}

float widthOf(ScaledFont& f, const std::vector<int>& line) {
    float w = 0;
    for (size_t i = 0; i < line.size(); ++i) w += stepOf(f, line, i);
    return w;
}

// Lines at the line breaks, and wrapped at spaces to the width (0: no wrapping).
TextLayout layOut(ScaledFont& f, const std::string& text, float width) {
    TextLayout out;
    std::vector<int> cps = codepoints(text);
    std::vector<int> line;
    auto finish = [&] {
        out.widths.push_back(widthOf(f, line));
        out.lines.push_back(line);
        line.clear();
    };
    // Runs one step past the end so that the last line is finished as well; an empty text gives
    // one empty line.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == '\n') {
            finish();
            continue;
        }
        line.push_back(cps[i]);
        // The whole line is measured again after each character, since kerning depends on the
        // neighbours. A lone character stays even if it is too wide: breaking there would only add
        // an empty line.
        if (width > 0 && line.size() > 1 && widthOf(f, line) > width) {
            // Break at the last space; a word longer than the line breaks where it overflows.
            size_t space = line.size();
            while (space > 0 && line[space - 1] != ' ') --space;
            std::vector<int> rest;
            // When "ab cd" overflows at the d, space is 3: "cd" moves to the next line, and
            // resize(2) drops the space itself.
            if (space > 0 && space < line.size()) {
                rest.assign(line.begin() + static_cast<long>(space), line.end());
                line.resize(space - 1);
            } else {
                rest.push_back(line.back());
                line.pop_back();
            }
            finish();
            line = rest;
        }
    }
    return out;
}
}  // namespace

// Draws the text into a w by h coverage map and uploads it as A8. The lines are wrapped to w and
// run down from the top; whatever falls outside the box is cut off.
bool QKTexture2D::initWithStringDimensionsAlignmentFontNameFontSize(const std::string& text, Size dimensions,
                                                                    int alignment, const std::string& fontName,
                                                                    float fontSize) {
    const int w = static_cast<int>(std::ceil(dimensions.width)), h = static_cast<int>(std::ceil(dimensions.height));
    if (w <= 0 || h <= 0 || !(fontSize > 0)) {
        QKLog("cannot draw text \"%s\" into %dx%d pixels at size %g", text.c_str(), w, h, fontSize);
        return false;
    }
    const Font* font = fontNamed(fontName);
    if (!font) return false;
    ScaledFont f(*font, fontSize);
    const TextLayout layout = layOut(f, text, static_cast<float>(w));

    std::vector<uint8_t> alpha(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // Rows count downwards here, so the first baseline lies one ascent below the top edge.
    float baseline = f.ascent;
    for (size_t l = 0; l < layout.lines.size(); ++l, baseline += f.lineHeight) {
        const std::vector<int>& line = layout.lines[l];
        // Any other alignment starts at the left edge. A centred or right-aligned line wider than
        // the box gets a negative x, and its overhang is clipped below.
        float x = 0;
        if (alignment == kQKTextAlignmentCenter) x = (static_cast<float>(w) - layout.widths[l]) / 2;
        else if (alignment == kQKTextAlignmentRight) x = static_cast<float>(w) - layout.widths[l];
        for (size_t i = 0; i < line.size(); ++i) {
            // A glyph the font cannot draw is left out; the others still are.
            if (FT_Load_Char(f.face, static_cast<FT_ULong>(line[i]), FT_LOAD_RENDER) == 0 &&
                f.face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                const FT_Bitmap& bm = f.face->glyph->bitmap;
                const int gw = static_cast<int>(bm.width), gh = static_cast<int>(bm.rows);
                const int gx = static_cast<int>(std::floor(x)) + f.face->glyph->bitmap_left;
                // bitmap_top counts upwards from the baseline, hence the minus: a baseline at 15
                // and a top of 11 put the first glyph row at 4.
                const int gy = static_cast<int>(std::floor(baseline)) - f.face->glyph->bitmap_top;
                for (int y = 0; y < gh; ++y) {
                    const int ty = gy + y;
                    if (ty < 0 || ty >= h) continue;
                    // Glyph rows lie pitch bytes apart, which can differ from the width.
                    const uint8_t* row = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
                    for (int xx = 0; xx < gw; ++xx) {
                        const int tx = gx + xx;
                        if (tx < 0 || tx >= w) continue;
                        uint8_t& dst = alpha[static_cast<size_t>(ty) * static_cast<size_t>(w) + static_cast<size_t>(tx)];
                        // The larger value wins, so a glyph whose box overlaps its neighbour does
                        // not erase it.
                        dst = std::max(dst, row[xx]);
                    }
                }
            }
            // Stays behind the copying: measuring may load a glyph, which replaces the one slot of
            // the face that bm refers to.
            x += stepOf(f, line, i);
        }
    }
    return upload(alpha.data(), kQKTexture2DPixelFormat_A8, Size(static_cast<float>(w), static_cast<float>(h)), false);
}

// Lays the text out without wrapping to find the widest line and the total height, then draws it
// centred into a box of that size. Text without width, such as an empty string, is refused by the
// size check there.
bool QKTexture2D::initWithStringFontNameFontSize(const std::string& text, const std::string& fontName,
                                                 float fontSize) {
    const Font* font = fontNamed(fontName);
    if (!font || !(fontSize > 0)) {
        QKLog("cannot measure text \"%s\"", text.c_str());
        return false;
    }
    ScaledFont f(*font, fontSize);
    const TextLayout layout = layOut(f, text, 0);
    float width = 0;
    for (float lw : layout.widths) width = std::max(width, lw);
    const float height = f.lineHeight * static_cast<float>(layout.lines.size());
    // Rounded up, since a box narrower than the widest line would make the second layout wrap it.
    return initWithStringDimensionsAlignmentFontNameFontSize(text, Size(std::ceil(width), std::ceil(height)),
                                                             kQKTextAlignmentCenter, fontName, fontSize);
}

Ptr<QKTexture2D> QKTexture2D::textureWithFileName(const std::string& name) {
    auto t = make<QKTexture2D>();
    return initializedOrNull(t, t->initWithFileName(name));
}

Ptr<QKTexture2D> QKTexture2D::textureWithCGImage(const QKImage* image) {
    auto t = make<QKTexture2D>();
    return initializedOrNull(t, t->initWithCGImage(image));
}

Ptr<QKTexture2D> QKTexture2D::textureWithData(const void* data, int format, Size size, bool premultiplied) {
    auto t = make<QKTexture2D>();
    return initializedOrNull(t, t->initWithDataPixelFormatContentSizeHasPremultipliedAlpha(data, format, size, premultiplied));
}

// ---- settings --------------------------------------------------------------------------

void QKTexture2D::setTexParams(const qkTexParams& p) {
    setTexFilter(p.minFilter, p.magFilter);
    setTexWrapMode(p.wrapS, p.wrapT);
}

// Sets both filters and skips GL when nothing changes. A mipmap filter needs power-of-two sides
// and the generator function, and builds the mipmaps on first use; failing that, it falls back to
// its base filter.
void QKTexture2D::setTexFilter(GLenum minFilter, GLenum magFilter) {
    // GL takes no mipmap filter for magnification.
    magFilter = baseFilter(magFilter);
    if (minFilter == texParams_.minFilter && magFilter == texParams_.magFilter) return;
    const bool wantsMipmaps = isMipmapFilter(minFilter);
    if (wantsMipmaps && !mipmapsGenerated_ &&
        (!isPowerOfTwo(width_) || !isPowerOfTwo(height_) || !generateMipmapFunction())) {
        // Without mipmaps the texture would be incomplete and draw nothing.
        QKLogOnce("texture of " + std::to_string(width_) + "x" + std::to_string(height_) +
                  " pixels cannot have mipmaps; it is filtered without them");
        minFilter = baseFilter(minFilter);
        // The reduced filter may be the one that is set already.
        if (minFilter == texParams_.minFilter && magFilter == texParams_.magFilter) return;
    }
    texParams_.minFilter = minFilter;
    texParams_.magFilter = magFilter;
    bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilter));
    if (isMipmapFilter(minFilter)) generateMipmap();
}

void QKTexture2D::setTexWrapMode(GLenum s, GLenum t) {
    const bool pot = isPowerOfTwo(width_) && isPowerOfTwo(height_);
    // For other sizes a request to repeat is ignored and the wrap mode stays as it was, since a GL
    // with limited support for them would treat the texture as incomplete.
    if (!pot && !(s == GL_CLAMP_TO_EDGE && t == GL_CLAMP_TO_EDGE)) return;
    if (s == texParams_.wrapS && t == texParams_.wrapT) return;
    texParams_.wrapS = s;
    texParams_.wrapT = t;
    bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(s));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(t));
}

// Builds the smaller levels from the uploaded one, once per texture. The size test needs width_
// and height_, so upload must have succeeded before.
bool QKTexture2D::generateMipmap() {
    if (mipmapsGenerated_) return true;
    if (!isPowerOfTwo(width_) || !isPowerOfTwo(height_)) return false;
    GenerateMipmapFn fn = generateMipmapFunction();
    if (!fn) return false;
    // The generator works on whatever texture is bound to the active unit.
    bind();
    fn(GL_TEXTURE_2D);
    mipmapsGenerated_ = true;
    return true;
}

// ---- drawing and binding ---------------------------------------------------------------

void QKTexture2D::drawAtPoint(Point p) { drawInRect(Rect(p, size_)); }

void QKTexture2D::drawInRect(const Rect& r) {
    // Corners in the order of the vertices below: both at y1, then both at y2. The first pixel row
    // lies at t = 0, so with y pointing up the lower corners take maxT_ and the picture stands
    // upright.
    const GLfloat coords[] = {0, maxT_, maxS_, maxT_, 0, 0, maxS_, 0};
    const GLfloat x1 = r.origin.x, y1 = r.origin.y, x2 = x1 + r.size.width, y2 = y1 + r.size.height;
    const GLfloat vertices[] = {x1, y1, x2, y1, x1, y2, x2, y2};
    bind();
    // There are no colours per vertex here, so the current GL colour applies to the whole quad.
    // The array is enabled again afterwards, whatever its state was before.
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, coords);
    qkDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glEnableClientState(GL_COLOR_ARRAY);
}

void QKTexture2D::bindTexture(GLuint name) {
    if (gBound[gUnit] == name) return;
    gBound[gUnit] = name;
    glBindTexture(GL_TEXTURE_2D, name);
}

void QKTexture2D::activateTextureUnit(int unit) {
    if (unit < 0 || unit >= kQKMaxTextureUnits) {
        QKLog("no texture unit %d", unit);
        return;
    }
    // The first call selects where binds and glTexEnvi go, the second where glTexCoordPointer
    // goes. Both must move together with gUnit, which picks the slot in gBound.
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glClientActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    gUnit = unit;
}

void QKTexture2D::enableTextureUnit() {
    // Both switches act on the active unit, so activateTextureUnit has to come first.
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

void QKTexture2D::disableTextureUnit() {
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

void QKTexture2D::pushTextureUnit() {
    // At least one unit is assumed, and the size of gBound caps what the GL reports.
    const int units = std::min(kQKMaxTextureUnits, std::max(1, qkGLCapabilities().maxTextureUnits));
    if (gUnit + 1 >= units) {
        QKLogOnce("texture unit " + std::to_string(gUnit + 1) + " is beyond the " + std::to_string(units) +
                  " units of this GL");
        return;
    }
    activateTextureUnit(gUnit + 1);
    enableTextureUnit();
}

// Turns the current unit off while it is still active, then steps down; unit 0 is left on. The
// result tells whether a unit above 0 remains: from unit 2 the first call returns true and the
// second false.
bool QKTexture2D::popTextureUnit() {
    if (gUnit == 0) return false;
    disableTextureUnit();
    activateTextureUnit(gUnit - 1);
    return gUnit > 0;
}

// Makes the active unit multiply the colour and alpha of the previous stage by the texture's
// alpha, or by one minus it when inverse. With mask alpha 0.25, a previous value of 0.8 becomes
// 0.2, or 0.6 when inverse. Scaling both alike keeps premultiplied colours consistent.
void QKTexture2D::setMaskEnvironment(bool inverse) {
    const GLint maskOperand = inverse ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, maskOperand);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, maskOperand);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
}

// GL_MODULATE alone ends the masking, as the combine values count only under GL_COMBINE. They are
// set back too, so that the inverse operand does not linger for later use of GL_COMBINE on this
// unit.
void QKTexture2D::restoreTexEnv() {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_RGB, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_RGB, GL_CONSTANT);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC1_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_ALPHA, GL_CONSTANT);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_ALPHA, GL_SRC_ALPHA);
}

// Changes only the record and makes no GL call, so it fits a context that has unit 0 active and
// nothing bound.
void QKTexture2D::resetCachedGLValues() {
    gUnit = 0;
    for (GLuint& b : gBound) b = 0;
}

int QKTexture2D::currentTextureUnit() { return gUnit; }

// Answered from the record without asking GL. A unit out of range reads as 0, like one with
// nothing bound.
GLuint QKTexture2D::boundTextureOnUnit(int unit) {
    return (unit >= 0 && unit < kQKMaxTextureUnits) ? gBound[unit] : 0;
}

// Applies to uploads from now on; textures made before keep their size.
void QKTexture2D::setPowerOfTwoOnly(bool on) { gPowerOfTwoOnly = on; }

std::string QKTexture2D::description() const {
    char buf[160];
    // The dimensions are those of the GL texture, padding included, not of the content; the
    // coordinates show how much of it the content fills.
    std::snprintf(buf, sizeof buf, "<%s = %08lX | Name = %i | Dimensions = %lix%li | Coordinates = (%.2f, %.2f)>",
                  className().c_str(), static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)),
                  static_cast<int>(name_), static_cast<long>(width_), static_cast<long>(height_), maxS_, maxT_);
    return buf;
}
