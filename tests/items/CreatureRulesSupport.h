// The stages of the creatures' rule tests: a creature's controller picked with the doll on the
// stage and its sheet loaded; the alien's stage with the item picked, the doll standing, and the
// game scene's frames as they run.
#pragma once

#include <cmath>

#include "items/creatures/HXAlienController.h"
#include "platform/PropertyList.h"
#include "tests/items/AlienTestSupport.h"
#include "tests/items/ItemsTestSupport.h"

// The doll entered on the stage, the sea creatures' shapes and the sheet `sheet` loaded, and the
// controller C picked (`picked`), taken off the layer at the end.
template <class C>
struct CreatureControllerStage : ItemsTest {
    explicit CreatureControllerStage(const char* sheet) : sheet(sheet) {}
    const char* sheet;
    Ptr<HXGameItemController> controller;
    C* picked = nullptr;

    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        enterWithDoll();
        if (HasFatalFailure()) return;
        const Value shapes = plist::readFile(GRUMBO_RESOURCES "/PEBrelta2.plist");
        ASSERT_TRUE(TzoShapeCache::sharedShapeCache()->addShapesWithDictionary(shapes.dictionary(), "PEBrelta2"));
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist",
                                                                                        std::string(sheet) + ".png");
        pickAgain();
        ASSERT_TRUE(picked);
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        registry()->characters().clear();
        layer->onExit();
        ItemsTest::TearDown();
    }
    // The item chosen again: the old controller goes with what it made, a new one comes.
    void pickAgain() {
        takeControllerOffLayer(layer.get(), controller);
        picked = putControllerOnLayer<C>(layer.get(), controller, Dictionary::create({}).get());
    }
};

// The alien item picked from the catalogue, the doll standing on the floor.
struct AlienItemStage : AlienStageTest {
    void SetUp() override {
        AlienStageTest::SetUp();
        if (HasFatalFailure()) return;
        select(description.get());
        grumbo->resetPosition();
        play(1.5f);
    }
    // Seconds of the game scene as it runs (the body walk's frames).
    void play(float seconds) { bodyWalkFrames(static_cast<int>(std::lround(seconds * 60))); }
};
