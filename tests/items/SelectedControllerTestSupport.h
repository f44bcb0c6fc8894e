// The explosives' field with one selected item controller, put on the game layer as the item
// loader does (so that its timers and delayed calls run), and frames that tick both
// schedulers: the nodes' (controllers, paths, pointers) and the objects' own, or the whole scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "platform/ClassRegistry.h"
#include "platform/DelayedPerform.h"
#include "tests/items/ExplosivesTestSupport.h"

struct SelectedControllerTest : ClockedItemsTest {
    Ptr<HXGameItemController> controller;

    void SetUp() override {
        ClockedItemsTest::SetUp();
        if (HasFatalFailure()) return;
        layer->onEnter();
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        layer->onExit();
        ClockedItemsTest::TearDown();
    }
    // The controller of the class with the definition name as its "InfoDictionary".
    template <class C>
    C* select(const std::string& definition) {
        return putControllerOnLayer<C>(layer.get(), controller,
                                       Dictionary::create({{"InfoDictionary", Value(definition)}}).get());
    }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) {
            QKScheduler::sharedScheduler()->tick(dt);
            scheduler->tick(dt);
        }
    }
    // The doll's trunk in points.
    Point trunk() const {
        const b2Vec2 c = grumbo->body()->GetPosition();
        return Point(c.x * HXPTMRatio, c.y * HXPTMRatio);
    }
    // The scene's frame: the step, the registered objects, both schedulers, the clock.
    void scene(int n, const std::function<void()>& afterStep = {}) {
        for (int i = 0; i < n; ++i) {
            physics->step(kDt, 10, 3);
            if (afterStep) afterStep();
            std::vector<Ptr<HXGameObject>> objects(registry()->gameObjects().begin(), registry()->gameObjects().end());
            for (auto& o : objects) o->update(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
            clock->advance(kDt);
            DelayedPerform::runDue();
        }
    }
};

// The same with the doll added as the registry's character (the one the items go for).
struct SelectedControllerDollTest : SelectedControllerTest {
    void SetUp() override {
        SelectedControllerTest::SetUp();
        if (HasFatalFailure()) return;
        addDoll();
        ASSERT_TRUE(grumbo);
        registry()->characters().push_back(grumbo);
    }
    void TearDown() override {
        registry()->characters().clear();
        SelectedControllerTest::TearDown();
    }
};
