// The holiday backgrounds on a game layer: the swaying parts of the Fourth of July stage and
// the Halloween grass (their places per device, the capped step, the idle and shake
// impulses, the lean with the tilt), the Christmas night (the moon's arc per device, its
// swing, the smoke drifting with the tilt), and missing frames or no accelerometer sample.
#include <gtest/gtest.h>

#include <cmath>

#include "core/HXModHandler.h"
#include "engine/QKDirector.h"
#include "engine/QKSpriteFrameCache.h"
#include "packs/halloween/HXFonHalloween.h"
#include "packs/holidays/HXFonXmas.h"
#include "packs/independence/HXFonIndDay.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "tests/support/StageTestSupport.h"
#include "tests/support/TempDir.h"
#include "ui/HXMiniHelp.h"
#include "wardrobe/HXFonLoader.h"

// Runs the three holiday backgrounds on a stage and reads back where their parts stand and how
// they react to motion. A test picks a background by class name through the shared loader, casts
// the current one to its own type, and calls its update by hand with a chosen step. Motion comes
// in through the shared motion handler: a test stores a sample or a ground side there, and the
// next update picks it up. The handler and the loader are shared between tests, so the fixture
// clears both before it closes the stage.
struct HolidayBackgroundsTest : StageTest {
    TempDir data{"grumbo-holiday-backgrounds"};

    void SetUp() override {
        UserDefaults::setDataDirectory(data.path());
        openView(GRUMBO_RESOURCES);
        // A fatal failure inside openView returns only from openView, so it has to be asked for
        // here; going on would load sheets without a view.
        if (HasFatalFailure()) return;
        for (const char* sheet : {"FonIndDay", "FonHalloween", "FonXmas"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist",
                                                                                   std::string(sheet) + ".png");
        openWorld();
        // Starts with no sample, so that a test sees the background's behaviour before the first
        // reading until it sets one itself.
        tilt(nullptr);
    }
    void TearDown() override {
        tilt(nullptr);
        // Side 1 turns the lean and the smoke's drift around, so a side left set would flip the
        // signs the next test expects.
        HXModHandler::sharedHandler()->setGroundSide(0);
        HXFonLoader::purgeLoader();
        layer = nullptr;
        closeStage();
    }
    // The last accelerometer sample the motion handler holds (null: none yet).
    static void tilt(HXAcceleration* a) { HXModHandler::sharedHandler()->setPreviosAcceleration(a); }
    // The z part is the same in every sample made this way; the tests vary x and y.
    static void tilt(float x, float y) { tilt(HXAcceleration::accelerationWithXYZ(x, y, -0.5f).get()); }
};

TEST_F(HolidayBackgroundsTest, TheStageDecorationsHangInTheirPlacesOnEveryDevice) {
    // The right-hand curtains on the two phone layouts are measured from the right edge: in a
    // 480-point window W - 174 is 306.
    const float W = QKDirector::sharedDirector()->winSize().width, C = W / 2;
    struct Row {
        const char* frame;
        Point at[4];  // scale 1, tablet, 4-inch phone, phone
    } rows[] = {
        {"Curtain_LEFT.png", {Point(71, 294), Point(152, 700), Point(182, 596), Point(142, 586)}},
        {"Curtain_RIGHT.png", {Point(408, 293), Point(876, 700), Point(W - 174, 596), Point(W - 140, 586)}},
        {"Pennants.png", {Point(240, 290), Point(512, 700), Point(C, 580), Point(C, 580)}},
        {"Curtain_TOP.png", {Point(240, 296), Point(514, 708), Point(C + 4, 592), Point(C + 1, 592)}},
    };
    // Same order as the columns of Row::at, because one index d picks both the device and its
    // expected place.
    const HXFon::DeviceClass devices[] = {HXFon::kScale1, HXFon::kTablet, HXFon::kPhone4Inch, HXFon::kPhone};
    for (const Row& r : rows)
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(HXFon::positionForDecorationFrameOnDevice(r.frame, devices[d]), r.at[d]) << r.frame << " " << d;
    // What is expected of the Christmas night on one device. The angle is in degrees rounded to
    // one decimal, which is why it is compared within 0.05.
    struct Arc {
        HXFon::DeviceClass device;
        Point smoke, pivot;
        float maxAngle;
    } arcs[] = {{HXFon::kScale1, Point(288, 120), Point(240, 0), 32.2f},
                {HXFon::kTablet, Point(610, 240), Point(512, -10), 28.8f},
                {HXFon::kPhone, Point(580, 235), Point(480, 0), 32.2f},
                {HXFon::kPhone4Inch, Point(665, 235), Point(568, -100), 35.7f}};
    for (const Arc& a : arcs) {
        const HXFonXmas::Layout l = HXFonXmas::layoutForDevice(a.device);
        EXPECT_EQ(l.smoke, a.smoke) << a.device;
        EXPECT_EQ(Point((l.R + l.E) / 2, l.T - l.D), a.pivot) << a.device;
        EXPECT_NEAR(HXFonXmas::maxMoonAngleForLayout(l), a.maxAngle, 0.05f) << a.device;
        // At the ends of the swing the moon is at the ends of its path.
        const float m = HXFonXmas::maxMoonAngleForLayout(l) / 57.29578f;
        // On an arm of 300 points 0.05 degrees is about 0.2 points, so this hundredth of a point
        // is a much stricter test that the angle and the ends of the path belong together.
        EXPECT_NEAR(a.pivot.x + l.D * std::sin(m), l.E, 0.01f);
        EXPECT_NEAR(a.pivot.x - l.D * std::sin(m), l.R, 0.01f);
    }
}

TEST_F(HolidayBackgroundsTest, TheStageSwaysOnItsOwnSwingsWhenShakenAndLeansWithTheTilt) {
    HXFonLoader::sharedFonLoader()->setNewFonWithName("HXFonIndDay");
    auto* fon = dynamic_cast<HXFonIndDay*>(HXFonLoader::sharedFonLoader()->currentFon());
    // The loader takes a name, so a wrong or unknown one shows up as a failed cast; stopping here
    // keeps the lines below from using a null pointer.
    ASSERT_TRUE(fon);
    ASSERT_EQ(fon->parts().size(), 4u);
    EXPECT_EQ(fon->parts()[0]->position(), Point(71, 294)) << "this stage is a scale-1 device";
    EXPECT_EQ(fon->parts()[3]->anchorPoint(), Point(0.5f, 1.0f)) << "they hang from their top edge";
    EXPECT_EQ(fon->getSpriteForBulletPos(Point(10, 10)), fon->fonSprite()) << "holes go onto the picture";
    EXPECT_TRUE(fon->barretHolesCanBePlaced());
    EXPECT_EQ(HXMiniHelp::sharedHelp()->mainColor(), (qkColor3B{0, 0, 0}));
    ASSERT_EQ(fon->allOccilators().size(), 8u);
    // No sample yet, a long frame: only the idle impulse of a step cut to 0.025 s.
    fon->update(1.0f);
    // The bound is 0.025 * 0.1 = 0.0025 plus rounding. A step of the full second would allow
    // impulses up to 0.1, forty times as much.
    for (const auto& o : fon->allOccilators()) EXPECT_LE(o->impulse(), 0.025f * 0.1f + 1e-6f);
    // The check above bounds the impulses from above and would pass if they were all zero; the sum
    // shows that something was really pushed.
    float idle = 0;
    for (const auto& o : fon->allOccilators()) idle += o->impulse();
    EXPECT_GT(idle, 0) << "a still device keeps the parts swaying";
    // A sharp change of the sample kicks every part.
    tilt(0, 1);
    fon->update(1.0f / 60);
    float kicked = 0;
    for (const auto& o : fon->allOccilators()) kicked += o->impulse();
    // Eight idle impulses of at most 0.0025 add up to about 0.02, so the kick has to be well
    // beyond what idling can reach.
    EXPECT_GT(kicked, idle * 10);
    EXPECT_EQ(fon->prevAccel(), Point(0, 1));
    // Tilted fully: each skew leans by its amplitude without a swing around it.
    const float amplitudes[] = {5, 5, 8, 20};
    // The index pairs a part with its amplitude, so the amplitudes stand in the order of parts().
    // The target is set within the one update; the skew itself follows over the next frames.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(fon->skewOccilators()[i]->targetBaseValue(), amplitudes[i]) << i;
        EXPECT_FLOAT_EQ(fon->skewOccilators()[i]->amplitudeFactor(), 0) << i;
    }
    // Two seconds of frames with an unchanged sample give the skew time to settle on its target.
    for (int i = 0; i < 120; ++i) fon->update(1.0f / 60);
    EXPECT_NEAR(fon->parts()[3]->skewX(), 20, 0.01f) << "the top curtain leans by 20 degrees";
    // The other ground side leans the other way.
    HXModHandler::sharedHandler()->setGroundSide(1);
    tilt(0, 0.5f);
    fon->update(1.0f / 60);
    // Half a tilt on side 1 gives 5 * 0.5 with the sign turned, -2.5, and leaves 1 - 0.5 of the
    // swing. A full tilt left none.
    EXPECT_FLOAT_EQ(fon->skewOccilators()[0]->targetBaseValue(), -2.5f);
    EXPECT_FLOAT_EQ(fon->skewOccilators()[0]->amplitudeFactor(), 0.5f);
}

TEST_F(HolidayBackgroundsTest, TheHalloweenGrassSwaysMoreAndNeverLeans) {
    HXFonLoader::sharedFonLoader()->setNewFonWithName("HXFonHalloween");
    auto* fon = dynamic_cast<HXFonHalloween*>(HXFonLoader::sharedFonLoader()->currentFon());
    ASSERT_TRUE(fon);
    ASSERT_EQ(fon->parts().size(), 6u);
    const float W = QKDirector::sharedDirector()->winSize().width;
    for (size_t i = 1; i < 6; ++i) {
        // Passes when z stays equal or rises: equal z leaves i > 0, while a z lower by one gives
        // -100 + i and fails. Parts of equal z are thus accepted in list order.
        EXPECT_GT(fon->parts()[i]->zOrder() * 100 + static_cast<int>(i), fon->parts()[i - 1]->zOrder() * 100)
            << "drawn in table order";
        EXPECT_EQ(fon->parts()[i]->position(), Point(W / 2, 0)) << "on the bottom edge off a tablet";
        EXPECT_EQ(fon->parts()[i]->anchorPoint(), Point(0.5f, 0));
    }
    EXPECT_FALSE(fon->barretHolesCanBePlaced());
    EXPECT_FLOAT_EQ(fon->idleImpulse(), 0.5f);
    fon->update(1.0f);
    // The same cut step with the grass's own idle impulse: 0.025 * 0.5 = 0.0125, five times the
    // stage's bound.
    for (const auto& o : fon->allOccilators()) EXPECT_LE(o->impulse(), 0.025f * 0.5f + 1e-6f);
    tilt(0, 1);
    // Half a second under the tilt that made the stage lean fully; here the base must stay 0 and
    // the swing whole.
    for (int i = 0; i < 30; ++i) fon->update(1.0f / 60);
    for (const auto& o : fon->skewOccilators()) {
        EXPECT_EQ(o->targetBaseValue(), 0) << "the tilt changes nothing";
        EXPECT_EQ(o->amplitudeFactor(), 1);
    }
}

TEST_F(HolidayBackgroundsTest, TheChristmasMoonSwingsFourteenMinutesEachWayAndTheSmokeDrifts) {
    HXFonLoader::sharedFonLoader()->setNewFonWithName("HXFonXmas");
    auto* fon = dynamic_cast<HXFonXmas*>(HXFonLoader::sharedFonLoader()->currentFon());
    ASSERT_TRUE(fon);
    ASSERT_TRUE(fon->moon() && fon->roof() && fon->smoke());
    EXPECT_FALSE(fon->barretHolesCanBePlaced());
    EXPECT_EQ(fon->moon()->position(), Point(0, 300));
    EXPECT_EQ(fon->moonAnchor()->position(), Point(240, 0));
    EXPECT_NEAR(fon->maxMoonAngle(), 32.23f, 0.01f);
    EXPECT_EQ(fon->minMoonAngle(), -fon->maxMoonAngle());
    EXPECT_EQ(fon->moonAnchor()->rotation(), fon->maxMoonAngle()) << "it starts at the right end";
    EXPECT_EQ(fon->smoke()->zOrder(), 2);
    EXPECT_EQ(fon->roof()->zOrder(), 3);
    EXPECT_EQ(fon->moonAnchor()->zOrder(), 0);
    EXPECT_EQ(fon->roof()->anchorPoint(), Point(0, 0));
    fon->onEnter();  // the layer is not on a running scene here
    QKScheduler::sharedScheduler()->tick(0.01f);  // the swing's first step starts it
    // One way takes 840 s for about 64.5 degrees, roughly 0.077 degrees a second, so the tolerance
    // of 0.05 degrees allows about 0.65 s of error.
    QKScheduler::sharedScheduler()->tick(420);
    EXPECT_NEAR(fon->moonAnchor()->rotation(), 0, 0.05f) << "upright half way";
    QKScheduler::sharedScheduler()->tick(420);
    EXPECT_NEAR(fon->moonAnchor()->rotation(), fon->minMoonAngle(), 0.05f) << "at the left end after 840 s";
    QKScheduler::sharedScheduler()->tick(840);
    EXPECT_NEAR(fon->moonAnchor()->rotation(), fon->maxMoonAngle(), 0.05f) << "and back";
    // The smoke: level, it rises as its file says; tilted, it blows sideways.
    const float rise = fon->smoke()->gravity().y;
    fon->update(1.0f / 60);
    EXPECT_EQ(fon->smoke()->gravity(), Point(0, rise)) << "no sample: level";
    // The drift is 200 times the sample's y, with its sign turned on side 1. The last row follows
    // one that ended at -200, so it also shows that a level device takes the drift away again.
    struct Tilt {
        float ay;
        int side;
        float want;
    } tilts[] = {{1, 0, 200}, {-1, 0, -200}, {0.5f, 0, 100}, {1, 1, -200}, {0, 0, 0}};
    for (const Tilt& t : tilts) {
        HXModHandler::sharedHandler()->setGroundSide(t.side);
        // The x of 0.2 is there to show that it has no effect on the smoke.
        tilt(0.2f, t.ay);
        fon->update(1.0f / 60);
        EXPECT_FLOAT_EQ(fon->smoke()->gravity().x, t.want) << t.ay << " " << t.side;
        EXPECT_FLOAT_EQ(fon->smoke()->gravity().y, rise);
    }
    EXPECT_EQ(HXMiniHelp::sharedHelp()->mainColor(), (qkColor3B{255, 255, 255}));
    // Picked again, the moon starts again at the right end.
    HXFonLoader::sharedFonLoader()->setNewFonWithName("HXFonBox");
    HXFonLoader::sharedFonLoader()->setNewFonWithName("HXFonXmas");
    // Fetched afresh, since fon points to the background that has been replaced.
    auto* again = dynamic_cast<HXFonXmas*>(HXFonLoader::sharedFonLoader()->currentFon());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->moonAnchor()->rotation(), again->maxMoonAngle());
}

TEST_F(HolidayBackgroundsTest, WithoutItsFramesOrASampleABackgroundStillStandsAndCarriesHoles) {
    // The sheets are not loaded: each picture is missing.
    QKSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
    // Set up before the backgrounds are made, so that what they log while looking for their
    // pictures is caught.
    LogCapture log;
    for (const char* name : {"HXFonIndDay", "HXFonHalloween", "HXFonXmas"}) {
        HXFonLoader::sharedFonLoader()->setNewFonWithName(name);
        HXFon* fon = HXFonLoader::sharedFonLoader()->currentFon();
        ASSERT_TRUE(fon) << name;
        EXPECT_EQ(fon->className(), name);
        fon->update(1.0f / 60);
        // The hole check applies to whatever is an HXFonIndDay; for the others it is enough that
        // they are made, keep their name and survive an update.
        if (auto* swaying = dynamic_cast<HXFonIndDay*>(fon)) {
            EXPECT_TRUE(swaying->getSpriteForBulletPos(Point(5, 5))) << name << ": something carries the holes";
        }
    }
    EXPECT_FALSE(log.text().empty()) << "the missing frames are logged";
}
