// The tank's press as the doll meets it: a part the press takes hurts him by 83, and its flat
// copy glides towards the press point (7.2 m ahead of and 6.5 m below the tank) by as far as
// the tank drove since the last frame, and left by the tank's own travel; it flattens from
// full height to 0.15 and lies down by its rotation modulo half a turn as it closes in, and the
// part is pinned flat at the point once the copy gets below it. The delegate here is a stand-in
// tank whose clock and speed the test sets.
#include <gtest/gtest.h>

#include <cmath>

#include "character/NewGrumbo.h"
#include "damage/HXPressEffect.h"
#include "engine/HXNodeDrawer.h"
#include "items/gadgets/HXPressGrumboComponent.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct PressGlideTank : Object, HXGrumboPressDelegate {
    float clockTime = 10, drive = 0;
    unsigned started = 0, finished = 0;
    void pressedStartedAtPosition(Point) override { ++started; }
    void pressedFinishedAtPosition(Point) override { ++finished; }
    float time() const override { return clockTime; }
    float speed() const override { return drive; }
};

struct PressGlideRulesTest : ItemsTest {
    Ptr<PressGlideTank> tank = make<PressGlideTank>();
    Ptr<HXPressGrumboComponent> press = make<HXPressGrumboComponent>();
    Ptr<QKNode> tankNode = QKNode::node();

    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        addDoll();
        if (HasFatalFailure()) return;
        NewGrumbo::setTesterHoldsFlag("Idle", true);
        layer->addChild(tankNode.get());
        press->setPressDelegate(tank.get(), tank.get());
        layer->onEnter();
    }
    void TearDown() override {
        press = nullptr;
        NewGrumbo::setTesterHoldsFlag("Idle", false);
        layer->onExit();
        ItemsTest::TearDown();
    }
    // The tank node placed so that its press point lies at `P` (points).
    void pressGlidePointAt(Point P) {
        tankNode->setPosition(Point(P.x - HXPressGrumboComponent::kPressPointX * HXPTMRatio,
                                    P.y - HXPressGrumboComponent::kPressPointY * HXPTMRatio));
    }
    // The flat copy the press effect has put on the layer for the part being pressed.
    HXNodeDrawer* pressGlideCopy() const {
        HXNodeDrawer* found = nullptr;
        for (const Ptr<QKNode>& n : layer->children())
            if (auto* d = dynamic_cast<HXNodeDrawer*>(n.get()); d && d->zOrder() == HXPressEffect::kFakeSpriteZ) found = d;
        return found;
    }
    // One frame with the tank's clock on by a frame and its node moved by `tankStep` points.
    void pressGlideFrame(float tankStep) {
        tank->clockTime += kDt;
        tankNode->setPosition(tankNode->position() + Point(tankStep, 0));
        physics->step(kDt, 10, 3);
        QKScheduler::sharedScheduler()->tick(kDt);
        scheduler->tick(kDt);
    }
};

TEST_F(PressGlideRulesTest, TheCopyGlidesByTheTanksDriveAndTravelFlatteningAndLyingDownAsItCloses) {
    struct Case {
        const char* what;
        float speed, tankStep;  // m/s; points a frame
    } cases[] = {
        {"driving left at 12 m/s", -12, 0},
        {"driving right: the size of the speed counts", 9, 0},
        {"its node carried left", -6, -4},
        {"its node carried right: the copy still goes left", -6, 4},
        {"standing: only the node's travel moves it", 0, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grumbo->resetGrumbo();
        b2Body* head = grumbo->getPartForSymbolicName("GrumboHead");
        QKSprite* picture = grumbo->getSpriteForPart(head);
        ASSERT_TRUE(picture);
        picture->setRotation(-260);  // modulo half a turn: 100 degrees to lie down by
        const Point start = picture->position();
        const Point P = start + Point(3 * HXPTMRatio, -8 * HXPTMRatio);
        pressGlidePointAt(P);
        tank->drive = c.speed;
        const float healthBefore = grumbo->health();
        press->startPressGrumboPartWithTankNode(head, tankNode.get());
        EXPECT_NEAR(healthBefore - grumbo->health(), HXPressGrumboComponent::kPressDamage, 1e-3);
        HXNodeDrawer* copy = pressGlideCopy();
        ASSERT_TRUE(copy);
        const float startDistance = (start - HXPressGrumboComponent::pressPointOfNode(tankNode.get())).length() / HXPTMRatio;
        for (int frame = 1; frame <= 8; ++frame) {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            const Point from = copy->position();
            pressGlideFrame(c.tankStep);
            const Point Pnow = HXPressGrumboComponent::pressPointOfNode(tankNode.get());
            Point dir = Pnow - from;
            dir = dir * (1 / dir.length());
            const Point expected =
                from + dir * (std::fabs(c.speed) * HXPTMRatio * kDt) - Point(std::fabs(c.tankStep), 0);
            ASSERT_NEAR(copy->position().x, expected.x, 0.05f);
            ASSERT_NEAR(copy->position().y, expected.y, 0.05f);
            const float ratio = (copy->position() - Pnow).length() / HXPTMRatio / startDistance;
            EXPECT_NEAR(copy->scaleY(), 0.15f + ratio * 0.85f, 1e-3);
            EXPECT_NEAR(copy->rotation(), -360 + 100 * ratio, 1e-2) << "from its rotation less 100, towards it";
        }
        EXPECT_EQ(grumbo->pressEffect()->getPressedPartsCount(), 0u) << "still above the point";
    }
}

TEST_F(PressGlideRulesTest, ACopyBelowThePointIsPinnedFlatThereAtOnceAndOnlyTheFirstAndSixthAreReported) {
    unsigned k = 0;
    for (const std::string& name : HXGrumboPartSymbolicNames()) {
        SCOPED_TRACE(name);
        b2Body* part = grumbo->getPartForSymbolicName(name);
        QKSprite* picture = grumbo->getSpriteForPart(part);
        ASSERT_TRUE(picture);
        picture->setRotation(190);  // lies down at 180
        pressGlidePointAt(picture->position() + Point(-2 * HXPTMRatio, 1 * HXPTMRatio));
        const Point P = HXPressGrumboComponent::pressPointOfNode(tankNode.get());
        tank->drive = -12;
        press->startPressGrumboPartWithTankNode(part, tankNode.get());
        HXNodeDrawer* copy = pressGlideCopy();
        ASSERT_TRUE(copy);
        Ptr<HXNodeDrawer> held(copy);
        pressGlideFrame(0);
        ++k;
        EXPECT_EQ(grumbo->pressEffect()->getPressedPartsCount(), k);
        EXPECT_NEAR(held->position().x, P.x, 0.5f);
        EXPECT_NEAR(held->position().y, P.y, 0.5f);
        EXPECT_NEAR(held->scaleY(), HXPressGrumboComponent::kFlatScale, 1e-4);
        EXPECT_NEAR(held->rotation(), 180, 1e-3);
        EXPECT_NEAR(part->GetPosition().x * HXPTMRatio, P.x, 1.0f);
        EXPECT_NEAR(part->GetPosition().y * HXPTMRatio, P.y, 1.0f);
        EXPECT_EQ(tank->started, 1u);
        EXPECT_EQ(tank->finished, k >= 6 ? 1u : 0u);
    }
    EXPECT_EQ(k, 6u);
}

}  // namespace
