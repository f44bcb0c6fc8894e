/*
 * Picks the cards a spin stops on and keeps the player's collection and spins count in
 * UserDefaults. init reads the collected ids, then the catalogue of elements and their cards, and
 * then compares the two to grant items of completed elements, so that order matters.
 * getWinningCardsForCount only draws a row: it does not add a card, which is left to
 * fillUpCollectionWithCard. Look-ups search the catalogue and answer an unknown id with null, an
 * empty string or the point (0, 0).
 */
#include "minigames/HXSlotsManager.h"

#include <algorithm>
#include <set>

#include "core/HXGlobalStatistic.h"
#include "engine/QKFileUtils.h"
#include "minigames/HXSlotsStateDump.h"
#include "minigames/HXSpinsCounterButton.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "platform/Value.h"
#include "ui/HXMenuLayer.h"

namespace {

// A value that is not a string reads as "", which the catalogue check treats like a missing one.
std::string stringOf(const Dictionary* d, const char* key) {
    const Value& v = d->objectForKey(key);
    return v.isString() ? v.str() : std::string();
}
}  // namespace

bool HXSlotsManager::init() {
    HXSlotsStateDump::publish();
    collected_.clear();
    // Entries that are not strings and repeated ids are dropped. Ids the catalogue does not know
    // are kept, and they are written back with the next save.
    if (Ptr<Array> stored = UserDefaults::standardUserDefaults()->arrayForKey(kCollectedCardsKey))
        for (const Value& v : stored->items())
            if (v.isString() && std::find(collected_.begin(), collected_.end(), v.str()) == collected_.end())
                collected_.push_back(v.str());
    loadCatalogue(kCatalogueFile);
    repairUnlocks();
    return true;
}

void HXSlotsManager::loadCatalogue(const std::string& file) {
    elements_.clear();
    // Reset so that a newly loaded catalogue with too few cards is logged once again.
    loggedTooFewCards_ = false;
    Ptr<Dictionary> root = QKFileCache::sharedFileCache()->dictionaryWithFile(file);
    if (!root) {
        QKLog("slots: %s is missing or not a dictionary: the machine has no cards", file.c_str());
        return;
    }
    // Spans the whole file, not one element: card ids are looked up without their element, so the
    // same id under two elements would find just the first.
    std::set<std::string> ids;
    for (const auto& [key, value] : root->map()) {
        const Dictionary* d = value.dictionary();
        const Array* cards = d ? d->objectForKey("cards").array() : nullptr;
        if (!cards) {
            QKLog("slots: element %s of %s has no card list: left out", key.c_str(), file.c_str());
            continue;
        }
        Element e;
        e.key = key;
        e.itemID = stringOf(d, "itemID");
        e.iconWinFrameName = stringOf(d, "iconWinFrameName");
        e.iconFrameName = stringOf(d, "iconFrameName");
        e.labelFrameName = stringOf(d, "labelFrameName");
        e.numberInCollection = d->intValueForKeyDefaultValue("numberInCollection", 0);
        if (const Array* stars = d->objectForKey("iconStarPositions").array())
            for (const Value& p : stars->items())
                if (const Dictionary* pd = p.dictionary())
                    e.iconStarPositions.push_back(Point(pd->floatValueForKeyDefaultValue("x", 0),
                                                        pd->floatValueForKeyDefaultValue("y", 0)));
        for (const Value& c : cards->items()) {
            const Dictionary* cd = c.dictionary();
            Card card;
            // An entry that is no dictionary leaves the card blank, and the check below drops it.
            if (cd) {
                card.id = stringOf(cd, "id");
                card.frameName = stringOf(cd, "frameName");
                card.smallFrameName = stringOf(cd, "smallFrameName");
                card.largeFrameName = stringOf(cd, "largeFrameName");
            }
            // These four are required of a card, while an element's itemID, icon names and star
            // positions may be absent and stay empty.
            if (card.id.empty() || card.frameName.empty() || card.smallFrameName.empty() || card.largeFrameName.empty()) {
                QKLog("slots: a card of element %s lacks its id or one of its three frames: left out", key.c_str());
                continue;
            }
            if (!ids.insert(card.id).second) {
                QKLog("slots: card %s is listed twice: the second is left out", card.id.c_str());
                continue;
            }
            e.cards.push_back(std::move(card));
        }
        // An element without cards would have nothing uncollected and so count as unlocked from
        // the start.
        if (e.cards.empty()) {
            QKLog("slots: element %s has no usable card: left out", key.c_str());
            continue;
        }
        elements_.push_back(std::move(e));
    }
}

// Catches up when an element is complete but its item was not granted, for example because the
// catalogue now lists fewer cards for it. Running it again changes nothing, as bought items are
// skipped.
void HXSlotsManager::repairUnlocks() {
    HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
    for (const Element& e : elements_)
        if (!e.itemID.empty() && isElementUnlocked(e.key) && !state->isItemBought(e.itemID))
            state->addItemToBought(e.itemID);
}

uint32_t HXSlotsManager::random() { return random_ ? random_() : Random::next32(); }

float HXSlotsManager::randomUnit() { return static_cast<float>(static_cast<double>(random()) * 0x1p-32); }

// ---- look-ups ------------------------------------------------------------------------------

const HXSlotsManager::Element* HXSlotsManager::element(const std::string& key) const {
    for (const Element& e : elements_)
        if (e.key == key) return &e;
    return nullptr;
}

const HXSlotsManager::Card* HXSlotsManager::card(const std::string& id) const {
    for (const Element& e : elements_)
        for (const Card& c : e.cards)
            if (c.id == id) return &c;
    return nullptr;
}

std::vector<std::string> HXSlotsManager::allCardsArray() const {
    std::vector<std::string> all;
    for (const Element& e : elements_)
        for (const Card& c : e.cards) all.push_back(c.id);
    return all;
}

std::vector<std::string> HXSlotsManager::elementsKeys() const {
    std::vector<std::string> keys;
    for (const Element& e : elements_) keys.push_back(e.key);
    return keys;
}

// Elements are equally likely however many cards they hold, so a card of a small element comes up
// more often than one of a large element.
std::string HXSlotsManager::randomElementKey() {
    if (elements_.empty()) return "";
    return elements_[randomIndex(elements_.size())].key;
}

std::string HXSlotsManager::elementByCard(const std::string& id) const {
    for (const Element& e : elements_)
        for (const Card& c : e.cards)
            if (c.id == id) return e.key;
    return "";
}

std::string HXSlotsManager::itemIDByElement(const std::string& key) const {
    const Element* e = element(key);
    return e ? e->itemID : "";
}

std::string HXSlotsManager::itemIDByCard(const std::string& id) const { return itemIDByElement(elementByCard(id)); }

std::string HXSlotsManager::cardFrameNameByID(const std::string& id) const {
    const Card* c = card(id);
    return c ? c->frameName : "";
}

std::string HXSlotsManager::cardSmallFrameNameByID(const std::string& id) const {
    const Card* c = card(id);
    return c ? c->smallFrameName : "";
}

std::string HXSlotsManager::cardLargeFrameNameByID(const std::string& id) const {
    const Card* c = card(id);
    return c ? c->largeFrameName : "";
}

std::string HXSlotsManager::iconWinNameForCard(const std::string& id) const {
    const Element* e = element(elementByCard(id));
    return e ? e->iconWinFrameName : "";
}

// Draws anew on each call, so a caller that needs the same point twice has to keep it.
Point HXSlotsManager::iconStarPositionByID(const std::string& id) {
    const Element* e = element(elementByCard(id));
    if (!e || e->iconStarPositions.empty()) return Point(0, 0);
    return e->iconStarPositions[randomIndex(e->iconStarPositions.size())];
}

// ---- the collection ------------------------------------------------------------------------

bool HXSlotsManager::isCardCollected(const std::string& id) const {
    return std::find(collected_.begin(), collected_.end(), id) != collected_.end();
}

// Goes by the catalogue, so stored ids it does not list play no part. With an empty catalogue both
// this and isNoneOfCardsCollected() are true.
bool HXSlotsManager::isAllCardsCollected() const {
    for (const std::string& id : allCardsArray())
        if (!isCardCollected(id)) return false;
    return true;
}

bool HXSlotsManager::isNoneOfCardsCollected() const {
    for (const std::string& id : allCardsArray())
        if (isCardCollected(id)) return false;
    return true;
}

std::vector<std::string> HXSlotsManager::uncollectedCardsForElement(const std::string& key) const {
    std::vector<std::string> out;
    if (const Element* e = element(key))
        for (const Card& c : e->cards)
            if (!isCardCollected(c.id)) out.push_back(c.id);
    return out;
}

std::vector<std::string> HXSlotsManager::collectedCardsForElement(const std::string& key) const {
    std::vector<std::string> out;
    if (const Element* e = element(key))
        for (const Card& c : e->cards)
            if (isCardCollected(c.id)) out.push_back(c.id);
    return out;
}

// The element(key) test is needed because an unknown key also yields an empty list of uncollected
// cards.
bool HXSlotsManager::isElementUnlocked(const std::string& key) const {
    return element(key) && uncollectedCardsForElement(key).empty();
}

// Tells whether this card would complete its element. With cards a, b, c and a, b collected, c
// gives true and a gives false. Ask before fillUpCollectionWithCard: once c is stored nothing is
// left and the answer is false.
bool HXSlotsManager::isElementUnlockedWithCard(const std::string& id) const {
    const std::vector<std::string> left = uncollectedCardsForElement(elementByCard(id));
    return left.size() == 1 && left.front() == id;
}

void HXSlotsManager::fillUpCollectionWithCard(const std::string& id) {
    // A card won again changes nothing and costs no save.
    if (id.empty() || isCardCollected(id)) return;
    collected_.push_back(id);
    saveCollectedCards();
}

void HXSlotsManager::saveCollectedCards() {
    Ptr<Array> list = Array::create();
    for (const std::string& id : collected_) list->add(id);
    UserDefaults::standardUserDefaults()->setObjectForKey(list, kCollectedCardsKey);
    UserDefaults::standardUserDefaults()->synchronize();
}

// ---- the outcome of a spin -----------------------------------------------------------------

bool HXSlotsManager::isWinForCombination(const std::vector<std::string>& combination) {
    // A single card always equals itself and all_of accepts an empty row, so both are ruled out
    // here.
    if (combination.size() < 2) return false;
    return std::all_of(combination.begin(), combination.end(),
                       [&](const std::string& id) { return id == combination.front(); });
}

// Only neighbours must differ: A B A is a valid row for three reels, and from two cards up that is
// enough to make it a loss.
std::vector<std::string> HXSlotsManager::differentCardsArrayForCount(unsigned count) {
    std::vector<std::string> row;
    const std::vector<std::string> all = allCardsArray();
    if (all.empty() || count == 0) return row;
    // Must come before the drawing loop, which could never find a different neighbour with one
    // card and would not end.
    if (all.size() < 2) {
        // One card cannot make a losing row of neighbours that differ: it repeats.
        if (!loggedTooFewCards_)
            QKLog("slots: the catalogue holds %zu card(s); losing rows repeat it", all.size());
        loggedTooFewCards_ = true;
        row.assign(count, all.front());
        return row;
    }
    row.push_back(all[randomIndex(all.size())]);
    while (row.size() < count) {
        std::string next = all[randomIndex(all.size())];
        while (next == row.back()) next = all[randomIndex(all.size())];
        row.push_back(next);
    }
    return row;
}

// Builds a near miss: for three reels, two of a card the player lacks and then another one, X X Y.
// The row comes back shorter than count when this cannot be done: empty if no card is lacking, one
// short if the catalogue has no second card. The caller has to compare the size.
std::vector<std::string> HXSlotsManager::teaseCardsArrayForCount(unsigned count) {
    std::vector<std::string> row;
    if (count == 0) return row;
    std::vector<std::string> keys = elementsKeys();
    randomize(keys, [this](size_t n) { return randomIndex(n); });
    std::string lacking;
    for (const std::string& key : keys) {
        const std::vector<std::string> left = uncollectedCardsForElement(key);
        if (!left.empty()) {
            lacking = left[randomIndex(left.size())];
            break;
        }
    }
    if (lacking.empty()) return row;
    row.assign(count - 1, lacking);
    std::vector<std::string> all = allCardsArray();
    // After the shuffle the first id other than the lacking one is a fair draw, with no need to
    // draw again.
    randomize(all, [this](size_t n) { return randomIndex(n); });
    for (const std::string& id : all)
        if (id != lacking) {
            row.push_back(id);
            return row;
        }
    return row;  // a catalogue of one card: no miss to show
}

// Up to three collected cards the chance comes from the table alone. From four on, totals stored
// across spins and shared by the elements steer it: they hold the share of wins between 0.08 and
// 0.09.
bool HXSlotsManager::newCardChanceForCollectedCount(size_t collected) {
    const float x = randomUnit();
    if (collected < 4) return x <= kNewCardChance[collected];
    UserDefaults* ud = UserDefaults::standardUserDefaults();
    const int64_t wins = ud->integerForKey(kTotal4WinsKey);
    const int64_t plays = ud->integerForKey(kTotal4PlaysKey);
    bool yes;
    if (wins == 0) {
        yes = randomUnit() < 0.3f;
    } else {
        // With one win, 11 plays give 0.091 and a sure no, 12 give 0.083 and leave it to the
        // table's chance, 13 give 0.077 and a sure yes. The current play is not yet counted in the
        // ratio.
        const double ratio = plays > 0 ? static_cast<double>(wins) / static_cast<double>(plays) : 1.0;
        yes = (x < kNewCardChance[4] || ratio < 0.08) && !(ratio > 0.09);
    }
    ud->setIntegerForKey(plays + 1, kTotal4PlaysKey);
    ud->synchronize();
    if (yes) {
        ud->setIntegerForKey(wins + 1, kTotal4WinsKey);
        ud->synchronize();
    }
    return yes;
}

// About 60 % of the spins pick an element and try for a win; of the rest, 40 % (16 % overall) show
// a near miss while cards are lacking, and the others lose plainly. An empty catalogue yields an
// empty row, so the result can be shorter than count.
std::vector<std::string> HXSlotsManager::getWinningCardsForCount(unsigned count) {
    if (randomUnit() <= 0.6f) {
        const std::string key = randomElementKey();
        const std::vector<std::string> left = uncollectedCardsForElement(key);
        const std::vector<std::string> won = collectedCardsForElement(key);
        // The order of the two tests matters: the chance function updates the stored totals, so it
        // must run just when there is a new card to give.
        if (!left.empty() && newCardChanceForCollectedCount(won.size()))
            return std::vector<std::string>(count, left[randomIndex(left.size())]);
        // A refused new card turns into a win of one already collected, and into a losing row if
        // the element has none.
        if (!won.empty()) return std::vector<std::string>(count, won[randomIndex(won.size())]);
        return differentCardsArrayForCount(count);
    }
    if (randomUnit() <= 0.4f && !isAllCardsCollected()) {
        std::vector<std::string> row = teaseCardsArrayForCount(count);
        if (row.size() == count) return row;
    }
    return differentCardsArrayForCount(count);
}

// ---- spins ---------------------------------------------------------------------------------

unsigned HXSlotsManager::storedSpinsCount() {
    const int64_t n = UserDefaults::standardUserDefaults()->integerForKey(kSpinsKey);
    // A negative stored number reads as 0 and one beyond 32 bits as the largest unsigned value,
    // instead of wrapping.
    return static_cast<unsigned>(std::clamp<int64_t>(n, 0, UINT32_MAX));
}

void HXSlotsManager::changeSpinsCountByNumber(int change) {
    // Added in 64 bits so that a negative change cannot wrap the unsigned count: 2 spins and a
    // change of -5 give -3, stored as 0.
    const int64_t n = std::max<int64_t>(0, static_cast<int64_t>(getSpinsCount()) + change);
    UserDefaults::standardUserDefaults()->setIntegerForKey(n, kSpinsKey);
    UserDefaults::standardUserDefaults()->synchronize();
    // The menu and its counter may not exist at this moment; the stored count is written either
    // way. The slot machine's own label is not touched here and has to be refreshed separately.
    if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer())
        if (HXSpinsCounterButton* counter = menu->spinsCounter()) counter->updateSpinButton();
}
