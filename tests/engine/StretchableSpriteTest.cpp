// The stretchable sprite: texture points to texture coordinates, primitive types and
// vertex colours, read back from a 64 × 64 off-screen surface.
#include <gtest/gtest.h>

#include "engine/HXStretchableSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Log.h"
#include "tests/engine/GLTestContext.h"
#include "tests/engine/ParticleTestSupport.h"
#include "tests/engine/TextureTestSupport.h"

namespace {
// The test pictures' colours.
using texturetest::kWhite;
using texturetest::kBlue;

// The number passed to the cppArray constructor only reserves room. The array starts empty and
// grows by append, so its count is the length of the list, not 10.
cppArray<Point> points(std::initializer_list<Point> ps) {
    cppArray<Point> a(10);
    for (Point p : ps) a.append(p);
    return a;
}

// Offers two frames over the same 64 × 32 rectangle at (10, 20), one upright and one turned. They
// are stored in the shared frame cache, so TearDown has to take them out under the same names, or
// they would outlast the test that added them.
class StretchableSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        texture = paintedTexture(256, 128, [](int, int) { return kWhite; });
        cache->addSpriteFrameName(QKSpriteFrame::frameWithTextureRect(texture, {10, 20, 64, 32}), "stretch-flat.png");
        cache->addSpriteFrameName(QKSpriteFrame::frameWithTextureRectRotatedOffsetOriginalSize(
                                      texture, {10, 20, 64, 32}, true, Point(), Size(32, 64)),
                                  "stretch-turned.png");
    }
    void TearDown() override {
        cache->removeSpriteFrameByName("stretch-flat.png");
        cache->removeSpriteFrameByName("stretch-turned.png");
    }
    static void expectTex(const qkTex2F& t, float u, float v) {
        EXPECT_NEAR(t.u, u, 1e-6);
        EXPECT_NEAR(t.v, v, 1e-6);
    }
    // Declared before the texture because members are destroyed in reverse order: the texture's
    // reference goes while the context still exists.
    GLTestContext gl;
    QKSpriteFrameCache* cache = QKSpriteFrameCache::sharedSpriteFrameCache();
    Ptr<QKTexture2D> texture;
};
}  // namespace

TEST_F(StretchableSpriteTest, TexturePointsBecomeTextureCoordinates) {
    const cppArray<Point> corners = points({{0, 0}, {64, 0}, {0, 32}, {64, 32}});
    auto s = HXStretchableSprite::spriteWithSpriteFrameNameTexPoints("stretch-flat.png", corners);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->drawType(), GL_TRIANGLE_STRIP);
    EXPECT_EQ(s->anchorPoint(), Point());
    ASSERT_EQ(s->verticesCount(), 4u);
    // For the upright frame u = (10 + x) / 256 and v = (20 + 32 - y) / 128, because a texture
    // point's y runs up while v runs down. The point (64, 0) therefore gives 74 / 256 and 52 /
    // 128.
    expectTex(s->vertices()[0].texCoords, 10 / 256.f, 52 / 128.f);
    expectTex(s->vertices()[1].texCoords, 74 / 256.f, 52 / 128.f);
    expectTex(s->vertices()[2].texCoords, 10 / 256.f, 20 / 128.f);
    expectTex(s->vertices()[3].texCoords, 74 / 256.f, 20 / 128.f);

    auto turned = HXStretchableSprite::spriteWithSpriteFrameNameTexPoints("stretch-turned.png", corners);
    // In the turned frame the axes change places: u = (10 + y) / 256 and v = (20 + x) / 128. The
    // point (64, 0) now gives 10 / 256 and 84 / 128, so the frame covers 32 texels across and 64
    // down.
    expectTex(turned->vertices()[0].texCoords, 10 / 256.f, 20 / 128.f);
    expectTex(turned->vertices()[1].texCoords, 10 / 256.f, 84 / 128.f);
    expectTex(turned->vertices()[2].texCoords, 42 / 256.f, 20 / 128.f);
    expectTex(turned->vertices()[3].texCoords, 42 / 256.f, 84 / 128.f);
}

TEST_F(StretchableSpriteTest, TheDrawTypeDecidesTheTriangles) {
    const cppArray<Point> corners = points({{0, 0}, {64, 0}, {0, 32}, {64, 32}});
    const cppArray<Point> square = points({{0, 0}, {40, 0}, {0, 40}, {40, 40}});
    for (uint16_t type : {uint16_t(GL_TRIANGLE_STRIP), uint16_t(GL_TRIANGLE_FAN)}) {
        auto s = HXStretchableSprite::spriteWithSpriteFrameNameTexPointsDrawType("stretch-flat.png", corners, type);
        s->setPosition(Point(10, 10));
        gl.begin();
        // The sprite has texture points but no positions yet. Its four vertices coincide, so both
        // triangles have no area and no pixel is written.
        s->visit();
        EXPECT_EQ(gl.regionOf(kWhite).count, 0) << "every vertex still at the origin";
        s->setVertices(square);
        gl.begin();
        s->visit();
        EXPECT_EQ(gl.pixel(15, 45).r, 255) << "shared by both: the upper-left triangle";
        // With the sprite at (10, 10) this pixel is (35, 10) inside the square. A strip joins
        // vertices 0-1-2 and 1-2-3 and fills the square. A fan joins 0-1-2 and 0-2-3, which leaves
        // the triangle along the right edge empty.
        EXPECT_EQ(gl.pixel(45, 20).r, type == GL_TRIANGLE_STRIP ? 255 : 0)
            << "a fan from the first vertex leaves the lower-right corner out";
    }
}

TEST_F(StretchableSpriteTest, VertexColoursAreDrawnAsSet) {
    auto s = HXStretchableSprite::spriteWithSpriteFrameNameTexPoints("stretch-flat.png",
                                                                     points({{0, 0}, {64, 0}, {0, 32}, {64, 32}}));
    s->setVertices(points({{0, 0}, {20, 0}, {0, 20}, {20, 20}}));
    cppArray<qkColor4B> blue(4);
    for (int i = 0; i < 4; ++i) blue.append(kBlue);
    s->setColors(blue);
    // Both setters run after setColors, so the test would notice if either of them wrote over the
    // vertex colours.
    s->setColor({255, 0, 0});
    s->setOpacity(10);
    gl.begin();
    s->visit();
    EXPECT_EQ(gl.regionOf(kBlue).box(), Rect(0, 0, 20, 20)) << "neither the sprite's colour nor its opacity";
}

TEST_F(StretchableSpriteTest, ShortArraysAreRefused) {
    auto s = HXStretchableSprite::spriteWithSpriteFrameNameTexPoints("stretch-flat.png",
                                                                     points({{0, 0}, {64, 0}, {0, 32}, {64, 32}}));
    LogCapture log;
    // An array shorter than the vertex count is refused as a whole: vertex 0 stays at the origin
    // instead of moving to (5, 5).
    s->setVertices(points({{5, 5}, {6, 6}, {7, 7}}));
    // Had this point been taken, u of vertex 0 would be 11 / 256 instead of 10 / 256.
    s->setTexturePoints(points({{1, 1}}));
    // Room for four colours but none appended, which is why the log speaks of 0 colours.
    s->setColors(cppArray<qkColor4B>(4));
    EXPECT_EQ(s->vertices()[0].vertices, (qkVertex3F{0, 0, 0}));
    EXPECT_NEAR(s->vertices()[0].texCoords.u, 10 / 256.f, 1e-6);
    EXPECT_EQ(s->vertices()[0].colors, (qkColor4B{255, 255, 255, 255}));
    EXPECT_TRUE(log.contains("3 positions for 4 vertices")) << log.text();
    EXPECT_TRUE(log.contains("0 colours for 4 vertices")) << log.text();
}
