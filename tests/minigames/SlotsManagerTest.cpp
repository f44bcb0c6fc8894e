#include <algorithm>
#include <set>

#include "minigames/HXCollectionLayer.h"
#include "minigames/HXGrandPrixLayer.h"
#include "platform/PropertyList.h"
#include "tests/minigames/SlotsTestSupport.h"

using R = ScriptedRandom;

// Every item whose cell says it is won in the slot machine has its set of cards there: the
// only way to have it.
TEST_F(SlotsModelTest, TheShippedCatalogueHoldsFiveCardsForEveryItemGivenForSpinsAndNothingElse) {
    Ptr<HXSlotsManager> m = manager();
    std::set<std::string> prizes;
    const Value catalogue = plist::readFile(GRUMBO_RESOURCES "/items.plist");
    ASSERT_TRUE(catalogue.dictionary());
    for (const auto& [category, items] : catalogue.dictionary()->map())
        for (const Value& item : items.array()->items())
            if (item.dictionary()->boolValueForKeyDefaultValue("givenForSpins", false))
                prizes.insert(item.dictionary()->stringValueForKeyDefaultValue("itemID", ""));
    EXPECT_TRUE(prizes.count("Excalibur")) << "the sword in the stone is a slot machine prize";
    std::set<std::string> elements;
    for (const auto& e : m->elements()) elements.insert(e.itemID);
    EXPECT_EQ(elements, prizes);

    const std::vector<std::string> all = m->allCardsArray();
    EXPECT_EQ(all.size(), 5 * prizes.size());
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size()) << "card ids are unique";
    std::set<int> rows;
    for (const auto& e : m->elements()) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(e.cards.size(), 5u);
        EXPECT_EQ(e.itemID, e.key);
        EXPECT_FALSE(e.iconStarPositions.empty());
        rows.insert(e.numberInCollection);
    }
    EXPECT_EQ(rows.size(), m->elements().size()) << "each element has its own row";
    EXPECT_EQ(m->getSpinsCount(), 5u) << "a new player starts with five spins";
}

// The outcome of a spin along each path, the random source set draw by draw.
TEST_F(SlotsModelTest, ASpinTakesTheWinPathTheNearMissOrALosingRow) {
    Ptr<HXSlotsManager> m = manager();
    const std::string first = m->elements()[0].key;  // the element an index draw of 0 picks
    // Win path, nothing owned: the element's first card three times (chance 1.0 for 0 cards won).
    random->push({R::at(0.6), 0, R::at(0.99), 0});
    std::vector<std::string> row = m->getWinningCardsForCount(3);
    EXPECT_EQ(row, std::vector<std::string>(3, m->elements()[0].cards[0].id));
    EXPECT_TRUE(HXSlotsManager::isWinForCombination(row));

    // Win path on a completed element: a card already owned.
    win(m.get(), first, 5);
    random->push({R::at(0.1), 0, 2});
    row = m->getWinningCardsForCount(3);
    EXPECT_EQ(row, std::vector<std::string>(3, m->elements()[0].cards[2].id));

    // Loss with y ≤ 0.4: the near miss X, X, Y, X a card not owned.
    for (int i = 0; i < 20; ++i) {
        random->push({R::at(0.61), R::at(0.4)});
        row = m->getWinningCardsForCount(3);
        ASSERT_EQ(row.size(), 3u);
        EXPECT_EQ(row[0], row[1]);
        EXPECT_NE(row[1], row[2]);
        EXPECT_FALSE(m->isCardCollected(row[0]));
        EXPECT_FALSE(HXSlotsManager::isWinForCombination(row));
    }
    // Loss with y > 0.4: neighbours always differ.
    for (int i = 0; i < 20; ++i) {
        random->push({R::at(0.9), R::at(0.41)});
        row = m->getWinningCardsForCount(3);
        ASSERT_EQ(row.size(), 3u);
        EXPECT_NE(row[0], row[1]);
        EXPECT_NE(row[1], row[2]);
    }
}

TEST_F(SlotsModelTest, TheNewCardChanceFollowsTheTableByCardsWon) {
    Ptr<HXSlotsManager> m = manager();
    const struct {
        size_t won;
        double x;
        bool yes;
    } cases[] = {{0, 0.999, true}, {1, 0.8, true}, {1, 0.801, false}, {2, 0.6, true},
                 {2, 0.601, false}, {3, 0.4, true}, {3, 0.401, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.won << " won, x " << c.x);
        random->push({R::at(c.x)});
        EXPECT_EQ(m->newCardChanceForCollectedCount(c.won), c.yes);
    }
    EXPECT_EQ(defaults()->integerForKey(HXSlotsManager::kTotal4PlaysKey), 0) << "only the last card is counted";
}

TEST_F(SlotsModelTest, TheLastCardOfAnElementKeepsItsShareBetweenEightAndNinePercent) {
    Ptr<HXSlotsManager> m = manager();
    auto ask = [&](int64_t wins, int64_t plays, std::initializer_list<uint32_t> draws) {
        defaults()->setIntegerForKey(wins, HXSlotsManager::kTotal4WinsKey);
        defaults()->setIntegerForKey(plays, HXSlotsManager::kTotal4PlaysKey);
        random->push(draws);
        return m->newCardChanceForCollectedCount(4);
    };
    // No last card given yet: a fresh draw below 0.3.
    EXPECT_TRUE(ask(0, 0, {R::at(0.9), R::at(0.29)}));
    EXPECT_EQ(defaults()->integerForKey(HXSlotsManager::kTotal4PlaysKey), 1);
    EXPECT_EQ(defaults()->integerForKey(HXSlotsManager::kTotal4WinsKey), 1);
    EXPECT_FALSE(ask(0, 0, {R::at(0.0), R::at(0.3)}));
    EXPECT_EQ(defaults()->integerForKey(HXSlotsManager::kTotal4PlaysKey), 1);
    EXPECT_EQ(defaults()->integerForKey(HXSlotsManager::kTotal4WinsKey), 0);
    // 1 in 11 (above 9 %): never, whatever the draw.
    EXPECT_FALSE(ask(1, 11, {R::at(0.0)}));
    EXPECT_EQ(defaults()->integerForKey(HXSlotsManager::kTotal4PlaysKey), 12);
    // 1 in 12 (between 8 and 9 %): with the draw below 0.085.
    EXPECT_TRUE(ask(1, 12, {R::at(0.08)}));
    EXPECT_FALSE(ask(1, 12, {R::at(0.09)}));
    // 1 in 13 (below 8 %): always.
    EXPECT_TRUE(ask(1, 13, {R::at(0.99)}));
    EXPECT_EQ(defaults()->integerForKey(HXSlotsManager::kTotal4WinsKey), 2);
}

TEST_F(SlotsModelTest, WithEveryCardWonNoSpinIsANearMiss) {
    Ptr<HXSlotsManager> m = manager();
    for (const auto& e : m->elements()) win(m.get(), e.key, 5);
    ASSERT_TRUE(m->isAllCardsCollected());
    EXPECT_TRUE(m->teaseCardsArrayForCount(3).empty());
    for (int i = 0; i < 30; ++i) {
        random->push({R::at(0.7), R::at(0.0)});
        const std::vector<std::string> row = m->getWinningCardsForCount(3);
        ASSERT_EQ(row.size(), 3u);
        EXPECT_NE(row[0], row[1]);
        EXPECT_NE(row[1], row[2]);
    }
}

TEST_F(SlotsModelTest, OnlyRowsOfTwoOrMoreEqualCardsWin) {
    using V = std::vector<std::string>;
    const struct {
        V row;
        bool win;
    } cases[] = {{{}, false}, {{"A"}, false}, {{"A", "A"}, true}, {{"A", "A", "A"}, true}, {{"A", "A", "B"}, false}};
    for (const auto& c : cases) EXPECT_EQ(HXSlotsManager::isWinForCombination(c.row), c.win) << c.row.size();
}

TEST_F(SlotsModelTest, SpinsNeverGoBelowZeroAndAreStored) {
    Ptr<HXSlotsManager> m = manager();
    m->changeSpinsCountByNumber(-5);
    EXPECT_EQ(m->getSpinsCount(), 0u);
    m->changeSpinsCountByNumber(-1);
    EXPECT_EQ(m->getSpinsCount(), 0u);
    EXPECT_EQ(defaults()->integerForKey(HXSlotsManager::kSpinsKey), 0);
    m->changeSpinsCountByNumber(3);
    UserDefaults::resetStandardUserDefaults();
    EXPECT_EQ(m->getSpinsCount(), 3u) << "written out at once";
}

TEST_F(SlotsModelTest, AShuffleKeepsEveryElementRepeatsIncluded) {
    std::vector<std::string> items = {"A", "A", "B", "A", "C", "C"};
    std::mt19937 rng(3);
    randomize(items, [&](size_t n) { return rng() % n; });
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string>{"A", "A", "A", "B", "C", "C"}));
}

TEST_F(SlotsModelTest, WonCardsAreKeptOnceAndACompletedSetLeavesItsItemBought) {
    Ptr<HXSlotsManager> m = manager();
    const HXSlotsManager::Element& e = m->elements()[1];
    for (int i = 0; i < 4; ++i) m->fillUpCollectionWithCard(e.cards[static_cast<size_t>(i)].id);
    m->fillUpCollectionWithCard(e.cards[0].id);
    EXPECT_EQ(m->collectedCardsArray().size(), 4u);
    EXPECT_TRUE(m->isElementUnlockedWithCard(e.cards[4].id));
    EXPECT_FALSE(m->isElementUnlockedWithCard(e.cards[3].id));
    m->fillUpCollectionWithCard(e.cards[4].id);
    EXPECT_TRUE(m->isElementUnlocked(e.key));
    // The unlock was lost (the item is not among the bought items): a new start repairs it.
    ASSERT_FALSE(HXGlobalStatistic::sharedStatistic()->isItemBought(e.itemID));
    Ptr<HXSlotsManager> again = manager();
    EXPECT_EQ(again->collectedCardsArray().size(), 5u);
    EXPECT_TRUE(HXGlobalStatistic::sharedStatistic()->isItemBought(e.itemID));
}

// A catalogue of one card cannot make a losing row of differing neighbours: it repeats the
// card instead of drawing for ever.
TEST_F(SlotsModelTest, ACatalogueOfOneCardStillAnswersEverySpin) {
    Ptr<HXSlotsManager> m = manager(GRUMBO_TEST_DATA "/one.plist");
    ASSERT_EQ(m->allCardsArray().size(), 1u);
    EXPECT_EQ(m->differentCardsArrayForCount(3), std::vector<std::string>(3, "Only"));
    random->push({R::at(0.9), R::at(0.1)});
    EXPECT_EQ(m->getWinningCardsForCount(3).size(), 3u);
}

TEST_F(SlotsModelTest, ABrokenCatalogueKeepsWhatIsUsableAndAnswersSafely) {
    Ptr<HXSlotsManager> m = manager(GRUMBO_TEST_DATA "/broken.plist");
    EXPECT_EQ(m->allCardsArray(), (std::vector<std::string>{"Good1", "Good2"}))
        << "no card list, a card without frames and a repeated id are left out";
    EXPECT_EQ(m->cardFrameNameByID("Unknown"), "");
    EXPECT_EQ(m->elementByCard("Unknown"), "");
    EXPECT_FALSE(m->isElementUnlocked("Unknown"));
    EXPECT_FALSE(m->isElementUnlockedWithCard("Unknown"));
    for (const char* file : {GRUMBO_TEST_DATA "/malformed.plist", GRUMBO_TEST_DATA "/missing.plist"}) {
        SCOPED_TRACE(file);
        m->loadCatalogue(file);
        EXPECT_TRUE(m->allCardsArray().empty());
        EXPECT_TRUE(m->isNoneOfCardsCollected());
        EXPECT_EQ(m->randomElementKey(), "");
        for (int i = 0; i < 5; ++i) EXPECT_TRUE(m->getWinningCardsForCount(3).empty());
    }
}

TEST(GrandPrixLayerTest, ATapFindsItsRowByTheContentHeight) {
    const struct {
        float y, scale;
        unsigned rows, row;
    } cases[] = {{-75, 1, 6, 0},   {-131, 1, 6, 1},  {-185, 1, 6, 1},  {-680, 1, 6, 5},
                 {-2000, 1, 6, 5}, {-150, 2, 6, 0},  {-370, 2, 6, 1},  {-10, 1, 6, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(HXGrandPrixLayer::rowIndexForContentY(c.y, c.scale, c.rows), c.row) << c.y << " at " << c.scale;
}

// The card pages' rules: a flick past a tenth of a card or a slow drag past six tenths turns
// the page, never past either end; the snap's time; where the closing pages shrink to.
TEST(CollectionLayerTest, DragsAndFlicksTurnPagesWithinTheEndsAndTheLayerShrinksToTheMiddleCard) {
    const float w = 200;
    const struct {
        int page;
        float d, speed;
        int want;
    } drags[] = {
        {0, 120, 2000, 0},      // the first card, flicked right: stays
        {-4, -120, -2000, -4},  // the last card, flicked left: stays
        {-2, -0.55f * w, -100, -2},  // a slow drag of 55 %: snaps back
        {-2, -0.65f * w, -100, -3},  // 65 %: the next card
        {-2, 0.65f * w, 100, -1},    // the previous card
        {-2, -0.15f * w, -900, -3},  // a fast flick of 15 %: turns
        {-2, 0.15f * w, 900, -1},
        {-2, -0.05f * w, -900, -2},  // a flick of 5 %: stays
        {0, 0.7f * w, 100, 0},       // a slow drag off the first card: stays
    };
    for (const auto& c : drags)
        EXPECT_EQ(HXCollectionLayer::pageAfterDrag(c.page, 5, c.d, w, c.speed), c.want) << c.page << " by " << c.d;
    EXPECT_FLOAT_EQ(HXCollectionLayer::snapTime(100, 0), 0.6f) << "no speed: the longest snap";
    EXPECT_FLOAT_EQ(HXCollectionLayer::snapTime(100, 1e7f), 0.1f);
    EXPECT_FLOAT_EQ(HXCollectionLayer::snapTime(-100, 1e5f), 0.6f);
    const Point target = HXCollectionLayer::closingTarget(Point(300, 120), 1, -3, 2);
    EXPECT_FLOAT_EQ(target.x, 300 + 62 * 2 * 2) << "two cards on from the tapped one, 62 points each at scale 2";
    EXPECT_FLOAT_EQ(target.y, 120);
}
