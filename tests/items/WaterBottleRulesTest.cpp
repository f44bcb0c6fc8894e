// The five-gallon bottle's water as the player sees it: the surface kept within its band
// whichever point a slosh throws out, carried along when the bottle is moved, and the water's
// mesh laid in its three rows under the surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "items/gadgets/HX5GalBottle.h"
#include "platform/Image.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct WaterBottleRulesTest : QuietCatalogueItemsTest {
    Ptr<HX5GalBottle> bottle;

    void SetUp() override {
        QuietCatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        openQuietStage("HXShapes", "WaterBottle");
        bottle = made<HX5GalBottle>("5GalBottle", b2Vec2(8, 12));
        ASSERT_TRUE(bottle && bottle->secondBody() && bottle->waterNode());
        ASSERT_EQ(bottle->points().count, 11u);
    }
    void TearDown() override {
        bottle = nullptr;
        QuietCatalogueItemsTest::TearDown();
    }
    // The bottle held still where it is, its pendulum turned by `angle` and held there too.
    void holdStill(float angle) {
        b2Body* pendulum = bottle->secondBody();
        bottle->objBody()->SetType(b2_staticBody);
        const b2Vec2 pivot = bottle->objBody()->GetWorldPoint(b2Vec2(0, -HX5GalBottle::kPivotDepth));
        // The pendulum's middle hangs 5 m below the pivot along its own down.
        const b2Vec2 up(-std::sin(angle), std::cos(angle));
        pendulum->SetTransform(pivot - 5 * up, angle);
        pendulum->SetType(b2_staticBody);
    }
    b2VerletPoint* point(unsigned i) const { return bottle->points().arr[i]; }
    // The point of the level line `j` metres along it from its middle.
    b2Vec2 onLevel(float j) const { return bottle->secondBody()->GetWorldPoint(b2Vec2(j, 5)); }
};

// A slosh that throws surface points far above or below the level line is put back within
// half a metre of it by the next frame: any single inner point, the first and the last, and
// all of them at once.
TEST_F(WaterBottleRulesTest, InnerPointsThrownOutOfTheBandAreBackInItTheNextFrame) {
    holdStill(0);
    for (int i = 0; i < 10; ++i) runScene(kDt);
    struct Row {
        std::string name;
        std::vector<unsigned> thrown;
    };
    std::vector<Row> rows;
    for (unsigned i = 1; i <= 9; ++i) rows.push_back({"point " + std::to_string(i), {i}});
    rows.push_back({"every inner point", {1, 2, 3, 4, 5, 6, 7, 8, 9}});
    for (const Row& row : rows)
        for (float kick : {2.0f, -2.0f}) {
            SCOPED_TRACE(row.name + (kick > 0 ? ", up" : ", down"));
            for (unsigned i : row.thrown) {
                b2VerletPoint* p = point(i);
                p->position = p->previousPosition = onLevel(static_cast<float>(i) - 5) + b2Vec2(0, kick);
            }
            runScene(kDt);
            for (unsigned i = 1; i <= 9; ++i) {
                const float off = point(i)->position.y - onLevel(0).y;
                EXPECT_LE(std::fabs(off), 0.5f + 0.02f) << "point " << i << " lies " << off << " m off the level";
            }
            for (int f = 0; f < 60; ++f) runScene(kDt);  // it calms down again
        }
}

// Moved in one go (dragged fast, or set down somewhere else), the water goes with the bottle:
// the next frame its surface runs straight along the level line between the two ends, in both
// directions of the move.
TEST_F(WaterBottleRulesTest, AMovedBottleCarriesItsWaterAlongAtOnce) {
    holdStill(0);
    for (int i = 0; i < 10; ++i) runScene(kDt);
    for (b2Vec2 move : {b2Vec2(6, 0), b2Vec2(-3, 4), b2Vec2(0, -5)}) {
        SCOPED_TRACE(std::to_string(move.x) + "," + std::to_string(move.y));
        for (b2Body* b : {bottle->objBody(), bottle->secondBody()}) b->SetTransform(b->GetPosition() + move, b->GetAngle());
        runScene(kDt);
        for (unsigned i = 0; i < 11; ++i) {
            const b2Vec2 want = onLevel(static_cast<float>(i) - 5);
            EXPECT_NEAR(point(i)->position.x, want.x, 0.1f) << "point " << i;
            EXPECT_NEAR(point(i)->position.y, want.y, 0.1f) << "point " << i;
        }
    }
}

// The water under the surface, with the pendulum tipped so that "up" is the pendulum's own up:
// row 0 runs 5 m below each surface point, row 1 four points below it, row 2 on it; the lower
// rows are the water's colour, the surface row clear, every point of each row the last too.
TEST_F(WaterBottleRulesTest, TheWatersMeshRunsItsThreeRowsUnderTheSurfaceAlongThePendulumsUp) {
    for (float angle : {0.0f, 0.5f, -0.8f}) {
        SCOPED_TRACE(angle);
        holdStill(angle);
        runScene(kDt);
        const b2Vec2 up(-std::sin(angle), std::cos(angle));
        const float P = HXPTMRatio;
        const cppArray<b2Vec2>& v = bottle->waterNode()->mapVertices();
        const cppArray<qkColor4B>& c = bottle->waterNode()->mapColors();
        ASSERT_EQ(v.count, 33u);
        ASSERT_EQ(c.count, 33u);
        for (unsigned i = 0; i < 11; ++i) {
            SCOPED_TRACE(i);
            const b2Vec2 p = point(i)->position;
            const b2Vec2 rows[3] = {P * (p - 5 * up), P * p - 4 * up, P * p};
            for (unsigned r = 0; r < 3; ++r) {
                const b2Vec2 got = v.arr[11 * r + i];
                EXPECT_NEAR(got.x, rows[r].x, 1e-2f) << "row " << r;
                EXPECT_NEAR(got.y, rows[r].y, 1e-2f) << "row " << r;
                const qkColor4B want = r < 2 ? qkColor4B{0, 81, 99, 99} : qkColor4B{0, 0, 0, 0};
                const qkColor4B col = c.arr[11 * r + i];
                EXPECT_TRUE(col.r == want.r && col.g == want.g && col.b == want.b && col.a == want.a)
                    << "row " << r << ": " << int(col.r) << "," << int(col.g) << "," << int(col.b) << "," << int(col.a);
            }
        }
    }
}

// On the screen the water shows under its surface inside the glass: below the level line the
// bottle is tinted with the water, above it and beside the glass (where the mesh still runs,
// 5 m either side of the middle) the picture is as it is without the water.
TEST_F(WaterBottleRulesTest, TheWaterShowsUnderItsSurfaceInsideTheGlassOnly) {
    holdStill(0);
    for (int i = 0; i < 10; ++i) runScene(kDt);
    const RGBAImage with = drawStage();
    bottle->waterNode()->setVisible(false);
    const RGBAImage without = drawStage();
    bottle->waterNode()->setVisible(true);
    ASSERT_FALSE(with.empty());
    if (const char* out = std::getenv("WATER_BOTTLE_SHOT")) writePNG(out, with);
    // How much the water changes the picture around a place of the stage (metres).
    const auto tint = [&](b2Vec2 m) {
        const Point w = layer->convertToWorldSpace(Point(m.x * HXPTMRatio, m.y * HXPTMRatio));
        int most = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = static_cast<int>(w.x) + dx, y = with.height - 1 - static_cast<int>(w.y) + dy;
                const qkColor4B a = with.pixel(x, y), b = without.pixel(x, y);
                most = std::max({most, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            }
        return most;
    };
    const b2Vec2 middle = onLevel(0);
    EXPECT_GT(tint(middle + b2Vec2(0, -1.5f)), 20) << "under the surface, in the glass";
    EXPECT_GT(tint(middle + b2Vec2(-1, -2.5f)), 20) << "under the surface, in the glass";
    EXPECT_LE(tint(middle + b2Vec2(0, 1)), 3) << "above the surface";
    EXPECT_LE(tint(middle + b2Vec2(4.5f, -1.5f)), 3) << "beside the glass, right";
    EXPECT_LE(tint(middle + b2Vec2(-4.5f, -1.5f)), 3) << "beside the glass, left";
}

}  // namespace
