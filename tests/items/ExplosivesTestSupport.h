// The item field for the explosives' tests: a clock the test moves (the C4's ticks, the
// explosion log) and a fresh explosion log.
#pragma once

#include <memory>

#include "engine/QKSpriteFrameCache.h"
#include "items/framework/HXExplosiveObject.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

struct ClockedItemsTest : ItemsTest {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(100.0);

    void SetUp() override {
        ItemsTest::SetUp();
        Clock::setShared(clock);
        HXExplosiveObject::explosionLog().clear();
    }
    void TearDown() override {
        ItemsTest::TearDown();
        Clock::setShared(nullptr);
    }
    // A definition on the fixture brick's picture.
    static Ptr<Dictionary> brickDefinition(Dictionary::Map keys, const char* item) {
        keys.emplace("SpriteFrameName", Value("TestBrick.png"));
        keys.emplace("itemID", Value(item));
        return definition(std::move(keys));
    }
};

// The explosives on a running stage: their sheet loaded, the layer entered (slides and
// schedules run), and frames that step the world, update every registered object (and
// whatever `each` adds) and run both schedulers.
struct RunningExplosivesTest : ClockedItemsTest {
    void SetUp() override {
        ClockedItemsTest::SetUp();
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Explosives.plist",
                                                                                         "Explosives.png");
        layer->onEnter();
    }
    void TearDown() override {
        layer->onExit();
        ClockedItemsTest::TearDown();
    }
    virtual void eachFrame() {}
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            physics->step(kDt, 10, 3);
            for (const auto& o : registry()->gameObjects()) o->update(kDt);
            eachFrame();
            clock->advance(kDt);
            tick(1);
            QKScheduler::sharedScheduler()->tick(kDt);
        }
    }
};
