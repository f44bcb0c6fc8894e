// The slot machine's tests: a saved state of their own, the built resources, and a random
// source that answers a script of values in [0, 1) before falling back to a seeded engine.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <random>

#include "core/HXGlobalStatistic.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSpriteFrameCache.h"
#include "minigames/HXSlotsManager.h"
#include "platform/UserDefaults.h"
#include "tests/support/TempDir.h"

// Raw 32-bit draws: at(x) is the draw a value x in [0, 1) comes from, an index i is the draw i.
struct ScriptedRandom {
    std::deque<uint32_t> script;
    std::mt19937 fallback{7};
    uint32_t operator()() {
        if (script.empty()) return fallback();
        const uint32_t v = script.front();
        script.pop_front();
        return v;
    }
    static uint32_t at(double x) { return static_cast<uint32_t>(std::min(x, 0.9999999) * 4294967296.0); }
    void push(std::initializer_list<uint32_t> values) { script.insert(script.end(), values); }
};

// The saved state and resources of a slots test (a part of its fixture).
struct SlotsState {
    TempDir data{"grumbo-slots"};
    std::string previousResources;
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();

    void open() {
        UserDefaults::setDataDirectory(data.path());
        UserDefaults::resetStandardUserDefaults();
        HXGlobalStatistic::purgeSharedStatistic();
        previousResources = QKBundle::resourceDirectory();
        QKBundle::setResourceDirectory(GRUMBO_RESOURCES);
        QKFileCache::sharedFileCache()->removeAllObjects();
    }
    void close() {
        HXGlobalStatistic::purgeSharedStatistic();
        QKFileCache::sharedFileCache()->removeAllObjects();
        QKBundle::setResourceDirectory(previousResources);
        UserDefaults::resetStandardUserDefaults();
    }
    UserDefaults* defaults() { return UserDefaults::standardUserDefaults(); }
    // The machine's sheets (a view must be open).
    static void loadSheets() {
        for (const char* sheet : {"GrumboSlots", "GrandPrix"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(
                std::string(sheet) + ".plist", std::string(sheet) + ".png");
    }
    // A manager on the shipped catalogue (or a fixture file) with the scripted source.
    Ptr<HXSlotsManager> manager(const std::string& catalogue = "") {
        Ptr<HXSlotsManager> m = make<HXSlotsManager>();
        m->init();
        if (!catalogue.empty()) m->loadCatalogue(catalogue);
        auto source = random;
        m->setRandomSource([source] { return (*source)(); });
        return m;
    }
    static void win(HXSlotsManager* m, const std::string& element, size_t cards) {
        const HXSlotsManager::Element* e = m->element(element);
        ASSERT_TRUE(e);
        for (size_t i = 0; i < cards; ++i) m->fillUpCollectionWithCard(e->cards[i].id);
    }
};

struct SlotsModelTest : ::testing::Test, SlotsState {
    void SetUp() override { open(); }
    void TearDown() override { close(); }
};
