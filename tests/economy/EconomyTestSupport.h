// The economy on a headless stage: the built resources (the bank and menu sheets loaded), a
// data folder of its own, a manual clock, the store's settings (every pack priced, in
// dollars) and Wi-Fi. Frames of 1/60 s tick the director's scheduler, drain the main queue
// (the store's answers) and run the platform's delayed calls (the refresh cycle).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "audio/HXAudioPlayer.h"
#include "core/HXGlobalStatistic.h"
#include "economy/InAppPurchaseManager.h"
#include "engine/EAGLView.h"
#include "engine/QKActionManager.h"
#include "engine/QKDirector.h"
#include "engine/QKScene.h"
#include "engine/QKTouchDispatcher.h"
#include "platform/Clock.h"
#include "platform/DelayedPerform.h"
#include "platform/GameSettings.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "platform/StoreKit.h"
#include "platform/SystemAlert.h"
#include "platform/UserDefaults.h"
#include "tests/support/StageTestSupport.h"
#include "tests/support/TempDir.h"

// Records the notifications of some names, in order.
class NotificationLog : public Object {
public:
    std::vector<std::string> names;
    std::vector<Ptr<Notification>> notes;
    void listen(std::initializer_list<const char*> list) {
        for (const char* n : list)
            NotificationCenter::defaultCenter().addObserver(this, n, [this](Notification* note) {
                names.push_back(note->name());
                notes.push_back(note);
            });
    }
    ~NotificationLog() override { NotificationCenter::defaultCenter().removeObserver(this); }
};

struct EconomyTest : StageTest {
    static constexpr float kDt = 1.0f / 60;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    TempDir data{"grumbo-economy"};  // the saved state of this test alone
    std::string dataDir = data.path();
    Ptr<QKScene> scene;
    Ptr<Dictionary> settings = Dictionary::create();

    void SetUp() override {
        Clock::setShared(clock);
        openView(GRUMBO_RESOURCES);
        if (HasFatalFailure()) return;
        UserDefaults::setDataDirectory(dataDir);
        for (const char* sheet : {"Bank", "MenuCells", "Photo", "Pages"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(
                std::string(sheet) + ".plist", std::string(sheet) + ".png");
        settings->setObjectForKey("en_US", "StorePriceLocale");
        const char* prices[] = {"0.99", "2.99", "4.99", "9.99", "19.99", "0.99", "2.99", "4.99", "9.99", "19.99",
                                "0.99", "1.99", "4.99"};
        for (size_t i = 0; i < InAppPurchaseManager::packs().size(); ++i)
            settings->setObjectForKey(prices[i], std::string("StorePrice.") + InAppPurchaseManager::packs()[i].productIdentifier);
        applySettings();
        Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
        SKPaymentQueue::purgeDefaultQueue();
        InAppPurchaseManager::purgeSharedManager();
        scene = QKScene::node();
        scene->onEnter();
    }
    void TearDown() override {
        closeRunningScene(scene);
        InAppPurchaseManager::purgeSharedManager();
        SKPaymentQueue::purgeDefaultQueue();
        DelayedPerform::cancelAll();
        while (MainQueue::drain() > 0) {}
        // Count-ups still running would post into the next test.
        QKActionManager::sharedManager()->removeAllActions();
        HXGlobalStatistic::purgeSharedStatistic();
        Reachability::setStatusOverride(std::nullopt);
        GameSettings::shared().loadDictionary(Dictionary::create().get());
        closeStage();
        Clock::setShared(nullptr);
        std::filesystem::remove_all(dataDir);
    }

    void applySettings() { GameSettings::shared().loadDictionary(settings.get()); }
    void setSetting(const std::string& key, const std::string& value) {
        settings->setObjectForKey(value, key);
        applySettings();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock->advance(kDt);
            MainQueue::drain();
            DelayedPerform::runDue();
            QKScheduler::sharedScheduler()->tick(kDt);
        }
    }
    void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    // The store loaded and its products received.
    InAppPurchaseManager* openStore() {
        InAppPurchaseManager* store = InAppPurchaseManager::sharedManager();
        store->loadStore();
        frames(1);
        return store;
    }
    // A tap at a surface point (origin bottom-left) through the view, as a finger gives it.
    double touchTime = 1;
    void tap(Point p) {
        const Point inView = QKDirector::sharedDirector()->convertToUI(p);
        view->handlePlatformTouch(QKTouchPhase::Began, 1, inView, touchTime += 0.1);
        view->handlePlatformTouch(QKTouchPhase::Ended, 1, inView, touchTime += 0.1);
    }
    // The centre of a node in surface units.
    static Point centreOf(QKNode* node) {
        return node->parent() ? node->parent()->convertToWorldSpace(node->position()) : node->position();
    }
    // Answers the payment alert shown (Cancel 0, Buy 1).
    static bool answer(int button) { return SystemAlertCenter::shared().answerCurrentAlert(button); }
    static UserDefaults* defaults() { return UserDefaults::standardUserDefaults(); }
};
