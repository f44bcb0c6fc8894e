// The headless dump's Christmas sections against what the items on the field show: a fired
// popper, a bell at rest, a candle stuck in the ground, a gingerbread man that lost a part, a
// spinning snowflake, a coloured bomb, the tree's and the garland's lights, a lit bada-boom, a
// stocking and antlers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "packs/holidays/HXAntlers.h"
#include "packs/holidays/HXBadaBoom.h"
#include "packs/holidays/HXBell.h"
#include "packs/holidays/HXCandle.h"
#include "packs/holidays/HXColoredBomb.h"
#include "packs/holidays/HXConfetti.h"
#include "packs/holidays/HXElectricGarland.h"
#include "packs/holidays/HXGingerbreadMan.h"
#include "packs/holidays/HXSnowFlake.h"
#include "packs/holidays/HXSnowball.h"
#include "packs/holidays/HXStocking.h"
#include "packs/holidays/HXXmasTree.h"
#include "platform/StateDump.h"
#include "tests/items/HolidayTestSupport.h"

namespace {
// The snowball hit count is shared by all snowballs and outlives each of them, so it is cleared on
// both sides of a test. Without that, hits left by an earlier test would be added to the exact
// count asked for below. The base class sets up first and tears down last.
struct HolidayDumpTest : HolidayItemsTest {
    void SetUp() override {
        HolidayItemsTest::SetUp();
        HXSnowball::sharedHitCounter() = 0;
    }
    void TearDown() override {
        HXSnowball::sharedHitCounter() = 0;
        HolidayItemsTest::TearDown();
    }
};
}  // namespace

TEST_F(HolidayDumpTest, TheChristmasSectionTellsWhatEachSmallItemShows) {
    addDoll();
    ASSERT_FALSE(HasFatalFailure());
    // A popper pulled straight down past its limit: fired, shown, pointing up.
    const b2Vec2 start(15, 8);
    Ptr<HXConfetti> popper = placed<HXConfetti>("ConfettiDefinition", start);
    ASSERT_TRUE(popper && popper->rope());
    // The string's height is in points, so the pull is too; dividing it by HXPTMRatio gives the
    // metres that the touch calls take. At 2.2 string heights it lies beyond the 2.015 at which
    // the popper's squeeze ends, so this one move is enough to fire it.
    const float pull = 2.2f * popper->rope()->contentSize().height;
    popper->attachToPoint(start);
    popper->moveAttachPointTo(start - b2Vec2(0, pull / HXPTMRatio));
    Ptr<HXBell> bell = placed<HXBell>("BellDefinition", b2Vec2(30, 14));
    Ptr<HXCandle> candle = placed<HXCandle>("CandleDefinition", b2Vec2(5, 10));
    Ptr<HXGingerbreadMan> man = placed<HXGingerbreadMan>("GingerbreadManDefinition", b2Vec2(20, 12));
    Ptr<HXSnowFlake> flake = placed<HXSnowFlake>("SnowFlakeDefinition", b2Vec2(25, 12));
    Ptr<HXColoredBomb> bomb = placed<HXColoredBomb>("ColoredBombDefinition", b2Vec2(35, 12));
    ASSERT_TRUE(bell && candle && man && flake && bomb);
    candle->objectDidClungTo(HXGroundBody);
    man->breakPart(0);
    // Three separate snowballs take one hit each. The dump must answer 3, which a count kept by
    // each snowball could not give.
    for (int i = 0; i < 3; ++i) placed<HXSnowball>("SnowballDefinition", b2Vec2(8, 12))->grumboWasHit();

    // The section is copied out because the object that collect() returns ends with this
    // statement. The copy also stays as it is now while the scene runs on further down, so the
    // bell is read before any frame has moved it.
    const nlohmann::json j = StateDump::collect()["christmas"];
    EXPECT_EQ(j["snowballHits"], 3);
    EXPECT_EQ(j["dollFrozenParts"], 0);
    ASSERT_EQ(j["poppers"].size(), 1u);
    const nlohmann::json& p = j["poppers"][0];
    EXPECT_EQ(p["fired"], true);
    EXPECT_EQ(p["shown"], true);
    EXPECT_NEAR(p["pulled"].get<float>(), pull, 0.01f);
    // The remainder folds a turn to the nearest multiple of 360, so a popper at 359.995 degrees
    // reads as -0.005 and passes, where a plain comparison with 0 would fail.
    EXPECT_NEAR(std::remainder(p["rotation"].get<float>(), 360.0f), 0, 0.01f);
    ASSERT_EQ(j["bells"].size(), 1u);
    EXPECT_EQ(j["bells"][0]["rings"], 0);
    EXPECT_NEAR(j["bells"][0]["bellAngle"].get<float>(), 0, 1e-4f);
    EXPECT_NEAR(j["bells"][0]["tongueAngle"].get<float>(), 0, 1e-4f);
    runScene(kDt);  // a frame: the candle's flame takes its place
    ASSERT_EQ(StateDump::collect()["christmas"]["candles"].size(), 1u);
    // The candle is read from a fresh collection, since j was taken before the frame that places
    // the flame. The size asserted just above makes index 0 valid.
    const nlohmann::json c = StateDump::collect()["christmas"]["candles"][0];
    EXPECT_EQ(c["wobbles"], 1);
    EXPECT_EQ(c["wobbling"], true);
    EXPECT_EQ(c["flame"], true);
    EXPECT_NEAR(c["flameOffset"].get<float>(), 0.33f * HXPTMRatio, 0.01f) << "upright: 0.33 m over its origin";
    ASSERT_TRUE(c["flameSource"].is_array());
    ASSERT_EQ(j["gingerbreadMen"].size(), 1u);
    const nlohmann::json& m = j["gingerbreadMen"][0];
    EXPECT_EQ(m["sad"], true);
    // Losing part 0 takes both streaks of the right side and leaves the left pair; a whole man
    // draws two on each side.
    EXPECT_EQ(m["leftStreaks"], 2);
    EXPECT_EQ(m["rightStreaks"], 0);
    EXPECT_EQ(m["crumbs"], 1);
    ASSERT_EQ(j["snowflakes"].size(), 1u);
    EXPECT_FLOAT_EQ(j["snowflakes"][0]["spin"].get<float>(), 90);
    ASSERT_EQ(j["coloredBombs"].size(), 1u);
    EXPECT_EQ(j["coloredBombs"][0]["exploded"], false);
    EXPECT_GE(j["coloredBombs"][0]["power"].get<float>(), 50000);
    EXPECT_EQ(j["snow"]["falling"], false) << "no snow while the item is not selected";
    EXPECT_EQ(j["snow"]["particles"], 0);
}

TEST_F(HolidayDumpTest, TheLightsBombStockingAntlersAndIcicleSectionsTellTheirItems) {
    addDoll();
    ASSERT_FALSE(HasFatalFailure());
    Ptr<HXXmasTree> tree = placed<HXXmasTree>("XmasTreeDefinition", b2Vec2(10, 10));
    Ptr<HXElectricGarland> garland = placed<HXElectricGarland>("ElectricGarlandDefinition", b2Vec2(30, 9));
    Ptr<HXBadaBoom> bada = placed<HXBadaBoom>("BadaBoomDefinition", b2Vec2(3, 3));
    Ptr<HXStocking> stocking = placed<HXStocking>("StockingDefinition", b2Vec2(40, 12));
    Ptr<HXAntlers> antlers = placed<HXAntlers>("AntlersDefinition", b2Vec2(50, 12));
    ASSERT_TRUE(tree && garland && bada && stocking && antlers);
    // The tree starts with 15 bulbs, so losing four leaves 11, and the last entry of the dumped
    // list is index 10.
    tree->setFrame(1);  // one break frame: the first group of four goes
    bada->touchBegan();
    // The velocity (3, 4) has length 5 and the spin of -2 counts by its size, so the dumped speed
    // must be 5 + 2 = 7; adding the signed spin would give 3. No frame runs before the dump, so
    // gravity and damping cannot change these values.
    stocking->objBody()->SetLinearVelocity(b2Vec2(3, 4));
    stocking->objBody()->SetAngularVelocity(-2);

    const nlohmann::json dump = StateDump::collect();
    const nlohmann::json& lights = dump["lights"];
    ASSERT_EQ(lights.size(), 2u);
    // The two owners are told apart by name, so the test does not depend on the order in which the
    // dump lists them.
    for (const nlohmann::json& owner : lights) {
        if (owner["owner"] == "HXXmasTree") {
            EXPECT_EQ(owner["groups"], 3);
            EXPECT_EQ(owner["lit"], 11);
            EXPECT_EQ(owner["bulbs"].size(), 11u);
            EXPECT_EQ(owner["bulbs"][0]["group"], 0);
            EXPECT_EQ(owner["bulbs"][10]["group"], 2);
            EXPECT_EQ(owner["treeSize"][0], tree->sprite()->contentSize().width);
            EXPECT_EQ(owner["treeSize"][1], tree->sprite()->contentSize().height);
        } else {
            EXPECT_EQ(owner["owner"], "HXElectricGarland");
            EXPECT_EQ(owner["itemID"], "ElectricGarland");
            // The cable runs from half a metre above the world down to the garland's y of 9 and
            // carries a bulb for each metre begun. A world 20 m high, for example, would give 11.5
            // m of cable and 12 bulbs.
            const size_t n = static_cast<size_t>(std::ceil(HXWorldSize.y + 0.5f - 9));
            EXPECT_EQ(owner["lit"], n);
            EXPECT_EQ(owner["bulbs"].size(), n);
            EXPECT_EQ(owner["bulbs"][0]["range"], nlohmann::json({-1.0f, 0.0f}));
        }
    }
    const nlohmann::json& g = dump["garland"];
    ASSERT_EQ(g.size(), 1u);
    EXPECT_NEAR(g[0]["length"].get<float>(), HXWorldSize.y + 0.5f - 9, 1e-3f);
    EXPECT_EQ(g[0]["attached"], false);
    EXPECT_EQ(g[0]["part"], -1);
    EXPECT_FLOAT_EQ(g[0]["tearLimit"].get<float>(), 150000);
    EXPECT_NEAR(g[0]["plug"][1].get<float>(), HXWorldSize.y, 1e-3f) << "the plug starts at the top";
    // The plug starts up to a metre to either side of the place asked for, so its x is known only
    // to within 1 m, while its y is exact.
    EXPECT_NEAR(g[0]["plug"][0].get<float>(), 30, 1.0f);

    const nlohmann::json& bombs = dump["badaBoom"]["bombs"];
    ASSERT_EQ(bombs.size(), 1u);
    EXPECT_EQ(bombs[0]["phase"], "fuse");
    ASSERT_EQ(bombs[0]["colors"].size(), 4u);
    // Each colour is compared with the one before it, hence the start at 1. With two colours in
    // use, four entries that differ from their neighbours must alternate.
    for (size_t i = 1; i < 4; ++i) EXPECT_NE(bombs[0]["colors"][i], bombs[0]["colors"][i - 1]) << "red and green in turn";
    EXPECT_NEAR(bombs[0]["x"].get<float>(), bada->objBody()->GetPosition().x, 1e-4f);

    ASSERT_EQ(dump["stockings"].size(), 1u);
    EXPECT_EQ(dump["stockings"][0]["rigid"], false);
    EXPECT_NEAR(dump["stockings"][0]["speed"].get<float>(), 5 + 2, 1e-3f) << "|v| + |w|";
    ASSERT_EQ(dump["antlers"].size(), 1u);
    EXPECT_EQ(dump["antlers"][0]["worn"], false);
    EXPECT_EQ(dump["antlers"][0]["armed"], true);
    EXPECT_TRUE(dump["antlers"][0]["links"].empty());
    EXPECT_NEAR(dump["antlers"][0]["position"][0].get<float>(), 50, 1e-3f);
}
