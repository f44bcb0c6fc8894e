// The backgrounds and their loader on a game layer: switching, the tint kept across a
// switch, bad names, the office clock and the places of the decorations.
#include <gtest/gtest.h>

#include <ctime>

#include "engine/QKSpriteFrameCache.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "tests/wardrobe/BackgroundsTestSupport.h"
#include "wardrobe/HXFonLoader.h"
#include "wardrobe/HXFonOffice.h"

namespace {
// Exercises the loader's switching rules on the fixture's layer, then the office clock's angles on
// a background built without the loader. The listener collects the name carried by each
// notification, so a test can count the switches as well as see the last one. The loader, the
// notification centre and the user defaults are shared objects, which is why the observer is
// removed before its listener goes away.
struct Listener : Object {
    std::vector<std::string> names;
    void heard(Notification* n) { names.push_back(n->object().asString()); }
};
}  // namespace

TEST_F(BackgroundsTest, SwitchingStoresTheNameKeepsTheTintAndIgnoresTheSameChoice) {
    auto listener = make<Listener>();
    // The callback captures a plain pointer, so registering it does not keep the listener alive;
    // it must be removed while the listener still exists.
    Listener* l = listener.get();
    NotificationCenter::defaultCenter().addObserver(l, HXFonLoader::kNewFonNotification,
                                                    [l](Notification* n) { l->heard(n); });
    HXFonLoader* loader = HXFonLoader::sharedFonLoader();
    loader->setNewFonWithName("HXFonBox");
    ASSERT_TRUE(loader->currentFon());
    EXPECT_EQ(loader->currentFon()->parent(), layer.get());
    EXPECT_EQ(loader->currentFon()->zOrder(), -1);
    ASSERT_TRUE(loader->currentFon()->fonSprite()) << "the box picture is a frame";
    // Three different values, so the green 0.4 checked after every switch cannot come from a
    // mixed-up channel or from a default of 1.
    loader->currentFon()->setAmbientColor(qkColor4F{0.5f, 0.4f, 0.3f, 1});
    for (const char* cls : {"HXFonWallpaper", "HXFonShabbyBox", "HXFonSweetSpotBox", "HXFonIndDay2", "HXFonOffice"}) {
        SCOPED_TRACE(cls);
        loader->setNewFonWithName(cls);
        ASSERT_TRUE(loader->currentFon());
        EXPECT_EQ(loader->currentFon()->className(), cls);
        EXPECT_TRUE(loader->currentFon()->fonSprite());
        EXPECT_FLOAT_EQ(loader->currentFon()->ambientColor().g, 0.4f) << "the scene's tint stays";
        EXPECT_EQ(UserDefaults::standardUserDefaults()->stringForKey("fonName"), cls);
    }
    size_t fons = 0;
    // The comparison adds 1 for each child that is a background and 0 for the others.
    for (const Ptr<QKNode>& c : layer->children()) fons += dynamic_cast<HXFon*>(c.get()) != nullptr;
    EXPECT_EQ(fons, 1u) << "one background at a time";
    const size_t heard = listener->names.size();
    loader->setNewFonWithName("HXFonOffice");
    EXPECT_EQ(listener->names.size(), heard) << "the same choice again: nothing";
    // One notification for the box and five from the loop. Being an ASSERT, it also keeps back()
    // from being called on an empty list.
    ASSERT_EQ(heard, 6u);
    EXPECT_EQ(listener->names.back(), "HXFonOffice");
    NotificationCenter::defaultCenter().removeObserver(listener.get());
}

TEST_F(BackgroundsTest, ANameOfNoBackgroundShowsTheBoxLogged) {
    HXFonLoader* loader = HXFonLoader::sharedFonLoader();
    // Covers an empty name, an unknown class, a class that is no background and the base class
    // itself.
    for (const char* bad : {"", "HXFonNoSuch", "QKSprite", "HXFon"}) {
        SCOPED_TRACE(bad);
        // Moving to another background first makes the fallback visible; otherwise the box from
        // the round before would pass the check by itself.
        loader->setNewFonWithName("HXFonWallpaper");
        // Capture starts after the good switch, so it holds just what the bad name logs.
        LogCapture log;
        loader->setNewFonWithName(std::string(bad));
        ASSERT_TRUE(loader->currentFon());
        EXPECT_EQ(loader->currentFon()->className(), "HXFonBox");
        EXPECT_TRUE(log.contains("names no background")) << log.text();
    }
    // The box is still current from the last round, and a null name must end with it too.
    loader->setNewFonWithName(nullptr);
    EXPECT_EQ(loader->currentFonName(), "HXFonBox");
}

TEST_F(BackgroundsTest, TheOfficeClockShowsWholeHoursAndMinutesAndRunsOnlyOnStage) {
    // Set before the office is made, because its hands are read with no update in between.
    setLocalTime(13, 45);
    auto office = make<HXFonOffice>();
    ASSERT_TRUE(office->clock());
    EXPECT_FLOAT_EQ(office->clock()->hour()->rotation(), 390);
    EXPECT_FLOAT_EQ(office->clock()->min()->rotation(), 270);
    EXPECT_EQ(office->clock()->hour()->anchorPoint(), Point(0.5f, 0));
    setLocalTime(13, 59);
    // This office is on no stage, so the hands are moved by a direct call. The minute hand goes to
    // 59 * 6 = 354, while the hour hand stays at 13 * 30 = 390 and does not creep towards two
    // o'clock.
    office->clock()->updateArrows();
    EXPECT_FLOAT_EQ(office->clock()->hour()->rotation(), 390) << "still one o'clock";
    EXPECT_FLOAT_EQ(office->clock()->min()->rotation(), 354);
    // Scale 1 (this stage): the clock and the decorations at their scale-1 places.
    EXPECT_EQ(HXFonOffice::clockPosition(), Point(210, 240));
    EXPECT_EQ(HXFon::positionForDecorationFrame("Curtain_LEFT.png"), Point(71, 294));
    EXPECT_EQ(HXFon::positionForDecorationFrame("Curtain_RIGHT.png"), Point(408, 293));
    EXPECT_EQ(HXFon::positionForDecorationFrame("Pennants.png"), Point(240, 290));
    EXPECT_EQ(HXFon::positionForDecorationFrame("Curtain_TOP.png"), Point(240, 296));
}
