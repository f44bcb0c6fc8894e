// The fishing rod under the player's fingers: each finger steers its own rod with its hook
// hanging below, lifting a finger lets only its rod go, and a finger too low starts nothing,
// nor do the fingers after it in the same touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/HXGlobalGameObjectsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "items/gadgets/HXFishingRodController.h"
#include "tests/items/SelectedControllerTestSupport.h"

namespace {

struct FishingRodRulesTest : SelectedControllerDollTest {
    HXFishingRodController* rods = nullptr;

    void SetUp() override {
        SelectedControllerDollTest::SetUp();
        if (HasFatalFailure()) return;
        rods = select<HXFishingRodController>("");
        ASSERT_TRUE(rods);
        scene(10);  // the controller's second clearing
    }
    static Point fishingRodPoints(b2Vec2 m) { return Point(m.x * HXPTMRatio, m.y * HXPTMRatio); }
    std::vector<Ptr<HXFishingRod>> live() const { return registry()->getObjectsKindOf<HXFishingRod>(); }
};

TEST_F(FishingRodRulesTest, EachFingerSteersItsOwnRodAndLiftingOneLetsOnlyThatRodGo) {
    const b2Vec2 startA(0.3f * HXWorldSize.x, 0.6f * HXWorldSize.y), startB(0.7f * HXWorldSize.x, 0.6f * HXWorldSize.y);
    auto a = touchAt(1, fishingRodPoints(startA));
    auto b = touchAt(2, fishingRodPoints(startB));
    rods->touchesBegin({a, b});
    ASSERT_EQ(live().size(), 2u);
    Ptr<HXFishingRod> rodA = live()[0], rodB = live()[1];
    for (HXFishingRod* r : {rodA.get(), rodB.get()}) {
        ASSERT_TRUE(r->mouseJoint() && r->rodBody() && r->hookBody());
        EXPECT_NEAR(r->mouseJoint()->GetMaxForce(), r->rodBody()->GetMass() * 300000, 1);
        EXPECT_TRUE(r->isObjectTaken());
    }
    // The first finger moves up and to the right; the second stays.
    const b2Vec2 toA = startA + b2Vec2(4, 2);
    a->moveTo(QKDirector::sharedDirector()->convertToUI(fishingRodPoints(toA)), 0.1);
    rods->touchesMoved({a});
    scene(45);
    EXPECT_NEAR(rodA->rodBody()->GetPosition().x, toA.x, 0.5f);
    EXPECT_NEAR(rodA->rodBody()->GetPosition().y, toA.y, 0.5f);
    EXPECT_NEAR(rodB->rodBody()->GetPosition().x, startB.x, 0.5f);
    EXPECT_NEAR(rodB->rodBody()->GetPosition().y, startB.y, 0.5f);
    // The still rod's hook hangs below its handle; the swung one's swings on its line.
    const b2Vec2 hangs = rodB->rodBody()->GetPosition() - rodB->hookBody()->GetPosition();
    EXPECT_GT(hangs.y, 4) << "the hook hangs below the handle";
    for (HXFishingRod* r : {rodA.get(), rodB.get()})
        EXPECT_LE((r->rodBody()->GetPosition() - r->hookBody()->GetPosition()).Length(), 6 + 1.2f) << "on its 6 m line";
    // The first finger lifts: its rod drops and goes a tenth of a second later; the other holds.
    rods->touchesEnded({a});
    EXPECT_EQ(rodA->mouseJoint(), nullptr);
    EXPECT_TRUE(rodB->mouseJoint());
    scene(12);
    EXPECT_FALSE(registry()->isRegistered(rodA.get()));
    EXPECT_TRUE(registry()->isRegistered(rodB.get()));
    EXPECT_EQ(rods->holds().count(), 1u);
    // The second finger still steers its rod.
    const b2Vec2 toB = startB + b2Vec2(-3, 1);
    b->moveTo(QKDirector::sharedDirector()->convertToUI(fishingRodPoints(toB)), 0.1);
    rods->touchesMoved({b});
    scene(45);
    EXPECT_NEAR(rodB->rodBody()->GetPosition().x, toB.x, 0.5f);
    EXPECT_NEAR(rodB->rodBody()->GetPosition().y, toB.y, 0.5f);
    rods->touchesEnded({b});
    scene(12);
    EXPECT_TRUE(live().empty());
    EXPECT_EQ(rods->holds().count(), 0u);
}

// A finger lower than 3 m starts no rod, and the fingers after it in the same touch none
// either; the ones before it do.
TEST_F(FishingRodRulesTest, AFingerBelowThreeMetresStartsNoRodNorDoTheFingersAfterIt) {
    struct Row {
        const char* name;
        std::vector<float> heights;  // metres, in the order of the touch set
        size_t made;
    };
    const Row rows[] = {
        {"just above 3 m", {3.2f}, 1},
        {"low then high", {2.5f, 12}, 0},
        {"high then low", {12, 2.5f}, 1},
        {"high, high, low", {12, 15, 2.8f}, 2},
    };
    long id = 10;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        float x = 0.3f * HXWorldSize.x;
        QKTouchSet touches;
        for (float h : row.heights) {
            touches.push_back(touchAt(id++, fishingRodPoints(b2Vec2(x, h))));
            x += 3;
        }
        rods->touchesBegin(touches);
        EXPECT_EQ(live().size(), row.made);
        EXPECT_EQ(rods->holds().count(), row.made);
        rods->touchesEnded(touches);
        scene(12);
        ASSERT_TRUE(live().empty());
    }
}

}  // namespace
