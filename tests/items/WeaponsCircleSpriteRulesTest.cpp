// The sniper scope's lens as drawn: the disc of its radius round the middle of its picture,
// shown at twice its size round the lens's corner, the right way up and round, nothing outside
// it, and nothing at all while its radius is 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/QKTexture2D.h"
#include "items/weapons/HXCircleSprite.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

using CircleSpriteRulesTest = ItemsTest;

// A 64 x 64 picture, its rows from the first (the picture's y 0): within 16 pixels of its middle
// a quarter of each colour, red and yellow on the first rows (red to the left), green and cyan
// on the last (green to the left); white beyond.
Ptr<QKTexture2D> circleSpriteTarget() {
    constexpr int n = 64;
    std::vector<uint8_t> px(n * n * 4, 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            const bool inner = std::hypot(x + 0.5f - n / 2.0f, y + 0.5f - n / 2.0f) < 16;
            const bool right = x >= n / 2, high = y >= n / 2;
            p[0] = !inner || !high ? 220 : 0;
            p[1] = !inner || high || right ? 220 : 0;
            p[2] = !inner || (high && right) ? 220 : 0;
        }
    return QKTexture2D::textureWithData(px.data(), kQKTexture2DPixelFormat_RGBA8888, Size(n, n), true);
}

std::string circleSpriteColourName(qkColor4B c) {
    const bool r = c.r > 150, g = c.g > 150, b = c.b > 150;
    const bool dr = c.r < 60, dg = c.g < 60, db = c.b < 60;
    if (r && g && b) return "white";
    if (r && dg && db) return "red";
    if (r && g && db) return "yellow";
    if (dr && g && db) return "green";
    if (dr && g && b) return "cyan";
    if (dr && dg && db) return "black";
    return "mixed";
}

}  // namespace

TEST_F(CircleSpriteRulesTest, TheLensShowsTheMiddleDiscOfItsPictureAtTwiceItsSizeTheRightWayRound) {
    Ptr<QKTexture2D> picture = circleSpriteTarget();
    ASSERT_TRUE(picture);
    auto lens = make<HXCircleSprite>();
    ASSERT_TRUE(lens->initWithTextureRect(picture.get(), Rect(Point(0, 0), picture->contentSize())));
    lens->setAnchorPoint(Point(0, 0));
    const Point at(200, 150);
    lens->setPosition(at);
    layer->addChildZ(lens.get(), 850);
    const float r = 14;  // within the coloured disc
    struct Quarter {
        float degrees;        // its middle on the screen, counter-clockwise from the right
        const char* colour;   // the quarter of the picture it shows
    };
    // Screen up is the picture's last rows; screen right its right.
    const Quarter quarters[] = {{45, "cyan"}, {135, "green"}, {225, "red"}, {315, "yellow"}};
    struct Case {
        float radius;
        bool shows;
    } cases[] = {{0, false}, {r, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        lens->setRadius(c.radius);
        const RGBAImage image = drawStage();
        ASSERT_FALSE(image.empty());
        auto colourAt = [&](float degrees, float distance) {
            const float a = degrees * b2_pi / 180;
            const Point p = at + Point(std::cos(a), std::sin(a)) * distance;
            return circleSpriteColourName(
                image.pixel(static_cast<int>(std::floor(p.x)), image.height - 1 - static_cast<int>(std::floor(p.y))));
        };
        for (const Quarter& q : quarters)
            for (float turn : {-25.0f, 0.0f, 25.0f})
                for (float d : {0.35f, 0.6f, 0.85f}) {  // of the drawn radius, 2r
                    SCOPED_TRACE(q.degrees + turn);
                    EXPECT_EQ(colourAt(q.degrees + turn, d * 2 * r), c.shows ? q.colour : "black") << "at " << d << " of 2r";
                }
        for (int deg = 0; deg < 360; deg += 15) EXPECT_EQ(colourAt(static_cast<float>(deg), 2 * r + 4), "black") << deg;
    }
    lens->removeFromParentAndCleanup(true);
}
