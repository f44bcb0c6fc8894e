// The alien's sheet of the game's own catalogue with the doll on the stage, the controller's
// description as the catalogue gives it, the controller picked from the menu, and its drone, egg
// and facehugger brought on as the item brings them.
#pragma once

#include "items/creatures/HXAlien.h"
#include "items/creatures/HXAlienController.h"
#include "items/creatures/HXAlienEgg.h"
#include "items/creatures/HXFacehugger.h"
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
    // A drone come out of an egg at a point of the stage (metres), as the egg hatches it.
    Ptr<HXAlien> hatchedAt(b2Vec2 at) {
        auto alien = make<HXAlien>();
        if (!alien->init()) return nullptr;
        alien->initAlienAtPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
        registry()->addNewObject(alien.get());
        return alien;
    }
    // An egg as the controller throws it, from a point of the stage.
    Ptr<HXAlienEgg> thrownEgg(b2Vec2 at) {
        auto egg = make<HXAlienEgg>();
        if (!egg->initWithDictionaryPositionVelocityAngleAngularVelocity(controller->eggDictionary(), at, b2Vec2(0, 0), 0, 0))
            return nullptr;
        egg->applyStartTorque();
        registry()->addNewObject(egg.get());
        return egg;
    }
    // A facehugger thrown by the controller from `from` (metres) with a velocity (m/s).
    Ptr<HXFacehugger> thrownHugger(b2Vec2 from, b2Vec2 v) {
        const float k = HXPTMRatio / controller->initialSpeed();
        Ptr<HXGameObject> o = controller->createObjectAtPosAngleWithVelocity(Point(from.x * HXPTMRatio, from.y * HXPTMRatio), 0,
                                                                           Point(v.x * k, v.y * k));
        return ptr_cast<HXFacehugger>(o);
    }
};
