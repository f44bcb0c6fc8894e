// Textures: settings parsers, upload on devices with and without non-power-of-two
// support, the binding record and texture units, images drawn over a background in a
// chosen format, and bad image files.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <GLES/gl.h>

#include "engine/QKGL.h"
#include "engine/QKTexParams.h"
#include "engine/QKTexture2D.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "tests/engine/TextureTestSupport.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

using namespace texturetest;

namespace {

class TextureTest : public TextureTestBase {
protected:
    // Draws the whole texture over the surface's lower-left corner, replacing what is there.
    void drawReplacing(QKTexture2D* t, bool premultiplied) {
        // Opaque black underneath and white as the drawing colour, so the pixels read back are the
        // texture's own. With the replacing blend, transparent texels overwrite the black too.
        gl.begin({0, 0, 0, 255});
        qkApplyBlendType(QKBlendReplace, premultiplied);
        glColor4f(1, 1, 1, 1);
        t->drawAtPoint(Point());
    }
};

// Wraps a fragment in the plist element the parser expects. The Ptr takes its reference before the
// parsed temporary is destroyed, so the dictionary outlives it.
Ptr<Dictionary> dict(const std::string& xml) {
    return Ptr<Dictionary>(plist::parse("<plist version=\"1.0\">" + xml + "</plist>").dictionary());
}

TEST(TextureSettings, ParsersFollowTheirTables) {
    struct Case {
        const char* xml;
        qkTexParams expected;
    };
    // The expected values are in the order min filter, mag filter, wrap S, wrap T. The general
    // keys win over the specific ones: "filter" beats "minFilter" in the second case, and
    // "wrapMode" beats "tWrapMode" in the last. A name that is not known, such as "linear", leaves
    // the defaults.
    const Case cases[] = {
        {"<dict/>", {GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE}},
        {"<dict><key>filter</key><string>GL_NEAREST</string><key>minFilter</key><string>GL_LINEAR</string></dict>",
         {GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE}},
        {"<dict><key>sWrapMode</key><string>GL_REPEAT</string></dict>",
         {GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_CLAMP_TO_EDGE}},
        {"<dict><key>filter</key><string>linear</string></dict>",
         {GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE}},
        {"<dict><key>minFilter</key><string>GL_LINEAR_MIPMAP_NEAREST</string><key>wrapMode</key>"
         "<string>GL_REPEAT</string><key>tWrapMode</key><string>GL_CLAMP_TO_EDGE</string></dict>",
         {GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, GL_REPEAT, GL_REPEAT}},
    };
    for (const Case& c : cases) EXPECT_EQ(qkTexParamsFromDictionary(dict(c.xml).get()), c.expected) << c.xml;
    // No dictionary at all gives the same defaults as an empty one.
    EXPECT_EQ(qkTexParamsFromDictionary(nullptr), (qkTexParams{}));

    EXPECT_EQ(qkPixelFormatFromName("RGB5A1"), 5u);
    EXPECT_EQ(qkPixelFormatFromName("Default"), 1u);
    EXPECT_EQ(qkPixelFormatFromName("rgba8"), 0u);
    EXPECT_EQ(qkColor4FFromPlistValue(Value("white")), (qkColor4F{1, 1, 1, 1}));
    EXPECT_EQ(qkColor4FFromPlistValue(Value("black")), (qkColor4F{0, 0, 0, 0}));  // alpha 0, not 1
    // Channels that are left out become 0, alpha included, and whole numbers are accepted beside
    // reals.
    auto c = dict("<dict><key>r</key><real>0.5</real><key>a</key><integer>1</integer></dict>");
    EXPECT_EQ(qkColor4FFromPlistValue(Value(c.get())), (qkColor4F{0.5f, 0, 0, 1}));
    // A value that is neither a name nor a dictionary gives the default colour.
    EXPECT_EQ(qkColor4FFromPlistValue(Value(3)), (qkColor4F{}));
}

TEST_F(TextureTest, SizesFollowWhatTheDeviceOffers) {
    std::vector<uint8_t> pixels(100 * 50 * 4, 255);
    // The switch is static and applies to every texture made from here on, so it is turned off
    // again for the second half.
    QKTexture2D::setPowerOfTwoOnly(true);
    auto pot = QKTexture2D::textureWithData(pixels.data(), kQKTexture2DPixelFormat_RGBA8888, Size(100, 50), true);
    ASSERT_TRUE(pot);
    // Each side is rounded up to the next power of two: 100 to 128 and 50 to 64. The content then
    // ends at 100 / 128 = 50 / 64 = 0.78125 in both directions.
    EXPECT_EQ(pot->pixelsWide(), 128u);
    EXPECT_EQ(pot->pixelsHigh(), 64u);
    EXPECT_FLOAT_EQ(pot->maxS(), 0.78125f);
    EXPECT_FLOAT_EQ(pot->maxT(), 0.78125f);
    EXPECT_EQ(pot->contentSize(), Size(100, 50));
    // Only the content goes up, into the corner: the picture is whole where it is drawn.
    drawReplacing(pot.get(), true);
    EXPECT_TRUE(near(gl.pixel(50, 25), kWhite));
    // Above the 50 rows of content but within the 64 rows of storage: the padding must not be
    // drawn.
    EXPECT_TRUE(near(gl.pixel(10, 55), qkColor4B{0, 0, 0, 255}));

    QKTexture2D::setPowerOfTwoOnly(false);
    if (qkGLCapabilities().npotTextures) {
        auto npot = QKTexture2D::textureWithData(pixels.data(), kQKTexture2DPixelFormat_RGBA8888, Size(100, 50), true);
        ASSERT_TRUE(npot);
        EXPECT_EQ(npot->pixelsWide(), 100u);
        EXPECT_FLOAT_EQ(npot->maxS(), 1.0f);
    }

    LogCapture log;
    // Twice the device's limit, so the size is refused whatever the hardware. No pixels are
    // needed, because no upload takes place.
    const int tooBig = qkGLCapabilities().maxTextureSize * 2;
    EXPECT_FALSE(QKTexture2D::textureWithData(nullptr, kQKTexture2DPixelFormat_A8, Size(tooBig, 1), true));
    EXPECT_FALSE(QKTexture2D::textureWithData(pixels.data(), 9, Size(4, 4), true));
    EXPECT_FALSE(QKTexture2D::textureWithData(pixels.data(), kQKTexture2DPixelFormat_RGBA8888, Size(0, 4), true));
    EXPECT_TRUE(log.contains("largest texture")) << log.text();
    EXPECT_TRUE(log.contains("invalid pixel format 9"));
}

TEST_F(TextureTest, BindingsAreRecordedPerUnit) {
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    auto a = QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(4, 4), true);
    ASSERT_TRUE(a);
    // Asks GL itself for the binding of the active unit, to compare it with what QKTexture2D has
    // recorded.
    auto boundInGL = [] {
        GLint n = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &n);
        return static_cast<GLuint>(n);
    };
    QKTexture2D::bindTexture(a->name());
    EXPECT_EQ(boundInGL(), a->name());
    glBindTexture(GL_TEXTURE_2D, 0);  // behind the record's back
    QKTexture2D::bindTexture(a->name());
    // The record still holds this name, so the second bind is skipped and GL keeps the 0 bound
    // directly. Code that binds past QKTexture2D therefore leaves the record wrong.
    EXPECT_EQ(boundInGL(), 0u) << "a second bind of the same name reaches GL";

    EXPECT_FALSE(QKTexture2D::popTextureUnit());  // unit 0: nothing to pop
    EXPECT_EQ(QKTexture2D::currentTextureUnit(), 0);
    // The steps below use units 0, 1 and 2. The checks above have already run on any device.
    if (qkGLCapabilities().maxTextureUnits < 3) GTEST_SKIP() << "fewer than three texture units";
    QKTexture2D::pushTextureUnit();
    // Unit 0 has this name on record, but the record of unit 1 does not, so this time the call
    // does reach GL.
    QKTexture2D::bindTexture(a->name());  // unit 1 records its own binding
    EXPECT_EQ(boundInGL(), a->name());
    QKTexture2D::pushTextureUnit();
    EXPECT_EQ(QKTexture2D::currentTextureUnit(), 2);
    EXPECT_TRUE(QKTexture2D::popTextureUnit());
    EXPECT_EQ(QKTexture2D::currentTextureUnit(), 1);
    // The result says whether the unit now current is still above 0: true going from 2 to 1, false
    // going from 1 to 0, and false when there was nothing to pop.
    EXPECT_FALSE(QKTexture2D::popTextureUnit());
    EXPECT_EQ(QKTexture2D::currentTextureUnit(), 0);

    // A released texture leaves no stale record behind.
    const GLuint name = a->name();
    a = nullptr;
    // GL may give a deleted name to a new texture. If the record still held it, binding that new
    // texture would be skipped.
    EXPECT_NE(QKTexture2D::boundTextureOnUnit(1), name);
}

TEST_F(TextureTest, FiltersAndWrapModes) {
    std::vector<uint8_t> px(64 * 64 * 4, 255);
    auto pot = QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(64, 64), true);
    auto npot = QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(30, 20), true);
    ASSERT_TRUE(pot && npot);
    // GL takes mipmap filters for minification only, so the one asked for as mag filter is reduced
    // to GL_LINEAR.
    pot->setTexFilter(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(pot->texParams().magFilter, GLenum(GL_LINEAR));
    // Generating mipmaps depends on the framebuffer extension, so this part is left out on devices
    // without it.
    if (qkGLCapabilities().framebufferObject) {
        pot->setTexFilter(GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR);
        EXPECT_TRUE(pot->mipmapsGenerated());
        EXPECT_EQ(pot->texParams().minFilter, GLenum(GL_LINEAR_MIPMAP_NEAREST));
    }
    // Without mipmaps a mipmap filter would leave the texture incomplete: it draws
    // with the base filter instead.
    LogCapture log;
    // The base filter is the part before the mipmap word: GL_NEAREST_MIPMAP_LINEAR becomes
    // GL_NEAREST.
    npot->setTexFilter(GL_NEAREST_MIPMAP_LINEAR, GL_NEAREST);
    EXPECT_FALSE(npot->mipmapsGenerated());
    EXPECT_EQ(npot->texParams().minFilter, GLenum(GL_NEAREST));
    EXPECT_TRUE(log.contains("cannot have mipmaps"));

    // Repeating needs sides that are powers of two. For 30 × 20 the request falls back to
    // clamping, while the 64 × 64 texture accepts it.
    npot->setTexWrapMode(GL_REPEAT, GL_REPEAT);
    EXPECT_EQ(npot->texParams().wrapS, GLenum(GL_CLAMP_TO_EDGE));
    pot->setTexWrapMode(GL_REPEAT, GL_CLAMP_TO_EDGE);
    EXPECT_EQ(pot->texParams().wrapS, GLenum(GL_REPEAT));
    EXPECT_TRUE(qkCheckGLError("texture parameters"));
}

TEST_F(TextureTest, FilesTakeTheirSettings) {
    // Flat.png: white background, RGB565 ("TextureParameters.plist").
    Picture flat(8, 8);
    // The left half is red and the right half stays transparent, so one picture shows both the
    // colour and the background.
    flat.fillRect(0, 0, 4, 8, kRed);
    res.writePicture("Flat.png", flat);
    auto t = QKTexture2D::textureWithFileName("Flat.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->pixelFormat(), kQKTexture2DPixelFormat_RGB565);
    EXPECT_TRUE(t->hasPremultipliedAlpha());
    drawReplacing(t.get(), true);
    // RGB565 keeps 5 bits for red and blue, in steps of about 8, which is the tolerance used here.
    EXPECT_TRUE(near(gl.pixel(1, 4), kRed, 8)) << str(gl.pixel(1, 4));
    EXPECT_TRUE(near(gl.pixel(6, 4), kWhite, 8)) << "transparent parts show the background " << str(gl.pixel(6, 4));

    // Pixel.png: nearest filters, repeat; the device variant reads the plain name's entry.
    res.writePicture("Pixel@ret.png", Picture(4, 4, kWhite));
    QKFileUtils::sharedFileUtils()->setCurrentSuffix("@ret");
    auto p = QKTexture2D::textureWithFileName("Pixel.png");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->texParams(), (qkTexParams{GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT}));
}

TEST_F(TextureTest, GreyImagesBecomeAlphaTextures) {
    // One channel, 4 × 1 pixels. Each grey value is to become the alpha of its texel.
    const uint8_t grey[4] = {0, 64, 128, 255};
    ASSERT_TRUE(stbi_write_png(res.path("Grey.png").c_str(), 4, 1, 1, grey, 4));
    auto t = QKTexture2D::textureWithFileName("Grey.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->pixelFormat(), kQKTexture2DPixelFormat_A8);
    EXPECT_FALSE(t->hasPremultipliedAlpha());
    gl.begin({0, 0, 0, 255});
    // White at alpha g over black gives g again, so the surface shows the original grey values.
    // The blend must not be the premultiplied one, as an alpha texture's colour is not scaled by
    // its alpha.
    qkApplyBlendType(QKBlendNormal, false);
    glColor4f(1, 1, 1, 1);
    t->drawInRect(Rect(0, 0, 4, 1));
    for (int x = 0; x < 4; ++x) EXPECT_NEAR(gl.pixel(x, 0).r, grey[x], 2) << x;
}

TEST_F(TextureTest, BadFilesGiveNoTexture) {
    res.write("Broken.png", "not an image at all");
    res.write("Old.pvr", "PVR!");
    struct Case {
        const char* name;
        const char* logged;
    };
    const Case cases[] = {
        {"Nowhere.png", "missing resource: Nowhere.png"},
        {"Broken.png", "cannot read image"},
        {"Old.pvr", "PVR textures are not supported"},
        {"", "missing resource: "},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a message from an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(QKTexture2D::textureWithFileName(c.name)) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name << ": " << log.text();
    }
    EXPECT_FALSE(QKTexture2D::textureWithCGImage(nullptr));
}

TEST_F(TextureTest, AMissingPNGFallsBackToAJPEGOfTheDevice) {
    std::vector<uint8_t> rgb(4 * 4 * 3, 200);
    // Only the suffixed JPEG exists. The request for "Photo.png" has to change both the name and
    // the extension to find it.
    ASSERT_TRUE(stbi_write_jpg(res.path("Photo@ret.jpg").c_str(), 4, 4, 3, rgb.data(), 95));
    QKFileUtils::sharedFileUtils()->setCurrentSuffix("@ret");
    auto t = QKTexture2D::textureWithFileName("Photo.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->contentSize(), Size(4, 4));
    // The JPEG has three channels; the texture gets a fourth.
    EXPECT_EQ(t->pixelFormat(), kQKTexture2DPixelFormat_RGBA8888);
}

}  // namespace

namespace {

TEST_F(TextureTest, TextIsDrawnIntoAnAlphaTexture) {
    struct Case {
        int alignment;
        int minX, maxX;  // where the lone "I" may sit in the 60 pixels
    };
    LogCapture log;
    // The text box is 60 wide. The letter is expected within 12 pixels of the left edge, within 6
    // of the middle at 30, or in the last 12 columns.
    for (const Case& c : {Case{kQKTextAlignmentLeft, 0, 12}, Case{kQKTextAlignmentCenter, 24, 36},
                          Case{kQKTextAlignmentRight, 48, 59}}) {
        auto t = make<QKTexture2D>();
        ASSERT_TRUE(t->initWithStringDimensionsAlignmentFontNameFontSize("I", Size(60, 40), c.alignment, "NoSuchFont", 16));
        EXPECT_EQ(t->pixelFormat(), kQKTexture2DPixelFormat_A8);
        EXPECT_FALSE(t->hasPremultipliedAlpha());
        gl.begin();
        qkApplyBlendType(QKBlendNormal, false);
        glColor4f(1, 1, 1, 1);
        t->drawAtPoint(Point());
        // The wide tolerance also counts the softened edges of the letter as ink.
        const GLTestContext::Region ink = gl.regionOf(kWhite, 100);
        ASSERT_GT(ink.count, 0) << c.alignment;
        EXPECT_GE(ink.minX, c.minX) << c.alignment;
        EXPECT_LE(ink.maxX, c.maxX) << c.alignment;
        // The surface's y runs up and the box is 40 high, so the upper half begins at row 20.
        EXPECT_GE(ink.minY, 20) << "the first line is at the top";
    }
    EXPECT_TRUE(log.contains("font NoSuchFont not found"));

    // Measured: a texture just large enough; a wrapped text takes more lines.
    auto measured = make<QKTexture2D>();
    ASSERT_TRUE(measured->initWithStringFontNameFontSize("Hello\nWorld", "NoSuchFont", 12));
    auto one = make<QKTexture2D>();
    ASSERT_TRUE(one->initWithStringFontNameFontSize("Hello", "NoSuchFont", 12));
    // Without a given size the texture is measured from the text: two lines need twice the height
    // of one, give or take a pixel of rounding.
    EXPECT_NEAR(measured->contentSize().height, 2 * one->contentSize().height, 1);
    // A box without width is refused.
    EXPECT_FALSE(make<QKTexture2D>()->initWithStringDimensionsAlignmentFontNameFontSize("x", Size(0, 10), 0, "A", 12));
}

// A path that cannot be opened gives an empty string, which the caller below uses to go on to the
// next place.
std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(TextureTest, ADamagedFontFallsBackToTheSystemFont) {
    std::string good;
    // The font is installed in different directories on different systems; the first one that can
    // be read is used.
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"})
        if (good.empty()) good = readFileBytes(p);
    ASSERT_FALSE(good.empty()) << "the system font (fonts-dejavu-core) is needed";
    // The damage ranges from hardly any data to a font that starts correctly. "HeaderOnly" keeps
    // the 12 bytes of the font's offset table and fills up with zeros to 512, so the table
    // directory behind it is useless. "Truncated" has a genuine beginning, but two thirds of its
    // data are gone.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"OneByte", "x"},
        {"Junk", std::string(4096, '\x7f')},
        {"HeaderOnly", good.substr(0, 12) + std::string(500, '\0')},
        {"Truncated", good.substr(0, good.size() / 3)},
    };
    for (const Case& c : cases) {
        // Stored under the font's name with ".ttf" added, so the lookup by name finds the damaged
        // font rather than none.
        res.write(std::string(c.name) + ".ttf", c.bytes);
        LogCapture log;
        auto t = make<QKTexture2D>();
        // A damaged font must not make the call fail: the text is still set, in another font, and
        // the log names the one given up.
        ASSERT_TRUE(t->initWithStringDimensionsAlignmentFontNameFontSize("Hi", Size(60, 40), kQKTextAlignmentLeft, c.name, 16))
            << c.name;
        EXPECT_TRUE(log.contains(std::string("font ") + c.name)) << c.name << log.text();
        EXPECT_TRUE(log.contains("system font")) << c.name << log.text();
        gl.begin();
        qkApplyBlendType(QKBlendNormal, false);
        glColor4f(1, 1, 1, 1);
        t->drawAtPoint(Point());
        // Success alone would not show that glyphs were drawn, so the surface is searched for ink
        // as well.
        EXPECT_GT(gl.regionOf(kWhite, 100).count, 0) << c.name << ": drawn in the system font";
    }
}

}  // namespace
