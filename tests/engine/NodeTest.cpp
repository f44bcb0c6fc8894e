/*
 * Checks the engine's node class on three fronts: the arithmetic of its transforms, the order and
 * life cycle of the scene graph, and the ambient colour passed down the tree. Transform cases are
 * plain records turned into nodes through the public setters and compared with numbers worked out
 * by hand. Life-cycle tests use a node subclass that writes each call into the fixture's log, so
 * the order of calls can be compared as a list. Time passes only when a test ticks the shared
 * scheduler, and a root without a parent is made running by calling its onEnter directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/QKActionManager.h"
#include "engine/QKNode.h"
#include "tests/engine/TestProbe.h"

namespace {

// Nodes here use the shared scheduler and action manager; each test starts afresh.
class NodeTest : public ::testing::Test {
protected:
    void TearDown() override {
        QKActionManager::purgeSharedManager();
        QKScheduler::purgeSharedScheduler();
    }
    static void tick(float dt = 0.1f) { QKScheduler::sharedScheduler()->tick(dt); }
    // Recorders and probes are handed its address. TearDown purges the managers before the
    // fixture's members are destroyed, so whatever they still hold goes while the log is alive.
    TestLog log;
};

void expectPoint(Point p, Point e, float tol = 1e-4f) {
    EXPECT_NEAR(p.x, e.x, tol);
    EXPECT_NEAR(p.y, e.y, tol);
}

// ---- transforms as numbers ---------------------------------------------------------------

struct Geometry {
    // The order of the fields matters: cases fill them by position, as in {position, anchor, size,
    // rotation}, and designated initialisers must also follow the order of declaration.
    Point position{};
    Point anchor{};
    Size size{};
    float rotation = 0, scaleX = 1, scaleY = 1, skewX = 0, skewY = 0;
    bool flipX = false, flipY = false, relativeAnchor = true, subPixel = false;

    // Gives a new node on each call, so one record can be changed and built again, as the flip and
    // half-turn comparison does.
    Ptr<QKNode> make() const {
        auto n = QKNode::node();
        n->setContentSize(size);
        n->setAnchorPoint(anchor);
        n->setPosition(position);
        n->setRotation(rotation);
        n->setScaleX(scaleX);
        n->setScaleY(scaleY);
        n->setSkewX(skewX);
        n->setSkewY(skewY);
        n->setFlipRelativeX(flipX);
        n->setFlipRelativeY(flipY);
        n->setIsRelativeAnchorPoint(relativeAnchor);
        n->setIsRenderInSubPixel(subPixel);
        return n;
    }
};

// A point goes through anchor offset, flip and scale, clockwise rotation, then position. For the
// rotated box, (0, 0) less the anchor (50, 25) is (-50, -25); a quarter turn clockwise maps (x, y)
// to (y, -x), giving (-25, 50), and the position makes it (-15, 60). The last case fixes the
// order: (1, 0) scaled to (2, 0) and then turned is (0, -2), while turning first would leave (0,
// -1).
TEST_F(NodeTest, NodeToParentTransformTakesItsStepsInOrder) {
    const Size box(100, 50);
    struct Case {
        const char* what;
        Geometry g;
        Point in, out;
    } cases[] = {
        {"identity", {}, {3, 4}, {3, 4}},
        {"translation cut toward zero", {{10.7f, -3.6f}}, {0, 0}, {10, -3}},
        {"sub-pixel keeps fractions", {.position = {10.7f, -3.6f}, .subPixel = true}, {0, 0}, {10.7f, -3.6f}},
        {"anchor moved to the position", {{10, 10}, {0.5f, 0.5f}, box}, {0, 0}, {-40, -15}},
        {"anchor cut toward zero", {{0, 0}, {0.5f, 0.5f}, {11, 5}}, {0, 0}, {-5, -2}},
        {"anchor kept in sub-pixels", {.anchor = {0.5f, 0.5f}, .size = {11, 5}, .subPixel = true}, {0, 0}, {-5.5f, -2.5f}},
        {"not relative: the anchor is ignored", {.position = {10, 10}, .anchor = {0.5f, 0.5f}, .size = box,
                                                 .relativeAnchor = false}, {0, 0}, {10, 10}},
        {"clockwise rotation about the anchor", {.position = {10, 10}, .anchor = {0.5f, 0.5f}, .size = box, .rotation = 90},
         {0, 0}, {-15, 60}},
        {"scale", {.scaleX = 2, .scaleY = 3}, {1, 1}, {2, 3}},
        {"flip mirrors about the anchor", {.position = {20, 20}, .anchor = {0.5f, 0.5f}, .size = {10, 10}, .flipX = true},
         {0, 0}, {25, 15}},
        {"flip with scale", {.scaleX = 2, .flipX = true}, {1, 0}, {-2, 0}},
        {"skew x", {.skewX = 45}, {0, 10}, {10, 10}},
        {"skew y", {.skewY = 45}, {10, 0}, {10, 10}},
        {"scale before rotation", {.rotation = 90, .scaleX = 2}, {1, 0}, {0, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto n = c.g.make();
        expectPoint(n->convertToParentSpace(c.in), c.out, 0.15f);  // rotation reads 0.1° tables
        // The inverse must bring the expected point back, so each case checks both directions with
        // the same numbers.
        expectPoint(n->parentToNodeTransform().apply(c.out), c.in, 0.15f);
    }

    // Both flips are a half turn about the anchor.
    Geometry flipped{{20, 20}, {0.3f, 0.6f}, {10, 10}};
    // With the anchor at (3, 6) in points, the corner (0, 0) lies at (-3, -6) from it; both flips
    // or a half turn make that (3, 6), so it lands on (23, 26) either way.
    flipped.flipX = flipped.flipY = true;
    Geometry turned = flipped;
    turned.flipX = turned.flipY = false;
    turned.rotation = 180;
    auto f = flipped.make(), t = turned.make();
    for (Point p : {Point(0, 0), Point(10, 0), Point(3, 7)}) expectPoint(f->convertToParentSpace(p), t->convertToParentSpace(p), 0.05f);
}

TEST_F(NodeTest, SettersInvalidateTheCachedTransform) {
    auto n = QKNode::node();
    n->setPosition(Point(10.5f, 0));
    // Reading between the setters matters: it fills the cache, so a setter that left the cache in
    // place would show its old numbers at the next read.
    expectPoint(n->convertToParentSpace(Point()), Point(10, 0));
    n->setIsRenderInSubPixel(true);  // the cut belongs to the cached transform
    expectPoint(n->convertToParentSpace(Point()), Point(10.5f, 0));
    n->setContentSize(Size(4, 4));
    n->setAnchorPoint(Point(1, 1));
    // The anchor (1, 1) of a 4 by 4 node is 4 points in, so the origin lands at 10.5 - 4 and 0 -
    // 4.
    expectPoint(n->convertToParentSpace(Point()), Point(6.5f, -4));
    expectPoint(n->anchorPointInPixels(), Point(4, 4));
    // The anchor is stored as a fraction, so a new size alone has to move it in pixels: (1, 1) of
    // 8 by 2 is (8, 2).
    n->setContentSize(Size(8, 2));
    expectPoint(n->anchorPointInPixels(), Point(8, 2));
}

TEST_F(NodeTest, ConversionsThroughTheTree) {
    auto parent = QKNode::node(), child = QKNode::node();
    parent->setPosition(Point(100, 50));
    parent->setScale(2);
    child->setPosition(Point(10, 10));
    child->setContentSize(Size(4, 4));
    child->setAnchorPoint(Point(0.5f, 0.5f));
    parent->addChild(child);

    // The child's own step comes first, 10 - 2 + 1 = 9 on each axis, then the parent doubles it
    // and adds its position: (118, 68).
    expectPoint(child->convertToWorldSpace(Point(1, 1)), Point(100 + 2 * (10 - 2 + 1), 50 + 2 * (10 - 2 + 1)));
    expectPoint(child->convertToNodeSpace(child->convertToWorldSpace(Point(3, 1))), Point(3, 1));
    // Vectors take scale and rotation but no translation. The factor 2 is the parent's, so the
    // conversion to parent space below leaves the length at 1.
    expectPoint(child->convertVectorToWorldSpace(Point(1, 0)), Point(2, 0));
    expectPoint(child->convertVectorToNodeSpace(Point(2, 0)), Point(1, 0));
    expectPoint(child->convertVectorToParentSpace(Point(1, 0)), Point(1, 0));
    expectPoint(child->convertToWorldSpaceAR(Point()), Point(120, 70));  // the anchor sits at the position
    expectPoint(child->convertToNodeSpaceAR(Point(120, 70)), Point());
    // The AR variants measure from the anchor instead of the lower left corner, so (1, 0) is
    // simply added to the position (10, 10).
    expectPoint(child->convertToParentSpaceAR(Point(1, 0)), Point(11, 10));

    parent->setRotation(30);
    child->setRotation(15);
    // Rotations add up along the chain, 30 + 15; the parent's uniform scale does not change the
    // angle.
    EXPECT_NEAR(child->nodeToWorldRotation(), 45, 0.2f);

    // The box is 10 by 20 with its middle at the origin. A quarter turn swaps the sides, so it
    // reaches from (-10, -5) and measures 20 by 10.
    auto box = Geometry{{0, 0}, {0.5f, 0.5f}, {10, 20}, 90}.make()->boundingBox();
    EXPECT_NEAR(box.origin.x, -10, 0.05f);
    EXPECT_NEAR(box.origin.y, -5, 0.05f);
    EXPECT_NEAR(box.size.width, 20, 0.05f);
    EXPECT_NEAR(box.size.height, 10, 0.05f);
}

TEST_F(NodeTest, ContainsWorldPointIncludesLowerEdgesOnly) {
    // Each axis is a half-open range from 0 up to but not including 10, so two nodes side by side
    // never both claim the shared edge.
    auto n = QKNode::node();
    n->setContentSize(Size(10, 10));
    const std::pair<Point, bool> cases[] = {{{0, 0}, true},   {{9.99f, 9.99f}, true}, {{10, 5}, false},
                                            {{5, 10}, false}, {{-0.01f, 5}, false}};
    for (auto [p, in] : cases) EXPECT_EQ(n->containsWorldPoint(p), in) << p.x << ", " << p.y;

    auto parent = QKNode::node();
    parent->setPosition(Point(100, 0));
    parent->addChild(n);
    EXPECT_TRUE(n->containsWorldPoint(Point(100, 0)));
    EXPECT_FALSE(n->containsWorldPoint(Point(0, 0)));

    // With no width the range from 0 to 0 is empty, so even the node's own corner is outside.
    n->setContentSize(Size(0, 10));
    EXPECT_FALSE(n->containsWorldPoint(Point(100, 0)));
}

TEST_F(NodeTest, ChangeAnchorPointKeepsTheNodeInPlace) {
    auto n = QKNode::node();
    n->setContentSize(Size(100, 50));
    n->setPosition(Point(10, 10));
    const Point corner = n->convertToParentSpace(Point());
    // Moving the anchor by half the size shifts it (50, 25), and the position takes the same shift
    // to (60, 35), which leaves the picture where it was.
    n->changeAnchorPoint(Point(0.5f, 0.5f));
    expectPoint(n->position(), Point(60, 35));
    expectPoint(n->convertToParentSpace(Point()), corner);

    auto r = QKNode::node();
    r->setContentSize(Size(100, 50));
    r->setPosition(Point(10, 10));
    r->setRotation(30);
    // On a turned node the shift must be turned as well: (50, 25) turned 30 degrees clockwise is
    // about (55.8, -3.3). Adding it unturned would make the node jump, and the far corner shows
    // that.
    const Point far = r->convertToParentSpace(Point(100, 50));
    r->changeAnchorPoint(Point(0.5f, 0.5f));
    expectPoint(r->convertToParentSpace(Point(100, 50)), far, 1.0f);  // within the 0.1° tables' rounding
    expectPoint(r->anchorPoint(), Point(0.5f, 0.5f));
}

TEST_F(NodeTest, CenterPositionAndTheGeometryRecord) {
    auto n = QKNode::node();
    n->setContentSize(Size(100, 50));
    n->setPosition(Point(10, 10));
    expectPoint(n->centerPosition(), Point(60, 35));
    // Plain setAnchorPoint leaves the position alone, so here the node itself moves and its centre
    // falls on (10, 10).
    n->setAnchorPoint(Point(0.5f, 0.5f));
    expectPoint(n->centerPosition(), Point(10, 10));
    n->setCenterPosition(Point(0, 0));
    expectPoint(n->position(), Point(0, 0));

    // Positions in the record are in half content-scale units (scale 1 here: 0.5).
    n->setQKNodeTransform({10, 20, 30, 2, 3, 4, 5});
    expectPoint(n->position(), Point(5, 10));
    // Reading converts the other way, 5 / 0.5 = 10, so a record that is written and read back
    // keeps its numbers.
    const qkNodeTransform r = n->QKNodeTransform();
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.rotation, 30);
    EXPECT_EQ(r.scaleY, 3);
    EXPECT_EQ(r.skewY, 5);

    qkNodeTransform a{1, 2, 3, 4, 5, 6, 7}, b{1, 1, 1, 1, 1, 1, 1};
    // Add and subtract work field by field, scales included, and return a new record: skewY is 7 +
    // 1 = 8 and x is 1 - 1 = 0.
    const qkNodeTransform sum = qkAnimTransformAdd(a, b), diff = qkAnimTransformSubtract(a, b);
    EXPECT_EQ(sum.skewY, 8);
    EXPECT_EQ(diff.x, 0);
    // Unlike the two calls above, this one changes its first argument in place: scaleX 4 becomes 8
    // and skewY 7 becomes 14.
    qkAnimTransformScale(a, 2);
    EXPECT_EQ(a.scaleX, 8);
    EXPECT_EQ(a.skewY, 14);
}

// ---- the scene graph ----------------------------------------------------------------------

// Writes what happens to it into a log, and what it saw of its parent then.
class Recorder : public QKNode {
public:
    Recorder(std::string name, TestLog* log) : name_(std::move(name)), log_(log) {}
    // The note is written before the base class runs, because the base call goes on to the
    // children; the log therefore lists a parent ahead of its subtree. The other overrides keep
    // the same order.
    void onEnter() override {
        note("enter");
        QKNode::onEnter();
    }
    void onExit() override {
        note("exit");
        QKNode::onExit();
    }
    void cleanup() override {
        note("cleanup");
        QKNode::cleanup();
    }
    void updateTotalAmbientColor() override {
        note("ambient");
        QKNode::updateTotalAmbientColor();
    }

private:
    // The suffix records the parent's state at the moment of the call, which shows whether its
    // running flag changed before or after its children were told. A node without a parent gets no
    // suffix.
    void note(const std::string& what) {
        std::string seen;
        if (parent_) seen = parent_->isRunning() ? " (parent running)" : " (parent stopped)";
        log_->push_back(name_ + "." + what + seen);
    }
    std::string name_;
    TestLog* log_;
};

TEST_F(NodeTest, ChildrenAreOrderedByZThenByInsertion) {
    auto parent = QKNode::node();
    std::vector<std::pair<const char*, int>> adds = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 5}, {"e", -1}};
    int tag = 0;
    for (auto [name, z] : adds) {
        auto c = make<Recorder>(name, &log);
        parent->addChildZTag(c, z, tag++);
    }
    // Spells the children in their current order, with tag 0 as 'a', tag 1 as 'b' and so on,
    // matching the names in the list of adds.
    auto order = [&] {
        std::string s;
        for (auto& c : parent->children()) s += static_cast<char>('a' + c->tag());
        return s;
    };
    EXPECT_EQ(order(), "beacd");
    // Node a moves from z 0 to 5, where d already stands, and goes after it: reordering counts as
    // a new insertion among equals.
    parent->reorderChildZ(parent->getChildByTag(0), 5);  // behind its new equals
    EXPECT_EQ(order(), "becda");
    EXPECT_EQ(parent->getChildByTag(0)->zOrder(), 5);
    parent->removeChildByTagCleanup(2, true);
    EXPECT_EQ(order(), "beda");
    EXPECT_EQ(parent->getChildByTag(2), nullptr);
}

TEST_F(NodeTest, EnterExitAndCleanupReachTheSubtreeInOrder) {
    auto root = QKNode::node();
    root->onEnter();
    ASSERT_TRUE(root->isRunning());

    auto parent = make<Recorder>("parent", &log);
    auto child = make<Recorder>("child", &log);
    parent->addChild(child);
    EXPECT_TRUE(log.empty()) << "nothing runs before the subtree joins a running parent";

    root->addChild(parent);
    // The child enters while its parent is still stopped, so a node's running flag is set only
    // after its children have entered. The ambient walk comes after the whole subtree has entered
    // and finds the parent running.
    EXPECT_EQ(log, (TestLog{"parent.enter (parent running)", "child.enter (parent stopped)", "parent.ambient (parent running)",
                            "child.ambient (parent running)"}));
    EXPECT_TRUE(child->isRunning());

    log.clear();
    root->removeChildCleanup(parent, true);
    // On the way out the flag is cleared before the children exit. Cleanup still sees the running
    // root, so the link to the old parent is cut last.
    EXPECT_EQ(log, (TestLog{"parent.exit (parent running)", "child.exit (parent stopped)", "parent.cleanup (parent running)",
                            "child.cleanup (parent stopped)"}));
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(parent->parent(), nullptr);
    // Only the top link is cut; the removed subtree stays whole and can be added again, as happens
    // next.
    EXPECT_EQ(child->parent(), parent.get());

    log.clear();
    root->addChild(parent);
    root->removeAllChildrenWithCleanup(false);
    EXPECT_EQ(log, (TestLog{"parent.enter (parent running)", "child.enter (parent stopped)", "parent.ambient (parent running)",
                            "child.ambient (parent running)", "parent.exit (parent running)",
                            "child.exit (parent stopped)"}));
    EXPECT_TRUE(root->children().empty());
    EXPECT_EQ(parent->parent(), nullptr);
}

TEST_F(NodeTest, ABadChildIsRefusedAndRemovingStrangersDoesNothing) {
    auto a = QKNode::node(), b = QKNode::node(), stranger = QKNode::node();
    a->addChild(b);
    // Accepting this would make a its own ancestor, and walks over the subtree would never end.
    b->addChild(a);  // a cycle
    a->addChild(a);
    a->addChild(nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->children().size(), 1u);
    a->removeChildCleanup(stranger, true);
    a->removeChildCleanup(nullptr, true);
    EXPECT_EQ(a->children().size(), 1u);
}

TEST_F(NodeTest, AGoneParentClearsItsChildrensParent) {
    auto child = QKNode::node();
    {
        auto parent = QKNode::node();
        parent->addChild(child);
        EXPECT_EQ(child->parent(), parent.get());
    }
    // A child does not keep its parent alive: the block's end released the last handle. The link
    // has to be cleared then, or it would point to a destroyed node.
    EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(NodeTest, ActionsAndSelectorsRunOnlyWhileTheNodeRuns) {
    class Counter : public QKNode {
    public:
        void update(float) override { ++updates; }
        void tickSel(float) { ++ticks; }
        int updates = 0, ticks = 0;
    };
    auto root = QKNode::node();
    auto n = make<Counter>();
    auto probe = make<Probe>("p", &log);
    n->runAction(probe);
    n->scheduleUpdate();
    n->schedule(schedule_selector(Counter::tickSel));
    // The node is not running yet, so the tick reaches none of the three, though the action is
    // already registered and counted.
    tick();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(n->updates + n->ticks, 0);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);

    root->onEnter();
    root->addChild(n);
    tick();
    EXPECT_EQ(log, (TestLog{"p"}));
    EXPECT_EQ(n->updates, 1);
    EXPECT_EQ(n->ticks, 1);

    // Moving to another running parent keeps the actions (no cleanup on the way).
    auto other = QKNode::node();
    other->onEnter();
    // The node still belongs to root here; adding it elsewhere takes it out of the old parent
    // first.
    other->addChild(n);
    tick();
    EXPECT_EQ(log.size(), 2u);
    // The probe was given no tag, so the invalid tag finds it. Getting the same object back shows
    // that the move did not replace it.
    EXPECT_EQ(n->getActionByTag(QKAction::kActionTagInvalid), probe.get());

    // Without cleanup a removed node keeps them, paused; with cleanup they are gone.
    other->removeChildCleanup(n, false);
    tick();
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    // Called by hand on a node that is already detached, which drops what the removal without
    // cleanup had kept.
    n->cleanup();
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
    EXPECT_FALSE(QKScheduler::sharedScheduler()->isSelectorScheduledForTarget(schedule_selector(Counter::tickSel), n));
    n->unschedule(nullptr);
}

TEST_F(NodeTest, RunActionAndAutoremoveTakesTheNodeOutWhenTheActionEnds) {
    auto root = QKNode::node();
    root->onEnter();
    // The block below gives up the test's own handle, so this expires only if the parent, the
    // action and the manager all let go of the node.
    WeakPtr<QKNode> gone;
    {
        auto n = QKNode::node();
        gone = n;
        root->addChild(n);
        n->runActionAndAutoremove(make<Probe>("fade", &log, 0.25f));
    }
    // Three ticks make 0.3 s, more than the probe's 0.25, yet the node must still be there; it
    // leaves on the fourth, as when the first step only starts the clock (0, 0.1, 0.2, 0.3).
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(root->children().size(), 1u);
    tick();
    EXPECT_TRUE(root->children().empty());
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(log.back(), "fade.stop");
    EXPECT_EQ(root->runActionAndAutoremove(nullptr), nullptr);
}

// ---- ambient colour ------------------------------------------------------------------------

void expectColor(const qkColor4F& c, const qkColor4F& e) {
    EXPECT_FLOAT_EQ(c.r, e.r);
    EXPECT_FLOAT_EQ(c.g, e.g);
    EXPECT_FLOAT_EQ(c.b, e.b);
    EXPECT_FLOAT_EQ(c.a, e.a);
}

TEST_F(NodeTest, AmbientColourMultipliesDownTheTreeWhenItIsSetOrAChildJoinsARunningParent) {
    auto parent = QKNode::node();
    auto child = make<Recorder>("child", &log);
    parent->addChild(child);
    child->setAmbientColor({1, 0, 0, 1});
    // Setting a colour walks the subtree even on a stopped node: the child's total becomes (1, 0,
    // 0) times 0.5.
    parent->setAmbientColor({0.5f, 0.5f, 0.5f, 1});
    expectColor(child->totalAmbientColor(), {0.5f, 0, 0, 1});

    log.clear();
    parent->setAmbientColor({0.5f, 0.5f, 0.5f, 1});  // the same colour: the subtree is not walked
    EXPECT_TRUE(log.empty());

    // A child added to a stopped parent keeps its old total ...
    auto late = QKNode::node();
    late->setAmbientColor({1, 1, 1, 0.5f});
    parent->addChild(late);
    expectColor(late->totalAmbientColor(), {1, 1, 1, 0.5f});
    // ... and so does one that enters later with its parent, or leaves.
    auto root = QKNode::node();
    root->onEnter();
    root->addChild(parent);
    // Alpha is multiplied like the other channels, 1 times 0.5 here.
    expectColor(late->totalAmbientColor(), {0.5f, 0.5f, 0.5f, 0.5f});  // parent joined: its subtree updated
    auto again = QKNode::node();
    parent->addChild(again);  // joins a running parent: updated at once
    expectColor(again->totalAmbientColor(), {0.5f, 0.5f, 0.5f, 1});
    root->removeChildCleanup(parent, true);
    // Leaving recomputes nothing, so the total from the old parent stays.
    expectColor(again->totalAmbientColor(), {0.5f, 0.5f, 0.5f, 1});
    // No node counts as white, the factor that changes nothing in a product.
    expectColor(QKNode::totalAmbientColorFromNode(nullptr), {1, 1, 1, 1});
}

TEST_F(NodeTest, DescriptionNamesClassAddressAndTag) {
    auto n = QKNode::node();
    n->setTag(21);
    const std::string d = n->description();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The address after it differs between runs and is left unchecked.
    EXPECT_EQ(d.rfind("<QKNode = ", 0), 0u) << d;
    EXPECT_NE(d.find("| Tag = 21>"), std::string::npos) << d;
}
}  // namespace
