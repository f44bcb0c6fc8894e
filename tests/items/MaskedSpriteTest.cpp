// The masked sprite read back from an off-screen surface: it shows only where its mask
// lies opaque on screen, darkened by its shadow there, and draws unmasked on a GL with
// too few texture units; the mask's slide moves it toward its end offset.
#include <gtest/gtest.h>

#include "core/CNodeBinder.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXMaskedSprite.h"
#include "platform/Log.h"
#include "tests/engine/GLTestContext.h"
#include "tests/engine/ParticleTestSupport.h"

namespace {
constexpr qkColor4B kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0};

class MaskedSpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok()) << gl.error();
        sprite = make<HXMaskedSprite>();
        ASSERT_TRUE(sprite->initWithTexture(paintedTexture(32, 32, [](int, int) { return kRed; }).get()));
        sprite->setPosition(Point(32, 32));  // covers 16 … 48 in both directions
        // The mask: 16 × 16, opaque on its left half inside a clear border (a mask's
        // edges are clear, since the lookup clamps past them).
        mask = QKSprite::spriteWithTexture(paintedTexture(16, 16, [](int x, int y) {
                                               const bool opaque = x >= 1 && x < 8 && y >= 1 && y < 15;
                                               return opaque ? qkColor4B{255, 255, 255, 255} : kClear;
                                           }).get());
        ASSERT_TRUE(mask);
    }
    void TearDown() override { HXMaskedSprite::setTextureUnitLimit(0); }
    void draw() {
        gl.begin(kBlack);
        sprite->visit();
    }
    GLTestContext gl;
    Ptr<HXMaskedSprite> sprite;
    Ptr<QKSprite> mask;
};
}  // namespace

TEST_F(MaskedSpriteTest, ShowsOnlyWhereTheMaskIsOpaqueOnScreen) {
    mask->setPosition(Point(32, 32));  // the mask covers 24 … 40, opaque on x 25 … 32, y 25 … 39
    sprite->setMask(mask.get());
    draw();
    EXPECT_EQ(gl.regionOf(kRed).box(), Rect(25, 25, 7, 14));
    EXPECT_EQ(gl.pixel(36, 32), kBlack) << "the mask's clear half";
    EXPECT_EQ(gl.pixel(18, 18), kBlack) << "outside the mask";

    // The mask is looked up where it lies: moved and turned, the visible part follows.
    mask->setPosition(Point(40, 30));
    mask->setRotation(90);  // clockwise: the opaque left half now lies on top
    draw();
    EXPECT_EQ(gl.regionOf(kRed).box(), Rect(33, 30, 14, 7));

    // Without a mask the whole sprite shows.
    sprite->setMask(nullptr);
    draw();
    EXPECT_EQ(gl.regionOf(kRed).box(), Rect(16, 16, 32, 32));
}

TEST_F(MaskedSpriteTest, TheShadowDarkensItWhereItLies) {
    auto shadow = QKSprite::spriteWithTexture(
        paintedTexture(64, 64, [](int, int) { return qkColor4B{128, 128, 128, 255}; }).get());
    shadow->setPosition(Point(32, 32));
    mask->setPosition(Point(32, 32));
    sprite->setShadow(shadow.get());
    sprite->setMask(mask.get());
    EXPECT_EQ(sprite->textureUnitsNeeded(), 3u);
    draw();
    const qkColor4B c = gl.pixel(28, 32);
    EXPECT_NEAR(c.r, 128, 2) << "red × the shadow's grey";
    EXPECT_EQ(c.g, 0);
    EXPECT_EQ(gl.pixel(36, 32), kBlack) << "still masked";
    EXPECT_EQ(QKTexture2D::currentTextureUnit(), 0) << "every pushed unit popped";
}

TEST_F(MaskedSpriteTest, WithTooFewTextureUnitsItDrawsUnmaskedAndSaysSo) {
    mask->setPosition(Point(32, 32));
    sprite->setMask(mask.get());
    HXMaskedSprite::setTextureUnitLimit(1);
    LogCapture log;
    draw();
    draw();
    EXPECT_EQ(gl.regionOf(kRed).box(), Rect(16, 16, 32, 32));
    EXPECT_TRUE(log.contains("masked sprite: 2 texture units needed"));
    EXPECT_EQ(log.text().find("units needed"), log.text().rfind("units needed")) << "one line";
}

TEST_F(MaskedSpriteTest, TheMaskSlidesOnItsBodyToItsEndOffsetOverTheDuration) {
    b2World world(b2Vec2(0, 0));
    b2BodyDef bd;
    bd.position.Set(2, 3);
    b2Body* body = world.CreateBody(&bd);
    // The mask bound to the body 1 m above its origin, the sprite bound to the body too.
    CBodyNodeBinder maskOnBody(mask.get(), body, false, true, 0, b2Vec2(0, 1));
    CBodyNodeBinder spriteOnBody(sprite.get(), body, false, true);
    sprite->setMask(mask.get());
    sprite->setMaskBinder(&maskOnBody);
    sprite->setMainSpriteBinder(&spriteOnBody);
    EXPECT_EQ(sprite->mainSpriteBinder(), &spriteOnBody);
    const float k = HXPTMRatio;
    auto maskY = [&] {
        maskOnBody.update();  // as the entity manager does every frame
        return mask->position().y / k;
    };
    EXPECT_NEAR(maskY(), 4, 1e-4);
    sprite->setAnimationDuration(1);
    sprite->updateAnimation(0.25f);
    EXPECT_NEAR(maskY(), 3.5f, 1e-4) << "a quarter of the way from 1 m above to 1 m below";
    sprite->updateAnimation(5);
    EXPECT_NEAR(maskY(), 3.5f, 1e-4) << "a step longer than the duration leaves the mask";
    sprite->updateAnimation(0.5f);
    sprite->updateAnimation(0.5f);
    EXPECT_NEAR(maskY(), 2, 1e-4);
    EXPECT_FLOAT_EQ(sprite->animationTime(), 1);
    maskOnBody.setLocalOffset(b2Vec2(0, 9));
    sprite->updateAnimation(0.1f);
    EXPECT_EQ(maskOnBody.localOffset(), b2Vec2(0, 9)) << "finished";
    sprite->setMaskBinder(nullptr);
    sprite->setMainSpriteBinder(nullptr);
}
