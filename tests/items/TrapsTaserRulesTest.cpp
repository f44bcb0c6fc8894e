// The hand taser by the finger at its rules' edges: a finger put down beside the doll catches
// nothing until it slides onto a part, a caught part is dragged after the finger, and every
// caught part, the last one too, pays half a buck and costs 12 health a second while a finger
// on nothing pays and hurts nothing.
#include <gtest/gtest.h>

#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "items/traps/HXHandTaserController.h"
#include "tests/items/SelectedControllerTestSupport.h"

namespace {

struct TaserRulesTest : SelectedControllerTest {
    HXHandTaserController* taser = nullptr;
    void SetUp() override {
        SelectedControllerTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("ElectricTraps.plist", "ElectricTraps.png");
        addDoll();
        ASSERT_TRUE(grumbo);
        taser = select<HXHandTaserController>("");
        ASSERT_TRUE(taser);
    }
    static Point taserPointOf(b2Vec2 m) { return Point(m.x * HXPTMRatio, m.y * HXPTMRatio); }
    void taserMove(const Ptr<QKTouch>& t, b2Vec2 to) {
        t->moveTo(QKDirector::sharedDirector()->convertToUI(taserPointOf(to)), 0.1);
        taser->touchesMoved({t});
    }
    float taserBucks() {
        HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
        return static_cast<float>(stats->money()) + stats->cents();
    }
};

TEST_F(TaserRulesTest, AFingerBesideTheDollCatchesNothingUntilItSlidesOntoAPartWhichThenFollowsIt) {
    const b2Vec2 trunk = grumbo->body()->GetWorldCenter();
    auto finger = touchAt(1, taserPointOf(trunk + b2Vec2(8, 0)));
    taser->touchesBegin({finger});
    EXPECT_EQ(taser->takenCount(), 0);
    EXPECT_FALSE(grumbo->isTakenByUser());
    const float health = grumbo->health(), bucks = taserBucks();
    taser->update(0.5f);
    EXPECT_FLOAT_EQ(grumbo->health(), health) << "a finger on nothing hurts nothing";
    EXPECT_FLOAT_EQ(taserBucks(), bucks) << "and pays nothing";
    taserMove(finger, trunk);
    EXPECT_EQ(taser->takenCount(), 1) << "slid onto the trunk it catches it";
    EXPECT_TRUE(grumbo->isTakenByUser());
    // Dragged 3 m to the right and up, the trunk follows the finger.
    const b2Vec2 to = trunk + b2Vec2(3, 3);
    taserMove(finger, to);
    for (int i = 0; i < 60; ++i) physics->step(kDt, 10, 3);
    EXPECT_LT((grumbo->body()->GetWorldCenter() - to).Length(), 0.5f);
    taser->touchesEnded({finger});
    EXPECT_EQ(taser->takenCount(), 0);
    EXPECT_FALSE(grumbo->isTakenByUser());
}

TEST_F(TaserRulesTest, EveryCaughtPartPaysHalfABuckAndCostsTwelveHealthASecond) {
    std::vector<Ptr<QKTouch>> fingers;
    int id = 1;
    for (b2Body* part : {grumbo->body(), grumbo->head(), grumbo->getPartBodyForType(kGrumboPartLeftLeg)}) {
        fingers.push_back(touchAt(id++, taserPointOf(part->GetWorldCenter())));
        taser->touchesBegin({fingers.back()});
        SCOPED_TRACE(id);
        ASSERT_EQ(taser->takenCount(), id - 1);
        const float health = grumbo->health(), bucks = taserBucks();
        taser->update(0.5f);
        EXPECT_NEAR(health - grumbo->health(), 12 * 0.5f * (id - 1), 1e-3f);
        EXPECT_NEAR(taserBucks() - bucks, 0.5f * 0.5f * (id - 1), 0.02f);
    }
    for (const auto& f : fingers) taser->touchesEnded({f});
    EXPECT_EQ(taser->takenCount(), 0);
    const float health = grumbo->health(), bucks = taserBucks();
    taser->update(0.5f);
    EXPECT_FLOAT_EQ(grumbo->health(), health);
    EXPECT_FLOAT_EQ(taserBucks(), bucks);
}

}  // namespace
