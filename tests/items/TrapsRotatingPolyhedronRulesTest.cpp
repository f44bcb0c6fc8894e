// The grinder's screw, a turning prism of six faces, at its rules: at each turn the faces toward
// the viewer show squeezed to their slant and placed up or down the axis by the prism's in-radius,
// shaded by the light from the lower left, the ones turned away hidden; its background and shadow
// stretch to the height the visible faces fill.
#include <gtest/gtest.h>

#include <cmath>

#include "items/traps/HXRotatingPolyhedron.h"
#include "tests/items/TrapsShowsTestSupport.h"

namespace {

struct RotatingPolyhedronRulesTest : TrapsFieldTest {
    void SetUp() override {
        TrapsFieldTest::SetUp();
        if (HasFatalFailure()) return;
        openField("MeatGrinder");
    }
};

TEST_F(RotatingPolyhedronRulesTest, FacesTowardTheViewerShowSqueezedPlacedAndShadedAndTheBackgroundFillsTheirHeight) {
    auto screw = HXRotatingPolyhedron::polyhedronWithTextureNameFaceCountStartRotationIlluminant(
        "MeatGrinder_GRINDER_SIDE.png", 6, -45, b2Vec2(-1, -1));
    ASSERT_TRUE(screw);
    const auto& faces = screw->faces();
    ASSERT_EQ(faces.size(), 6u);
    QKSprite* base = screw->baseSprite();
    QKSprite* shadow = screw->shadowSprite();
    ASSERT_TRUE(base && shadow);
    EXPECT_EQ(base->zOrder(), 0);
    EXPECT_EQ(faces[0]->zOrder(), 1);
    EXPECT_EQ(shadow->zOrder(), 2);
    const float faceHeight = faces[0]->contentSize().height;
    ASSERT_GT(faceHeight, 2);
    // The faces overlap by two points: the in-radius of a hexagon of sides faceHeight - 2.
    const float inRadius = (faceHeight - 2) / 2 / std::tan(b2_pi / 6);
    EXPECT_NEAR(screw->inRadius(), inRadius, 1e-3f);
    const b2Vec2 light(-0.70710678f, -0.70710678f);
    for (float turn : {-45.0f, 0.0f, 25.0f, 200.0f, -400.0f}) {
        SCOPED_TRACE(turn);
        screw->setRotation(turn);
        float filled = 0;
        for (unsigned i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const double b = (60.0 * i + turn) * b2_pi / 180;
            QKSprite* face = faces[i].get();
            if (std::cos(b) >= -1e-6) {
                EXPECT_FALSE(face->visible()) << "turned away";
                EXPECT_FLOAT_EQ(face->scaleY(), 0);
                continue;
            }
            const float c = static_cast<float>(std::asin(std::sin(b)));
            EXPECT_TRUE(face->visible());
            EXPECT_NEAR(face->scaleY(), std::cos(c), 1e-4f);
            EXPECT_NEAR(face->position().x, 0, 1e-4f);
            EXPECT_NEAR(face->position().y, std::sin(c) * inRadius, 1e-2f);
            const float k = std::min(0.0f, std::cos(c) * light.x + std::sin(c) * light.y);
            const float h = std::max(k, -1.0f) + 1;
            const qkColor3B shade = face->color();
            EXPECT_NEAR(shade.r, 255 - 75 * h, 1.01f);
            EXPECT_NEAR(shade.g, 255 - 100 * h, 1.01f);
            EXPECT_NEAR(shade.b, 255 - 100 * h, 1.01f);
            filled += faceHeight * std::cos(c);
        }
        const float baseHeight = base->contentSize().height - 2;
        EXPECT_NEAR(base->scaleY(), filled / baseHeight, 1e-3f);
        EXPECT_NEAR(shadow->scaleY(), filled / baseHeight, 1e-3f);
    }
}

}  // namespace
