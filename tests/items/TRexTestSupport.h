// The T-rex's sheet loaded, the doll on the stage, the item's definition as the game's own
// catalogue gives it, and the stage's frame.
#pragma once

#include "engine/QKScheduler.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/PropertyList.h"
#include "tests/items/ItemsTestSupport.h"

struct TRexStageTest : ItemsTest {
    Ptr<Dictionary> definition;

    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        enterWithDoll();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("TRex.plist", "TRex.png");
        const Value defs = plist::readFile(GRUMBO_RESOURCES "/ItemsDefinition.plist");
        ASSERT_TRUE(defs.dictionary());
        Dictionary* def = defs.dictionary()->dictionaryForKey("TRexDefinition");
        ASSERT_TRUE(def);
        definition = Dictionary::create(def->map());
    }
    void TearDown() override {
        registry()->characters().clear();
        layer->onExit();
        ItemsTest::TearDown();
    }
    // One frame of the stage: the step, the doll and his effects, both schedulers.
    void frame() {
        physics->step(kDt, 10, 3);
        grumbo->updateGrumbo(kDt);
        grumbo->updateEffects(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        scheduler->tick(kDt);
    }
};
