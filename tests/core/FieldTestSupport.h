// The play field for the tests: a 480 x 320 headless view under the director (so that
// touches convert as on a phone), the physics world of the game, a game layer with its
// registry and caches, the private scheduler of objects that are not nodes, and a
// resource folder holding the fixture catalogue and the removal puff.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/HXElementsLoader.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXModHandler.h"
#include "core/HXObjectFactory.h"
#include "core/HXPhysicalParticlesCache.h"
#include "platform/NotificationCenter.h"
#include "tests/support/StageTestSupport.h"
#include "tests/support/TempDir.h"

// The fixture catalogue (tests/core/data/catalogue) beside the built puff art, once per run.
inline const std::string& fieldResourceFolder() {
    static const TempDir made("grumbo-field");
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        const fs::path dir = made.path();
        for (const auto& e : fs::directory_iterator(GRUMBO_TEST_DATA "/catalogue"))
            fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
        for (const char* f : {"ObjectsRemoveEmitter.plist", "ObjectsRemovePuff.png"})
            fs::copy_file(fs::path(GRUMBO_RESOURCES) / f, dir / f, fs::copy_options::overwrite_existing);
        return dir.string();
    }();
    return folder;
}

// Touch ids get their own views locations: a point on the surface (origin bottom-left).
inline Ptr<QKTouch> touchAt(long id, Point surface) {
    return make<QKTouch>(id, QKDirector::sharedDirector()->convertToUI(surface), 0.0);
}

struct FieldTest : StageTest {
    void SetUp() override {
        HXPTMRatio = 15;
        openView(fieldResourceFolder());
        if (HasFatalFailure()) return;
        openWorld();
        if (HasFatalFailure()) return;
        HXModHandler* motion = HXModHandler::sharedHandler();
        motion->setIsGravitationChangable(true);
        motion->setPreviosAcceleration(nullptr);
        motion->setGroundSide(0);
        motion->setSlowSoundSlowActionSlow(1, false, true);
    }

    void TearDown() override {
        HXPhysicalParticlesCache::sharedCache()->removeAllParticles();
        HXPhysicalParticlesCache::sharedCache()->setParticlesDefaultCacheSize();
        HXElementsLoader::purgeSharedLoader();
        layer->cleanup();  // its running actions hold it
        layer = nullptr;
        HXObjectFactory::purgeSharedFactory();
        HXGlobalStatistic::purgeSharedStatistic();  // made by asking for the main character
        closeStage();
    }

    HXGlobalGameObjectsCache* registry() const { return layer->gameObjectCache(); }
    // Frames of the private scheduler (shakes, light-particle containers).
    void tick(int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) scheduler->tick(dt);
    }
};
