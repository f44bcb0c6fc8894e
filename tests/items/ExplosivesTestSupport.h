// The item field for the explosives' tests: a clock the test moves (the C4's ticks, the
// explosion log), a fresh explosion log, and the frame's autorelease pool drained at the end.
#pragma once

#include <memory>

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
        AutoreleasePool::drain();  // as the frame loop does: systems that finished let go of themselves
    }
    // A definition on the fixture brick's picture.
    static Ptr<Dictionary> brickDefinition(Dictionary::Map keys, const char* item) {
        keys.emplace("SpriteFrameName", Value("TestBrick.png"));
        keys.emplace("itemID", Value(item));
        return definition(std::move(keys));
    }
};
