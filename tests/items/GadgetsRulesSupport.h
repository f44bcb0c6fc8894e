// The gadgets' rule tests on the catalogue's quiet stage with the doll standing on it (the
// registry's main character, held idle) and the chosen item `controller`, taken off the layer
// at the end.
#pragma once

#include "tests/items/ItemsTestSupport.h"

struct GadgetsDollStageTest : QuietCatalogueItemsTest {
    Ptr<HXGameItemController> controller;

    void openDollStage(const char* shapes, const char* sheet) {
        openQuietStage(shapes, sheet);
        addDoll();
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        QuietCatalogueItemsTest::TearDown();
    }
};
