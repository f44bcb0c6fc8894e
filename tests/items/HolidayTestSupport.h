// The Christmas pack on the item field: the catalogue's definitions with the Christmas sheet and
// the lights' sheet loaded, and a helper that makes an item of a definition and registers it as
// a touch would.
#pragma once

#include "engine/QKSpriteFrameCache.h"
#include "tests/items/ItemsTestSupport.h"

struct HolidayItemsTest : CatalogueItemsTest {
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        loadCatalogue("PEJastro", "Christmas");
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("ChristmasLights.plist",
                                                                                        "ChristmasLights.png");
    }
    // The item of the catalogue's definition at a point (metres), registered.
    template <class T>
    Ptr<T> placed(const char* definitionName, b2Vec2 at) {
        Ptr<T> o = objectWith<T>(def(definitionName), at);
        if (o) registry()->addNewObject(o.get());
        return o;
    }
};
