// What the held guns' tests with the doll share: the catalogue with the guns' sheet, the doll
// on the stage as the registry's main character, the stage entered (its shows run), the item
// controller a test chooses taken off at the end; the doll held still where a test needs a
// target that stays put; and turns compared as the screen shows them.
#pragma once

#include <cmath>

#include "items/weapons/HXBulletController.h"
#include "tests/items/ItemsTestSupport.h"

namespace gunsdolltest {

// Two angles (degrees) as the same turn on the screen.
inline float turnGap(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return std::fabs(d);
}

}  // namespace gunsdolltest

struct GunsDollTest : CatalogueItemsTest {
    Ptr<HXGameItemController> controller;
    bool dollHeldStill = false;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "Guns");
        addDoll();
        if (HasFatalFailure()) return;
        registry()->characters().push_back(grumbo);
        layer->onEnter();
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        HXBulletController::sharedController()->removeALLBullets();
        if (grumbo && dollHeldStill) {
            for (int i = 0; i < kGrumboPartsCount; ++i) grumbo->getPartBodyForType(i)->SetType(b2_dynamicBody);
            NewGrumbo::setTesterHoldsFlag("Idle", false);
        }
        registry()->characters().clear();
        layer->onExit();
        CatalogueItemsTest::TearDown();
    }
    // The doll doing nothing of his own and staying where he stands.
    void holdDollStill() {
        NewGrumbo::setTesterHoldsFlag("Idle", true);
        for (int i = 0; i < kGrumboPartsCount; ++i) grumbo->getPartBodyForType(i)->SetType(b2_staticBody);
        dollHeldStill = true;
    }
    // The controller of the class with the definition name as its "InfoDictionary".
    template <class C>
    C* choose(const char* definition) {
        return putControllerOnLayer<C>(layer.get(), controller, Dictionary::create({{"InfoDictionary", Value(definition)}}).get());
    }
    Point onScreen(b2Vec2 m) const { return layer->convertToWorldSpace(pointsOf(m)); }
};
