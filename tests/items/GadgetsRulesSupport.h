// The gadgets' rule tests on the player's stage: the catalogue with one shape file and one
// sheet, the doll on the floor registered as the main character and held idle (free, he would
// pick his moves from the random numbers the tests before have left), the stage entered and a
// clock that stands until a test moves it.
#pragma once

#include <memory>

#include "character/NewGrumbo.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

struct GadgetsDollStageTest : CatalogueItemsTest {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(50.0);
    Ptr<HXGameItemController> controller;

    void openDollStage(const char* shapes, const char* sheet) {
        Clock::setShared(clock);
        loadCatalogue(shapes, sheet);
        addDoll();
        if (HasFatalFailure()) return;
        registry()->characters().push_back(grumbo);
        NewGrumbo::setTesterHoldsFlag("Idle", true);
        layer->onEnter();
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        registry()->characters().clear();
        NewGrumbo::setTesterHoldsFlag("Idle", false);
        layer->onExit();
        Clock::setShared(nullptr);
        CatalogueItemsTest::TearDown();
    }
};
