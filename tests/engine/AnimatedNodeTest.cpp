// The animated node: sprites from the first file's tree in one batch, poses from the
// blending layers (weighted means, masks, the topmost qualifying layer), root motion
// from the linear channels (also converted into the parent's space), and messages to
// the delegate.
#include <gtest/gtest.h>

#include "engine/QKAnimatedNode.h"
#include "engine/QKDirector.h"
#include "tests/engine/AnimationTestSupport.h"

using namespace animtest;

namespace {

// The two poses differ in every field, so a field that is mixed wrongly or left out cannot pass
// unnoticed.
const qkNodeTransform kA = pose(10, 20, 30, 1, 1, 0, 0);
const qkNodeTransform kB = pose(50, 60, 70, 2, 3, 10, 20);

// Works out the expected blend apart from the node. Scaling changes its argument in place, hence
// the copies. The sum is not divided by the weights, so callers pass weights that add up to 1.
qkNodeTransform mix(float wa, const qkNodeTransform& a, float wb, const qkNodeTransform& b) {
    qkNodeTransform x = a, y = b;
    qkAnimTransformScale(x, wa);
    qkAnimTransformScale(y, wb);
    return qkAnimTransformAdd(x, y);
}

class AnimatedNodeTest : public WalkerTest {
protected:
    // Two parts, "arm" and "leg", posed alike by A and by B; C has the arm only.
    Ptr<QKAnimatedNode> twoAnimations() {
        // The first file provides the pictures, so its parts name real ones. The files for B and C
        // are there for their poses, and their picture name is a mere filler.
        auto node = make<QKAnimatedNode>();
        node->initWithAnimationKey(fileOf({nodePlist("arm", "Walker_UpperArm.png", kA),
                                           nodePlist("leg", "Walker_Thigh.png", kA)}).get(),
                                   "A");
        node->addAnimationForKey(fileOf({nodePlist("arm", "x.png", kB), nodePlist("leg", "x.png", kB)}).get(), "B");
        node->addAnimationForKey(fileOf({nodePlist("arm", "x.png", kB)}).get(), "C");
        return node;
    }
    // The part must exist: `childByName` gives null for an unknown name, and the result is used
    // unchecked.
    qkNodeTransform poseOf(QKAnimatedNode* n, const char* part) { return n->childByName(part)->QKNodeTransform(); }
};

// Derived from `Object` so that it is counted, which is what lets the node notice when its
// delegate is gone.
struct Recorder : public Object, public QKAnimatedNodeDelegate {
    void animatedNodeDidSendMessage(QKAnimatedNode*, const std::string& m) override { messages.push_back(m); }
    std::vector<std::string> messages;
};

}  // namespace

TEST_F(AnimatedNodeTest, SpritesComeFromTheFirstFileInOneBatch) {
    auto node = twoAnimations();
    ASSERT_TRUE(node->batchNode());
    EXPECT_EQ(node->batchNode()->parent(), node.get());
    EXPECT_EQ(node->batchNode()->descendants().size(), 3u);  // root bone, arm, leg
    EXPECT_TRUE(node->childByName("root"));
    EXPECT_EQ(node->childByName("arm")->parent(), node->childByName("root"));
    EXPECT_FALSE(node->childByName("hand"));
    // Adding an animation does not start it: each one begins with weight 0 and has no influence
    // until a test gives it some.
    for (const char* name : {"A", "B", "C"}) EXPECT_FLOAT_EQ(node->weightByAnimationName(name), 0);
    // No weight anywhere: every sprite keeps the first file's pose at phase 0.
    node->updateValues();
    expectPose(poseOf(node.get(), "arm"), kA);
    EXPECT_EQ(node->childByName("arm")->anchorPoint(), Point(0.5f, 0.5f));
}

TEST_F(AnimatedNodeTest, LayersMixByWeight) {
    auto node = twoAnimations();
    // Weights count in proportion to their sum. 2 and 6 give the same quarter and three quarters
    // as 0.25 and 0.75, and 0.4 for B alone gives B in full, not 40 % of it. Each case sets both
    // weights because the node is reused.
    struct Case {
        float a, b;
        qkNodeTransform want;
    } cases[] = {{0.25f, 0.75f, mix(0.25f, kA, 0.75f, kB)},
                 {2, 6, mix(0.25f, kA, 0.75f, kB)},
                 {1, 0, kA},
                 {0, 0.4f, kB}};
    for (const Case& c : cases) {
        node->setWeightByAnimationName(c.a, "A");
        node->setWeightByAnimationName(c.b, "B");
        node->updateValues();
        expectPose(poseOf(node.get(), "leg"), c.want);
    }

    // A later layer over the leg with B: transparent while B has no weight, then B alone.
    node->setWeightByAnimationName(1, "A");
    node->setWeightByAnimationName(0, "B");
    auto mask = Dictionary::create();
    mask->setObjectForKey(Value(1.0f), "leg");
    mask->setObjectForKey(Value(0.0f), "arm");
    // The layer covers the leg and leaves out the arm. A name that no animation has is accepted in
    // the list and does not disturb the others.
    node->addBlendingLayerWithMaskAnimationNames(mask.get(), {"B", "Unknown"});
    node->updateValues();
    expectPose(poseOf(node.get(), "leg"), kA);
    node->setWeightByAnimationName(0.3f, "B");
    node->updateValues();
    // As soon as B has weight, the upper layer decides the leg completely. It holds B alone, so
    // 0.3 counts as all of it and the base layer's A no longer shows. The arm still gets the base
    // mix, about 0.77 of A and 0.23 of B.
    expectPose(poseOf(node.get(), "leg"), kB);
    expectPose(poseOf(node.get(), "arm"), mix(1 / 1.3f, kA, 0.3f / 1.3f, kB));  // mask 0: the base layer decides
}

TEST_F(AnimatedNodeTest, AnAnimationWithoutTheNodeGivesItTheZeroPose) {
    auto node = twoAnimations();
    node->setWeightByAnimationName(1, "C");
    node->updateValues();
    expectPose(poseOf(node.get(), "arm"), kB);
    // C has weight but no leg. The leg then gets the zero pose and does not fall back to the first
    // file's pose, as it would if no animation had any weight.
    expectPose(poseOf(node.get(), "leg"), kQKZeroNodeTransform);
}

TEST_F(AnimatedNodeTest, WalkerShowsThePoseOfItsPhase) {
    auto node = QKAnimatedNode::nodeWithAnimationFileName("Walker_walk");
    QKAnimationData* walk = node->animationByName("Walker_walk");
    ASSERT_TRUE(walk);
    EXPECT_EQ(node->callbacksByAnimationName("Walker_walk")->count(), 2u);
    node->setWeightByAnimationName(1, "Walker_walk");
    // The last argument is false, so the phase is set without moving the node by the walk's own
    // motion.
    node->setTimeByAnimationNameUpdateLinearTransform(0.5f, "Walker_walk", false);
    // The poses are brought up to date by the visit itself; here the test does not call
    // `updateValues` first.
    node->visit();
    for (const char* part : {"thighFront", "shinBack", "torso", "head"})
        expectPose(poseOf(node.get(), part), walk->transformForSpriteKey(part, 0.5f));
    EXPECT_GT(poseOf(node.get(), "thighFront").rotation, 15);  // the front leg pushes off behind
    EXPECT_LT(poseOf(node.get(), "thighBack").rotation, -15);  // the back leg reaches forward
}

TEST_F(AnimatedNodeTest, RootMotionMovesTheNode) {
    // The channel runs from 0 to 100 over one phase, so the distance moved is easy to tell: from
    // phase 0.25 to 0.75 it is 50.
    auto ramp = nodePlist("mover", "Walker_Head.png", kA, {{"posX", channelPlist({{0, 0}, {1, 100}}, 0.01f, true)}});
    auto file = fileOf({ramp});
    // Scales the distances written in the file to the node's units, which depend on the content
    // scale factor.
    const float unit = qkContentScaleFactor() / 2;
    // Mirroring and rotation affect the motion just when conversion is on. The same 50 to the
    // right then becomes 50 to the left for a mirrored node, and 50 downwards for one turned
    // clockwise by 90 degrees.
    struct Case {
        const char* what;
        bool convert, flip;
        float rotation;
        Point want;
    } cases[] = {{"plain", false, false, 0, Point(50, 0)},
                 {"mirrored, not converted", false, true, 0, Point(50, 0)},
                 {"mirrored", true, true, 0, Point(-50, 0)},
                 {"turned a quarter clockwise", true, false, 90, Point(0, -50)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto node = make<QKAnimatedNode>();
        node->initWithAnimationKey(file.get(), "walk");
        node->setConvertLinearTransform(c.convert);
        node->setFlipRelativeX(c.flip);
        node->setRotation(c.rotation);
        // Sets the starting phase without motion. The move that follows is the difference between
        // the two phases, so without this step it would be measured from another phase.
        node->setTimeByAnimationNameUpdateLinearTransform(0.25f, "walk", false);
        EXPECT_EQ(node->position(), Point(0, 0));
        node->setTimeByAnimationNameUpdateLinearTransform(0.75f, "walk", true);
        // (the engine turns nodes by a table of 0.1 degree steps)
        EXPECT_NEAR(node->position().x, c.want.x * unit, 0.05f);
        EXPECT_NEAR(node->position().y, c.want.y * unit, 0.05f);
        const Point at = node->position();
        // The difference from the phase already set is zero, so a repeated call must not add the
        // distance again.
        node->setTimeByAnimationNameUpdateLinearTransform(0.75f, "walk", true);  // same phase: no move
        EXPECT_EQ(node->position(), at);
        EXPECT_FLOAT_EQ(node->timeByAnimationName("walk"), 0.75f);
    }
}

TEST_F(AnimatedNodeTest, MessagesGoToTheDelegateWhileItLives) {
    auto node = twoAnimations();
    node->sendMessageWithName("dropped");  // no delegate
    auto recorder = make<Recorder>();
    node->setDelegate(recorder.get());
    node->sendMessageWithName("hello");
    EXPECT_EQ(recorder->messages, std::vector<std::string>{"hello"});
    // The test held the one counted reference, so this ends the recorder. The node must not keep
    // it alive, and reports no delegate afterwards; the message sent next goes nowhere.
    recorder = nullptr;  // a counted delegate that goes is dropped
    EXPECT_FALSE(node->delegate());
    node->sendMessageWithName("nobody");
}

TEST_F(AnimatedNodeTest, UnknownNamesAreIgnored) {
    auto node = twoAnimations();
    // Setting a value for an unknown name must not create an entry either: the getters still
    // return 0, or null for the callbacks, and the node stays where it is although motion was
    // asked for.
    node->setWeightByAnimationName(1, "Nope");
    node->setTimeByAnimationNameUpdateLinearTransform(0.5f, "Nope", true);
    EXPECT_FLOAT_EQ(node->weightByAnimationName("Nope"), 0);
    EXPECT_FLOAT_EQ(node->timeByAnimationName("Nope"), 0);
    EXPECT_FALSE(node->callbacksByAnimationName("Nope"));
    EXPECT_EQ(node->position(), Point(0, 0));
}
