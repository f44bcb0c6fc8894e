// The stroke batch: which part of its vertex buffer is written again after a change,
// and the strokes read back from a 64 × 64 off-screen surface.
#include <gtest/gtest.h>

#include <vector>

#include "engine/HXStrokeBatchNode.h"
#include "engine/QKGL.h"
#include "platform/Log.h"
#include "tests/engine/GLTestContext.h"
#include "tests/engine/TextureTestSupport.h"

namespace {
// The test pictures' colours.
using texturetest::kRed;
using texturetest::kGreen;
using texturetest::kBlue;

// A stroke of given vertices, as the batch sees one.
class TestStroke : public QKNode, public HXStrokeBatchChild {
public:
    // The vertices keep their default values: only their number matters to the tests that count
    // what is written.
    static Ptr<TestStroke> withCount(unsigned n) {
        auto s = make<TestStroke>();
        s->vertices.resize(n);
        return s;
    }
    // A filled rectangle as a strip of four vertices.
    static Ptr<TestStroke> rectangle(Rect r, qkColor4B c) {
        auto s = make<TestStroke>();
        // The corners go lower left, upper left, lower right, upper right. As a strip, triangles
        // 0-1-2 and 1-2-3 then fill the rectangle; going round the outline instead would leave
        // part of it uncovered.
        for (Point p : {Point(r.minX(), r.minY()), Point(r.minX(), r.maxY()), Point(r.maxX(), r.minY()),
                        Point(r.maxX(), r.maxY())}) {
            qkV3F_C4B_T2F v;
            v.vertices = {p.x, p.y, 0};
            v.colors = c;
            s->vertices.push_back(v);
        }
        return s;
    }
    // Hands out a pointer into the stroke's own vector. It is good until the vector reallocates or
    // the stroke is destroyed.
    HXStrokeVertices _getVertices() const override {
        return {static_cast<unsigned>(vertices.size()), static_cast<unsigned>(vertices.capacity()), vertices.data()};
    }
    // A hidden stroke takes no room in the batch's buffer, so a change of visibility shifts what
    // follows it and has to be reported. Outside a batch there is nothing to mark.
    void setVisible(bool v) override {
        QKNode::setVisible(v);
        if (usesBatchNode_) _setDirty(true);
    }
    void changed() { _setDirty(true); }
    std::vector<qkV3F_C4B_T2F> vertices;
};

class StrokeBatchNodeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gl.ok()) << gl.error(); }
    void draw(QKNode* n) {
        gl.begin();
        n->visit();
    }
    GLTestContext gl;
};
}  // namespace

TEST_F(StrokeBatchNodeTest, OnlyTheStrokesFromTheFirstChangedOneAreWrittenAgain) {
    auto batch = HXStrokeBatchNode::strokeBatchNodeWithPointsCapacity(5);
    // Two vertices are reserved per point, so 5 points give 10.
    EXPECT_EQ(batch->currentVertexCapacity(), 10u);
    auto a = TestStroke::withCount(10), b = TestStroke::withCount(20), c = TestStroke::withCount(30);
    for (auto* s : {a.get(), b.get(), c.get()}) batch->addChild(s);
    EXPECT_TRUE(a->usesBatchNode());
    draw(batch);
    // Each stroke takes two vertices more than its own: 12 + 22 + 32 = 66. So a fills 0 to 11, b
    // 12 to 33 and c 34 to 65.
    EXPECT_EQ(batch->currentVertexCount(), 66u);
    EXPECT_EQ(batch->currentVertexCapacity(), 66u) << "grown to fit";
    EXPECT_EQ(batch->lastWrittenVertex(), 0u);
    EXPECT_EQ(batch->lastWrittenCount(), 66u);

    c->changed();
    draw(batch);
    EXPECT_EQ(batch->lastWrittenVertex(), 34u);
    EXPECT_EQ(batch->lastWrittenCount(), 32u) << "vertices 34 to 65";

    draw(batch);
    EXPECT_EQ(batch->lastWrittenCount(), 0u) << "nothing changed: the buffer is left alone";

    b->setVisible(false);
    draw(batch);
    EXPECT_EQ(batch->currentVertexCount(), 44u) << "the hidden stroke is left out";
    // With b hidden, c moves down to vertex 12, right behind a. Writing starts there, and the
    // count is 12 + 32 = 44.
    EXPECT_EQ(batch->lastWrittenVertex(), 12u);

    // The order becomes c, b, a. As b is still hidden, c takes vertices 0 to 31 and a takes 32 to
    // 43.
    batch->reorderChildZ(c, -1);
    draw(batch);
    EXPECT_EQ(batch->lastWrittenVertex(), 0u) << "a stroke moved to the front: all again";
    EXPECT_EQ(batch->currentVertexCount(), 44u);

    batch->removeChildCleanup(a, true);
    // The test's own Ptr keeps the stroke alive after removal, so its state can still be asked
    // for.
    EXPECT_FALSE(a->usesBatchNode());
    draw(batch);
    EXPECT_EQ(batch->currentVertexCount(), 32u) << "removing the last stroke shortens the buffer";
    // The stroke removed began at vertex 32, which is now also the end of the buffer: nothing is
    // left behind that point to write.
    EXPECT_EQ(batch->lastWrittenVertex(), 32u);
}

TEST_F(StrokeBatchNodeTest, StrokesAreDrawnInOneCallWithoutBridges) {
    auto batch = HXStrokeBatchNode::strokeBatchNodeWithPointsCapacity(8);
    auto red = TestStroke::rectangle({4, 4, 12, 12}, kRed);
    auto green = TestStroke::rectangle({40, 40, 12, 12}, kGreen);
    batch->addChild(red);
    batch->addChild(green);
    gl.begin();
    // Reset after begin, so that the count covers the visit alone.
    qkGLResetDrawCallCount();
    batch->visit();
    EXPECT_EQ(qkGLDrawCallCount(), 1u);
    EXPECT_EQ(gl.regionOf(kRed).box(), Rect(4, 4, 12, 12));
    EXPECT_EQ(gl.regionOf(kGreen).box(), Rect(40, 40, 12, 12));
    // This pixel lies on the way from the red rectangle, which ends at 16, to the green one, which
    // starts at 40. A bridge with any area between them would colour it.
    EXPECT_EQ(gl.pixel(28, 28), (qkColor4B{0, 0, 0, 255})) << "the joining triangles are empty";

    batch->removeChildCleanup(green, true);
    draw(batch);
    EXPECT_EQ(gl.regionOf(kGreen).count, 0) << "a removed last stroke is no longer drawn";

    // The stroke's vertices still say red. Setting a colour on the batch makes it ignore them and
    // draw everything in that colour.
    batch->setColor({0, 0, 255});
    draw(batch);
    EXPECT_TRUE(batch->usesSingleColor());
    EXPECT_EQ(gl.regionOf(kBlue).box(), Rect(4, 4, 12, 12)) << "one colour for every stroke";
}

TEST_F(StrokeBatchNodeTest, AnEmptyBatchDrawsNothingAndTakesOnlyStrokes) {
    auto batch = HXStrokeBatchNode::strokeBatchNodeWithPointsCapacity(4);
    gl.begin();
    qkGLResetDrawCallCount();
    batch->visit();
    EXPECT_EQ(qkGLDrawCallCount(), 0u);

    LogCapture log;
    // A plain node is turned away with a log message and is not added, since the batch could not
    // ask it for vertices.
    batch->addChild(QKNode::node());
    EXPECT_TRUE(batch->children().empty());
    EXPECT_TRUE(log.contains("not a stroke node"));
    // Without a points capacity the batch refuses to initialise.
    EXPECT_FALSE(make<HXStrokeBatchNode>()->init());
}
