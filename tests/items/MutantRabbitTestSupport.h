// The mutant rabbits' sheet of the catalogue with the doll on the stage and the rabbits'
// controller picked, so that rabbits made in a test answer to it.
#pragma once

#include "items/creatures/HXMutantRabbit.h"
#include "items/creatures/HXMutantRabbitController.h"
#include "tests/items/ItemsTestSupport.h"

struct MutantRabbitStageTest : CatalogueItemsTest {
    Ptr<HXMutantRabbitController> controller = make<HXMutantRabbitController>();

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "MutantRabbit");
        addDoll();
        layer->onEnter();
        controller->initWithDictionary(Dictionary::create({{"InfoDictionary", Value("MutantRabbit")}}).get());
        layer->setSelectedItemController(controller.get());
    }
    void TearDown() override {
        layer->setSelectedItemController(nullptr);
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
};
