// The texture atlas: quad bookkeeping and the dirty range, resizing and its limit,
// and drawing from client memory or a vertex buffer; the atlas node's base.
#include <gtest/gtest.h>

#include "engine/QKAtlasNode.h"
#include "engine/QKGL.h"
#include "engine/QKTextureAtlas.h"
#include "platform/Log.h"
#include "tests/engine/TextureTestSupport.h"

using namespace texturetest;

namespace {

// Checks the texture atlas by its quad order, its dirty range and the pixels it draws. Each test
// builds an atlas on the texture that SetUp loads from the shared cache, except the tile node,
// which names the sheet file itself. Quads carry a tag in their z, so after inserts, moves,
// removals and resizes the order can be read back through tags(). The drawing test puts the same
// quads through client memory and a vertex buffer and compares the white pixels found.
class AtlasTest : public TextureTestBase {
protected:
    void SetUp() override {
        TextureTestBase::SetUp();
        texture = QKTextureCache::sharedTextureCache()->addImage("Sheet.png");
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs with a
        // null texture.
        ASSERT_TRUE(texture);
    }
    // A quad over (x, y, w, h) showing the sheet's white rectangle, tagged by its z.
    static qkV3F_C4B_T2F_Quad quad(float x, float y, float w, float h, float tag = 0) {
        qkV3F_C4B_T2F_Quad q;
        q.bl.vertices = {x, y, tag};
        q.br.vertices = {x + w, y, tag};
        q.tl.vertices = {x, y + h, tag};
        q.tr.vertices = {x + w, y + h, tag};
        const float l = 11 / 64.f, r = 13 / 64.f, t = 15 / 64.f, b = 17 / 64.f;
        // Bottom corners take the larger v, 17/64, because image rows run downwards while the
        // vertices' y runs upwards.
        q.bl.texCoords = {l, b};
        q.br.texCoords = {r, b};
        q.tl.texCoords = {l, t};
        q.tr.texCoords = {r, t};
        return q;
    }
    static std::vector<float> tags(QKTextureAtlas* a) {
        std::vector<float> out;
        // One corner is enough, since quad() gives all four the same z.
        for (unsigned i = 0; i < a->totalQuads(); ++i) out.push_back(a->quads()[i].bl.vertices.z);
        return out;
    }
    QKTexture2D* texture = nullptr;
};

// A range is a start and a length, and grows to cover any gap: {7, 1} plus index 3 spans 3 to 7,
// hence {3, 5}.
TEST(AtlasRange, AddIndex) {
    EXPECT_EQ(qkRangeAddIndex(qkRange{}, 7), (qkRange{7, 1}));
    EXPECT_EQ(qkRangeAddIndex(qkRange{7, 1}, 3), (qkRange{3, 5}));
    EXPECT_EQ(qkRangeAddIndex(qkRange{3, 5}, 5), (qkRange{3, 5}));
    EXPECT_EQ(qkRangeAddIndex(qkRange{3, 5}, 10), (qkRange{3, 8}));
}

TEST_F(AtlasTest, QuadsMoveAndTheDirtyRangeFollows) {
    auto a = QKTextureAtlas::textureAtlasWithTextureCapacity(texture, 4);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->indices()[6], 4);
    EXPECT_EQ(a->indices()[11], 5);  // quad 1: 4, 5, 6, 7, 6, 5
    for (float t : {1.f, 2.f, 3.f}) a->insertQuadAtIndex(quad(0, 0, 1, 1, t), a->totalQuads());
    a->insertQuadAtIndex(quad(0, 0, 1, 1, 9), 1);
    EXPECT_EQ(tags(a.get()), (std::vector<float>{1, 9, 2, 3}));
    // Forgets the inserts, so the range read below comes from the move alone.
    a->zeroDirtyRange();
    // Taking tag 1 from slot 0 to slot 2 slides 9 and 2 down one. Slots 0 to 2 change and slot 3
    // does not, hence {0, 3}.
    a->insertQuadFromIndexAtIndex(0, 2);
    EXPECT_EQ(tags(a.get()), (std::vector<float>{9, 2, 1, 3}));
    EXPECT_EQ(a->dirtyRange(), (qkRange{0, 3}));
    a->removeQuadAtIndex(1);
    EXPECT_EQ(tags(a.get()), (std::vector<float>{9, 1, 3}));

    LogCapture log;
    // Index 3 equals the number of quads, so this appends and fills the fourth and last slot.
    EXPECT_TRUE(a->insertQuadAtIndex(quad(0, 0, 1, 1, 4), 3));
    EXPECT_FALSE(a->insertQuadAtIndex(quad(0, 0, 1, 1, 5), 0)) << "full";
    EXPECT_FALSE(a->updateQuadAtIndex(quad(0, 0, 1, 1), 4));
    EXPECT_FALSE(a->removeQuadAtIndex(9));
    EXPECT_FALSE(a->insertQuadFromIndexAtIndex(0, 7));
    EXPECT_EQ(tags(a.get()), (std::vector<float>{9, 1, 3, 4}));
    EXPECT_TRUE(log.contains("texture atlas full"));
}

TEST_F(AtlasTest, ResizingKeepsWhatFits) {
    auto a = QKTextureAtlas::textureAtlasWithTextureCapacity(texture, 3);
    for (float t : {1.f, 2.f, 3.f}) a->insertQuadAtIndex(quad(0, 0, 1, 1, t), a->totalQuads());
    ASSERT_TRUE(a->resizeCapacity(2));
    EXPECT_EQ(tags(a.get()), (std::vector<float>{1, 2}));
    // Growing again does not bring back tag 3, which the shrink to 2 dropped.
    ASSERT_TRUE(a->resizeCapacity(10));
    EXPECT_EQ(a->capacity(), 10u);
    // Quad 9 has its six indices from 54 on; the fourth is its vertex 3, 4 * 9 + 3 = 39.
    EXPECT_EQ(a->indices()[9 * 6 + 3], 39);
    EXPECT_EQ(tags(a.get()), (std::vector<float>{1, 2}));

    // 16-bit indices end the growth; the atlas keeps its quads.
    LogCapture log;
    EXPECT_FALSE(a->resizeCapacity(kQKTextureAtlasMaxQuads + 1));
    EXPECT_EQ(a->capacity(), 10u);
    EXPECT_EQ(tags(a.get()), (std::vector<float>{1, 2}));
    EXPECT_TRUE(log.contains("16-bit indices"));
    EXPECT_FALSE(QKTextureAtlas::textureAtlasWithTextureCapacity(texture, kQKTextureAtlasMaxQuads + 1));
    EXPECT_FALSE(QKTextureAtlas::textureAtlasWithFileCapacity("NoSuch.png", 4));
}

TEST_F(AtlasTest, BufferModeDrawsWhatClientModeDraws) {
    auto a = QKTextureAtlas::textureAtlasWithTextureCapacity(texture, 4);
    a->insertQuadAtIndex(quad(4, 4, 10, 10), 0);
    a->insertQuadAtIndex(quad(30, 4, 10, 10), 1);
    for (bool vbo : {false, true}) {
        a->setUsesVBO(vbo);
        gl.begin();
        qkApplyBlendType(QKBlendNormal, true);
        qkGLResetDrawCallCount();
        a->drawQuads();
        EXPECT_EQ(qkGLDrawCallCount(), 1u);
        // Two separate 10 x 10 quads cover 200 pixels.
        EXPECT_EQ(gl.regionOf(kWhite).count, 200) << (vbo ? "buffer" : "client");
    }
    // In buffer mode a changed quad is uploaded before the draw.
    a->updateQuadAtIndex(quad(30, 40, 10, 10), 1);
    gl.begin();
    a->drawQuads();
    // The box spans both quads, x 4 to 40 and y 4 to 50, which needs the second quad's new
    // position.
    EXPECT_EQ(gl.regionOf(kWhite).box(), Rect(4, 4, 36, 46));
    EXPECT_EQ(a->dirtyRange().length, 0u);
    a->resizeCapacity(8);  // a new buffer of the new size
    gl.begin();
    a->drawNumberOfQuads(2);
    EXPECT_EQ(gl.regionOf(kWhite).count, 200);
    EXPECT_TRUE(qkCheckGLError("atlas draws"));
}

TEST_F(AtlasTest, AtlasNodeBase) {
    auto n = QKAtlasNode::atlasWithTileFileTileWidthTileHeightItemsToRender("Sheet.png", 10, 20, 8);
    ASSERT_TRUE(n);
    // Only whole tiles count: 64 / 10 gives 6 and 64 / 20 gives 3.
    EXPECT_EQ(n->itemsPerRow(), 6);
    EXPECT_EQ(n->itemsPerColumn(), 3);
    EXPECT_EQ(n->texture(), n->textureAtlas()->texture());
    LogCapture log;
    n->updateAtlasValues();
    EXPECT_TRUE(log.contains("updateAtlasValue not overriden"));
    EXPECT_FALSE(QKAtlasNode::atlasWithTileFileTileWidthTileHeightItemsToRender("Sheet.png", 0, 20, 8));
}

}  // namespace
