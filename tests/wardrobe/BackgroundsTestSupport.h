// The backgrounds' stage: the six backgrounds' sheets, a game layer to hang them on, and a
// wall clock set by hand.
#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "engine/QKSpriteFrameCache.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "tests/support/StageTestSupport.h"
#include "tests/support/TempDir.h"
#include "wardrobe/HXFonLoader.h"

struct BackgroundsTest : StageTest {
    TempDir data{"grumbo-backgrounds"};
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(0);

    void SetUp() override {
        Clock::setShared(clock);
        UserDefaults::setDataDirectory(data.path());
        openView(GRUMBO_RESOURCES);
        if (HasFatalFailure()) return;
        for (const char* sheet : {"FonBox", "FonWallpaper", "FonOffice", "FonShabbyBox", "FonSweetSpot", "FonIndDay2"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist",
                                                                                   std::string(sheet) + ".png");
        openWorld();
    }
    void TearDown() override {
        HXFonLoader::purgeLoader();
        layer = nullptr;
        closeStage();
        Clock::setShared(nullptr);
    }
    // The wall clock at a local time of day.
    void setLocalTime(int h, int m) {
        struct tm t {};
        t.tm_year = 126, t.tm_mon = 11, t.tm_mday = 27, t.tm_hour = h, t.tm_min = m, t.tm_isdst = -1;
        clock->setWallTime(static_cast<double>(mktime(&t)));
    }
};
