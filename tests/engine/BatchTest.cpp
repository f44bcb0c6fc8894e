// Sprite batch nodes: the atlas order of batched sprites at any depth, growth of the
// atlas, one draw call for the whole batch, collapsed quads of hidden subtrees, and
// refusals when the atlas cannot take a sprite.
#include <gtest/gtest.h>

#include "engine/QKGL.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Log.h"
#include "tests/engine/TextureTestSupport.h"

using namespace texturetest;

namespace {

class BatchTest : public TextureTestBase {
protected:
    void SetUp() override {
        TextureTestBase::SetUp();
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Sheet.plist", "Sheet.png");
        batch = QKSpriteBatchNode::batchNodeWithFile("Sheet.png");
        ASSERT_TRUE(batch);
    }
    Ptr<QKSprite> sprite(const char* frame = "white.png") { return QKSprite::spriteWithSpriteFrameName(frame); }
    // The descendants in atlas order, each checked against its atlas index.
    std::vector<QKSprite*> order() {
        std::vector<QKSprite*> out;
        for (size_t i = 0; i < batch->descendants().size(); ++i) {
            QKSprite* s = batch->descendants()[i].get();
            EXPECT_EQ(s->atlasIndex(), i);
            EXPECT_EQ(s->batchNode(), batch.get());
            out.push_back(s);
        }
        EXPECT_EQ(batch->textureAtlas()->totalQuads(), out.size());
        return out;
    }
    Ptr<QKSpriteBatchNode> batch;
};

TEST_F(BatchTest, AtlasOrderIsTheDrawingOrder) {
    auto A = sprite(), B = sprite(), C = sprite(), D = sprite(), E = sprite(), F = sprite(), G = sprite();
    batch->addChildZ(A.get(), 0);
    batch->addChildZ(B.get(), -1);
    batch->addChildZ(C.get(), 1);
    EXPECT_EQ(order(), (std::vector<QKSprite*>{B.get(), A.get(), C.get()}));
    A->addChildZ(D.get(), -1);
    A->addChildZ(E.get(), 1);
    EXPECT_EQ(order(), (std::vector<QKSprite*>{B.get(), D.get(), A.get(), E.get(), C.get()}));
    // A new first negative child goes before the subtree of the negative child already there.
    D->addChildZ(G.get(), -1);
    A->addChildZ(F.get(), -2);
    EXPECT_EQ(order(), (std::vector<QKSprite*>{B.get(), F.get(), G.get(), D.get(), A.get(), E.get(), C.get()}));

    // A subtree built outside the batch goes in whole, in drawing order.
    auto P = sprite(), c1 = sprite(), c2 = sprite(), c3 = sprite();
    P->addChildZ(c1.get(), -2);
    P->addChildZ(c2.get(), -1);
    P->addChildZ(c3.get(), 1);
    batch->addChildZ(P.get(), 5);
    const auto all = order();
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ((std::vector<QKSprite*>(all.end() - 4, all.end())),
              (std::vector<QKSprite*>{c1.get(), c2.get(), P.get(), c3.get()}));

    // Removing a sprite takes its sprite subtree out and closes the gap.
    batch->removeChildCleanup(A.get(), true);
    EXPECT_EQ(order(), (std::vector<QKSprite*>{B.get(), C.get(), c1.get(), c2.get(), P.get(), c3.get()}));
    for (QKSprite* s : {A.get(), D.get(), E.get(), F.get(), G.get()}) {
        EXPECT_FALSE(s->usesBatchNode());
        EXPECT_EQ(s->atlasIndex(), kQKSpriteIndexNotInitialized);
    }
    // Reordering moves the sprite and its subtree.
    batch->reorderChildZ(B.get(), 10);
    EXPECT_EQ(order(), (std::vector<QKSprite*>{C.get(), c1.get(), c2.get(), P.get(), c3.get(), B.get()}));
}

TEST_F(BatchTest, TheAtlasGrowsByAThird) {
    EXPECT_EQ(batch->textureAtlas()->capacity(), 29u);
    std::vector<Ptr<QKSprite>> sprites;
    for (int i = 0; i < 30; ++i) {
        sprites.push_back(sprite());
        batch->addChild(sprites.back().get());
    }
    EXPECT_EQ(batch->textureAtlas()->capacity(), 40u);
    for (int i = 0; i < 11; ++i) {
        sprites.push_back(sprite());
        batch->addChild(sprites.back().get());
    }
    EXPECT_EQ(batch->textureAtlas()->capacity(), 54u);
    EXPECT_EQ(order().size(), 41u);
}

TEST_F(BatchTest, AFullAtlasThatCannotGrowRefusesTheSprite) {
    auto big = QKSpriteBatchNode::batchNodeWithFileCapacity("Sheet.png", kQKTextureAtlasMaxQuads);
    ASSERT_TRUE(big);
    std::vector<Ptr<QKSprite>> sprites;
    for (unsigned i = 0; i < kQKTextureAtlasMaxQuads; ++i) {
        sprites.push_back(sprite());
        big->addChild(sprites.back().get());
    }
    ASSERT_EQ(big->textureAtlas()->totalQuads(), kQKTextureAtlasMaxQuads);
    LogCapture log;
    auto extra = sprite();
    big->addChild(extra.get());
    EXPECT_EQ(extra->parent(), nullptr);
    EXPECT_FALSE(extra->usesBatchNode());
    auto grandchild = sprite();
    sprites.front()->addChild(grandchild.get());
    EXPECT_EQ(grandchild->parent(), nullptr);
    EXPECT_EQ(big->descendants().size(), kQKTextureAtlasMaxQuads);
    EXPECT_EQ(big->textureAtlas()->capacity(), kQKTextureAtlasMaxQuads);
    EXPECT_TRUE(log.contains("no room")) << log.text();

    // Nor does a batch node take what is not a sprite.
    auto node = QKNode::node();
    batch->addChild(node.get());
    EXPECT_EQ(node->parent(), nullptr);
    EXPECT_TRUE(log.contains("takes only sprites"));
}

TEST_F(BatchTest, ManySpritesOneDrawCall) {
    std::vector<Ptr<QKSprite>> sprites;
    for (int i = 0; i < 500; ++i) {
        auto s = sprite("quad.png");
        s->setPosition(Point(static_cast<float>(i % 50), static_cast<float>(i / 10)));
        s->setRotation(static_cast<float>(i));
        batch->addChild(s.get());
        sprites.push_back(s);
    }
    gl.begin();
    qkGLResetDrawCallCount();
    batch->visit();
    EXPECT_EQ(qkGLDrawCallCount(), 1u);
    auto empty = QKSpriteBatchNode::batchNodeWithFile("Sheet.png");
    qkGLResetDrawCallCount();
    empty->visit();
    EXPECT_EQ(qkGLDrawCallCount(), 0u);
}

TEST_F(BatchTest, BatchedFramesLandWhereSingleSpritesDo) {
    auto place = [](const char* frame, Point p, bool flipX) {
        auto s = QKSprite::spriteWithSpriteFrameName(frame);
        s->setAnchorPoint(Point());
        s->setPosition(p);
        s->setFlipX(flipX);
        return s;
    };
    const struct {
        const char* frame;
        Point at;
        bool flipX;
    } layout[] = {{"trim.png", {4, 40}, false}, {"rot.png", {30, 4}, false}, {"quad.png", {4, 4}, true},
                  {"rot.png", {45, 30}, true}};
    gl.begin();
    for (const auto& l : layout) place(l.frame, l.at, l.flipX)->visit();
    const std::vector<qkColor4B> single = gl.pixels();
    for (const auto& l : layout) batch->addChild(place(l.frame, l.at, l.flipX).get());
    gl.begin();
    batch->visit();
    EXPECT_EQ(gl.regionOf(kYellow).box(), Rect(10, 43, 8, 4));
    const std::vector<qkColor4B> batched = gl.pixels();
    int differing = 0;
    for (size_t i = 0; i < single.size(); ++i) differing += !near(single[i], batched[i]);
    EXPECT_EQ(differing, 0);
}

TEST_F(BatchTest, HiddenSubtreesCollapseAndChangesReachTheAtlas) {
    auto parent = sprite(), child = sprite();
    parent->addChild(child.get());
    batch->addChild(parent.get());
    parent->setPosition(Point(20, 20));
    gl.begin();
    batch->visit();
    const qkV3F_C4B_T2F_Quad* quads = batch->textureAtlas()->quads();
    const qkVertex3F childCorner = quads[child->atlasIndex()].tr.vertices;
    EXPECT_NE(childCorner, qkVertex3F{});

    parent->setVisible(false);
    batch->visit();
    for (const qkVertex3F& v : {quads[1].tl.vertices, quads[1].bl.vertices, quads[1].tr.vertices, quads[1].br.vertices})
        EXPECT_EQ(v, qkVertex3F{}) << "the child of a hidden sprite collapses";
    parent->setVisible(true);
    batch->visit();
    EXPECT_EQ(quads[child->atlasIndex()].tr.vertices, childCorner);

    // Colour goes into the atlas at once, geometry at the next draw.
    child->setColor(qkColor3B{10, 20, 30});
    EXPECT_EQ(quads[child->atlasIndex()].bl.colors, (qkColor4B{10, 20, 30, 255}));
    child->setPosition(Point(5, 0));
    EXPECT_EQ(quads[child->atlasIndex()].tr.vertices, childCorner);
    batch->visit();
    EXPECT_EQ(quads[child->atlasIndex()].tr.vertices.x, childCorner.x + 5);

    // Not drawing reaches the sprite children too.
    parent->setShouldDraw(false);
    EXPECT_FALSE(child->shouldDraw());
    batch->visit();
    EXPECT_EQ(quads[child->atlasIndex()].tr.vertices, qkVertex3F{});
}

TEST_F(BatchTest, SpritesLeavingTheBatchDrawByThemselves) {
    auto parent = sprite(), child = sprite();
    parent->addChild(child.get());
    batch->addChild(parent.get());
    batch->removeAllChildrenWithCleanup(true);
    EXPECT_FALSE(parent->usesBatchNode());
    EXPECT_FALSE(child->usesBatchNode()) << "grandchildren too";
    EXPECT_EQ(batch->textureAtlas()->totalQuads(), 0u);

    batch->addChild(parent.get());
    batch = nullptr;  // the batch goes while the sprites live on
    EXPECT_FALSE(parent->usesBatchNode());
    EXPECT_EQ(parent->batchNode(), nullptr);
    gl.begin();
    parent->setPosition(Point(10, 10));
    parent->visit();
    EXPECT_TRUE(near(gl.pixel(10, 10), kWhite));
}

}  // namespace
