// The stages the gadgets' rule tests share: the disasters on the shipped definitions (the
// frames run as the game runs them), one gadget's sheet with the doll standing on the floor, and
// the catalogue's quiet stage with the doll.
#pragma once

#include <memory>

#include "core/HXGlobalStatistic.h"
#include "core/HXObjectFactory.h"
#include "platform/Clock.h"
#include "platform/SystemSound.h"
#include "tests/items/ExplosivesTestSupport.h"
#include "tests/items/ItemsTestSupport.h"

// The bucks earned so far, cents included.
inline float gadgetsRulesEarnings() {
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    return static_cast<float>(stats->money()) + stats->cents();
}

// The shipped definitions in the object factory and the disasters' sheet in the frame cache;
// the definitions (null, with a failure, when they cannot be read).
inline Ptr<Dictionary> openDisastersCatalogue() {
    const Value defs = plist::readFile(GRUMBO_RESOURCES "/ItemsDefinition.plist");
    EXPECT_TRUE(defs.dictionary()) << "ItemsDefinition.plist";
    if (!defs.dictionary()) return nullptr;
    Ptr<Dictionary> catalogue = Dictionary::create(defs.dictionary()->map());
    HXObjectFactory::sharedFactory()->initWithDefinitions(catalogue.get());
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("DisasterItems.plist",
                                                                                    "DisasterItems.png");
    return catalogue;
}

// The disasters' stage: the shipped definitions and the disasters' sheet, the layer entered, the
// doll added, and the controller of the test's item held in `controller`.
struct GadgetsDisasterRulesTest : ClockedItemsTest {
    Ptr<HXGameItemController> controller;
    Ptr<Dictionary> catalogue;

    void SetUp() override {
        ClockedItemsTest::SetUp();
        if (HasFatalFailure()) return;
        catalogue = openDisastersCatalogue();
        ASSERT_TRUE(catalogue);
        SystemSound::reset();
        layer->onEnter();
        addDoll();
    }
    void TearDown() override {
        if (controller) controller->controllerWillChangedTo(nullptr);
        takeControllerOffLayer(layer.get(), controller);
        layer->onExit();
        QKScheduler::sharedScheduler()->setTimeScale(1);  // a cut slows the game down
        ClockedItemsTest::TearDown();
    }
    // Frames of the scene as the game runs them: the step, the objects that have a body (one
    // without, as the orbital strike, runs on its own scheduled update, once a frame), the
    // doll, both schedulers (the private one in the shared one's slowed time), the clock.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            physics->step(kDt, 10, 3);
            std::vector<Ptr<HXGameObject>> objects(registry()->gameObjects().begin(), registry()->gameObjects().end());
            for (auto& o : objects)
                if (o->objBody()) o->update(kDt);
            if (grumbo) grumbo->updateGrumbo(kDt);
            const float scaled = kDt * QKScheduler::sharedScheduler()->timeScale();
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(scaled);
            clock->advance(scaled);
        }
    }
};

// One gadget's sheet on the catalogue's stage with the doll standing on the floor, the
// registry's character; the controller of the test's item held in `controller`.
struct GadgetsStageRulesTest : CatalogueItemsTest {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(50.0);
    Ptr<HXGameItemController> controller;
    bool holdIdle = false;  // the doll's own idle moves held off

    void openStage(const char* sheet) {
        Clock::setShared(clock);
        loadCatalogue("HXShapes", sheet);
        addDoll();
        if (HasFatalFailure()) return;
        registry()->characters().push_back(grumbo);
        if (holdIdle) NewGrumbo::setTesterHoldsFlag("Idle", true);
        layer->onEnter();
        runScene(1.5f);
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        registry()->characters().clear();
        if (holdIdle) NewGrumbo::setTesterHoldsFlag("Idle", false);
        layer->onExit();
        Clock::setShared(nullptr);
        CatalogueItemsTest::TearDown();
    }
};

// The catalogue's quiet stage with the doll standing on it (the registry's main character, held
// idle) and the chosen item `controller`, taken off the layer at the end.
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
