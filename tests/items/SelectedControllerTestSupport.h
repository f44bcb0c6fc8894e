// The explosives' field with one selected item controller, put on the game layer as the item
// loader does (so that its timers and delayed calls run), and frames that tick both
// schedulers: the nodes' (controllers, paths, pointers) and the objects' own.
#pragma once

#include <string>

#include "engine/QKScheduler.h"
#include "platform/ClassRegistry.h"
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
};
