// The bear trap's bite as the player meets it: a loose thing it bites is pulled into its jaws,
// half its size out along the way the jaws open; a part of the doll (or anything fixed) stays
// where it is and the trap goes to it instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "items/framework/HXTrajectoryCache.h"
#include "items/gadgets/HXTrap.h"
#include "items/gadgets/HXTrapController.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct GadgetsTrapRulesTest : CatalogueItemsTest {
    Ptr<HXGameItemController> controller;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "BearTrap");
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Trajectory.plist", "Trajectory.png");
        addDoll();
        if (HasFatalFailure()) return;
        registry()->characters().push_back(grumbo);
        NewGrumbo::setTesterHoldsFlag("Idle", true);
        layer->onEnter();
        putControllerOnLayer<HXTrapController>(layer.get(), controller, nullptr);
    }
    void TearDown() override {
        NewGrumbo::setTesterHoldsFlag("Idle", false);
        takeControllerOffLayer(layer.get(), controller);
        registry()->characters().clear();
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            physics->step(kDt, 10, 3);
            std::vector<Ptr<HXGameObject>> objects(registry()->gameObjects().begin(), registry()->gameObjects().end());
            for (auto& o : objects) o->update(kDt);
            grumbo->updateGrumbo(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
    }
    // A trap dropped by a finger that barely moves, at a point in metres.
    Ptr<HXTrap> dropTrap(b2Vec2 at) {
        up(down(1, at));
        Ptr<HXTrap> last;
        for (const auto& o : registry()->gameObjects())
            if (auto* t = dynamic_cast<HXTrap*>(o.get())) last = Ptr<HXTrap>(t);
        return last;
    }
    // Frames until the trap holds what it bit.
    bool bite(HXTrap* trap) {
        for (int i = 0; i < 60 && !trap->trapJoint(); ++i) run(1);
        return trap->trapJoint() != nullptr;
    }
};

// Half the diagonal of the box round a body's first shape.
float gadgetsTrapHalfSize(const b2Body* b) {
    const b2AABB box = b->GetFixtureList()->GetAABB(0);
    return 0.5f * (box.upperBound - box.lowerBound).Length();
}

b2Vec2 gadgetsTrapUp(const b2Body* trap) {
    const float a = trap->GetAngle();
    return b2Vec2(-std::sin(a), std::cos(a));
}

TEST_F(GadgetsTrapRulesTest, ALooseBrickIsPulledIntoTheJawsAndTheTrapGoesToTheDollsArm) {
    // A brick dropped on a trap thrown open in the air: the brick goes to the trap.
    grumbo->resetPositionAtPoint(b2Vec2(HXWorldSize.x / 2 + 4, 6));
    Ptr<HXTrap> trap = dropTrap(b2Vec2(8, 12));
    ASSERT_TRUE(trap);
    auto brick = objectWith(definition({{"itemID", Value("Brick")}, {"SpriteFrameName", Value("TestBrick.png")}}).get(),
                            b2Vec2(8.3f, 12.6f));
    ASSERT_TRUE(brick);
    HXBodyData(brick->objBody())->kind = 3;
    registry()->addNewObject(brick.get());
    ASSERT_TRUE(bite(trap.get()));
    ASSERT_EQ(trap->trapJoint()->GetBodyB(), brick->objBody());
    const b2Body* jaws = trap->objBody();
    // (The open jaws' middle, when they bit, was the trap's origin; closed, they stand higher.)
    const b2Vec2 into = jaws->GetPosition() + gadgetsTrapHalfSize(brick->objBody()) * gadgetsTrapUp(jaws);
    EXPECT_NEAR(brick->objBody()->GetPosition().x, into.x, 0.02f);
    EXPECT_NEAR(brick->objBody()->GetPosition().y, into.y, 0.02f);

    // An armed trap on the right wall bites the doll's arm: the trap goes to the arm.
    trap = nullptr;
    brick = nullptr;
    registry()->removeAllObjects();
    AutoreleasePool::drain();
    Ptr<HXTrap> wallTrap = dropTrap(b2Vec2(HXWorldSize.x - 3, 8));
    ASSERT_TRUE(wallTrap);
    wallTrap->objBody()->SetLinearVelocity(b2Vec2(40, 0));
    run(18);
    ASSERT_TRUE(wallTrap->isArmed());
    grumbo->resetPositionAtPoint(b2Vec2(HXWorldSize.x - 3.4f, 6.2f));
    b2Body* arm = grumbo->rightArm();
    arm->SetLinearVelocity(b2Vec2(12, 0));
    const b2Vec2 wallUp = gadgetsTrapUp(wallTrap->objBody());
    ASSERT_TRUE(bite(wallTrap.get()));
    ASSERT_EQ(wallTrap->trapJoint()->GetBodyB(), arm);
    const b2Vec2 at = arm->GetWorldCenter() - gadgetsTrapHalfSize(arm) * wallUp;
    EXPECT_NEAR(wallTrap->objBody()->GetPosition().x, at.x, 0.02f);
    EXPECT_NEAR(wallTrap->objBody()->GetPosition().y, at.y, 0.02f);
    EXPECT_NEAR(wallTrap->objBody()->GetAngle(), b2_pi / 2, 1e-4f) << "it keeps its turn";
    wallTrap = nullptr;
}

}  // namespace
