// The controllers that make an object where the player touches: creation and the finger
// holding it, the created-object limit of the delayed release, and how that release ends.
#include <gtest/gtest.h>

#include "core/ControllerRemoveDelegate.h"
#include "items/framework/HXDragableObjectController.h"
#include "items/framework/HXObjectCreateController.h"
#include "platform/ClassRegistry.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
struct RemoveRecorder : ControllerRemoveDelegate {
    int calls = 0;
    void controllerShouldRemove(HXGameItemController*) override { ++calls; }
};

struct ObjectCreateControllerTest : ItemsTest {
    RemoveRecorder loader;
    Ptr<HXObjectCreateController> controller;

    void TearDown() override {
        if (controller) layer->setSelectedItemController(nullptr);
        controller = nullptr;
        ItemsTest::TearDown();
    }
    // The controller of the description, selected on the layer as the item loader does.
    void select(const char* className, Dictionary::Map extra) {
        Dictionary::Map keys{{"InfoDictionary", Value("TestBrickDefinition")}};
        for (auto& [k, v] : extra) keys[k] = v;
        auto description = Dictionary::create(std::move(keys));
        controller = ptr_cast<HXObjectCreateController>(ClassRegistry::shared().create(className));
        ASSERT_TRUE(controller);
        ASSERT_TRUE(controller->initWithDictionary(description.get()));
        controller->setRemoveDelegate(&loader);
        layer->setSelectedItemController(controller.get());
    }
    static Point points(b2Vec2 m) { return Point(m.x * 15, m.y * 15); }
    void tap(long id, b2Vec2 at) {
        auto t = touchAt(id, points(at));
        layer->touchesBeganWithEvent({t}, nullptr);
        layer->touchesEndedWithEvent({t}, nullptr);
    }
    size_t bricks() const { return registry()->gameObjects().size(); }
};
}  // namespace

TEST_F(ObjectCreateControllerTest, EachTouchMakesAnObjectAndTheDragableControllerHandsItToTheFinger) {
    select("HXDragableObjectController", {});
    EXPECT_TRUE(controller->dragableObjects()) << "always, whatever the key says";
    auto one = touchAt(1, points(b2Vec2(8, 12)));
    auto two = touchAt(2, points(b2Vec2(20, 12)));
    layer->touchesBeganWithEvent({one, two}, nullptr);
    ASSERT_EQ(bricks(), 2u) << "one object a touch";
    auto first = ptr_cast<HXSimpleObject>(registry()->gameObjects()[0]);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->objBody()->GetPosition().x, 8, 0.01f);
    EXPECT_TRUE(first->isObjectTaken());
    ASSERT_TRUE(first->mouseJoint());
    EXPECT_EQ(layer->draggedObjectForTouch(one.get()), first.get());
    one->moveTo(QKDirector::sharedDirector()->convertToUI(points(b2Vec2(10, 14))), 0.1);
    layer->touchesMovedWithEvent({one}, nullptr);
    EXPECT_FLOAT_EQ(first->mouseJoint()->GetTarget().x, 10);
    layer->touchesEndedWithEvent({one, two}, nullptr);
    EXPECT_FALSE(first->isObjectTaken());
}

TEST_F(ObjectCreateControllerTest, CreateOnInitMakesOneObjectAndTouchesNone) {
    select("HXObjectCreateController", {{"CreateObjectOnInit", Value(true)}});
    EXPECT_EQ(bricks(), 1u);
    tap(1, b2Vec2(10, 10));
    EXPECT_EQ(bricks(), 1u);
}

TEST_F(ObjectCreateControllerTest, DelayedReleaseHoldsToTheItemsMaximumAndLeavesWhenItsObjectsAreGone) {
    select("HXObjectCreateController", {{"DelayedObjectsRelease", Value(true)}});
    tap(1, b2Vec2(8, 12));
    tap(1, b2Vec2(16, 12));
    tap(1, b2Vec2(24, 12));
    EXPECT_EQ(bricks(), 2u) << "the brick's maximum is 2";
    EXPECT_EQ(controller->liveCreatedObjectsCount(), 2u);

    // One brick goes by itself: there is room again, and the controller is not asked.
    ptr_cast<HXSimpleObject>(registry()->gameObjects()[0])->remove();
    EXPECT_EQ(controller->liveCreatedObjectsCount(), 1u);
    tap(1, b2Vec2(24, 12));
    EXPECT_EQ(bricks(), 2u);

    // Asked to leave, it takes its bricks off the field without their notice and goes
    // once none of them lives: the switch of items is never blocked.
    const int before = loader.calls;
    controller->removeRequested();
    EXPECT_EQ(bricks(), 0u);
    EXPECT_EQ(controller->liveCreatedObjectsCount(), 0u);
    EXPECT_EQ(loader.calls, before + 1);
    EXPECT_FALSE(controller->isWaitingForObjects());
}

TEST_F(ObjectCreateControllerTest, ADelayedReleaseWaitsForAnObjectSomeoneStillHolds) {
    select("HXObjectCreateController", {{"DelayedObjectsRelease", Value(true)}});
    tap(1, b2Vec2(8, 12));
    Ptr<HXGameObject> held = registry()->gameObjects()[0];  // e.g. an effect still using it
    controller->removeRequested();
    EXPECT_EQ(loader.calls, 0);
    EXPECT_TRUE(controller->isWaitingForObjects());
    held = nullptr;
    EXPECT_EQ(loader.calls, 1) << "the last hold going ends the wait";

    select("HXObjectCreateController", {});
    tap(1, b2Vec2(8, 12));
    controller->removeRequested();
    EXPECT_EQ(loader.calls, 2) << "without delayed release the controller leaves at once";
}
