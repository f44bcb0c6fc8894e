// A masked sprite shows only where its mask is opaque, wherever the mask lies.
#include <gtest/gtest.h>

#include <vector>

#include "engine/QKSprite.h"
#include "engine/QKTexture2D.h"
#include "items/framework/HXMaskedSprite.h"
#include "tests/engine/GLTestContext.h"

namespace {
// A 16 x 16 texture: opaque white, or, for a mask, opaque on the left half only.
Ptr<QKTexture2D> texture(bool leftHalfOnly) {
    std::vector<uint8_t> px(16 * 16 * 4, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool on = !leftHalfOnly || x < 8;
            uint8_t* p = &px[(y * 16 + x) * 4];
            p[0] = p[1] = p[2] = p[3] = on ? 255 : 0;
        }
    Ptr<QKTexture2D> t = make<QKTexture2D>();
    if (!t->initWithDataPixelFormatContentSize(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(16, 16))) return nullptr;
    return t;
}
}  // namespace

TEST(MaskedSprite, ShowsOnlyWhereTheMaskIsOpaque) {
    GLTestContext gl(64, 64);
    ASSERT_TRUE(gl.ok()) << gl.error();
    Ptr<HXMaskedSprite> sprite = make<HXMaskedSprite>();
    ASSERT_TRUE(sprite->initWithTexture(texture(false).get()));
    sprite->setPosition(Point(32, 32));
    Ptr<QKSprite> mask = QKSprite::spriteWithTexture(texture(true).get());
    ASSERT_TRUE(mask);
    mask->setPosition(Point(32, 32));
    mask->setVisible(false);  // a mask need not be drawn itself

    sprite->visit();
    EXPECT_GT(gl.pixel(28, 32).r, 200) << "no mask: all of it shows";
    EXPECT_GT(gl.pixel(36, 32).r, 200);

    gl.begin();
    sprite->setMask(mask.get());
    sprite->visit();
    EXPECT_GT(gl.pixel(28, 32).r, 200) << "under the opaque half";
    EXPECT_LT(gl.pixel(36, 32).r, 40) << "under the clear half";

    // Turned over, the mask's clear half lies on the left.
    gl.begin();
    mask->setRotation(180);
    sprite->visit();
    EXPECT_LT(gl.pixel(28, 32).r, 40);
    EXPECT_GT(gl.pixel(36, 32).r, 200);

    // A mask that is gone leaves the sprite whole.
    gl.begin();
    mask = nullptr;
    sprite->visit();
    EXPECT_GT(gl.pixel(28, 32).r, 200);
    EXPECT_GT(gl.pixel(36, 32).r, 200);
}
