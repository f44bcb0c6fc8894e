// The texture-rectangle reveal: the side at the anchor stays, the rectangle grows from its
// start size to the end size, straight and for a frame turned a quarter in its texture.
#include <gtest/gtest.h>

#include "engine/QKSetTextureRect.h"
#include "engine/QKSprite.h"

namespace {

TEST(SetTextureRect, GrowsAwayFromTheAnchorStraightAndTurned) {
    // A 40 x 20 picture at (100, 50) of its texture, started with one side at 0.
    const struct {
        Point anchor;
        bool rotated;
        Size start;
        Point origin;  // the rectangle's origin at the start
        Rect half, end;
    } cases[] = {
        // straight: x grows right from anchor x 0, left from anchor x 1 (the origin walks back)
        {{0, 0}, false, {0, 20}, {100, 50}, {100, 50, 20, 20}, {100, 50, 40, 20}},
        {{1, 0}, false, {0, 20}, {100, 50}, {120, 50, 20, 20}, {100, 50, 40, 20}},
        // y: the texture runs down, so anchor y 0 (grow up) walks the origin, anchor y 1 does not
        {{0, 0}, false, {40, 0}, {100, 50}, {100, 60, 40, 10}, {100, 50, 40, 20}},
        {{0, 1}, false, {40, 0}, {100, 50}, {100, 50, 40, 10}, {100, 50, 40, 20}},
        // turned: the picture's x lies along the texture's y and its y along the texture's x
        {{0, 0}, true, {0, 20}, {100, 50}, {100, 50, 20, 20}, {100, 50, 40, 20}},
        {{1, 0}, true, {0, 20}, {100, 50}, {100, 70, 20, 20}, {100, 50, 40, 20}},
        {{0, 0}, true, {40, 0}, {100, 50}, {100, 50, 40, 10}, {100, 50, 40, 20}},
        {{0, 1}, true, {40, 0}, {100, 50}, {110, 50, 40, 10}, {100, 50, 40, 20}},
        // both at once, from the middle anchor
        {{0.5f, 0.5f}, false, {0, 0}, {100, 50}, {110, 55, 20, 10}, {100, 50, 40, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchor.x << "," << c.anchor.y << " rotated " << c.rotated
                                        << " start " << c.start.width << "x" << c.start.height);
        Ptr<QKSprite> s = make<QKSprite>();
        s->setAnchorPoint(c.anchor);
        s->setTextureRectRotated(Rect(c.origin, c.start), c.rotated);
        Ptr<QKSetTextureRect> a = QKSetTextureRect::actionWithDurationWithSize(0.3f, Size(40, 20));
        a->startWithTarget(s.get());
        a->update(0);
        EXPECT_EQ(s->textureRect().size, c.start);
        a->update(0.5f);
        EXPECT_EQ(s->textureRect(), c.half);
        EXPECT_EQ(s->contentSize(), c.half.size);
        a->update(1);
        EXPECT_EQ(s->textureRect(), c.end);
        EXPECT_EQ(s->textureRectRotated(), c.rotated);
    }
}

TEST(SetTextureRect, ACopyStartsAfreshAndANodeThatIsNoSpriteIsLeftAlone) {
    Ptr<QKSprite> s = make<QKSprite>();
    s->setAnchorPoint(Point(1, 0));
    s->setTextureRect(Rect(10, 10, 0, 8));
    Ptr<QKSetTextureRect> a = QKSetTextureRect::actionWithDurationWithSize(1, Size(16, 8));
    Ptr<QKAction> copy = a->copy();
    a->startWithTarget(s.get());
    a->update(1);
    EXPECT_EQ(s->textureRect(), Rect(10, 10, 16, 8));
    // The copy starts from the sprite as it is now: already whole, nothing moves.
    auto* again = dynamic_cast<QKSetTextureRect*>(copy.get());
    ASSERT_TRUE(again);
    again->startWithTarget(s.get());
    again->update(0.5f);
    EXPECT_EQ(s->textureRect(), Rect(10, 10, 16, 8));

    Ptr<QKNode> plain = QKNode::node();
    Ptr<QKSetTextureRect> b = QKSetTextureRect::actionWithDurationWithSize(1, Size(16, 8));
    b->startWithTarget(plain.get());
    b->update(0.5f);  // no sprite: nothing to grow, and no crash
    EXPECT_EQ(plain->contentSize(), Size());
}

}  // namespace
