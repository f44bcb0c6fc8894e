// The menus' widgets on a headless stage: the stage of the play-field tests (480 x 320,
// scale 1, physics world, game layer, private scheduler) reading the built resources with
// the menu fixture catalogue of tests/ui/data over them, the widgets' sheet loaded, a
// running scene to put widgets on (so that layers take touches), touches through the
// dispatcher, and frames of 1/60 s on both schedulers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "core/HXElementsLoader.h"
#include "core/HXGlobalStatistic.h"
#include "economy/InAppPurchaseManager.h"
#include "engine/QKLayer.h"
#include "engine/QKScene.h"
#include "engine/QKTouchDispatcher.h"
#include "platform/Clock.h"
#include "platform/GameSettings.h"
#include "platform/Reachability.h"
#include "platform/UserDefaults.h"
#include "ui/HXMenuItemCell.h"
#include "tests/support/ResourceFolderSupport.h"
#include "tests/support/StageTestSupport.h"
#include "tests/support/TempDir.h"

inline const std::string& menuResourceFolder() {
    static const std::string folder = builtResourcesWithCatalogue("cells", GRUMBO_TEST_DATA "/catalogue");
    return folder;
}

// A layer under the widgets that takes every touch that reaches it at its priority, counting them.
class TouchFloor : public QKLayer {
public:
    explicit TouchFloor(int priority = 100) : priority_(priority) { setIsTouchEnabled(true); }
    int touches = 0;
    void registerWithTouchDispatcher() override {
        QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, priority_, true);
    }
    bool touchBeganWithEvent(QKTouch*, QKEvent*) override {
        ++touches;
        return true;
    }

private:
    int priority_;
};

struct CellTest : StageTest {
    static constexpr float kDt = 1.0f / 60;
    Ptr<QKScene> scene;
    std::map<long, Ptr<QKTouch>> touches;
    double touchTime = 10;
    TempDir data{"grumbo-cells-data"};  // the saved state of this test alone
    std::string dataDir = data.path();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();

    void SetUp() override {
        HXPTMRatio = 15;
        Clock::setShared(clock);
        openView(menuResourceFolder());
        if (HasFatalFailure()) return;
        openWorld();
        if (HasFatalFailure()) return;
        actions = make<QKActionManager>(scheduler.get());
        NSObjectScheduling::setSchedulerActionManager(scheduler.get(), actions.get());
        UserDefaults::setDataDirectory(dataDir);
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("MenuCells.plist",
                                                                                         "MenuCells.png");
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("HUD.plist", "HUD.png");
        GameSettings::shared().loadFile(menuResourceFolder() + "/GameSettings.plist");
        InAppPurchaseManager::purgeSharedManager();
        scene = QKScene::node();
        scene->onEnter();
    }
    void TearDown() override {
        touches.clear();
        closeRunningScene(scene);
        InAppPurchaseManager::purgeSharedManager();
        Reachability::setStatusOverride(std::nullopt);
        HXMenuItemCell::purgeScaledIconCache();
        HXElementsLoader::purgeSharedLoader();
        if (layer) layer->cleanup();
        layer = nullptr;
        HXGlobalStatistic::purgeSharedStatistic();
        closeStage();
        Clock::setShared(nullptr);
    }

    // Frames of 1/60 s: the director's scheduler (node actions) and the private one (delayed calls).
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
            touchTime += kDt;
            clock->advance(kDt);
        }
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    // A touch at a surface point (origin bottom-left) through the dispatcher.
    void down(long id, Point p) { dispatch(id, p, QKTouchPhase::Began); }
    void move(long id, Point p) { dispatch(id, p, QKTouchPhase::Moved); }
    void up(long id, Point p) {
        dispatch(id, p, QKTouchPhase::Ended);
        touches.erase(id);
    }
    void tap(Point p) {
        down(1, p);
        up(1, p);
    }

private:
    void dispatch(long id, Point p, QKTouchPhase phase) {
        const Point inView = QKDirector::sharedDirector()->convertToUI(p);
        Ptr<QKTouch>& touch = touches[id];
        if (!touch) touch = make<QKTouch>(id, inView, touchTime);
        else touch->moveTo(inView, touchTime);
        touch->setPhase(phase);
        auto event = make<QKEvent>();
        event->timestamp = touchTime;
        event->allTouches = {touch};
        QKTouchSet set{touch};
        QKTouchDispatcher* d = QKTouchDispatcher::sharedDispatcher();
        if (phase == QKTouchPhase::Began) d->touchesBeganWithEvent(set, event);
        else if (phase == QKTouchPhase::Moved) d->touchesMovedWithEvent(set, event);
        else d->touchesEndedWithEvent(set, event);
    }
};
