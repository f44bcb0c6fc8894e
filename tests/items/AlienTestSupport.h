// The alien's sheet of the game's own catalogue with the doll on the stage, the controller's
// description as the catalogue gives it, and the controller picked from the menu.
#pragma once

#include "items/creatures/HXAlienController.h"
#include "platform/ClassRegistry.h"
#include "platform/PropertyList.h"
#include "tests/items/ItemsTestSupport.h"

struct AlienStageTest : CatalogueItemsTest {
    Ptr<HXAlienController> controller;
    Ptr<Dictionary> description;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        loadCatalogue("PELurvik", "Alien");
        if (HasFatalFailure()) return;
        enterWithDoll();
        if (HasFatalFailure()) return;
        const Value all = plist::readFile(GRUMBO_RESOURCES "/ControllersDescription.plist");
        ASSERT_TRUE(all.dictionary() && all.dictionary()->dictionaryForKey("Alien"));
        description = Dictionary::create(all.dictionary()->dictionaryForKey("Alien")->map());
    }
    void TearDown() override {
        deselect();
        registry()->removeAllObjects();
        registry()->characters().clear();
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
    void select(const Dictionary* d) {
        controller = ptr_cast<HXAlienController>(ClassRegistry::shared().create("HXAlienController"));
        ASSERT_TRUE(controller && controller->initWithDictionary(d));
        layer->setSelectedItemController(controller.get());
        layer->addChild(controller.get());
    }
    void deselect() {
        if (!controller) return;
        layer->setSelectedItemController(nullptr);
        controller->removeFromParentWithCleanup();
        controller = nullptr;
    }
};
