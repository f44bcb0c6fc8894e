// The sniper scope's lens as drawn: the disc of its radius round the middle of its picture,
// shown at twice its size round the lens's corner, nothing outside it, and nothing at all while
// its radius is 0.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/QKTexture2D.h"
#include "items/weapons/HXCircleSprite.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

using CircleSpriteRulesTest = ItemsTest;

// A 64 x 64 picture: green within 16 pixels of its middle, blue beyond.
Ptr<QKTexture2D> circleSpriteTarget() {
    constexpr int n = 64;
    std::vector<uint8_t> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            const bool inner = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f) < 16;
            p[0] = 0;
            p[1] = inner ? 220 : 0;
            p[2] = inner ? 0 : 220;
        }
    return QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(n, n), true);
}

}  // namespace

TEST_F(CircleSpriteRulesTest, TheLensShowsTheMiddleDiscOfItsPictureAtTwiceItsSize) {
    Ptr<QKTexture2D> picture = circleSpriteTarget();
    ASSERT_TRUE(picture);
    auto lens = make<HXCircleSprite>();
    ASSERT_TRUE(lens->initWithTextureRect(picture.get(), Rect(Point(0, 0), picture->contentSize())));
    lens->setAnchorPoint(Point(0, 0));
    const Point at(200, 150);
    lens->setPosition(at);
    layer->addChildZ(lens.get(), 850);
    const float r = 14;  // within the green disc
    struct Case {
        float radius;
        bool shows;
    } cases[] = {{0, false}, {r, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        lens->setRadius(c.radius);
        const RGBAImage image = drawStage();
        ASSERT_FALSE(image.empty());
        auto colour = [&](Point p) {
            return image.pixel(static_cast<int>(std::floor(p.x)), image.height - 1 - static_cast<int>(std::floor(p.y)));
        };
        int green = 0, blue = 0, lit = 0;
        for (int deg = 0; deg < 360; deg += 15) {
            const float a = static_cast<float>(deg) * b2_pi / 180;
            for (float d : {0.2f, 0.5f, 0.85f}) {  // of the drawn radius, 2r
                const qkColor4B px = colour(at + Point(std::cos(a), std::sin(a)) * (d * 2 * r));
                green += px.g > 150 && px.b < 60;
                blue += px.b > 150;
            }
            const qkColor4B out = colour(at + Point(std::cos(a), std::sin(a)) * (2 * r + 4));
            lit += out.r + out.g + out.b > 60;
        }
        if (c.shows) {
            EXPECT_EQ(green, 24 * 3) << "the disc is the picture's green middle, magnified";
        } else {
            EXPECT_EQ(green, 0) << "a lens of radius 0 draws nothing";
        }
        EXPECT_EQ(blue, 0) << "nothing of the picture beyond the disc";
        EXPECT_EQ(lit, 0) << "nothing outside twice the radius";
    }
    lens->removeFromParentAndCleanup(true);
}
