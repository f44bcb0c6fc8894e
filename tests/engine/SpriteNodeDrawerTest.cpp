// The node drawer (a node drawn at another place in the drawing order), the node
// binder and the track node.
#include <gtest/gtest.h>

#include "engine/HXNodeBinder.h"
#include "engine/HXNodeDrawer.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTrackNode.h"
#include "tests/engine/TextureTestSupport.h"

using namespace texturetest;

namespace {

class SpriteNodeDrawerTest : public TextureTestBase {
protected:
    void SetUp() override {
        TextureTestBase::SetUp();
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Sheet.plist", "Sheet.png");
    }
    static Ptr<QKSprite> white(Point p) {
        auto s = QKSprite::spriteWithSpriteFrameName("white.png");
        s->setAnchorPoint(Point());
        s->setPosition(p);
        return s;
    }
    GLTestContext::Region drawn(QKNode* root) {
        gl.begin();
        root->visit();
        return gl.regionOf(kWhite, 8);
    }
};

TEST_F(SpriteNodeDrawerTest, ACopyAtTheDrawersPlace) {
    auto root = QKNode::node();
    auto n = white(Point(10, 30));
    n->setRotation(45);
    n->addChild(white(Point(4, 0)).get());  // keeps its place relative to n
    root->addChild(n.get());
    auto d = HXNodeDrawer::drawerWithNodeApplySelfTransform(n.get(), true);
    d->setPosition(Point(40, 0));
    root->addChild(d.get());
    root->onEnter();
    // n is drawn only by the drawer, unrotated, at (40, 0), and its child beside it.
    EXPECT_EQ(drawn(root.get()).box(), Rect(40, 0, 8, 4));
    EXPECT_FALSE(n->shouldDraw());
    root->removeChildCleanup(d.get(), true);  // off stage: n draws itself again
    EXPECT_TRUE(n->shouldDraw());
    const GLTestContext::Region own = drawn(root.get());
    EXPECT_GT(own.count, 0);
    EXPECT_GE(own.minX, 4);
    EXPECT_LE(own.maxX, 20) << "n, turned, and its child in their own place";
    root->onExit();
}

TEST_F(SpriteNodeDrawerTest, ADrawerInsideTheNodeItDrawsDrawsItOnce) {
    auto root = QKNode::node();
    auto n = white(Point(10, 30));
    root->addChild(n.get());
    auto d = HXNodeDrawer::drawerWithNodeApplySelfTransformApplySelfDraw(n.get(), true, true);
    d->setPosition(Point(20, 0));
    n->addChild(d.get());
    root->onEnter();
    // n draws in its own place, and its drawer, inside it, draws the copy at
    // (10, 30) + (20, 0) and stops where it meets itself again.
    const GLTestContext::Region r = drawn(root.get());
    EXPECT_EQ(r.box(), Rect(10, 30, 24, 4));
    EXPECT_EQ(r.count, 2 * 4 * 4);
    root->onExit();
    n->removeChildCleanup(d.get(), true);  // the drawer holds n: part the two
}

TEST_F(SpriteNodeDrawerTest, TheNodeWhereItIsButAtTheDrawersTurn) {
    auto world = QKNode::node();
    auto p = QKNode::node();
    p->setPosition(Point(20, 20));
    auto n = white(Point(5, 5));
    n->setAmbientColor(qkColor4F{0.5f, 0.5f, 0.5f, 1});
    p->addChild(n.get());
    world->addChild(p.get());
    auto moved = QKNode::node();
    moved->setPosition(Point(30, 0));
    auto d = HXNodeDrawer::drawerWithNodeApplySelfTransformApplySelfDraw(n.get(), false, true);
    moved->addChild(d.get());
    // The drawer lends n its white ambient colour for the draw, then gives n its own back.
    EXPECT_EQ(drawn(moved.get()).box(), Rect(25, 25, 4, 4));
    EXPECT_EQ(n->ambientColor(), (qkColor4F{0.5f, 0.5f, 0.5f, 1}));
    gl.begin();
    world->visit();
    EXPECT_TRUE(near(gl.pixel(26, 26), qkColor4B{127, 127, 127, 255})) << str(gl.pixel(26, 26));
}

TEST_F(SpriteNodeDrawerTest, BinderFollowsItsParent) {
    auto parent = QKNode::node();
    parent->setPosition(Point(30, 40));
    auto target = QKNode::node();
    auto binder = HXNodeBinder::nodeWithTarget(target.get());
    binder->setVisible(false);  // not looked at
    parent->addChild(binder.get());
    parent->visit();
    EXPECT_EQ(target->position(), Point(30, 40));
    parent->setPosition(Point(1, 2));
    parent->setVisible(false);
    parent->visit();
    EXPECT_EQ(target->position(), Point(30, 40)) << "a hidden parent visits no child";
}

class Mover : public Object, public QKTrackNodeDelegate {
public:
    void qkTrackNodeMoved(QKTrackNode* node) override { moves.push_back(node->position()); }
    std::vector<Point> moves;
};

TEST(TrackNode, EverySetPositionIsTold) {
    auto t = QKTrackNode::node();
    {
        auto m = make<Mover>();
        t->setDelegate(m.get());
        t->setPosition(Point(1, 1));
        t->setPosition(Point(1, 1));
        EXPECT_EQ(m->moves.size(), 2u);
    }
    EXPECT_EQ(t->delegate(), nullptr);  // gone with the delegate
    t->setPosition(Point(2, 2));
}

}  // namespace
