// The player state's tests: a fresh data folder for the user defaults and the game
// service, the start-up fixture resources (tests/core/data/start), and a private
// scheduler pair for the delayed calls of objects that are not nodes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/HXGlobalStatistic.h"
#include "economy/DailyBonusManager.h"
#include "economy/HXAnimationManager.h"
#include "economy/InAppPurchaseManager.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKFileUtils.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/DelayedPerform.h"
#include "platform/GameService.h"
#include "platform/GameSettings.h"
#include "platform/Links.h"
#include "platform/MainQueue.h"
#include "platform/Reachability.h"
#include "platform/UserDefaults.h"
#include "ui/HXMiniHelp.h"

class StartFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        static int serial = 0;
        dir_ = (fs::temp_directory_path() / ("grumbo-start-" + std::to_string(::getpid()) + "-" + std::to_string(++serial)))
                   .string();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        MainQueue::setMainThread();
        previousResources_ = QKBundle::resourceDirectory();
        QKBundle::setResourceDirectory(GRUMBO_TEST_DATA "/start");
        QKFileCache::sharedFileCache()->removeAllObjects();
        UserDefaults::setDataDirectory(dir_);
        GameService::shared().reload();
        GameService::shared().setFailsReports(false);
        Application::shared().infoDictionary()->setObjectForKey("1.0", "CFBundleVersion");
        Ptr<Dictionary> settings = Dictionary::create();
        settings->setObjectForKey("123", GameSettings::kAppStoreID);
        settings->setObjectForKey("https://store.test/app/id%@/reviews", GameSettings::kStoreReviewURL);
        settings->setObjectForKey("https://store.test/lookup?id=%@", GameSettings::kStoreLookupURL);
        settings->setObjectForKey("https://store.test/app/id%@", GameSettings::kStoreAppURL);
        settings->setObjectForKey("0.99", "StorePrice.QLMWX1000BB");  // the store sells a pack once it answers
        settings->setObjectForKey("e6b2d3a1-9f04-4c7e-8a15-3b7c9d0e4f28", GameSettings::kOfferWallFirstKnockOutActionID);
        GameSettings::shared().loadDictionary(settings.get());
        Links::resetOpenedURLs();
        purgeSingletons();
        scheduler_ = make<QKScheduler>();
        actions_ = make<QKActionManager>(scheduler_.get());
        NSObjectScheduling::setSchedulerActionManager(scheduler_.get(), actions_.get());
    }
    void TearDown() override {
        purgeSingletons();
        NSObjectScheduling::setSchedulerActionManager(nullptr, nullptr);
        Reachability::setStatusOverride(std::nullopt);
        QKFileCache::sharedFileCache()->removeAllObjects();
        QKBundle::setResourceDirectory(previousResources_);
        UserDefaults::resetStandardUserDefaults();
        std::filesystem::remove_all(dir_);
    }
    static void purgeSingletons() {
        HXGlobalStatistic::purgeSharedStatistic();
        MainQueue::drain();
        HXAnimationManager::purgeSharedManager();
        InAppPurchaseManager::purgeSharedManager();
        DailyBonusManager::purgeSharedManager();
        HXMiniHelp::purgeSharedHelp();
    }
    // The end of one run of the program and the start of the next, on the same data.
    void nextRun() {
        HXGlobalStatistic::waitForBackgroundReports();
        MainQueue::drain();
        defaults()->synchronize();
        purgeSingletons();
        UserDefaults::resetStandardUserDefaults();
    }
    // Runs the private scheduler for a while (delayed calls of the player state).
    void tick(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) scheduler_->tick(1.0f / 60);
    }
    // Lets the background reports finish and their answers arrive.
    static void settleReports() {
        HXGlobalStatistic::waitForBackgroundReports();
        MainQueue::drain();
    }
    static HXGlobalStatistic* state() { return HXGlobalStatistic::sharedStatistic(); }
    static UserDefaults* defaults() { return UserDefaults::standardUserDefaults(); }
    static size_t arrayCount(const char* key) {
        Array* a = defaults()->arrayForKey(key);
        return a ? a->count() : 0;
    }
    static bool arrayHas(const char* key, const std::string& s) {
        Array* a = defaults()->arrayForKey(key);
        return a && a->contains(Value(s));
    }
    // Writes a save as an earlier run (or another version) left it.
    void writeSave(const Dictionary& values) {
        Ptr<UserDefaults> file = make<UserDefaults>(dir_ + "/UserDefaults.plist");
        for (const auto& [k, v] : values) file->setObjectForKey(v, k);
        ASSERT_TRUE(file->synchronize());
        UserDefaults::resetStandardUserDefaults();
    }

    std::string dir_;
    std::string previousResources_;
    Ptr<QKScheduler> scheduler_;
    Ptr<QKActionManager> actions_;
};

// The same on a clock of its own, at 0 until the test moves it (clock_); the delayed calls left at
// the end are dropped.
class StartFixtureOnAClock : public StartFixture {
protected:
    void SetUp() override {
        StartFixture::SetUp();
        clock_ = std::make_shared<ManualClock>(0.0);
        Clock::setShared(clock_);
    }
    void TearDown() override {
        DelayedPerform::cancelAll();
        Clock::setShared(nullptr);
        StartFixture::TearDown();
    }

    std::shared_ptr<ManualClock> clock_;
};
