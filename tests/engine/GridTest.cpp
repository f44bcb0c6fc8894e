// Grids and shock waves: the mesh layout, the shared grid of waves and its reuse count,
// the deformation rules of both waves, and the read-back of a wave bending the picture
// of a node drawn through its grid.
#include <cmath>
#include <set>

#include "engine/HXNuclearWave.h"
#include "engine/HXWave.h"
#include "engine/QKActionManager.h"
#include "engine/QKGrid.h"
#include "engine/QKGridAction.h"
#include "engine/QKNode.h"
#include "tests/engine/RenderTextureTestView.h"

namespace {
// Every test needs a 480 × 320 window and framebuffer objects, since a grid captures its node into
// a texture. The flag is read only after the base SetUp has run, and a skip there keeps the test
// body from running.
class GridTest : public DirectorViewTest {
protected:
    int width() const override { return 480; }
    int height() const override { return 320; }
    void SetUp() override {
        DirectorViewTest::SetUp();
        if (!framebufferObjects) GTEST_SKIP() << "no GL_OES_framebuffer_object";
    }
    // Steps an action's clock to `seconds` and updates it there.
    static void stepTo(QKActionInterval* a, float seconds) {
        // The time goes in as two steps, 0 and then everything at once, so the deformation is not
        // evaluated at any moment in between.
        a->step(0);
        a->step(seconds);
    }
};

// Distance in points between a vertex's current and undeformed place, in the x-y plane only: a
// change of z alone counts as 0.
float moved(const QKGrid3D* g, qkGridSize p) {
    const qkVertex3F v = g->vertex(p), o = g->originalVertex(p);
    return std::hypot(v.x - o.x, v.y - o.y);
}
}  // namespace

TEST_F(GridTest, AWindowGridStepsOverTheWindowAndCoversItWithItsMesh) {
    auto grid = QKGrid3D::gridWithSize({16, 12});
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->texture()->contentSize(), Size(480, 320));
    // One step is the window divided by the grid: 480 / 16 = 30 and 320 / 12 = 26.667.
    EXPECT_FLOAT_EQ(grid->step().x, 30);
    EXPECT_NEAR(grid->step().y, 26.6667f, 1e-3);
    // 16 cells have 17 vertices in a row, so an index equal to the grid size is still valid and
    // names the far corner; 17 is the first one outside and reads as a zero vertex.
    EXPECT_FLOAT_EQ(grid->vertex({16, 12}).x, 480);
    EXPECT_FLOAT_EQ(grid->vertex({16, 12}).y, 320);
    EXPECT_EQ(grid->vertex({17, 0}), qkVertex3F{}) << "outside the grid";
    EXPECT_FALSE(grid->active());
    EXPECT_FALSE(grid->grabber()->inverseYDrawing());

    auto tiles = QKTiledGrid3D::gridWithSize({4, 2});
    ASSERT_TRUE(tiles);
    // A tile of a 4 × 2 grid measures 120 × 160 points. Tile (3, 1) therefore starts at x = 3 ·
    // 120 = 360 and ends at y = 2 · 160 = 320.
    qkQuad3 q = tiles->tile({3, 1});
    EXPECT_FLOAT_EQ(q.bl.x, 360);
    EXPECT_FLOAT_EQ(q.tr.y, 320);
    // The quad is a copy, so the change reaches the grid only through setTile. The original tile
    // keeps z = 0, which gives deformations a fixed base to start from.
    q.tr.z = 5;
    tiles->setTile({3, 1}, q);
    EXPECT_FLOAT_EQ(tiles->tile({3, 1}).tr.z, 5);
    EXPECT_FLOAT_EQ(tiles->originalTile({3, 1}).tr.z, 0);

    // Sizes that cannot be meshed give a null pointer. 400 × 400 cells would need 401 · 401 =
    // 160,801 vertices, while a 16-bit index reaches 65,536.
    EXPECT_FALSE(QKGrid3D::gridWithSize({0, 3}));
    EXPECT_FALSE(QKGrid3D::gridWithSize({400, 400})) << "more vertices than 16-bit indices reach";
}

TEST_F(GridTest, WavesOnOneNodeShareOneGridUntilTheLastStops) {
    auto node = QKNode::node();
    auto a = HXWave::actionWithPositionWaveHeightWavesSpeedWaveWidthStartRadiusGridDuration(Point(240, 160), 0.65f, 1,
                                                                                          100, 20, 10, {20, 20}, 2);
    // Copied before the first wave starts, so both have the same grid size and can share one grid.
    auto b = ptr_cast<HXWave>(a->copy());
    a->startWithTarget(node);
    QKGridBase* grid = node->grid();
    ASSERT_TRUE(grid);
    b->startWithTarget(node);
    EXPECT_EQ(node->grid(), grid);
    // The count stands for the running waves: 2 after both starts, 0 after both stops. The grid
    // goes inactive only when the last one lets go; otherwise the first wave to stop would end the
    // capture under the other.
    EXPECT_EQ(grid->reuseGrid(), 2);
    EXPECT_TRUE(grid->active());
    a->stop();
    EXPECT_TRUE(grid->active()) << "the second wave still runs";
    b->stop();
    EXPECT_FALSE(grid->active());
    EXPECT_EQ(grid->reuseGrid(), 0);
}

TEST_F(GridTest, NuclearWavePushesByTheTruncatedDistanceToItsInnerEdge) {
    // Grid 20 × 20 over 480 × 320: vertex (i, j) at (24 i, 16 j).
    struct Case {
        float centerX;
        qkGridSize vertex;
        float expected;
    };
    // Both expectations fit an inner edge 125 points from the centre. Vertex (3, 0) at x = 72 is
    // 75 away: 125 - 75 = 50, pushed by 50^0.65 ≈ 12.7. Vertex (5, 0) at x = 120 is 124.9 away:
    // the 0.1 left truncates to 0. Untruncated it would give 0.1^0.65 ≈ 0.22, well above the
    // tolerance of 0.05.
    for (Case c : {Case{-3, {3, 0}, std::pow(50.0f, 0.65f)}, Case{-4.9f, {5, 0}, 0}}) {
        auto node = QKNode::node();
        auto wave = HXNuclearWave::actionWithPositionWaveHeightWavesSpeedWaveWidthGridDuration(
            Point(c.centerX, 0), 0.65f, 1, 100, 0.5f, {20, 20}, 5);
        wave->startWithTarget(node);
        stepTo(wave, 1);
        // The node hands out the base type; vertices can be read only from the mesh kind, hence
        // the cast and the check.
        auto* g = dynamic_cast<QKGrid3D*>(node->grid());
        ASSERT_TRUE(g);
        EXPECT_NEAR(moved(g, c.vertex), c.expected, 0.05) << "centre x " << c.centerX;
        if (c.expected > 0) {
            EXPECT_GT(g->vertex(c.vertex).x, g->originalVertex(c.vertex).x) << "outward";
        }
        wave->stop();
    }
}

TEST_F(GridTest, GeneralWaveRingAndBoilingAtItsFirstStep) {
    auto node = QKNode::node();
    // Centre on vertex (10, 10) = (240, 160); start radius 40, half width 10: ring 30..50.
    auto wave = HXWave::actionWithPositionWaveHeightWavesSpeedWaveWidthStartRadiusGridDuration(Point(240, 160), 0.65f,
                                                                                             1, 100, 20, 40, {20, 20}, 2);
    wave->startWithTarget(node);
    wave->step(0);  // t = 0: the wave's clock stays at 0
    auto* g = dynamic_cast<QKGrid3D*>(node->grid());
    ASSERT_TRUE(g);
    EXPECT_FLOAT_EQ(moved(g, {10, 10}), 0) << "the centre never moves";
    // Only an upper bound is possible, because the amount differs from vertex to vertex and may be
    // 0. Up to 4 on each axis makes at most hypot(4, 4) ≈ 5.66.
    EXPECT_LE(moved(g, {11, 10}), std::hypot(4.0f, 4.0f)) << "24 points away: boils by up to 4";
    EXPECT_GT(moved(g, {10, 12}), 1) << "32 points away: in the ring, pushed";
    // The vertex lies straight above the centre, so a push outward raises its y.
    EXPECT_GT(g->vertex({10, 12}).y, g->originalVertex({10, 12}).y);
    EXPECT_FLOAT_EQ(moved(g, {10, 14}), 0) << "64 points away: outside the ring";
    EXPECT_FLOAT_EQ(wave->animateTime(), 0);
    wave->stop();
}

TEST_F(GridTest, InsideTheRingEveryVertexBoilsByWholeStepsOfUpToFourTimesTheFade) {
    // A start radius beyond the window: every vertex but the centre lies inside the ring.
    struct Case {
        float firstUpdate;  // the wave's clock runs at half of it
        float fade;         // 1 - clock / duration
    };
    // An update at 2 puts the clock at 1; with a duration of 2 the fade is 1 - 1 / 2 = 0.5.
    for (const Case c : {Case{0, 1}, Case{2, 0.5f}}) {
        auto node = QKNode::node();
        auto wave = HXWave::actionWithPositionWaveHeightWavesSpeedWaveWidthStartRadiusGridDuration(
            Point(240, 160), 0.65f, 1, 100, 20, 1000, {20, 20}, 2);
        wave->startWithTarget(node);
        wave->update(c.firstUpdate);
        auto* g = dynamic_cast<QKGrid3D*>(node->grid());
        ASSERT_TRUE(g);
        std::set<float> seen;
        for (int i = 0; i <= 20; ++i) {
            for (int j = 0; j <= 20; ++j) {
                const qkVertex3F v = g->vertex({i, j}), o = g->originalVertex({i, j});
                for (float d : {v.x - o.x, v.y - o.y}) {
                    // Dividing by the fade recovers the whole step: at fade 0.5 a shift of 1.5
                    // points is step 3.
                    const float steps = d / c.fade;
                    EXPECT_NEAR(steps, std::round(steps), 1e-3f) << i << "," << j;
                    seen.insert(std::round(steps));
                }
            }
        }
        // Equality checks two things: no step falls outside 0 to 4, and each of the five turns up
        // somewhere among the 2 · 21 · 21 = 882 shifts.
        EXPECT_EQ(seen, (std::set<float>{0, 1, 2, 3, 4})) << "fade " << c.fade;
        wave->stop();
    }
}

TEST_F(GridTest, AShockWaveBendsTheCapturedPicture) {
    // Vertical stripes, 16 points wide, alternating red and blue, over the whole window.
    auto scene = QKScene::node();
    auto layer = QKNode::node();
    layer->setContentSize(Size(480, 320));
    for (int i = 0; i < 30; ++i)
        layer->addChild(box(i % 2 ? qkColor4B{0, 0, 255, 255} : qkColor4B{255, 0, 0, 255}, i * 16.0f, 0, 16, 320));
    scene->addChild(layer);
    director->runWithScene(scene);
    frame();
    const RGBAImage before = screen();

    // With speed 0 the ring stays at radius 60 with half width 30, that is 30 to 90 points from
    // the blast point. The row y = 5, read further down, is 155 points away and stays outside it.
    layer->runAction(HXWave::actionWithPositionWaveHeightWavesSpeedWaveWidthStartRadiusGridDuration(
        Point(240, 160), 0.9f, 1, 0, 60, 60, {20, 20}, 1.5f));
    for (int i = 0; i < 10; ++i) frame();
    ASSERT_TRUE(layer->grid() && layer->grid()->active());
    const RGBAImage during = screen();
    // The row through the blast point: the stripes near the ring are pushed sideways.
    int changed = 0;
    // Counts the pixels of the row that differ by more than the tolerance of 40.
    for (int x = 0; x < 480; ++x) changed += !nearColor(at(before, x, 160), at(during, x, 160), 40);
    EXPECT_GT(changed, 10);
    // Far from the blast the picture is as it was (drawn through the undeformed mesh).
    int farChanged = 0;
    for (int x = 0; x < 480; ++x) farChanged += !nearColor(at(before, x, 5), at(during, x, 5), 40);
    // A few pixels may differ, as this row still passes through the texture and the mesh. Once the
    // grid is released, the later comparison allows none.
    EXPECT_LT(farChanged, 4);

    for (int i = 0; i < 120; ++i) frame();
    EXPECT_FALSE(layer->grid()->active()) << "the wave ended and let the grid go";
    const RGBAImage after = screen();
    int afterChanged = 0;
    for (int x = 0; x < 480; ++x) afterChanged += !nearColor(at(before, x, 160), at(after, x, 160), 40);
    EXPECT_EQ(afterChanged, 0) << "drawn normally again";
}
