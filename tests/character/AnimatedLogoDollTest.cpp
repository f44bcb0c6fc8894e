// The logo's doll: it flies into the corner, turned −10° for good, and its rope arms
// stay tied to the hands while they are thrown up.
#include "CharacterTestSupport.h"

#include "character/NewGrumboAnimated.h"
#include "engine/QKSprite.h"
#include "items/framework/HXVerletNode.h"

namespace {
struct AnimatedLogoDollTest : CharacterTest {
    // The hand's rope anchor, in the doll's node points.
    static Point handAnchor(QKSprite* hand, float side) {
        const Point h = hand->position();
        return Point{h.x - side * 8, h.y + 6};
    }
    static Point ropeEnd(HXVerletNode* rope) {
        const b2Vec2 p = rope->verletPoints()[rope->pointCount() - 1]->position;
        return Point{p.x * HXPTMRatio, p.y * HXPTMRatio};
    }
};
}  // namespace

TEST_F(AnimatedLogoDollTest, FliesInAndKeepsItsRopeArmsOnTheHands) {
    ASSERT_EQ(qkContentScaleFactor(), 1.0f);
    Ptr<NewGrumboAnimated> doll = NewGrumboAnimated::node();
    ASSERT_TRUE(doll);
    layer->addChildZ(doll.get(), 10);
    ASSERT_TRUE(doll->leftArmRope() && doll->rightArmRope());
    EXPECT_EQ(doll->leftArmRope()->parent(), doll.get());
    const Size win = QKDirector::sharedDirector()->winSize();
    float elapsed = 0;
    for (float t : {0.15f, 0.35f, 1.5f}) {  // mid-flight, hands thrown, settled
        wait(t - elapsed);
        elapsed = t;
        SCOPED_TRACE(t);
        EXPECT_FLOAT_EQ(doll->rotation(), -10);
        for (auto [rope, hand, side] : {std::tuple{doll->leftArmRope(), doll->leftArmSprite(), -1.0f},
                                        std::tuple{doll->rightArmRope(), doll->rightArmSprite(), 1.0f}}) {
            const Point end = ropeEnd(rope), anchor = handAnchor(hand, side);
            // The end is pinned at the anchor, turned with the hand.
            EXPECT_NEAR(end.x, anchor.x, 12) << side;
            EXPECT_NEAR(end.y, anchor.y, 12) << side;
        }
    }
    EXPECT_NEAR(doll->position().x, win.width - 61, 0.5f);
    EXPECT_NEAR(doll->position().y, 22, 0.5f);
    EXPECT_NEAR(doll->leftArmSprite()->position().x, -35.8875f, 1e-3f);
    EXPECT_NEAR(doll->leftArmSprite()->position().y, 19.14f, 1e-3f);
    EXPECT_NEAR(doll->rightArmSprite()->position().x, 35.8875f, 1e-3f);
    EXPECT_NEAR(doll->rightArmSprite()->position().y, 15.66f, 1e-3f);
    // Once still, the pinned ends sit right on the anchors.
    for (auto [rope, hand, side] : {std::tuple{doll->leftArmRope(), doll->leftArmSprite(), -1.0f},
                                    std::tuple{doll->rightArmRope(), doll->rightArmSprite(), 1.0f}}) {
        EXPECT_NEAR(ropeEnd(rope).x, handAnchor(hand, side).x, 0.5f) << side;
        EXPECT_NEAR(ropeEnd(rope).y, handAnchor(hand, side).y, 0.5f) << side;
    }
    doll->removeFromParentAndCleanup(true);
}

TEST_F(AnimatedLogoDollTest, APlaceGivenByTheOwnerIsWhereTheFlightEnds) {
    Ptr<NewGrumboAnimated> doll = NewGrumboAnimated::node();
    ASSERT_TRUE(doll);
    doll->setPosition(Point{100, 150});
    layer->addChildZ(doll.get(), 10);
    wait(0.05f);
    EXPECT_GT(doll->position().x, 100.5f) << "it comes from the lower right";
    wait(1.0f);
    EXPECT_NEAR(doll->position().x, 100, 0.5f);
    EXPECT_NEAR(doll->position().y, 150, 0.5f);
    doll->removeFromParentAndCleanup(true);
}
