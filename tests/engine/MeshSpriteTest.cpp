// The mesh sprite: strip indices, vertex moves and colours, and pictures read back
// from a 64 × 64 off-screen surface.
#include <gtest/gtest.h>

#include <vector>

#include "engine/QKWiredSprite.h"
#include "platform/Log.h"
#include "tests/engine/GLTestContext.h"
#include "tests/engine/ParticleTestSupport.h"
#include "tests/engine/TextureTestSupport.h"

namespace {
// A sprite of that content size without a texture (the geometry is what counts).
Ptr<QKWiredSprite> untextured(Size size) {
    auto s = make<QKWiredSprite>();
    s->initWithTextureRect(nullptr, Rect(Point(), size));
    return s;
}

// The test pictures' colours.
using texturetest::kRed;
using texturetest::kGreen;
using texturetest::kBlue;
using texturetest::kWhite;

// 16 × 16: top-left red, top-right green, bottom-left blue, bottom-right white.
Ptr<QKTexture2D> quadrants() {
    // Four different quadrants, so that a mirrored or swapped picture cannot match by chance.
    return paintedTexture(16, 16, [](int x, int y) { return y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite); });
}
}  // namespace

TEST(MeshSpriteTest, OneStripCoversEveryRow) {
    struct Case {
        unsigned w, h, vertices;
        std::vector<uint16_t> indices;
    } cases[] = {
        {1, 1, 4, {2, 0, 3, 1}},
        {2, 2, 9, {3, 0, 4, 1, 5, 2, 2, 6, 6, 3, 7, 4, 8, 5}},
        {3, 1, 8, {4, 0, 5, 1, 6, 2, 7, 3}},
        {1, 3, 8, {2, 0, 3, 1, 1, 4, 4, 2, 5, 3, 3, 6, 6, 4, 7, 5}},
    };
    // Vertices are numbered row by row from the bottom, (w + 1) · (h + 1) in all, and each row of
    // cells alternates upper and lower ones. Between rows the last index is repeated and the next
    // row's first is doubled: in 2 × 2 the seam 2, 2, 6, 6 makes triangles without area, so one
    // strip can go on to the next row.
    for (const Case& c : cases) {
        auto s = untextured(Size(100, 50));
        s->generateWireFrameWithWidthHeight(c.w, c.h);
        EXPECT_EQ(s->vertexCount(), c.vertices) << c.w << "x" << c.h;
        EXPECT_EQ(s->wireIndices(), c.indices) << c.w << "x" << c.h;
        // Two indices per column of vertices in each row plus two per seam: for 2 × 2 that is 2 ·
        // 3 · 2 + 2 · 1 = 14.
        EXPECT_EQ(s->indexCount(), 2 * (c.w + 1) * c.h + 2 * (c.h - 1));
    }
}

TEST(MeshSpriteTest, MovingAVertexMovesItsBasePositionByFractionsOfTheContent) {
    auto s = untextured(Size(100, 50));
    s->generateWireFrameWithWidthHeight(2, 2);
    // Vertex 4 is the middle of the 3 × 3 vertices, half of 100 × 50.
    EXPECT_EQ(s->positionOfVertexAtIndex(4), Point(50, 25));
    // The base holds fractions of the content size, so the move is divided by it: 0.5 + 10 / 100 =
    // 0.6 and 0.5 + 5 / 50 = 0.6.
    s->moveVertexAtIndexBy(4, Point(10, 5));
    EXPECT_NEAR(s->wireFrameBase()[4].vertices.x, 0.6f, 1e-6);
    EXPECT_NEAR(s->wireFrameBase()[4].vertices.y, 0.6f, 1e-6);
    EXPECT_NEAR(s->positionOfVertexAtIndex(4).x, 60, 1e-4);
    EXPECT_NEAR(s->positionOfVertexAtIndex(4).y, 30, 1e-4);
    EXPECT_NEAR(s->wireFrame()[4].vertices.x, 60, 1e-4) << "the drawn vertex follows";
    // A move by zero leaves x and y alone and sets only z.
    s->moveVertexAtIndexByByZOrder(4, Point(), 3);
    s->setToVertexAtIndexZOrder(0, -2);
    EXPECT_EQ(s->wireFrame()[4].vertices.z, 3);
    EXPECT_EQ(s->wireFrame()[0].vertices.z, -2);

    LogCapture log;
    // Valid indices run from 0 to 8, so 9 is the first one refused. Reading it gives a zero point.
    s->moveVertexAtIndexBy(9, Point(1, 1));
    s->setColorForVertexAtIndex(kRed, 100);
    EXPECT_EQ(s->positionOfVertexAtIndex(9), Point());
    EXPECT_TRUE(log.contains("vertex 9")) << "beyond the 9 vertices: refused";
}

TEST(MeshSpriteTest, RefusesMeshesItCannotDraw) {
    LogCapture log;
    auto s = untextured(Size(10, 10));
    s->generateWireFrameWithWidthHeight(0, 3);
    s->generateWireFrameWithWidthHeight(300, 300);  // 90,601 vertices: beyond 16-bit indices
    // Refused calls leave the sprite without a mesh, so the count is still 0 after both.
    EXPECT_EQ(s->vertexCount(), 0u);
    EXPECT_TRUE(log.contains("0 x 3"));
    EXPECT_TRUE(log.contains("300 x 300"));
}

TEST(MeshSpriteTest, VertexColourFactorsScaleTheResultColour) {
    auto s = untextured(Size(10, 10));
    s->setColor({200, 200, 200});
    s->generateWireFrameWithWidthHeight(1, 1);
    // The factor applies to this vertex alone: red 200 · 128 / 255 ≈ 100, green and blue 0, alpha
    // 128. Vertex 0 has no factor set and keeps the sprite's colour.
    s->setColorForVertexAtIndex({255, 0, 0, 128}, 2);
    EXPECT_EQ(s->wireFrame()[2].colors, (qkColor4B{100, 0, 0, 128})) << "premultiplied by the factor's alpha";
    EXPECT_EQ(s->wireFrame()[0].colors, (qkColor4B{200, 200, 200, 255}));
    // Set after the mesh was made; the vertices take the new opacity without a new mesh.
    s->setOpacity(0);
    EXPECT_EQ(s->wireFrame()[0].colors.a, 0) << "a colour change reaches every vertex";
}

class MeshSpriteDrawTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so nothing is drawn without a working
    // surface.
    void SetUp() override { ASSERT_TRUE(gl.ok()) << gl.error(); }
    // Clears the surface, draws the node with its subtree and returns all the pixels, so that two
    // drawings can be compared whole.
    std::vector<qkColor4B> picture(QKNode* n) {
        gl.begin();
        n->visit();
        return gl.pixels();
    }
    GLTestContext gl;
};

TEST_F(MeshSpriteDrawTest, AnUndeformedMeshDrawsThePlainSprite) {
    Ptr<QKTexture2D> t = quadrants();
    auto plain = QKSprite::spriteWithTexture(t);
    plain->setPosition(Point(32, 32));
    plain->setScale(2);
    const std::vector<qkColor4B> want = picture(plain);
    // The 4 × 3 mesh cuts the 32 drawn rows into thirds of 10.67 pixels. The inner edges thus fall
    // between pixels, and the picture must still match exactly, without gaps or shifted texels.
    for (auto [w, h] : {std::pair{1u, 1u}, std::pair{4u, 3u}}) {
        auto mesh = QKWiredSprite::spriteWithTexture(t);
        mesh->setPosition(Point(32, 32));
        mesh->setScale(2);
        mesh->generateWireFrameWithWidthHeight(w, h);
        EXPECT_TRUE(picture(mesh) == want) << w << "x" << h;
    }

    // The flipped reference is drawn anew in the last check; want still holds the unflipped
    // picture.
    plain->setFlipX(true);
    auto mesh = QKWiredSprite::spriteWithTexture(t);
    mesh->setPosition(Point(32, 32));
    mesh->setScale(2);
    mesh->generateWireFrameWithWidthHeight(2, 2);
    mesh->setFlipX(true);  // after the mesh: it mirrors without a new mesh
    EXPECT_TRUE(picture(mesh) == picture(plain)) << "flipped";
}

TEST_F(MeshSpriteDrawTest, VerticesDeformAndShadeThePicture) {
    Ptr<QKTexture2D> t = paintedTexture(16, 16, [](int, int) { return kWhite; });
    auto mesh = QKWiredSprite::spriteWithTexture(t);
    // With the anchor in its corner the sprite covers 16 to 32 on both axes, and vertex positions
    // are offsets from (16, 16).
    mesh->setAnchorPoint(Point());
    mesh->setPosition(Point(16, 16));
    mesh->generateWireFrameWithWidthHeight(2, 2);
    // The texture is white, so the product with the factor is plain green.
    for (unsigned i = 0; i < 9; ++i) mesh->setColorForVertexAtIndex(kGreen, i);
    gl.begin();
    mesh->visit();
    EXPECT_EQ(gl.regionOf(kGreen).box(), Rect(16, 16, 16, 16));

    mesh->moveVertexAtIndexBy(8, Point(16, 16));  // the top-right corner out to (48, 48)
    gl.begin();
    mesh->visit();
    // This pixel is outside the old square but inside the stretched cell: at x = 38 the cell's
    // upper edge, from (24, 32) to (48, 48), is at y ≈ 41.3.
    const qkColor4B c = gl.pixel(38, 40);
    EXPECT_EQ(c.g, 255) << "the stretched corner covers what lay outside";
    // Just outside the opposite corner, which did not move, the background must remain.
    EXPECT_EQ(gl.pixel(14, 14).g, 0);
}
