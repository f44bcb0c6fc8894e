// The backgrounds as the player sees them once picked on the decor page: each one's picture
// centred on the screen behind the stage with its mirror images all round, the help colours
// that suit it, the bullet holes it takes; and the office clock's place on every device.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Device.h"
#include "platform/StateDump.h"
#include "tests/support/ShowRecorder.h"
#include "tests/wardrobe/BackgroundsTestSupport.h"
#include "ui/HXMiniHelp.h"
#include "wardrobe/HXFonLoader.h"
#include "wardrobe/HXFonOffice.h"

namespace {
// Picks backgrounds through the shared loader, or builds the office directly, and compares what is
// drawn, the shared help colours and the state dump with tables of expected values. Drawn places
// come from a single recorder sample, since the pictures stand still. Device profile, content
// scale and help colours are global, so the tests set them before the background is made, and the
// device test puts its own changes back at the end. Colours are turned into vectors of ints to
// match the tables and to print as numbers when a check fails.
std::vector<int> backgroundShowRGB(qkColor3B c) { return {c.r, c.g, c.b}; }
}  // namespace

// Adds nothing to the fixture; the derived type gives these tests a suite name of their own.
struct BackgroundShowsTest : BackgroundsTest {};

TEST_F(BackgroundShowsTest, EachBackgroundShowsItsPictureCentredWithMirrorsAllRoundAndSetsItsHelpColours) {
    struct Background {
        const char* cls;
        const char* frame;
        std::vector<int> help, noMoney;
    } backgrounds[] = {
        {"HXFonWallpaper", "Wallpaper.png", {255, 255, 255}, {255, 255, 255}},
        {"HXFonBox", "Box.png", {0, 0, 0}, {255, 255, 255}},
        {"HXFonShabbyBox", "BG_ShabbyCardboard.png", {0, 0, 0}, {255, 255, 255}},
        {"HXFonIndDay2", "BG_IndependenceDay2.png", {255, 255, 255}, {255, 255, 255}},
        {"HXFonSweetSpotBox", "SweetSpot.png", {0, 0, 0}, {255, 255, 255}},
        {"HXFonOffice", "Office.png", {255, 255, 255}, {255, 255, 255}},
    };
    HXFonLoader* loader = HXFonLoader::sharedFonLoader();
    const Point centre = QKDirector::sharedDirector()->winCenter();
    for (const Background& b : backgrounds) {
        SCOPED_TRACE(b.cls);
        // The help colours of the one before, so that each background is seen to set its own.
        HXMiniHelp::sharedHelp()->setMainColor(qkColor3B{10, 20, 30});
        HXMiniHelp::sharedHelp()->setNoMoneyColor(qkColor3B{10, 20, 30});
        loader->setNewFonWithName(b.cls);
        HXFon* fon = loader->currentFon();
        ASSERT_TRUE(fon);
        EXPECT_EQ(backgroundShowRGB(HXMiniHelp::sharedHelp()->mainColor()), b.help);
        EXPECT_EQ(backgroundShowRGB(HXMiniHelp::sharedHelp()->noMoneyColor()), b.noMoney);
        EXPECT_TRUE(fon->barretHolesCanBePlaced());
        // A new recorder for each background keeps the tracks of the one before out of the search
        // by frame name.
        ShowRecorder look(layer.get());
        look.sample();
        const ShowTrack* picture = look.trackOf(fon->fonSprite());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->name, b.frame);
        EXPECT_TRUE(picture->first().shown);
        EXPECT_NEAR(picture->first().at.x, centre.x, 0.01f);
        EXPECT_NEAR(picture->first().at.y, centre.y, 0.01f);
        EXPECT_EQ(look.trackOf(fon)->first().z, -1) << "behind the stage";
        // Its mirror images stand edge to edge round it, behind it, flipped so that each edge
        // meets its own reflection: the screen shows no black when the stage shakes.
        const Rect box = picture->first().box;
        int mirrors = 0;
        // The mirrors use the same frame as the picture, so the search returns the picture too and
        // it has to be skipped.
        for (const ShowTrack* t : look.tracks(b.frame)) {
            if (t == picture) continue;
            ++mirrors;
            auto* m = dynamic_cast<QKSprite*>(t->node.get());
            // As children of the picture, the mirrors move along with it.
            ASSERT_TRUE(m && m->parent() == fon->fonSprite());
            const Rect r = t->first().box;
            // Gives the mirror's cell in a grid of picture-sized tiles, with the picture at 0,0.
            // For a box 480 wide at x = 0, a mirror at -480 is column -1. Rounding finds the
            // nearest cell, and the checks below then demand that the mirror stands exactly on it.
            const float columns = std::round((r.origin.x - box.origin.x) / box.size.width);
            const float rows = std::round((r.origin.y - box.origin.y) / box.size.height);
            EXPECT_NEAR(r.origin.x, box.origin.x + columns * box.size.width, 0.01f);
            EXPECT_NEAR(r.origin.y, box.origin.y + rows * box.size.height, 0.01f);
            EXPECT_NEAR(r.size.width, box.size.width, 0.01f);
            EXPECT_NEAR(r.size.height, box.size.height, 0.01f);
            // A mirror beside the picture is flipped only sideways, one above or below only upside
            // down, and a corner one both ways.
            EXPECT_EQ(m->flipX(), columns != 0) << columns << "," << rows;
            EXPECT_EQ(m->flipY(), rows != 0) << columns << "," << rows;
            EXPECT_LT(t->first().z, 0) << "behind the picture";
            EXPECT_TRUE(std::fabs(columns) <= 1 && std::fabs(rows) <= 1 && (columns != 0 || rows != 0));
        }
        // Three columns by three rows, less the picture itself.
        EXPECT_EQ(mirrors, 8) << "one on each side and corner";
    }
}

TEST_F(BackgroundShowsTest, TheOfficeClockHangsInItsPlaceOnEveryDevice) {
    struct Device {
        const char* profile;  // "" for the stage's own, at content scale 1
        float scale;
        // The phone's place is the scale 1 place doubled, 210,240 becoming 420,480. The 4-inch
        // phone moves it 110 further right, and the tablet has a place of its own.
        Point clock;
    } devices[] = {
        {"", 1, {210, 240}}, {"tablet", 2, {475, 505}}, {"phone-4inch", 2, {530, 480}}, {"phone", 2, {420, 480}}};
    const DeviceProfile saved = DeviceProfile::current();
    for (const Device& d : devices) {
        SCOPED_TRACE(d.profile);
        // A row without a profile leaves the current one alone, so it has to stay first: a profile
        // set by one row remains until the next row sets another.
        if (*d.profile) {
            const DeviceProfile* p = DeviceProfile::named(d.profile);
            ASSERT_TRUE(p);
            DeviceProfile::setCurrent(*p);
        }
        // Device and scale must be in place before the office is made, because the clock's
        // position is read right after construction with no later layout call.
        QKDevice::resetCurrentDevice();
        QKDirector::sharedDirector()->setContentScaleFactor(d.scale);
        auto office = make<HXFonOffice>();
        ASSERT_TRUE(office->clock() && office->fonSprite());
        EXPECT_EQ(office->clock()->parent(), office->fonSprite()) << "on the picture";
        EXPECT_EQ(office->clock()->position(), d.clock);
        // The hands turn about the middle of their lower ends, under the hub.
        HXOfficeClock* clock = office->clock();
        // The order of the children is also the drawing order, so the dot comes last and covers
        // the ends of the hands.
        ASSERT_EQ(clock->children().size(), 3u);
        EXPECT_EQ(clock->children()[0].get(), clock->hour());
        EXPECT_EQ(clock->children()[1].get(), clock->min());
        EXPECT_EQ(clock->children()[2].get(), clock->dot());
        EXPECT_EQ(clock->hour()->anchorPoint(), Point(0.5f, 0));
        EXPECT_EQ(clock->min()->anchorPoint(), Point(0.5f, 0));
        EXPECT_EQ(clock->dot()->anchorPoint(), Point(0.5f, 0.5f));
    }
    DeviceProfile::setCurrent(saved);
    QKDevice::resetCurrentDevice();
    // The scale is not saved like the profile; 1 is what the stage runs at, as in the first row.
    QKDirector::sharedDirector()->setContentScaleFactor(1);
}

TEST_F(BackgroundShowsTest, TheDumpTellsTheBackgroundItsPictureAndTheOfficeClocksHands) {
    // The time is set before the office is made. At 13:45 the hour hand stands at 13 * 30 = 390
    // and the minute hand at 45 * 6 = 270; the dump gives the angle without taking off the full
    // turn.
    setLocalTime(13, 45);
    // The layer has to be running for the clock to be reported as running below; onExit at the end
    // matches this call.
    layer->onEnter();
    HXFonLoader::sharedFonLoader()->setNewFonWithName("HXFonOffice");
    nlohmann::json j = StateDump::collect()["background"];
    EXPECT_EQ(j["class"], "HXFonOffice");
    EXPECT_EQ(j["frame"], "Office.png");
    EXPECT_EQ(j["pictureShown"], true);
    EXPECT_EQ(j["z"], -1);
    EXPECT_EQ(j["ambientColor"], nlohmann::json::array({1, 1, 1, 1}));
    EXPECT_EQ(j["bulletHoles"], true);
    EXPECT_EQ(j["clock"]["hour"], 390);
    EXPECT_EQ(j["clock"]["minute"], 270);
    EXPECT_EQ(j["clock"]["position"], nlohmann::json::array({210, 240}));
    EXPECT_EQ(j["clock"]["running"], true) << "on the stage";
    layer->onExit();
}
