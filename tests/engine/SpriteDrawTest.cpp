// Sprites read back from the surface: trimmed and rotated frames of a format-3 sheet
// land at their pixels, flips mirror them, and colour, opacity and the four blend
// types give their colours with premultiplied and straight textures.
#include <gtest/gtest.h>

#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "tests/engine/TextureTestSupport.h"

using namespace texturetest;

namespace {

class SpriteDrawTest : public TextureTestBase {
protected:
    void SetUp() override {
        TextureTestBase::SetUp();
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Sheet.plist", "Sheet.png");
    }
    static Ptr<QKSprite> at(const char* frame, Point p) {
        auto s = QKSprite::spriteWithSpriteFrameName(frame);
        s->setAnchorPoint(Point());
        s->setPosition(p);
        return s;
    }
    void expectBox(qkColor4B c, Rect box, const std::string& what) {
        EXPECT_EQ(gl.regionOf(c, 8).box(), box) << what;
    }
};

TEST_F(SpriteDrawTest, TrimmedAndRotatedFramesLandOnTheirPixels) {
    auto trim = at("trim.png", Point(4, 40));  // untrimmed 16 x 12: the 8 x 4 picture sits at (6, 3) in it
    auto rot = at("rot.png", Point(30, 4));    // untrimmed 10 x 14: the 6 x 10 picture sits at (3, 4)
    gl.begin();
    trim->visit();
    rot->visit();
    expectBox(kYellow, Rect(10, 43, 8, 4), "trimmed");
    expectBox(kGreen, Rect(33, 13, 6, 5), "rotated, top half");
    expectBox(kBlue, Rect(33, 8, 6, 5), "rotated, bottom half");
}

TEST_F(SpriteDrawTest, FlipsMirrorThePicture) {
    struct Case {
        bool flipX, flipY;
        qkColor4B topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {false, false, kRed, kGreen, kBlue, kWhite},
        {true, false, kGreen, kRed, kWhite, kBlue},
        {false, true, kBlue, kWhite, kRed, kGreen},
        {true, true, kWhite, kBlue, kGreen, kRed},
    };
    for (const Case& c : cases) {
        auto s = at("quad.png", Point(8, 8));
        s->setFlipX(c.flipX);
        s->setFlipY(c.flipY);
        gl.begin();
        s->visit();
        const std::string what = std::string("flipX ") + (c.flipX ? "on" : "off") + ", flipY " + (c.flipY ? "on" : "off");
        EXPECT_TRUE(near(gl.pixel(9, 14), c.topLeft)) << what << ": " << str(gl.pixel(9, 14));
        EXPECT_TRUE(near(gl.pixel(14, 14), c.topRight)) << what;
        EXPECT_TRUE(near(gl.pixel(9, 9), c.bottomLeft)) << what;
        EXPECT_TRUE(near(gl.pixel(14, 9), c.bottomRight)) << what;
    }
    // A rotated frame mirrored in X keeps its halves; mirrored in Y it turns them over.
    for (bool flipY : {false, true}) {
        auto r = at("rot.png", Point(30, 4));
        r->setFlipX(!flipY);
        r->setFlipY(flipY);
        gl.begin();
        r->visit();
        // Mirroring moves the trimmed picture within its untrimmed box as well: the
        // offset (1, 2) becomes (−1, 2) in X, (1, −2) in Y.
        const Point at = flipY ? Point(33, 4) : Point(31, 8);
        expectBox(flipY ? kBlue : kGreen, Rect(at.x, at.y + 5, 6, 5), flipY ? "flipY, top" : "flipX, top");
        expectBox(flipY ? kGreen : kBlue, Rect(at.x, at.y, 6, 5), flipY ? "flipY, bottom" : "flipX, bottom");
    }
}

TEST_F(SpriteDrawTest, BlendTypesGiveTheirColours) {
    // half.png is (200, 100, 50) at alpha 128, premultiplied by the loader; the straight
    // texture holds the same colour unmultiplied. The background is (100, 100, 100).
    std::vector<uint8_t> px;
    for (int i = 0; i < 16; ++i) px.insert(px.end(), {200, 100, 50, 128});
    auto straight = QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(4, 4), false);
    ASSERT_TRUE(straight);
    struct Case {
        const char* what;
        int blend;
        bool premultiplied;
        uint8_t opacity;
        qkColor4B expected;
    };
    const Case cases[] = {
        {"normal", QKBlendNormal, true, 255, {150, 100, 75, 0}},
        {"additive", QKBlendAdditive, true, 255, {200, 150, 125, 0}},
        {"multiply", QKBlendMultiply, true, 255, {39, 20, 10, 0}},
        {"replace", QKBlendReplace, true, 255, {100, 50, 25, 0}},
        {"normal, half opacity", QKBlendNormal, true, 128, {125, 100, 87, 0}},
        {"additive, half opacity", QKBlendAdditive, true, 128, {150, 125, 112, 0}},
        {"normal, straight", QKBlendNormal, false, 255, {150, 100, 75, 0}},
        {"additive, straight", QKBlendAdditive, false, 255, {200, 150, 125, 0}},
        {"multiply, straight", QKBlendMultiply, false, 255, {78, 39, 20, 0}},
        {"replace, straight", QKBlendReplace, false, 255, {100, 50, 25, 0}},
        {"normal, straight, half opacity", QKBlendNormal, false, 128, {125, 100, 87, 0}},
    };
    for (const Case& c : cases) {
        Ptr<QKSprite> s = c.premultiplied ? at("half.png", Point(10, 10)) : QKSprite::spriteWithTexture(straight.get());
        s->setAnchorPoint(Point());
        s->setPosition(Point(10, 10));
        EXPECT_EQ(s->colorsPlemultiplied(), c.premultiplied) << c.what;
        s->setBlendType(c.blend);
        s->setOpacity(c.opacity);
        gl.begin({100, 100, 100, 255});
        s->visit();
        EXPECT_TRUE(near(gl.pixel(11, 11), c.expected)) << c.what << ": " << str(gl.pixel(11, 11));
        EXPECT_TRUE(near(gl.pixel(20, 20), qkColor4B{100, 100, 100, 255})) << c.what << ": outside the sprite";
    }
}

TEST_F(SpriteDrawTest, ColourAndAmbientTint) {
    auto parent = QKNode::node();
    auto s = at("white.png", Point(10, 10));
    parent->addChild(s.get());
    s->setColor(qkColor3B{255, 0, 128});
    gl.begin();
    parent->visit();
    EXPECT_TRUE(near(gl.pixel(11, 11), qkColor4B{255, 0, 128, 255})) << str(gl.pixel(11, 11));
    parent->setAmbientColor(qkColor4F{0.5f, 0.5f, 0.5f, 1});
    gl.begin();
    parent->visit();
    EXPECT_TRUE(near(gl.pixel(11, 11), qkColor4B{127, 0, 64, 255})) << str(gl.pixel(11, 11));
}

}  // namespace
