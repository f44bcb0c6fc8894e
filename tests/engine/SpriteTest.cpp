// Sprites as numbers: trimmed and rotated frames, flips, the anchor at the trimmed
// centre, the sprite-to-texture transform, the result colour of textured nodes and
// the launch image's name.
#include <gtest/gtest.h>

#include "engine/QKSprite.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKTexturedNode.h"
#include "tests/engine/TextureTestSupport.h"

using namespace texturetest;

namespace {

// Checks sprite state as plain numbers, without reading pixels back: quad vertices, texture
// coordinates, the sprite-to-texture transform and the result colour. Each test builds its
// textures in memory, makes a sprite from a texture or frame, changes one property at a time and
// reads the quad or getters straight after. The launch image test needs no texture and stands
// outside the fixture, working on the shared file utilities instead.
class SpriteTest : public TextureTestBase {
protected:
    Ptr<QKTexture2D> blank(int w, int h) {
        // Four bytes per pixel, all 255, give opaque white. The cast comes first so that the whole
        // product is computed in size_t.
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
        return QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(w, h), true);
    }
};

TEST_F(SpriteTest, TrimmedFramesSitAtTheirOffset) {
    auto tex = blank(128, 128);
    auto frame = QKSpriteFrame::frameWithTextureRectRotatedOffsetOriginalSize(tex.get(), Rect(4, 8, 60, 40), false,
                                                                               Point(10, -5), Size(100, 100));
    auto s = QKSprite::spriteWithSpriteFrame(frame.get());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->contentSize(), Size(100, 100));
    // The offset counts from the centred position: (100 - 60) / 2 + 10 = 30 across and (100 - 40)
    // / 2 - 5 = 25 up. Adding the 60 x 40 rect gives the top right corner (90, 65).
    EXPECT_EQ(s->offsetPosition(), Point(30, 25));
    EXPECT_EQ(s->quad().bl.vertices, (qkVertex3F{30, 25, 0}));
    EXPECT_EQ(s->quad().tr.vertices, (qkVertex3F{90, 65, 0}));
    EXPECT_TRUE(s->isFrameDisplayed(frame.get()));
    EXPECT_TRUE(frame->isEqual(s->displayedFrame().get()));

    s->setFlipX(true);
    // A flip negates the offset's x but not the centring: 20 - 10 = 10.
    EXPECT_EQ(s->offsetPosition(), Point(10, 25));
    // The rect's right edge lies at 4 + 60 = 64 of 128 texels.
    EXPECT_EQ(s->quad().bl.texCoords.u, 64 / 128.f) << "flipped: the left edge shows the rect's right edge";
    // The anchor checks below use the unflipped corner (30, 25), so the flip has to be undone
    // first.
    s->setFlipX(false);

    // The anchor moves to the trimmed centre, the sprite stays where it is.
    s->setPosition(Point(200, 100));
    const Point corner = s->convertToWorldSpace(Point(30, 25));
    s->changeAnchorPointToTrimmedCenter();
    // The trimmed centre as a fraction of the untrimmed size: (30 + 60 / 2) / 100 = 0.6 and (25 +
    // 40 / 2) / 100 = 0.45.
    EXPECT_FLOAT_EQ(s->anchorPoint().x, 0.6f);
    EXPECT_FLOAT_EQ(s->anchorPoint().y, 0.45f);
    const Point after = s->convertToWorldSpace(Point(30, 25));
    EXPECT_NEAR(after.x, corner.x, 1e-3);
    EXPECT_NEAR(after.y, corner.y, 1e-3);
}

TEST_F(SpriteTest, RotatedFramesMapTheirCornersTurned) {
    auto tex = blank(64, 64);
    auto s = QKSprite::spriteWithTexture(tex.get());
    s->setTextureRectRotated(Rect(16, 8, 10, 20), true);  // lies 20 wide and 10 high
    // Turned, the rect's height runs along u and its width along v: r = 16 + 20 and b = 8 + 10,
    // over 64.
    const float l = 16 / 64.f, t = 8 / 64.f, r = 36 / 64.f, b = 18 / 64.f;
    EXPECT_EQ(s->quad().bl.texCoords, (qkTex2F{l, t}));
    EXPECT_EQ(s->quad().br.texCoords, (qkTex2F{l, b}));
    EXPECT_EQ(s->quad().tl.texCoords, (qkTex2F{r, t}));
    EXPECT_EQ(s->quad().tr.texCoords, (qkTex2F{r, b}));
    EXPECT_EQ(s->contentSize(), Size(10, 20));

    // The sprite-to-texture transform carries the rect's corners to the same places.
    const AffineTransform rotated = s->spriteToTextureTransform();
    EXPECT_EQ(rotated.apply(Point(0, 0)), Point(l, t));
    EXPECT_EQ(rotated.apply(Point(10, 20)), Point(r, b));
    s->setTextureRectRotated(Rect(16, 8, 10, 20), false);
    const AffineTransform plain = s->spriteToTextureTransform();
    // Unturned, the sprite's y runs up while v runs down, so the bottom left corner maps to the
    // rect's larger v, 8 + 20 = 28.
    EXPECT_EQ(plain.apply(Point(0, 0)), Point(l, 28 / 64.f));
    EXPECT_EQ(plain.apply(Point(10, 20)), Point(26 / 64.f, t));
}

TEST_F(SpriteTest, ResultColourCombinesColourOpacityAndAmbient) {
    struct Case {
        qkColor3B color;
        uint8_t opacity;
        qkColor4F ambient;
        bool premultiplied;
        qkColor4B expected;
    };
    // Alpha is opacity times ambient alpha: 128 x 0.5 = 64. Only a premultiplied texture scales
    // the colour by it too: 200 x 64 / 255 gives 50, while a straight one keeps 200. Fractions are
    // cut off, not rounded: 255 x 0.5 = 127.5 gives 127.
    const Case cases[] = {
        {{200, 100, 50}, 128, {1, 1, 1, 0.5f}, true, {50, 25, 12, 64}},
        {{200, 100, 50}, 128, {1, 1, 1, 0.5f}, false, {200, 100, 50, 64}},
        {{200, 100, 50}, 255, {1, 1, 1, 1}, true, {200, 100, 50, 255}},
        {{200, 100, 50}, 255, {1, 1, 1, 1}, false, {200, 100, 50, 255}},
        {{200, 100, 50}, 0, {1, 1, 1, 1}, true, {0, 0, 0, 0}},
        {{255, 255, 255}, 255, {0.5f, 0, 1, 1}, false, {127, 0, 255, 255}},
    };
    auto premultipliedTex = blank(4, 4);
    // With every byte at 255 the pixels are the same either way, so the two textures differ only
    // in the premultiplied flag.
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    auto straightTex = QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(4, 4), false);
    for (const Case& c : cases) {
        // Through the scene graph: the parent's ambient colour reaches the sprite's vertices.
        auto parent = QKNode::node();
        auto s = QKSprite::spriteWithTexture(c.premultiplied ? premultipliedTex.get() : straightTex.get());
        parent->addChild(s.get());
        s->setColor(c.color);
        s->setOpacity(c.opacity);
        // Set last and with no visit before the checks, so the parent's change must already have
        // reached the child's colour and its quad.
        parent->setAmbientColor(c.ambient);
        EXPECT_EQ(s->resultColor(), c.expected) << str(s->resultColor());
        EXPECT_EQ(s->quad().tr.colors, c.expected);
    }
}

TEST_F(SpriteTest, TextureFilterDecidesSubPixelRendering) {
    auto plain = make<QKTexturedNode>();
    EXPECT_TRUE(plain->colorsPlemultiplied());
    EXPECT_TRUE(plain->isRenderInSubPixel());
    auto tex = blank(4, 4);
    // Nearest filtering turns sub-pixel rendering off; the replacement texture below keeps its
    // default filter, which turns it on again.
    tex->setTexFilter(GL_NEAREST, GL_NEAREST);
    auto s = QKSprite::spriteWithTexture(tex.get());
    EXPECT_FALSE(s->isRenderInSubPixel());
    s->setTexture(blank(4, 4).get());
    EXPECT_TRUE(s->isRenderInSubPixel());
}

TEST_F(SpriteTest, UnknownFramesAndFilesAreSafe) {
    auto s = QKSprite::spriteWithSpriteFrameName("noSuchFrame");
    ASSERT_TRUE(s) << "an empty sprite, not a null one";
    EXPECT_EQ(s->texture(), nullptr);
    EXPECT_EQ(s->textureRect(), Rect());
    s->visit();  // draws nothing, breaks nothing
    // Unlike an unknown frame name, a missing file gives a null sprite, so callers must check the
    // result.
    EXPECT_FALSE(QKSprite::spriteWithFile("noSuchFile.png"));
    s->setDisplayFrame(nullptr);
    s->setDisplayFrameIndex("none", 3);
}

TEST(SpriteLaunchImage, NameFollowsTheDeviceSuffix) {
    QKFileUtils* fu = QKFileUtils::sharedFileUtils();
    fu->setSuffixArray({"", "@ret", "@4Inch", "@HD"});
    const std::pair<const char*, const char*> cases[] = {
        {"", "Default.png"}, {"@ret", "Default@2x.png"}, {"@4Inch", "Default-568h@2x.png"}, {"@HD", "DefaultHD.png"}};
    for (auto [suffix, name] : cases) {
        fu->setCurrentSuffix(suffix);
        EXPECT_EQ(QKSprite::defaultPNGName(), name);
    }
    // The file utilities object is shared, so the last suffix of the loop would otherwise carry
    // over into later tests.
    fu->setCurrentSuffix("");
}

}  // namespace
