// The progression layer's tests: a data folder of their own for the user defaults, a
// resource folder each test fills with the property lists it needs (a small catalogue,
// names, backgrounds and costumes by default), a manual clock, and the private scheduler
// pair that runs the delayed calls of objects that are not nodes.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/HXGlobalStatistic.h"
#include "economy/HXAnimationManager.h"
#include "economy/progression/HXMissionFactory.h"
#include "economy/progression/HXMissionManager.h"
#include "economy/progression/HXMissionTimeValue.h"
#include "economy/progression/HXMissionValue.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionManager.h"
#include "engine/QKFileUtils.h"
#include "engine/QKScheduler.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/PropertyList.h"
#include "platform/StateDump.h"
#include "platform/UserDefaults.h"

// Builds property-list values briefly: D({{"k", v}, ...}), A({v, ...}).
inline Value D(std::initializer_list<std::pair<const char*, Value>> entries) {
    Ptr<Dictionary> d = Dictionary::create();
    for (const auto& [k, v] : entries) d->setObjectForKey(v, k);
    return Value(d);
}
inline Value A(std::initializer_list<Value> items) { return Value(Array::create(std::vector<Value>(items))); }

// Hears the completions, one entry a call.
struct RecordingMissionsDelegate : HXMissionManagerDelegate {
    std::vector<Ptr<Array>> completed;
    std::vector<Ptr<Dictionary>> infos;
    void missionsCompletedWithInfo(Array* c, Dictionary* i) override {
        completed.push_back(Ptr<Array>(c));
        infos.push_back(Ptr<Dictionary>(i));
    }
};

class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        static int serial = 0;
        const std::string base = (fs::temp_directory_path() / ("grumbo-progression-" + std::to_string(::getpid()) + "-" +
                                                                std::to_string(++serial)))
                                     .string();
        data_ = base + "/data";
        resources_ = base + "/resources";
        fs::remove_all(base);
        fs::create_directories(data_);
        fs::create_directories(resources_);
        base_ = base;
        MainQueue::setMainThread();
        previousResources_ = QKBundle::resourceDirectory();
        QKBundle::setResourceDirectory(resources_);
        QKFileCache::sharedFileCache()->removeAllObjects();
        UserDefaults::setDataDirectory(data_);
        clock_ = std::make_shared<ManualClock>(100.0, 1.8e9);
        Clock::setShared(clock_);
        Random::seed(7);
        scheduler_ = make<QKScheduler>();
        actions_ = make<QKActionManager>(scheduler_.get());
        NSObjectScheduling::setSchedulerActionManager(scheduler_.get(), actions_.get());
        purge();
        write("items.plist", D({{"Firearms", A({D({{"itemID", "Pistol"}}), D({{"itemID", "Barrett"}})})},
                                {"Explosives", A({D({{"itemID", "Mine"}}), D({{"itemID", "TNT"}})})},
                                {"Blades", A({D({{"itemID", "Buzzsaw"}})})}}));
        write("itemsRepresentation.plist", D({{"Pistol", D({{"itemName", "Pistol"}})},
                                              {"Barrett", D({{"itemName", "Sniper Rifle"}})},
                                              {"Mine", D({{"itemName", "Mine"}})}}));
        write("DecorMenu.plist", D({{"Fons", A({D({{"itemID", "HXFonBox"}, {"name", "Box"}}),
                                                D({{"itemID", "HXFonWallpaper"}, {"name", "Wallpaper"}})})}}));
        write("allAvaliableWardrobe.plist", D({{"WardrobeItems", A({})}}));
        write("wardrobe.plist", D({{"WardrobeItems", A({})}}));
    }
    void TearDown() override {
        purge();
        NSObjectScheduling::setSchedulerActionManager(nullptr, nullptr);
        Clock::setShared(nullptr);
        QKFileCache::sharedFileCache()->removeAllObjects();
        QKBundle::setResourceDirectory(previousResources_);
        UserDefaults::resetStandardUserDefaults();
        std::filesystem::remove_all(base_);
    }
    static void purge() {
        HXMissionFactory::purgeSharedMissionFactory();
        HXGlobalStatistic::purgeSharedStatistic();
        MainQueue::drain();
        HXAnimationManager::purgeSharedManager();
    }
    // A resource of the test's folder (read afresh: the file cache is emptied).
    void write(const std::string& name, const Value& root) {
        ASSERT_TRUE(plist::writeFile(root, resources_ + "/" + name));
        QKFileCache::sharedFileCache()->removeAllObjects();
        HXMissionFactory::purgeSharedMissionFactory();
    }
    // "Missions.plist" of one category holding these missions.
    void writeMissions(const Value& missions) { write("Missions.plist", D({{"Test", missions}})); }
    // The end of one run and the start of the next on the same data.
    void nextRun() {
        UserDefaults::standardUserDefaults()->synchronize();
        purge();
        UserDefaults::resetStandardUserDefaults();
    }
    Ptr<HXMissionManager> makeManager(HXMissionManagerDelegate* delegate = nullptr) {
        Ptr<HXMissionManager> m = make<HXMissionManager>();
        m->setDelegate(delegate);
        m->init();
        return m;
    }
    static UserDefaults* defaults() { return UserDefaults::standardUserDefaults(); }
    // The key of each current mission, in slot order.
    static std::vector<std::string> keys(HXMissionManager* m) {
        std::vector<std::string> out;
        Ptr<Array> missions = m->currentMissions();
        for (const Value& v : *missions) out.push_back(v.objectAs<HXMission>()->missionKey());
        return out;
    }
    void tick(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) scheduler_->tick(1.0f / 60);
    }

    std::string base_, data_, resources_, previousResources_;
    std::shared_ptr<ManualClock> clock_;
    Ptr<QKScheduler> scheduler_;
    Ptr<QKActionManager> actions_;
};
