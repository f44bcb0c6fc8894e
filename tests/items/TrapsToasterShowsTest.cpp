// The toaster as the player meets it: its lever behind its picture at its place, the sensing
// box the doll is felt in, the welds that hold him while he toasts, and the lever popping up
// with the toaster's recoil when the toast is ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "items/traps/HXToaster.h"
#include "items/traps/HXToasterButton.h"
#include "tests/items/TrapsShowsTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

struct ToasterShowsTest : TrapsStageTest {
    void SetUp() override {
        TrapsStageTest::SetUp();
        if (!HasFatalFailure()) openStage("Toaster");
    }
    void toast(HXToaster* t) {
        frame({t});
        QKScheduler::sharedScheduler()->tick(kDt);
    }
};

TEST_F(ToasterShowsTest, ItsLeverSensingBoxAndWeldsHoldTheDollAndTheReadyToastPopsTheLeverAndRecoils) {
    auto toaster = objectWith<HXToaster>(def("ToasterDefinition"), b2Vec2(16, 5));
    ASSERT_TRUE(toaster);
    registry()->addNewObject(toaster.get());
    const float P = HXPTMRatio;
    // The sensing box: 3.6 x 3 m about the body's middle.
    const b2Fixture* sensor = nullptr;
    for (const b2Fixture* f = toaster->objBody()->GetFixtureList(); f; f = f->GetNext())
        if (f->IsSensor()) sensor = f;
    ASSERT_TRUE(sensor);
    const TrapsBox box = TrapsBox::of(sensor);
    EXPECT_NEAR(box.hx, 3.6f, 1e-3f);
    EXPECT_NEAR(box.hy, 3.0f, 1e-3f);
    EXPECT_NEAR(box.centre.Length(), 0, 1e-3f);
    EXPECT_FLOAT_EQ(sensor->GetDensity(), 0);
    // The lever behind the toaster's picture, up at its place on the side.
    HXToasterButton* button = toaster->toasterButton();
    ASSERT_TRUE(button && button->hand());
    QKSprite* hand = button->hand();
    EXPECT_EQ(hand->parent(), toaster->sprite());
    EXPECT_EQ(hand->zOrder(), -1);
    EXPECT_NEAR(hand->anchorPoint().x, -1.3f, 1e-4f);
    EXPECT_NEAR(hand->anchorPoint().y, -3.9f, 1e-4f);
    EXPECT_NEAR(hand->position().x, 4.7f * P, 0.5f);
    EXPECT_NEAR(hand->position().y, 2 * P, 0.5f);
    EXPECT_EQ(button->parent(), layer.get());
    EXPECT_EQ(button->zOrder(), 1200);
    // The doll inside, the lever pushed down.
    grumbo->resetPositionAtPoint(b2Vec2(16, 5));
    toast(toaster.get());
    ASSERT_TRUE(toaster->isGrumboInside());
    hand->setPosition(Point(hand->position().x, -1.12f * P));
    toaster->toasterClosed();
    // Welded 0.2 s after the closing, ready 3 s after the weld: the lever pops up in 0.2 s and
    // the toaster kicks back.
    ShowRecorder rec(layer.get());
    float weldAt = -1, readyAt = -1;
    b2Vec2 kick(0, 0);
    std::vector<std::pair<float, float>> lever;
    for (int i = 0; i < 60 * 4 && (readyAt < 0 || rec.now() < readyAt + 0.4f); ++i) {
        const b2Vec2 before = toaster->objBody()->GetLinearVelocity();
        toast(toaster.get());
        rec.sample();
        lever.emplace_back(rec.now(), hand->position().y);
        if (weldAt < 0 && toaster->welds() > 0) {
            weldAt = rec.now();
            for (b2Body* part : {grumbo->body(), grumbo->head()}) {
                bool welded = false;
                for (b2JointEdge* e = part->GetJointList(); e; e = e->next)
                    welded |= e->other == toaster->objBody() && e->joint->GetType() == e_weldJoint;
                EXPECT_TRUE(welded) << "held in the toaster";
            }
        }
        if (readyAt < 0 && toaster->toasts() > 0) readyAt = rec.now(), kick = toaster->objBody()->GetLinearVelocity() - before;
    }
    const float f = rec.frameTime();
    ASSERT_GT(weldAt, 0);
    ASSERT_GT(readyAt, 0);
    EXPECT_NEAR(weldAt, 0.2f, 2 * f);
    EXPECT_NEAR(readyAt - weldAt, 3.0f, 2 * f);
    EXPECT_GT(kick.Length(), 0.1f) << "the recoil";
    float upAt = -1;
    for (auto [t, y] : lever)
        if (upAt < 0 && t > readyAt && std::fabs(y - 2 * P) < 0.5f) upAt = t;
    EXPECT_NEAR(upAt - readyAt, 0.2f + f, 2 * f);
}

}  // namespace
