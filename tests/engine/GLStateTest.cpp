// GL state the engine sets and puts back, read back from a real surface: the mask
// combiner and its restore, the 16-bit repacks of pictures, the blend cache, the mesh
// sprite's reflection pass and the sprite's forced filter visits.
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <utility>
#include <vector>

#include "engine/QKBlend.h"
#include "engine/QKGL.h"
#include "engine/QKWiredSprite.h"
#include "tests/engine/GLTestContext.h"
#include "tests/engine/ParticleTestSupport.h"

namespace {

// Fixture for tests that compare GL itself with what the engine believes it has set. Each test
// gets a 32 by 32 surface of its own, and the values QKTexture2D caches statically are reset on
// both sides of it, because they outlive the surface they describe. The tests change state through
// the engine or directly through GL, then read it back as pixels or with glGet calls.
class GLStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        // The context is new, so values cached for an earlier one could suppress calls this one
        // still needs.
        QKTexture2D::resetCachedGLValues();
        gl.begin();
    }
    void TearDown() override { QKTexture2D::resetCachedGLValues(); }
    // The texture over (0, 0, w, h) in white, without blending: the surface keeps alpha too.
    qkColor4B drawnAlone(QKTexture2D* t, float w = 4, float h = 4) {
        // With blending off, the fragment is written as it is, alpha included, so the pixel read
        // back is the combiner's own result.
        gl.begin({0, 0, 0, 0});
        glDisable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
        t->drawInRect(Rect(0, 0, w, h));
        // Blending goes back on because the engine's drawing expects it, as begin() sets it.
        glEnable(GL_BLEND);
        // Pixel (1, 1) lies inside the default 4 by 4 rectangle, away from its edges.
        return gl.pixel(1, 1);
    }
    static GLint texEnv(GLenum pname) {
        GLint v = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, pname, &v);
        return v;
    }
    static std::pair<GLint, GLint> blendInGL() {
        GLint src = 0, dst = 0;
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
        return {src, dst};
    }
    // Built before SetUp runs; a failed creation shows up as ok() being false, and the assertion
    // there then keeps the test body from running.
    GLTestContext gl{32, 32};
};

void expectNear(qkColor4B got, qkColor4B want, int tol, const char* what) {
    EXPECT_NEAR(got.r, want.r, tol) << what;
    EXPECT_NEAR(got.g, want.g, tol) << what;
    EXPECT_NEAR(got.b, want.b, tol) << what;
    EXPECT_NEAR(got.a, want.a, tol) << what;
}

}  // namespace

TEST_F(GLStateTest, TheMaskCombinerWeightsWhatCameBeforeByTheMaskAlpha) {
    // The mask's own colour does not count, only its alpha (200, or 55 inverted).
    Ptr<QKTexture2D> mask = paintedTexture(1, 1, [](int, int) { return qkColor4B{100, 0, 0, 200}; });
    ASSERT_TRUE(mask);
    struct Case {
        bool inverse;
        qkColor4B want;
    };
    for (const Case& c : {Case{false, {200, 200, 200, 200}}, Case{true, {55, 55, 55, 55}}}) {
        // Drawn in white, the previous colour is 255 in every channel, so the mask gives 255 * 200
        // / 255 = 200, and the inverse 255 - 200 = 55.
        QKTexture2D::setMaskEnvironment(c.inverse);
        expectNear(drawnAlone(mask.get()), c.want, 2, c.inverse ? "inverse" : "plain");
        // Restored in each round, so the inverse case does not build on the plain one and the last
        // draw below sees a plain texture.
        QKTexture2D::restoreTexEnv();
    }
    expectNear(drawnAlone(mask.get()), qkColor4B{100, 0, 0, 200}, 2, "restored: the texture as it is");
}

TEST_F(GLStateTest, RestoringTheTextureEnvironmentPutsBackEveryDefault) {
    QKTexture2D::setMaskEnvironment(true);
    // These four are moved off their expected values by hand, so the restore cannot pass merely
    // because nobody had touched the third source.
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_RGB, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SRC2_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, GL_ONE_MINUS_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    QKTexture2D::restoreTexEnv();
    const std::pair<GLenum, GLint> defaults[] = {
        {GL_TEXTURE_ENV_MODE, GL_MODULATE},   {GL_COMBINE_RGB, GL_MODULATE},
        {GL_COMBINE_ALPHA, GL_MODULATE},      {GL_SRC0_RGB, GL_TEXTURE},
        {GL_SRC1_RGB, GL_PREVIOUS},           {GL_SRC2_RGB, GL_CONSTANT},
        {GL_SRC0_ALPHA, GL_TEXTURE},          {GL_SRC1_ALPHA, GL_PREVIOUS},
        {GL_SRC2_ALPHA, GL_CONSTANT},         {GL_OPERAND0_RGB, GL_SRC_COLOR},
        {GL_OPERAND1_RGB, GL_SRC_COLOR},      {GL_OPERAND2_RGB, GL_SRC_COLOR},
        {GL_OPERAND0_ALPHA, GL_SRC_ALPHA},    {GL_OPERAND1_ALPHA, GL_SRC_ALPHA},
        {GL_OPERAND2_ALPHA, GL_SRC_ALPHA},
    };
    for (const auto& [pname, value] : defaults) EXPECT_EQ(texEnv(pname), value) << "parameter 0x" << std::hex << pname;
}

TEST_F(GLStateTest, SixteenBitPicturesKeepTheirChannelsInPlace) {
    // Opaque pixels (the picture is stored premultiplied) and one half-transparent one.
    struct Case {
        const char* what;
        int format;
        qkColor4B in, want;
    };
    // A channel keeps its top bits and is widened again on drawing. In 4444, 0x80 keeps 8 and
    // returns as 8 * 17 = 0x88. In 5551, 0x80 keeps 16 and returns as 16 * 255 / 31, about 0x84,
    // while alpha 0x70 lacks the top bit and becomes 0. In 565, green has six bits: 0x84 keeps 33
    // and returns as 33 * 255 / 63, about 0x86. Red, green and blue differ in the opaque cases, so
    // swapped channels would show.
    const Case cases[] = {
        {"4444 opaque", kQKTexture2DPixelFormat_RGBA4444, {0xF0, 0x80, 0x10, 0xFF}, {0xFF, 0x88, 0x11, 0xFF}},
        {"4444 alpha", kQKTexture2DPixelFormat_RGBA4444, {0x00, 0x00, 0x00, 0x70}, {0x00, 0x00, 0x00, 0x77}},
        {"5551 opaque", kQKTexture2DPixelFormat_RGB5A1, {0xF8, 0x80, 0x08, 0xFF}, {0xFF, 0x84, 0x08, 0xFF}},
        {"5551 clear", kQKTexture2DPixelFormat_RGB5A1, {0x00, 0x00, 0x00, 0x70}, {0x00, 0x00, 0x00, 0x00}},
        {"565", kQKTexture2DPixelFormat_RGB565, {0xF8, 0x84, 0x08, 0xFF}, {0xFF, 0x86, 0x08, 0xFF}},
    };
    for (const Case& c : cases) {
        QKImage image;
        image.pixels.width = image.pixels.height = 2;
        image.pixels.pixels.clear();
        // Four identical RGBA pixels, 16 bytes without row padding, so it does not matter which
        // texel is sampled.
        for (int i = 0; i < 4; ++i) image.pixels.pixels.insert(image.pixels.pixels.end(), {c.in.r, c.in.g, c.in.b, c.in.a});
        auto t = make<QKTexture2D>();
        ASSERT_TRUE(t->initWithCGImageBackGroundColorPixelFormat(&image, qkColor4F{0, 0, 0, 0}, c.format)) << c.what;
        EXPECT_EQ(t->pixelFormat(), c.format) << c.what;
        t->setTexFilter(GL_NEAREST, GL_NEAREST);
        expectNear(drawnAlone(t.get()), c.want, 3, c.what);
    }
}

TEST_F(GLStateTest, TheBlendCacheSkipsOnlyARepeatedPair) {
    // Brings the cache and GL to the same known pair, whatever ran before.
    qkResetBlendFunc();
    qkApplyBlendType(QKBlendNormal, true);
    EXPECT_EQ(blendInGL(), (std::pair<GLint, GLint>{GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    // GL and the cache now disagree, which makes a skipped call visible: if the next apply reached
    // GL, this pair would be overwritten.
    glBlendFunc(GL_ZERO, GL_ONE);  // behind the cache's back
    qkApplyBlendType(QKBlendNormal, true);
    EXPECT_EQ(blendInGL(), (std::pair<GLint, GLint>{GL_ZERO, GL_ONE})) << "the same pair again: no GL call";
    // Only the flag differs from the last call, yet the source factor changes from GL_ONE to
    // GL_SRC_ALPHA, so the pair is new and must reach GL.
    qkApplyBlendType(QKBlendNormal, false);
    EXPECT_EQ(blendInGL(), (std::pair<GLint, GLint>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    qkApplyBlendType(QKBlendAdditive, false);
    EXPECT_EQ(blendInGL(), (std::pair<GLint, GLint>{GL_SRC_ALPHA, GL_ONE}));
    qkResetBlendFunc();
    EXPECT_EQ(blendInGL(), (std::pair<GLint, GLint>{GL_ONE, GL_ZERO}));
}

TEST_F(GLStateTest, TheReflectionMapIsAddedWeightedByTheSpritesAlphaAndItsStateUndone) {
    // The sprite's texture and the map need a unit each.
    if (qkGLCapabilities().maxTextureUnits < 2) GTEST_SKIP() << "one texture unit";
    Ptr<QKTexture2D> red = paintedTexture(8, 8, [](int, int) { return qkColor4B{255, 0, 0, 255}; });
    Ptr<QKTexture2D> map = paintedTexture(8, 8, [](int, int) { return qkColor4B{0, 40, 100, 255}; });
    struct Case {
        GLubyte opacity;
        qkColor4B want;  // the sprite, then the map added times the sprite's alpha
    };
    // At opacity 128 over black, red gives 255 * 128 / 255 = 128, and the map adds 40 * 128 / 255
    // = 20 and 100 * 128 / 255 = 50.
    for (const Case& c : {Case{255, {255, 40, 100, 255}}, Case{128, {128, 20, 50, 255}}}) {
        auto mesh = QKWiredSprite::spriteWithTexture(red);
        mesh->setAnchorPoint(Point());
        // Anchored at its corner and doubled, the 8 by 8 mesh covers 0 to 16, so pixel (8, 8) is
        // in its middle.
        mesh->setScale(2);
        mesh->generateWireFrameWithWidthHeight(2, 2);
        mesh->setSpecularMap(map);
        mesh->setOpacity(c.opacity);
        gl.begin({0, 0, 0, 255});
        mesh->visit();
        expectNear(gl.pixel(8, 8), c.want, 3, c.opacity == 255 ? "opaque" : "half");
        EXPECT_EQ(QKTexture2D::currentTextureUnit(), 0);
        // GL reports the texture environment and texture matrix of the active unit, so the map's
        // unit has to be selected before reading them.
        glActiveTexture(GL_TEXTURE1);
        EXPECT_EQ(texEnv(GL_TEXTURE_ENV_MODE), GL_MODULATE);
        EXPECT_EQ(texEnv(GL_OPERAND1_RGB), GL_SRC_COLOR);
        GLfloat m[16];
        glGetFloatv(GL_TEXTURE_MATRIX, m);
        // Matrices are column by column: m[12] is the x translation and m[0] the x scale, 0 and 1
        // in an identity matrix.
        EXPECT_EQ(m[12], 0.0f) << "the map's texture matrix is popped";
        EXPECT_EQ(m[0], 1.0f);
        // Unit 1 was selected without telling QKTexture2D, which still counts unit 0 as current;
        // the next case would otherwise draw with the wrong unit active.
        glActiveTexture(GL_TEXTURE0);
    }
}

TEST_F(GLStateTest, ForcedFilterVisitsFilterThatVisitOnly) {
    // Two texels, red and blue, stretched over 16 pixels.
    auto makeSprite = [](GLenum filter) {
        Ptr<QKTexture2D> t = paintedTexture(2, 1, [](int x, int) {
            return x == 0 ? qkColor4B{255, 0, 0, 255} : qkColor4B{0, 0, 255, 255};
        });
        t->setTexFilter(filter, filter);
        auto s = QKSprite::spriteWithTexture(t);
        s->setAnchorPoint(Point());
        s->setScaleX(8);
        s->setScaleY(8);
        return s;
    };
    // Scaled by 8, the texel centres sit at x = 4 and x = 12. Pixel 6 has its centre at 6.5, 2.5 /
    // 8 = 31% of the way to blue, so linear filtering gives about red 175 and blue 80, both above
    // 40. With nearest filtering one of the two stays 0.
    auto blended = [](qkColor4B c) { return c.r > 40 && c.b > 40; };
    {
        auto s = makeSprite(GL_LINEAR);
        gl.begin();
        s->visitForceAliasFilter();
        EXPECT_FALSE(blended(gl.pixel(6, 2))) << "nearest texel";
        EXPECT_FALSE(blended(gl.pixel(9, 2)));
        // The filter belongs to the texture, not to the visit, so a forced filter left in place
        // would change later draws too.
        EXPECT_EQ(s->texture()->texParams().minFilter, static_cast<GLenum>(GL_LINEAR)) << "put back";
        EXPECT_EQ(s->texture()->texParams().magFilter, static_cast<GLenum>(GL_LINEAR));
        gl.begin();
        s->visit();
        EXPECT_TRUE(blended(gl.pixel(6, 2)) || blended(gl.pixel(9, 2))) << "linear again";
    }
    {
        // The reverse case: a nearest texture is smoothed for one visit and is sharp again in the
        // next.
        auto s = makeSprite(GL_NEAREST);
        gl.begin();
        s->visitForceAntiAliasFilter();
        EXPECT_TRUE(blended(gl.pixel(6, 2)) || blended(gl.pixel(9, 2))) << "linear for that visit";
        EXPECT_EQ(s->texture()->texParams().magFilter, static_cast<GLenum>(GL_NEAREST)) << "put back";
        gl.begin();
        s->visit();
        EXPECT_FALSE(blended(gl.pixel(6, 2)));
        EXPECT_FALSE(blended(gl.pixel(9, 2)));
    }
}
