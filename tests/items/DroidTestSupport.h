// The droid item on the catalogue's stage with the doll, driven as the player does: the item's
// own controller makes it under the first touch, later touches land on it through the game
// layer, and the frames of the game scene run (the step, every registered object, the doll,
// both schedulers).
#pragma once

#include <cmath>

#include "core/HXGameScene.h"
#include "items/creatures/HXDroid.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXObjectCreateController.h"
#include "platform/ClassRegistry.h"
#include "tests/items/ItemsTestSupport.h"

struct DroidStageTest : CatalogueItemsTest {
    Ptr<HXObjectCreateController> controller;
    long nextTouch = 1;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        enterWithDoll();
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "GrumboBot");
    }
    void TearDown() override {
        if (controller) layer->setSelectedItemController(nullptr);
        controller = nullptr;
        registry()->characters().clear();
        layer->onExit();
        HXGasolineHelper::purgeSharedHelper();
        CatalogueItemsTest::TearDown();
    }
    // The droid item selected with its definition (or another one).
    void select(const char* definition = "DroidDefinition") {
        auto description = Dictionary::create({{"InfoDictionary", Value(definition)}});
        controller = ptr_cast<HXObjectCreateController>(ClassRegistry::shared().create("HXObjectCreateController"));
        ASSERT_TRUE(controller && controller->initWithDictionary(description.get()));
        layer->setSelectedItemController(controller.get());
    }
    void run(float seconds) {
        const int n = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < n; ++i) frame();
    }
    void frame() {
        physics->step(kDt, 10, 3);
        HXGameScene::updateBodiesOfWorld(HXWorld, kDt);  // the droid's frame is asked for by each of its bodies
        grumbo->updateGrumbo(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        scheduler->tick(kDt);
    }
    static Point points(b2Vec2 m) { return Point(m.x * 15, m.y * 15); }
    Ptr<QKTouch> press(b2Vec2 at) {
        auto t = touchAt(nextTouch++, points(at));
        layer->touchesBeganWithEvent({t}, nullptr);
        return t;
    }
    void move(const Ptr<QKTouch>& t, b2Vec2 at) {
        t->moveTo(QKDirector::sharedDirector()->convertToUI(points(at)), 0.1);
        layer->touchesMovedWithEvent({t}, nullptr);
    }
    void lift(const Ptr<QKTouch>& t) { layer->touchesEndedWithEvent({t}, nullptr); }
    void tap(b2Vec2 at) { lift(press(at)); }

    HXDroid* droid() const {
        for (const auto& o : registry()->gameObjects())
            if (auto* d = dynamic_cast<HXDroid*>(o.get())) return d;
        return nullptr;
    }
    // A droid made at x, landed, switched off and on and obeying.
    HXDroid* readyDroid(float x = 8) {
        select();
        tap(b2Vec2(x, 10));
        HXDroid* d = droid();
        if (!d) return nullptr;
        for (int i = 0; i < 600 && (d->landings() == 0); ++i) frame();
        tap(b2Vec2(x, 30));                       // off
        tap(d->objBody()->GetPosition() + b2Vec2(0, 1));  // on
        run(2.4f);
        return d;
    }
    b2Vec2 at(HXDroid* d, b2Vec2 local) const { return d->objBody()->GetWorldPoint(local); }
    float footY(HXDroid* d) const { return at(d, b2Vec2(0, -5)).y; }
};
