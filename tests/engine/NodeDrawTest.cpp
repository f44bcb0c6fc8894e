// The node's drawing rules as pixels: scenes of colour layers drawn into a 64 × 64
// off-screen surface (one unit per pixel, origin bottom-left) and read back.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/QKColorLayer.h"
#include "engine/QKNode.h"
#include "tests/engine/GLTestContext.h"
#include "tests/engine/TextureTestSupport.h"

namespace {
// The test pictures' colours.
using texturetest::kRed;
using texturetest::kGreen;
using texturetest::kBlue;
constexpr qkColor4B kGrey{128, 128, 128, 255};

// A coloured rectangle that is placed like a plain node (its anchor counts).
Ptr<QKColorLayer> swatch(qkColor4B c, float w, float h, Point position = {}) {
    auto l = QKColorLayer::layerWithColorWidthHeight(c, w, h);
    // Without this flag the anchor would be ignored. With the anchor then set to the corner, the
    // position is the rectangle's bottom-left corner, so expected boxes can be read straight from
    // it.
    l->setIsRelativeAnchorPoint(true);
    l->setAnchorPoint(Point());
    l->setPosition(position);
    return l;
}

class NodeDrawTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(gl.ok()) << gl.error(); }
    // Clears the surface, draws the tree and returns where the colour c landed. The pixels stay in
    // place, so a test can ask gl.regionOf for further colours of the same picture without drawing
    // again.
    GLTestContext::Region draw(QKNode* root, qkColor4B c, qkColor4B clear = {0, 0, 0, 255}) {
        gl.begin(clear);
        root->visit();
        return gl.regionOf(c);
    }
    void expectBox(const GLTestContext::Region& r, Rect box, const char* what) {
        EXPECT_EQ(r.box(), box) << what << ": drawn at " << r.minX << "," << r.minY << " to " << r.maxX << ","
                                << r.maxY;
        // The box alone would accept a shape with holes. A pixel count equal to the area shows
        // that the rectangle is completely filled.
        EXPECT_EQ(r.count, static_cast<int>(box.size.width * box.size.height)) << what;
    }
    GLTestContext gl;
};

TEST_F(NodeDrawTest, TransformsPlaceTheContent) {
    struct Case {
        const char* what;
        std::function<void(QKNode* parent, QKColorLayer* red)> setup;
        Rect box;
    } cases[] = {
        {"position", [](QKNode*, QKColorLayer* r) { r->setPosition(Point(5, 7)); }, {5, 7, 10, 10}},
        {"whole units: (10.7, 3.6) draws at (10, 3)", [](QKNode*, QKColorLayer* r) { r->setPosition(Point(10.7f, 3.6f)); },
         {10, 3, 10, 10}},
        {"sub-pixel: (10.7, 3.6) covers the pixels from 11, 4",
         [](QKNode*, QKColorLayer* r) {
             // A pixel is drawn when its centre is covered. The left edge at 10.7 misses the
             // centre 10.5 and takes 11.5, so x starts at 11; likewise 3.6 misses 3.5, and y
             // starts at 4.
             r->setIsRenderInSubPixel(true);
             r->setPosition(Point(10.7f, 3.6f));
         },
         {11, 4, 10, 10}},
        {"whole units toward zero: (10.7, -3.6) under (20, 20) draws at (30, 17)",
         [](QKNode* p, QKColorLayer* r) {
             p->setPosition(Point(20, 20));
             // The child's own offset is cut before the parent's is added: -3.6 becomes -3, and 20
             // - 3 = 17. Rounding down would give 16.
             r->setPosition(Point(10.7f, -3.6f));
         },
         {30, 17, 10, 10}},
        {"sub-pixel: (10.7, -3.6) under (20, 20)",
         [](QKNode* p, QKColorLayer* r) {
             p->setPosition(Point(20, 20));
             r->setIsRenderInSubPixel(true);
             // Uncut, the corner is at (30.7, 16.4). Pixel centre 30.5 is missed and 16.5 is
             // covered, hence 31 and 16.
             r->setPosition(Point(10.7f, -3.6f));
         },
         {31, 16, 10, 10}},
        {"anchor in the middle",
         [](QKNode*, QKColorLayer* r) {
             // The anchor is a fraction of the size: half of 10 moves the corner back by 5, from
             // 20 to 15.
             r->setAnchorPoint(Point(0.5f, 0.5f));
             r->setPosition(Point(20, 20));
         },
         {15, 15, 10, 10}},
        {"anchor ignored without the relative flag",
         [](QKNode*, QKColorLayer* r) {
             r->setAnchorPoint(Point(0.5f, 0.5f));
             r->setIsRelativeAnchorPoint(false);
             r->setPosition(Point(20, 20));
         },
         {20, 20, 10, 10}},
        {"rotation about the anchor",
         [](QKNode*, QKColorLayer* r) {
             // Made 20 × 10 so that a quarter turn shows: it becomes 10 × 20 about (32, 32), with
             // its corner at (27, 22). The shape is symmetric, so the case does not tell which way
             // it turned.
             r->changeWidth(20);
             r->setAnchorPoint(Point(0.5f, 0.5f));
             r->setPosition(Point(32, 32));
             r->setRotation(90);
         },
         {27, 22, 10, 20}},
        {"scale about the anchor",
         [](QKNode*, QKColorLayer* r) {
             r->setAnchorPoint(Point(0.5f, 0.5f));
             r->setPosition(Point(32, 32));
             // The scale doubles the distance from the anchor to each edge from 5 to 10: 32 - 10 =
             // 22.
             r->setScale(2);
         },
         {22, 22, 20, 20}},
        {"the parent's transform carries the child",
         [](QKNode* p, QKColorLayer* r) {
             p->setPosition(Point(40, 8));
             // The parent's scale acts on the child's offset as well as on its size: y = 8 + 3 · 2
             // = 14 and height 10 · 2 = 20, while x stays unscaled at 40 + 2.
             p->setScaleY(2);
             r->setPosition(Point(2, 3));
         },
         {42, 14, 10, 20}},
    };
    for (const Case& c : cases) {
        // New nodes for each case, so that no setting carries over into the next.
        auto root = QKNode::node();
        auto red = swatch(kRed, 10, 10);
        root->addChild(red);
        c.setup(root, red);
        expectBox(draw(root, kRed), c.box, c.what);
    }
}

TEST_F(NodeDrawTest, RelativeFlipsMirrorTheSubtreeAboutTheAnchor) {
    auto root = QKNode::node();
    auto body = swatch(kGrey, 20, 10);
    body->setAnchorPoint(Point(0.5f, 0.5f));
    // The body now covers x 20 to 40 and y 25 to 35, and mirrors about x = 30 and y = 30.
    body->setPosition(Point(30, 30));
    auto mark = swatch(kRed, 5, 10);  // the left quarter of the body
    body->addChild(mark);
    root->addChild(body);
    expectBox(draw(root, kRed), {20, 25, 5, 10}, "unflipped");
    // The flip is set on the body but must move its child: the mark goes from 20..25 to 35..40,
    // the mirror image about x = 30.
    body->setFlipRelativeX(true);
    expectBox(draw(root, kRed), {35, 25, 5, 10}, "flipped in x");
    // The body's box is 15 wide rather than 20 because the mark, drawn over it, now hides its
    // right quarter.
    expectBox(gl.regionOf(kGrey), {20, 25, 15, 10}, "the body stays where it was");

    // Both flips draw what a half turn about the anchor draws.
    auto corner = swatch(kBlue, 3, 3, Point(2, 6));
    // The blue square sits off the middle in both directions. The red mark spans the full height
    // and so could not show a flip in y.
    mark->addChild(corner);
    body->setFlipRelativeY(true);
    draw(root, kRed);
    const std::vector<qkColor4B> flipped = gl.pixels();
    // Both flips are taken back first, so that the half turn alone makes the second picture.
    body->setFlipRelativeX(false);
    body->setFlipRelativeY(false);
    body->setRotation(180);
    draw(root, kRed);
    EXPECT_TRUE(gl.pixels() == flipped);
    EXPECT_EQ(gl.regionOf(kRed).box(), Rect(35, 25, 5, 10));
    // Unflipped, the square starts at (22, 31). A half turn about (30, 30) gives 60 - 22 - 3 = 35
    // and 60 - 31 - 3 = 26.
    EXPECT_EQ(gl.regionOf(kBlue).box(), Rect(35, 26, 3, 3)) << "the grandchild turned with its parents";
}

TEST_F(NodeDrawTest, ChildrenDrawByZAroundTheirParent) {
    // A child of z -1 is drawn before the parent's own content, one of z 0 after it.
    for (int z : {-1, 0}) {
        auto root = QKNode::node();
        auto parent = swatch(kRed, 20, 20, Point(10, 10));
        // The green child covers 5 to 35 and so surrounds the red parent at 10 to 30. Whichever is
        // drawn last decides the 400 pixels they share.
        parent->addChildZ(swatch(kGreen, 30, 30, Point(-5, -5)), z);
        root->addChild(parent);
        const auto green = draw(root, kGreen);
        // Drawn first, green loses the parent's 20 × 20 pixels and keeps 900 - 400 = 500; drawn
        // last, it keeps all 900 and hides the red completely.
        EXPECT_EQ(green.count, z < 0 ? 900 - 400 : 900) << "z " << z;
        EXPECT_EQ(gl.regionOf(kRed).count, z < 0 ? 400 : 0) << "z " << z;
    }
    // Equal z: the later one is on top.
    auto root = QKNode::node();
    root->addChildZ(swatch(kRed, 20, 20), 3);
    root->addChildZ(swatch(kGreen, 20, 20, Point(10, 0)), 3);
    // The squares overlap in 10 × 20 pixels. Red keeps 400 - 200 = 200, so the one added later was
    // drawn over it.
    EXPECT_EQ(draw(root, kRed).count, 200);
    EXPECT_EQ(gl.regionOf(kGreen).count, 400);
}

TEST_F(NodeDrawTest, ScissorRectanglesClipTheSubtreeButDoNotNest) {
    auto full = [] { return swatch(kRed, 64, 64); };

    auto clipped = QKNode::node();
    // The width of 20.9 is cut to 20, not rounded to 21.
    clipped->setScissorRect(Rect(10, 12, 20.9f, 30));  // cut to whole units
    clipped->addChild(full());
    expectBox(draw(clipped, kRed), {10, 12, 20, 30}, "scissored");
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "the test is off after the subtree";

    auto open = QKNode::node();
    open->setScissorRect(Rect(10, 12, 0, 30));
    open->addChild(full());
    EXPECT_EQ(draw(open, kRed).count, 64 * 64) << "a rectangle of width 0 clips nothing";

    // Inside a scissored node, siblings drawn after a scissored child are not clipped at all.
    auto outer = QKNode::node();
    outer->setScissorRect(Rect(0, 0, 32, 64));
    auto inner = QKNode::node();
    inner->setScissorRect(Rect(0, 0, 8, 8));
    inner->addChild(full());
    outer->addChild(inner);
    auto after = swatch(kGreen, 64, 64);
    // The order matters here: this sibling is drawn after inner, whose end has switched the
    // scissor test off for the rest of the outer subtree.
    outer->addChild(after);
    EXPECT_EQ(draw(outer, kGreen).count, 64 * 64);

    // A hidden node leaves the scissor state as it found it.
    gl.begin();
    // Odd values set by hand, so that any change made by the hidden node's visit would show up in
    // the box read back.
    glScissor(1, 2, 3, 4);
    glEnable(GL_SCISSOR_TEST);
    clipped->setVisible(false);
    clipped->visit();
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_EQ(std::vector<GLint>(box, box + 4), (std::vector<GLint>{1, 2, 3, 4}));
    // Switched on by the test itself, so the test also switches it off again.
    glDisable(GL_SCISSOR_TEST);
}

TEST_F(NodeDrawTest, HiddenOrNotDrawnNodesDrawNothingOfTheirSubtree) {
    auto root = QKNode::node();
    auto parent = swatch(kGreen, 10, 10);
    // The child lies beside its parent, not under it, so a red count of 0 means it was skipped and
    // not merely covered.
    parent->addChild(swatch(kRed, 10, 10, Point(20, 0)));
    root->addChild(parent);
    parent->setShouldDraw(false);
    EXPECT_EQ(draw(root, kRed).count, 0);
    EXPECT_EQ(gl.regionOf(kGreen).count, 0);
    EXPECT_FALSE(parent->isDrawing());
    // Restored before the node is hidden, so that each of the two settings is tested alone.
    parent->setShouldDraw(true);
    parent->setVisible(false);
    EXPECT_EQ(draw(root, kRed).count, 0);
    parent->setVisible(true);
    // With both settings back, the child draws its full 10 × 10 pixels again.
    EXPECT_EQ(draw(root, kRed).count, 100);
}

// Fills its rectangle with its total ambient colour: shows what textured nodes inherit.
class AmbientSwatch : public QKNode {
public:
    AmbientSwatch() { setContentSize(Size(10, 10)); }
    void draw() override {
        const float w = contentSize_.width, h = contentSize_.height;
        // Corner order for a triangle strip: bottom-left, bottom-right, top-left, top-right.
        const GLfloat v[] = {0, 0, w, 0, 0, h, w, h};
        const qkColor4F& c = totalAmbientColor_;
        // Cuts instead of rounding, and expects values from 0 to 1: 0.5 · 255 = 127.5 becomes 127,
        // the value the test below looks for.
        const auto byte = [](float f) { return static_cast<GLubyte>(f * 255); };
        GLubyte colors[16];
        for (int i = 0; i < 4; ++i) {
            colors[i * 4 + 0] = byte(c.r);
            colors[i * 4 + 1] = byte(c.g);
            colors[i * 4 + 2] = byte(c.b);
            colors[i * 4 + 3] = byte(c.a);
        }
        // The rectangle has no texture coordinates, so texturing must be off for the plain colour
        // to appear. It is switched on again at the end, since the nodes drawn next may rely on
        // it.
        glDisable(GL_TEXTURE_2D);
        glVertexPointer(2, GL_FLOAT, 0, v);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, colors);
        // Replacing keeps the background out of the result, so at full alpha the pixels show the
        // ambient colour itself.
        qkApplyBlendType(QKBlendReplace, false);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glEnable(GL_TEXTURE_2D);
    }
};

TEST_F(NodeDrawTest, AmbientColourTintsWhatInheritsItButNotColourLayers) {
    auto root = QKNode::node();
    auto tinted = QKNode::node();
    auto inherits = make<AmbientSwatch>();
    auto layer = swatch(kGreen, 10, 10, Point(20, 0));
    tinted->addChild(inherits);
    tinted->addChild(layer);
    root->addChild(tinted);
    inherits->setAmbientColor({1, 0, 0, 1});
    // If the layer applied its ambient colour, this blue would turn its green black.
    layer->setAmbientColor({0, 0, 1, 1});
    // Set on the common parent, so it multiplies into whatever inherits below it: 0.5 · 1 in red
    // and 0.5 · 0 in green and blue.
    tinted->setAmbientColor({0.5f, 0.5f, 0.5f, 1});

    const auto dark = draw(root, {127, 0, 0, 255}, {0, 0, 0, 255});
    EXPECT_EQ(dark.count, 100) << "(0.5, 0.5, 0.5) over (1, 0, 0) gives (0.5, 0, 0)";
    EXPECT_EQ(gl.regionOf(kGreen, 0).count, 100) << "the colour layer keeps its own colour";
}

TEST_F(NodeDrawTest, ColourLayersBlendByTheirBlendType) {
    // Over a (40, 40, 40) background, colour (200, 100, 50) at opacity 128, not premultiplied.
    struct Case {
        int blend;
        qkColor4B expected;
    } cases[] = {
        {QKBlendNormal, {120, 70, 45, 0}},   // c × a + d × (1 − a)
        {QKBlendAdditive, {140, 90, 65, 0}},  // c × a + d
        {QKBlendMultiply, {31, 16, 8, 0}},    // d × c
        {QKBlendReplace, {100, 50, 25, 0}},   // c × a
    };
    // With a = 128 / 255 ≈ 0.5, red works out as 200 · 0.5 + 40 · 0.5 = 120 for normal, 100 + 40 =
    // 140 for additive, 40 · 200 / 255 ≈ 31 for multiply, where the opacity plays no part, and 100
    // for replace. The tolerance of 2 absorbs rounding.
    for (const Case& c : cases) {
        auto layer = QKColorLayer::layerWithColorWidthHeight({200, 100, 50, 128}, 64, 64);
        layer->setBlendType(c.blend);
        gl.begin({40, 40, 40, 255});
        layer->visit();
        // The layer fills the surface with one colour, so a single pixel stands for all of it.
        // Only red, green and blue are compared.
        const qkColor4B p = gl.pixel(32, 32);
        EXPECT_NEAR(p.r, c.expected.r, 2) << "blend " << c.blend;
        EXPECT_NEAR(p.g, c.expected.g, 2) << "blend " << c.blend;
        EXPECT_NEAR(p.b, c.expected.b, 2) << "blend " << c.blend;
    }

    // Black at half opacity halves a white surface and blends with the source alpha.
    auto shade = QKColorLayer::layerWithColorWidthHeight({0, 0, 0, 128}, 64, 64);
    gl.begin({255, 255, 255, 255});
    shade->visit();
    EXPECT_EQ(gl.regionOf({127, 127, 127, 255}, 1).count, 64 * 64);
    GLint src = 0, dst = 0;
    // The blend function stays set after the visit, which lets the test read back which factors
    // the layer chose.
    glGetIntegerv(GL_BLEND_SRC, &src);
    glGetIntegerv(GL_BLEND_DST, &dst);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    EXPECT_EQ(dst, GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << "texturing is back on after the layer";
}

TEST(ColorLayer, CornersFollowTheSizeAndColoursTheColour) {
    auto layer = QKColorLayer::layerWithColorWidthHeight({1, 2, 3, 4}, 480, 320);
    // Changing one side keeps the other: the corners go to x = 100 while y stays at 320.
    layer->changeWidth(100);
    EXPECT_EQ(std::vector<float>(layer->squareVertices(), layer->squareVertices() + 8),
              (std::vector<float>{0, 0, 100, 0, 0, 320, 100, 320}));
    layer->changeHeight(10);
    EXPECT_EQ(layer->contentSize(), Size(100, 10));
    layer->setColor({9, 8, 7});
    layer->setOpacity(6);
    // Four bytes per corner, so bytes 12 to 15 belong to the fourth, the last one written. The
    // opacity lands in the alpha byte only: 9, 8, 7 are not scaled by it, in keeping with the
    // premultiplied flag being false.
    EXPECT_EQ(std::vector<uint8_t>(layer->squareColors() + 12, layer->squareColors() + 16),
              (std::vector<uint8_t>{9, 8, 7, 6}));
    EXPECT_FALSE(layer->colorsPlemultiplied());
    EXPECT_EQ(layer->blendType(), QKBlendNormal);
}
}  // namespace
