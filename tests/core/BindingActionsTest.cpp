/*
 * Binds nodes and Box2D bodies to one another with running actions, advances the shared action
 * manager by hand and checks where the followers end up. Ticks move actions alone: the physics
 * world is not stepped here, so a body stands where a test or a binding last put it. The tests
 * with bodies first set the global HXPTMRatio to 30, because the expected values in points and
 * metres depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/QKActionManager.h"
#include "engine/QKBindBody.h"
#include "engine/QKBindTailToNode.h"
#include "engine/QKBindToBody.h"
#include "engine/QKBindToNode.h"

namespace {

// Receives the points a tail binding hands over and keeps them in order of arrival.
class Trail : public QKNode, public QKTailPointTarget {
public:
    std::vector<Point> points;
    void insertNewPoint(Point p) override { points.push_back(p); }
};

struct BindingTest : PhysicsWorldTest {
    Ptr<QKNode> root = QKNode::node();
    void SetUp() override {
        PhysicsWorldTest::SetUp();
        world()->SetGravity({0, 0});
        root->onEnter();  // a running scene
    }
    // The node tree is exited, cleaned up and released before the base fixture takes down its own
    // part, the reverse of SetUp.
    void TearDown() override {
        root->onExit();
        root->cleanup();
        root = nullptr;
        PhysicsWorldTest::TearDown();
    }
    static void tick() { QKActionManager::sharedManager()->update(1.0f / 60); }
    // A node's position is in its parent's space, so n must have a parent; the root has none.
    static Point worldPosition(QKNode* n) { return n->parent()->convertToWorldSpace(n->position()); }
    // The returned Ptr keeps the node alive after its parent lets go of it, which the removal step
    // below relies on.
    Ptr<QKNode> child(QKNode* parent, Point pos) {
        auto n = QKNode::node();
        n->setPosition(pos);
        parent->addChild(n.get());
        return n;
    }
};

}  // namespace

TEST_F(BindingTest, NodeFollowsANodeUntilItLeavesTheScene) {
    auto followed = child(root.get(), {100, 50});
    followed->setAnchorPoint({0, 0});
    followed->setContentSize(Size(40, 20));
    followed->setRotation(30);
    auto holder = child(root.get(), {10, 10});
    holder->setRotation(-15);  // the target's own parent is turned and moved
    auto target = child(holder.get(), {0, 0});
    bindToNodeRelativePositionRelativeAngle(target.get(), followed.get(), Point(0, 0), 45);
    tick();
    const Point w = worldPosition(target.get());
    EXPECT_NEAR(w.x, 100, 1e-3);
    EXPECT_NEAR(w.y, 50, 1e-3);
    // 30 + 45 = 75. The holder's -15 is not taken out of the angle, whereas the position is
    // converted into the holder's space.
    EXPECT_NEAR(target->rotation(), 75, 0.2);  // the engine's trigonometry is tabled in 0.1 degrees

    followed->setPosition({200, 80});
    tick();
    EXPECT_NEAR(worldPosition(target.get()).x, 200, 1e-3);

    followed->removeFromParentAndCleanup(true);
    // Moved after its removal: a binding that still followed would carry the target to 300.
    followed->setPosition({300, 300});
    tick();
    EXPECT_EQ(target->numberOfRunningActions(), 0u);  // ended in that step
    EXPECT_NEAR(worldPosition(target.get()).x, 200, 1e-3);  // left where it was

    // Without a followed node the binding ends at once; without angle it keeps its own.
    auto loose = child(root.get(), {5, 5});
    loose->setRotation(12);
    bindToNodeRelativePositionUpdateAngle(loose.get(), nullptr, Point(), false);
    tick();
    EXPECT_EQ(loose->numberOfRunningActions(), 0u);
    EXPECT_EQ(loose->position(), Point(5, 5));
    EXPECT_EQ(loose->rotation(), 12);
}

TEST_F(BindingTest, NodeFollowsABody) {
    HXPTMRatio = 30;
    b2Body* body = box({2, 3});
    // A quarter turn counter-clockwise takes the local point (0, 1) to (-1, 0), so the followed
    // point is (1, 3) in metres and (30, 90) in points.
    body->SetTransform({2, 3}, b2_pi / 2);
    auto node = child(root.get(), {0, 0});
    bindToBodyRelativePositionRelativeAngle(node.get(), body, b2Vec2(0, 1), 10);
    tick();
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    EXPECT_NEAR(node->position().y, 90, 1e-3);
    // Body angles grow counter-clockwise and node rotation clockwise, hence the minus before the
    // body's 90 degrees.
    EXPECT_NEAR(node->rotation(), 10 - 90, 1e-3);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);  // never done by itself
    node->stopAllActions();
}

TEST_F(BindingTest, BodyFollowsANodeAndForgetsADestroyedBody) {
    HXPTMRatio = 30;
    b2Body* body = box({1, 1});
    auto node = child(root.get(), {150, 60});
    node->setContentSize(Size(20, 20));
    node->setAnchorPoint({0.5f, 0.5f});
    node->setRotation(30);  // clockwise on screen
    auto bind = QKBindBody::actionWithSourceBodyRelativePositionRelativeAngle(body, b2Vec2(0, 0), 5);
    node->runAction(bind.get());
    // As a destruction listener the binding learns that its body is gone. The registration is made
    // by hand and taken back by hand at the end.
    physics->addDestructionListener(bind.get());
    tick();
    EXPECT_NEAR(body->GetPosition().x, 5, 1e-4);
    EXPECT_NEAR(body->GetPosition().y, 2, 1e-4);
    // -30 + 5 = -25 degrees. The tolerance of 0.003 rad is wider than a table step of 0.1 degrees,
    // about 0.0017 rad.
    EXPECT_NEAR(body->GetAngle(), -b2_pi / 6 + 5 * b2_pi / 180, 0.003);
    node->setPosition({300, 90});
    tick();
    EXPECT_NEAR(body->GetPosition().x, 10, 1e-4);

    // The body must go through physics, which tells the listeners; the next tick would otherwise
    // write to a destroyed body.
    physics->destroyBody(body);
    EXPECT_EQ(bind->followingBody(), nullptr);
    tick();  // nothing left to move
    node->stopAllActions();
    physics->removeDestructionListener(bind.get());
}

TEST_F(BindingTest, TheTwoBodyBindingsAreInverses) {
    HXPTMRatio = 30;
    b2Body* leader = box({3, 4});
    leader->SetTransform({3, 4}, 0.4f);
    b2Body* follower = box({8, 8});
    auto node = child(root.get(), {0, 0});
    node->setContentSize(Size(30, 30));
    node->setAnchorPoint({0.5f, 0.5f});
    // The same angle on both: the node turns by it one way, the body back the other.
    bindToBodyRelativePositionRelativeAngle(node.get(), leader, b2Vec2(0, 0), 20);
    // Started after the node's own binding, so one tick carries the leader's place through the
    // node to the follower.
    node->runAction(QKBindBody::actionWithSourceBodyRelativePositionRelativeAngle(follower, b2Vec2(0, 0), 20).get());
    tick();  // node to the leader, then the follower to the node
    EXPECT_NEAR(follower->GetPosition().x, 3, 1e-4);
    EXPECT_NEAR(follower->GetPosition().y, 4, 1e-4);
    // 0.4 rad is 22.9 degrees: the node turns to 20 - 22.9 = -2.9 and the body to 2.9 + 20 = 22.9
    // again.
    EXPECT_NEAR(follower->GetAngle(), leader->GetAngle(), 0.003);
    node->stopAllActions();
}

TEST_F(BindingTest, TailGetsTheFollowedCentre) {
    auto followed = child(root.get(), {200, 100});
    followed->setContentSize(Size(100, 50));
    followed->setAnchorPoint({0.5f, 0.5f});
    auto trail = make<Trail>();
    root->addChild(trail.get());
    // With the anchor in the middle the centre is the position (200, 100); the offset makes it
    // (200, 90).
    trail->runAction(QKBindTailToNode::actionWithSourceNodeWithOffCenter(followed.get(), Point(0, -10)).get());
    tick();
    tick();
    // One point arrives per tick, even though the followed node stands still.
    ASSERT_EQ(trail->points.size(), 2u);
    EXPECT_NEAR(trail->points[1].x, 200, 1e-3);
    EXPECT_NEAR(trail->points[1].y, 90, 1e-3);
    trail->stopAllActions();
}
