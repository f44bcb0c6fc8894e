// The stages of the slot machine's and the daily bonus's tests: the machine's scene pushed and
// running (`machine()` its layer), and a bare running scene with the daily bonus's sheets for the
// bonus boxes screen (`screen`, made by the test). Both on a saved state of their own.
#pragma once

#include <string>

#include "economy/DailyBonusManager.h"
#include "engine/QKDirector.h"
#include "engine/QKScheduler.h"
#include "engine/QKSpriteFrameCache.h"
#include "minigames/HXBonusBoxesGameLayer.h"
#include "minigames/HXSlotsGameLayer.h"
#include "minigames/HXSlotsGameScene.h"
#include "tests/minigames/SlotsTestSupport.h"
#include "tests/support/StageTestSupport.h"

struct SlotsSceneTest : StageTest, SlotsState {
    Ptr<HXSlotsGameScene> scene;
    void SetUp() override {
        SlotsState::open();
        openView(GRUMBO_RESOURCES);
        if (HasFatalFailure()) return;
        loadSheets();
        scene = HXSlotsGameScene::node();
        ASSERT_TRUE(scene && scene->gameLayer());
        QKDirector::sharedDirector()->pushScene(scene.get());
        QKDirector::sharedDirector()->drawScene();  // the push takes effect
        ASSERT_TRUE(machine()->isRunning());
    }
    void TearDown() override {
        Ptr<QKScene> s = scene;
        scene = nullptr;
        closeRunningScene(s);
        closeStage();
        SlotsState::close();
    }
    static void frame() { QKScheduler::sharedScheduler()->tick(1.0f / 60); }
    static void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) frame();
    }
    HXSlotsGameLayer* machine() { return scene->gameLayer(); }
};

struct BonusScreenTest : StageTest, SlotsState {
    Ptr<QKScene> scene;
    Ptr<HXBonusBoxesGameLayer> screen;
    void SetUp() override {
        SlotsState::open();
        openView(GRUMBO_RESOURCES);
        if (HasFatalFailure()) return;
        HXPTMRatio = 15;
        for (const char* sheet : {"DailyBonus", "GrumboSlots"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(
                std::string(sheet) + ".plist", std::string(sheet) + ".png");
        DailyBonusManager::purgeSharedManager();
        scene = QKScene::node();
        scene->onEnter();
    }
    void TearDown() override {
        screen = nullptr;
        closeRunningScene(scene);
        AutoreleasePool::drain();
        DailyBonusManager::purgeSharedManager();
        closeStage();
        SlotsState::close();
    }
    // Frames as the frame loop runs them: chips that are done let go of themselves in the pool.
    static void frame() {
        QKScheduler::sharedScheduler()->tick(1.0f / 60);
        AutoreleasePool::drain();
    }
    static void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) frame();
    }
};
