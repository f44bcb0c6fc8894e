// The stages of the creatures' rule tests: a creature's controller picked with the doll on the
// stage and its sheet loaded; the alien's stage with the item picked and its drone, egg and
// facehugger brought on as the item brings them, and the game scene's frames as they run.
#pragma once

#include <cmath>

#include "core/HXGameScene.h"
#include "items/creatures/HXAlien.h"
#include "items/creatures/HXAlienController.h"
#include "items/creatures/HXAlienEgg.h"
#include "items/creatures/HXFacehugger.h"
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
    // Seconds of the game scene as it runs: the step, the walk over the bodies (their pictures
    // follow them and their objects update), the doll, both schedulers.
    void play(float seconds) {
        const int n = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < n; ++i) {
            physics->step(kDt, 10, 3);
            HXGameScene::updateBodiesOfWorld(HXWorld, kDt);
            grumbo->updateGrumbo(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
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
