// The toaster by the finger on its lever at its rules' edges: pushed down it takes the doll only
// while his trunk is within 4 m and no finger holds him, toasts him 3 s and pays its 2.8 bucks
// only then, throws him out the way its top faces with the toaster kicked back the other way,
// and taken off the stage mid-toast it gives him back shown and free, paying nothing; shut on
// him it thaws the nearest ice block within 2 m, and only that one.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "items/gadgets/HXFreezerBlock.h"
#include "items/traps/HXToaster.h"
#include "items/traps/HXToasterButton.h"
#include "tests/items/TrapsShowsTestSupport.h"

namespace {

struct ToasterRulesTest : TrapsStageTest {
    Ptr<HXToaster> toaster;
    void SetUp() override {
        TrapsStageTest::SetUp();
        if (HasFatalFailure()) return;
        openStage("Toaster");
        if (HasFatalFailure()) return;
        NewGrumbo::setTesterHoldsFlag("Idle", true);
        toaster = objectWith<HXToaster>(def("ToasterDefinition"), b2Vec2(16, 5));
        ASSERT_TRUE(toaster);
        registry()->addNewObject(toaster.get());
        grumbo->resetPositionAtPoint(b2Vec2(40, 5));
        frames(60);  // both come to rest on the ground
    }
    void TearDown() override {
        NewGrumbo::setTesterHoldsFlag("Idle", false);
        toaster = nullptr;  // let go before the world that holds its body
        TrapsStageTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame({toaster.get()});
            QKScheduler::sharedScheduler()->tick(kDt);
        }
    }
    float toasterBucks() {
        HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
        return static_cast<float>(stats->money()) + stats->cents();
    }
    float trunkDistance() { return (grumbo->body()->GetPosition() - toaster->objBody()->GetPosition()).Length(); }
    // A finger on the drawn lever pushes it all the way down.
    void pushLever() {
        HXToasterButton* button = toaster->toasterButton();
        ASSERT_TRUE(button && button->hand());
        const Point at = button->handPoint();
        auto t = touchAt(5, at);
        ASSERT_TRUE(button->touchBeganWithEvent(t.get(), nullptr));
        for (int i = 1; i <= 10; ++i) {
            t->moveTo(QKDirector::sharedDirector()->convertToUI(Point(at.x, at.y - i * 0.5f * HXPTMRatio)), 0.1);
            button->touchMovedWithEvent(t.get(), nullptr);
        }
        button->touchEndedWithEvent(t.get(), nullptr);
    }
};

TEST_F(ToasterRulesTest, PushedDownItTakesTheDollOnlyWithinFourMetresAndUnheldAndPaysAfterThreeSeconds) {
    struct Row {
        float beside;  // metres from the toaster's middle the doll is put
        bool held, taken;
    } rows[] = {{3.3f, false, true}, {4.7f, false, false}, {3.3f, true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.beside);
        SCOPED_TRACE(row.held);
        const b2Vec2 at = toaster->objBody()->GetPosition();
        grumbo->resetPositionAtPoint(b2Vec2(at.x + row.beside, at.y));
        grumbo->enumerateGrumboPartsUsingBlock([](b2Body* p) { p->SetLinearVelocity(b2Vec2(0, 0)); });
        frames(1);
        ASSERT_EQ(trunkDistance() < 4, row.beside < 4) << trunkDistance();
        grumbo->setIsTakenByUser(row.held);
        const unsigned welds = toaster->welds(), toasts = toaster->toasts();
        const float bucks0 = toasterBucks();
        pushLever();
        frames(15);
        grumbo->setIsTakenByUser(false);
        EXPECT_EQ(toaster->welds() - welds, row.taken ? 1u : 0u);
        EXPECT_EQ(grumbo->getMainSpriteForPart(grumbo->body())->visible(), !row.taken) << "hidden while he toasts";
        frames(168);  // 2.85 s after the weld
        EXPECT_EQ(toaster->toasts(), toasts) << "not ready before 3 s";
        EXPECT_FLOAT_EQ(toasterBucks(), bucks0);
        frames(15);  // 0.1 s past it
        EXPECT_EQ(toaster->toasts() - toasts, row.taken ? 1u : 0u);
        EXPECT_NEAR(toasterBucks() - bucks0, row.taken ? 2.8f : 0, 0.02f);
        EXPECT_TRUE(grumbo->getMainSpriteForPart(grumbo->body())->visible());
        frames(60);
    }
}

// The toast thrown out the way the toaster's top faces, the toaster kicked the other way.
TEST_F(ToasterRulesTest, TheReadyToastIsThrownTheWayTheTopFacesAndTheToasterKicksBack) {
    struct Row {
        float angle;
        int across, up;  // signs of the doll's throw; the kick is the other way
    } rows[] = {{0, 0, 1}, {b2_pi / 2, -1, 0}, {-b2_pi / 2, 1, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.angle);
        const b2Vec2 at(16, 8);
        toaster->objBody()->SetTransform(at, row.angle);
        toaster->objBody()->SetLinearVelocity(b2Vec2(0, 0));
        toaster->objBody()->SetAngularVelocity(0);
        toaster->objBody()->SetGravityScale(0);
        grumbo->resetPositionAtPoint(at);
        frames(1);
        ASSERT_LT(trunkDistance(), 4);
        const unsigned toasts = toaster->toasts();
        toaster->toasterClosed();
        b2Vec2 kick(0, 0);
        for (int i = 0; i < 240 && toaster->toasts() == toasts; ++i) {
            toaster->objBody()->SetTransform(at, row.angle);
            toaster->objBody()->SetLinearVelocity(b2Vec2(0, 0));
            frames(1);
            kick = toaster->objBody()->GetLinearVelocity();
        }
        ASSERT_GT(toaster->toasts(), toasts);
        b2Vec2 thrown(0, 0);
        for (int i = 0; i < 10; ++i) {
            frames(1);
            const b2Vec2 v = grumbo->body()->GetLinearVelocity();
            if (v.Length() > thrown.Length()) thrown = v;
        }
        if (row.across != 0) {
            EXPECT_GT(thrown.x * row.across, 3) << "thrown across";
            EXPECT_LT(kick.x * row.across, 0) << "kicked back across";
        }
        if (row.up != 0) {
            EXPECT_GT(thrown.y, 3) << "thrown up";
            EXPECT_LT(kick.y, 0) << "kicked down";
        }
        toaster->objBody()->SetGravityScale(1);
        frames(60);
    }
}

// Taken off the stage mid-toast, the doll comes back shown, free and takeable, and nothing is paid.
TEST_F(ToasterRulesTest, TakenAwayMidToastItGivesTheDollBackAndPaysNothing) {
    const b2Vec2 at = toaster->objBody()->GetPosition();
    grumbo->resetPositionAtPoint(at);
    frames(1);
    ASSERT_LT(trunkDistance(), 4);
    const float bucks0 = toasterBucks();
    pushLever();
    frames(60);
    ASSERT_EQ(toaster->welds(), 1u);
    ASSERT_FALSE(grumbo->isTakeable());
    toaster->objectWillRemoveFromCache();
    EXPECT_TRUE(grumbo->getMainSpriteForPart(grumbo->body())->visible());
    EXPECT_TRUE(grumbo->getMainSpriteForPart(grumbo->head())->visible());
    EXPECT_TRUE(grumbo->isTakeable());
    EXPECT_FALSE(toaster->isGrumboWelding());
    for (b2Body* part : {grumbo->body(), grumbo->head()})
        for (b2JointEdge* e = part->GetJointList(); e; e = e->next)
            EXPECT_NE(e->other, toaster->objBody()) << "still welded";
    frames(240);
    EXPECT_EQ(toaster->toasts(), 0u);
    EXPECT_FLOAT_EQ(toasterBucks(), bucks0);
}

// Shut on the doll, the toaster thaws the nearest of the ice blocks within 2 m of it, and only that one.
TEST_F(ToasterRulesTest, ShutOnTheDollItThawsOnlyTheNearestIceBlockWithinTwoMetres) {
    struct Row {
        std::vector<float> beside;  // metres from the toaster's middle (minus: to its left)
        std::vector<int> thawed;    // heat hits each block takes
    } rows[] = {{{1.5f, -1.8f}, {1, 0}}, {{-1.2f, 1.9f}, {1, 0}}, {{2.5f}, {0}}, {{1.9f, 3.0f}, {1, 0}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.beside[0]);
        const b2Vec2 at(16, 8);
        toaster->objBody()->SetTransform(at, 0);
        toaster->objBody()->SetLinearVelocity(b2Vec2(0, 0));
        toaster->objBody()->SetGravityScale(0);
        grumbo->resetPositionAtPoint(at);
        frames(1);
        ASSERT_LT(trunkDistance(), 4);
        std::vector<Ptr<HXFreezerBlock>> blocks;
        for (float d : row.beside) {
            auto ice = make<HXFreezerBlock>();
            ASSERT_TRUE(ice->initWithDictionaryPosition(def("FreezerIce"), b2Vec2(at.x + d, at.y)));
            ice->objBody()->SetEnabled(false);  // where it is, touching nothing
            registry()->addNewObject(ice.get());
            blocks.push_back(ice);
        }
        const unsigned toasts = toaster->toasts();
        toaster->toasterClosed();
        for (size_t i = 0; i < blocks.size(); ++i)
            EXPECT_EQ(blocks[i]->meltBlockCount(), row.thawed[i]) << "block " << i << " at " << row.beside[i] << " m";
        for (const auto& ice : blocks) registry()->removeObjectAnimated(ice.get(), false);
        for (int i = 0; i < 300 && toaster->toasts() == toasts; ++i) frames(1);  // the toast runs out
        frames(60);
        toaster->objBody()->SetGravityScale(1);
    }
}

}  // namespace
