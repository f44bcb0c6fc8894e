// The wasps' field: their sheet loaded, the doll added and settled for half a second, the layer
// entered, and the test's wasp taken off at the end.
#pragma once

#include "engine/QKSpriteFrameCache.h"
#include "items/creatures/HXWasp.h"
#include "tests/items/ItemsTestSupport.h"

struct WaspFieldTest : ItemsTest {
    Ptr<HXWasp> wasp;

    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Wasps.plist", "Wasps.png");
        addDoll();
        layer->onEnter();
        for (int i = 0; i < 30; ++i) runScene(kDt);
    }
    void TearDown() override {
        if (wasp) wasp->removeFromParentWithCleanup();
        wasp = nullptr;
        layer->onExit();
        ItemsTest::TearDown();
    }
};
