// The black widows' stage: the player's catalogue with the widow's sheet, the doll added and the
// layer entered, the widows' companion new for each test, and a widow made at a point.
#pragma once

#include "items/creatures/HXBlackWidow.h"
#include "items/creatures/HXBlackWidowIteractionController.h"
#include "tests/items/ItemsTestSupport.h"

struct WidowStageTest : CatalogueItemsTest {
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        HXBlackWidowIteractionController::purgeSharedController();
        loadCatalogue("HXShapes", "BlackWidow");
        addDoll();
        layer->onEnter();
    }
    void TearDown() override {
        layer->onExit();
        CatalogueItemsTest::TearDown();
        HXBlackWidowIteractionController::purgeSharedController();
    }
    // A widow of the catalogue at a point (metres), thrown with a velocity (m/s).
    Ptr<HXBlackWidow> widowAt(b2Vec2 at, b2Vec2 v = b2Vec2(0, 0)) {
        auto w = make<HXBlackWidow>();
        if (!w->initWithDictionaryPositionVelocityAngleAngularVelocity(def("BlackWidow"), at, v, 0, 0)) return nullptr;
        return w;
    }
};
