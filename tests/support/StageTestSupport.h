// The headless stage both the play-field and the character fixtures stand on: a 480 x 320
// view under the director, a resource folder, the private scheduler of objects that are
// not nodes, the game's physics world and a game layer. A fixture opens the view, loads
// what it needs from its folder, opens the world, and closes the stage after taking its
// own things down.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "engine/EAGLView.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionManager.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKScene.h"
#include "engine/QKScheduler.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTextureCache.h"
#include "engine/QKTouchDispatcher.h"
#include "platform/Clock.h"
#include "platform/GLContext.h"

// Takes down a running scene a test put up (exited, cleaned up, children gone) and the touch
// delegates its layers left with the dispatcher.
inline void closeRunningScene(Ptr<QKScene>& scene) {
    if (scene) {
        scene->onExit();
        scene->cleanup();
        scene->removeAllChildrenWithCleanup(true);
    }
    scene = nullptr;
    QKTouchDispatcher::sharedDispatcher()->removeAllDelegates();
}

struct StageTest : ::testing::Test {
    GLContextFactory previousFactory;
    std::string previousResources;
    Ptr<EAGLView> view;
    Ptr<HXPhysicsWorld> physics;
    Ptr<QKScheduler> scheduler;
    Ptr<QKActionManager> actions;
    Ptr<HXGameLayer> layer;
    float savedRatio = HXPTMRatio;

    // The view under the director, reading resources from `folder` with an empty file cache.
    void openView(const std::string& folder) {
        // The random numbers a run starts with, whatever the tests before drew: a test plays
        // the same in a process of its own and after others.
        Random::seed(1);
        previousFactory = EAGLView::setContextFactory(headlessGLContextFactory());
        view = EAGLView::viewWithFramePixelFormatDepthFormatPreserveBackbuffer(Rect(0, 0, 480, 320), "RGBA8", 0, false);
        ASSERT_TRUE(view) << "a headless GL surface is needed";
        auto* director = static_cast<QKDirectorIOS*>(QKDirector::sharedDirector());
        director->setOpenGLView(view.get());
        director->setDeviceOrientation(1);
        director->setContentScaleFactor(1);  // a test that tries another scale leaves it behind
        previousResources = QKBundle::resourceDirectory();
        QKBundle::setResourceDirectory(folder);
        QKFileCache::sharedFileCache()->removeAllObjects();
    }

    // The private scheduler, the physics world and the game layer.
    void openWorld() {
        scheduler = make<QKScheduler>();
        actions = make<QKActionManager>();
        NSObjectScheduling::setSchedulerActionManager(scheduler.get(), actions.get());
        physics = make<HXPhysicsWorld>();
        ASSERT_TRUE(physics->initWithWindowSizeInsetsBottomLeftTopRight(Size(480, 320), 1.9f, 0.1f, 0.1f, 0.1f));
        layer = HXGameLayer::node();
        ASSERT_TRUE(layer);
    }

    // The doll off the stage and out of the statistic, its bodies let go of their sprites.
    static void removeDoll(Ptr<NewGrumbo>& grumbo) {
        HXGlobalStatistic::sharedStatistic()->setGrumbo(nullptr);
        if (grumbo) {
            grumbo->removeBodiesUserData();
            grumbo->removeFromParentAndCleanup(true);
        }
        grumbo = nullptr;
    }

    // After the fixture has let go of the layer: the world, the caches and the view, and
    // the resource folder, GL context factory and points-per-metre ratio as they were.
    void closeStage() {
        physics = nullptr;
        NSObjectScheduling::setSchedulerActionManager(nullptr, nullptr);
        QKFileCache::sharedFileCache()->removeAllObjects();
        QKSpriteFrameCache::purgeSharedSpriteFrameCache();
        QKTextureCache::purgeSharedTextureCache();
        QKBundle::setResourceDirectory(previousResources);
        QKDirector::purgeSharedDirector();
        view = nullptr;
        EAGLView::setContextFactory(previousFactory);
        HXPTMRatio = savedRatio;
    }
};
