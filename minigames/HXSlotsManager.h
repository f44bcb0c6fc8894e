// The slot machine's model: the grand prix cards of "grandPrix.plist" (elements of five
// cards, each element unlocking a catalogue item), the cards won ("GP.collectedCards"),
// the spins ("slotsSpinsCount") and the outcome of every spin. One lives in the player
// state (HXGlobalStatistic::slotsManager) for the whole process.
//
//   HXSlotsManager* slots = HXGlobalStatistic::sharedStatistic()->slotsManager();
//   std::vector<std::string> row = slots->getWinningCardsForCount(3);
//   if (slots->isWinForCombination(row)) slots->fillUpCollectionWithCard(row[0]);
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Object.h"

class HXSlotsManager : public Object {
public:
    static constexpr const char* kSpinsKey = "slotsSpinsCount";
    static constexpr const char* kCollectedCardsKey = "GP.collectedCards";
    static constexpr const char* kTotal4PlaysKey = "slotsTotal4Plays";
    static constexpr const char* kTotal4WinsKey = "slotsTotal4Wins";
    static constexpr const char* kCatalogueFile = "grandPrix.plist";
    // Chance of a card not yet won on the win path, by the cards won in the element.
    static constexpr float kNewCardChance[5] = {1.0f, 0.8f, 0.6f, 0.4f, 0.085f};

    struct Card {
        std::string id, frameName, smallFrameName, largeFrameName;
    };
    struct Element {
        std::string key, itemID, iconWinFrameName, iconFrameName, labelFrameName;
        int numberInCollection = 0;
        std::vector<Card> cards;
        std::vector<Point> iconStarPositions;
    };

    // Uniform 32-bit integers; the game's seeded source unless a test sets its own.
    using RandomSource = std::function<uint32_t()>;

    bool init();
    // Reads the catalogue again from a file (tests and fixtures).
    void loadCatalogue(const std::string& file);
    void setRandomSource(RandomSource source) { random_ = std::move(source); }

    std::vector<std::string> allCardsArray() const;
    std::vector<std::string> elementsKeys() const;
    std::string randomElementKey();
    std::string elementByCard(const std::string& card) const;
    std::string itemIDByElement(const std::string& element) const;
    std::string itemIDByCard(const std::string& card) const;
    std::string cardFrameNameByID(const std::string& card) const;
    std::string cardSmallFrameNameByID(const std::string& card) const;
    std::string cardLargeFrameNameByID(const std::string& card) const;
    std::string iconWinNameForCard(const std::string& card) const;
    Point iconStarPositionByID(const std::string& card);
    const Element* element(const std::string& key) const;
    const Card* card(const std::string& id) const;
    const std::vector<Element>& elements() const { return elements_; }

    bool isCardCollected(const std::string& card) const;
    bool isAllCardsCollected() const;
    bool isNoneOfCardsCollected() const;
    std::vector<std::string> uncollectedCardsForElement(const std::string& element) const;
    std::vector<std::string> collectedCardsForElement(const std::string& element) const;
    bool isElementUnlocked(const std::string& element) const;
    bool isElementUnlockedWithCard(const std::string& card) const;
    void fillUpCollectionWithCard(const std::string& card);
    void saveCollectedCards();
    const std::vector<std::string>& collectedCardsArray() const { return collected_; }

    static bool isWinForCombination(const std::vector<std::string>& combination);
    std::vector<std::string> differentCardsArrayForCount(unsigned count);
    std::vector<std::string> teaseCardsArrayForCount(unsigned count);
    std::vector<std::string> getWinningCardsForCount(unsigned count);
    // Whether a win-path spin on an element with that many cards won brings a new card.
    bool newCardChanceForCollectedCount(size_t collected);

    unsigned getSpinsCount() const { return storedSpinsCount(); }
    // The spins owned, as the store holds them (no manager needed).
    static unsigned storedSpinsCount();
    // Adds to the spins (never below 0), stores them and writes the store out.
    void changeSpinsCountByNumber(int change);

    // A value in [0, 1) from the random source; a uniform index below n (n > 0).
    float randomUnit();
    size_t randomIndex(size_t n) { return random() % n; }

    std::string className() const override { return "HXSlotsManager"; }

private:
    uint32_t random();
    void repairUnlocks();

    std::vector<std::string> collected_;
    std::vector<Element> elements_;
    RandomSource random_;
    bool loggedTooFewCards_ = false;
};

// Shuffles in place: each element of a copy is taken at a uniform position until none is
// left, so every element stays, repeats included.
template <class T, class Rng>
void randomize(std::vector<T>& items, Rng&& uniformIndexBelow) {
    std::vector<T> copy = std::move(items);
    items.clear();
    while (!copy.empty()) {
        const size_t at = uniformIndexBelow(copy.size());
        items.push_back(std::move(copy[at]));
        copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(at));
    }
}
