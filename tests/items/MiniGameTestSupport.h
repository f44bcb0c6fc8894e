// The mini-games' stage: the catalogue field on a clock that stands at 100 s until a frame moves
// it, the games' sheets, the game layer entered with the doll on it, and the selected game
// controller `controller`, taken off the layer at the end (the director resumed, as a game left
// paused would not).
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/QKDirector.h"
#include "engine/QKScheduler.h"
#include "engine/QKSpriteFrame.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

struct MiniGameStageTest : CatalogueItemsTest {
    Ptr<HXGameItemController> controller;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(100);

    // For the fixture's SetUp: the field with the frames of these sheets ("<sheet>.plist").
    void setUpWithSheets(std::initializer_list<const char*> sheets) {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        Clock::setShared(clock);
        for (const char* sheet : sheets)
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(
                std::string(sheet) + ".plist", std::string(sheet) + ".png");
        layer->onEnter();
        addDoll();
    }
    void TearDown() override {
        takeControllerOffLayer(layer.get(), controller);
        QKDirector::sharedDirector()->resume();
        layer->onExit();
        Clock::setShared(nullptr);
        CatalogueItemsTest::TearDown();
    }
    // Frames of the clock and both schedulers, the world left standing.
    void tick(float seconds) {
        const int n = std::max(1, static_cast<int>(std::lround(seconds * 60)));
        for (int i = 0; i < n; ++i) {
            clock->advance(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
    }
};
