/*
 * Builds the ordered card list from the achievements file and, page by page, the nodes a page view
 * shows. The list is parsed once into a process-wide vector, and the page count, titles and nodes
 * all index that vector, so an index names the same card in each of them. Whether a card is
 * reached is looked up in the user defaults each time its node is built, so the cached list never
 * holds that state. The font texture is handed out separately for the layer that draws the cards.
 */
#include "ui/HXAchievementDataSource.h"

#include <cmath>
#include <map>

#include "core/HXGlobalStatistic.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrame.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

namespace {
// Null means not built yet; a list without cards is a real, empty vector and counts as built.
std::vector<Ptr<Dictionary>>* gCards = nullptr;

// A card picture (an empty sprite when the frame is missing: the card view keeps its place).
Ptr<QKSprite> cardSprite(const std::string& frame) {
    Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrameName(frame);
    return sprite ? sprite : make<QKSprite>();
}
}  // namespace

std::vector<Ptr<Dictionary>> HXAchievementDataSource::cardsFromList(const Dictionary* list) {
    // The map's key order sorts the cards. Numbers that are missing close up: pages 0, 2 and 3
    // become card indices 0, 1 and 2, so an index is not always the page number.
    std::map<long, Ptr<Dictionary>> byPage;
    if (!list) return {};
    for (const auto& [key, value] : list->map()) {
        Dictionary* entry = value.dictionary();
        if (!entry) continue;
        const Value page = entry->objectForKey("page");
        if (!page.isNumber()) {
            QKLog("achievements: %s has no \"page\"; it gets no card", key.c_str());
            continue;
        }
        // The cast drops the fraction, so 1.9 lands on page 1. The limit below is the count of the
        // whole list, entries already skipped included.
        const long n = static_cast<long>(page.asDouble());
        // Cards fill the places 0 to count - 1; a page beyond them leaves no card.
        if (n < 0 || n >= static_cast<long>(list->count())) {
            // An entry is in hand here, so count() is at least 1 and the subtraction cannot wrap.
            QKLog("achievements: %s has page %ld outside 0..%zu; it gets no card", key.c_str(), n,
                  list->count() - 1);
            continue;
        }
        // The first card is the one that list->map() yields first.
        if (byPage.count(n)) {
            QKLog("achievements: %s repeats page %ld; only the first card of that page is shown", key.c_str(), n);
            continue;
        }
        byPage[n] = Ptr<Dictionary>(entry);
    }
    std::vector<Ptr<Dictionary>> cards;
    for (auto& [page, entry] : byPage) cards.push_back(entry);
    return cards;
}

// Only the pointer is tested, so an empty result is kept too and the file is not read again until
// purgeCards().
const std::vector<Ptr<Dictionary>>& HXAchievementDataSource::cardsInfo() {
    if (!gCards) {
        Ptr<Dictionary> list = QKFileCache::sharedFileCache()->dictionaryWithFile(HXGlobalStatistic::kAchievementsFile);
        gCards = new std::vector<Ptr<Dictionary>>(cardsFromList(list.get()));
    }
    return *gCards;
}

// References obtained from cardsInfo() dangle after this call; the next cardsInfo() reads the file
// anew.
void HXAchievementDataSource::purgeCards() {
    delete gCards;
    gCards = nullptr;
}

std::string HXAchievementDataSource::descriptionText(const std::string& description) {
    std::string out;
    for (size_t i = 0; i < description.size(); ++i) {
        // The length test comes before the look at the next character, so a backslash at the very
        // end is copied as it is, like one before a letter other than n.
        if (description[i] == '\\' && i + 1 < description.size() && description[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += description[i];
        }
    }
    return out;
}

std::string HXAchievementDataSource::messageFont() {
    return qkContentScaleFactor() == 1 ? "messageFont20White.fnt" : "messageFont40White.fnt";
}

float HXAchievementDataSource::pageWidth() { return 242 * qkContentScaleFactor(); }

// Three window widths of pages, rounded up, plus one. With a window 480 wide at factor 1, 3 * 480
// / 242 is about 5.95, which gives 6 + 1 = 7.
int HXAchievementDataSource::maxVisiblePagesCount() {
    const float w = QKDirector::sharedDirector()->winSize().width;
    return static_cast<int>(std::ceil(3 * w / pageWidth())) + 1;
}

std::string HXAchievementDataSource::titleNameByPageIndex(int index) {
    const auto& cards = cardsInfo();
    if (index < 0 || static_cast<size_t>(index) >= cards.size()) return "";
    return cards[static_cast<size_t>(index)]->stringValueForKeyDefaultValue("title", "");
}

// Returns null for an index outside the list. A reached card is its picture alone; the description
// is added only to the locked one.
Ptr<QKNode> HXAchievementDataSource::createNodeByIndex(int index) {
    const auto& cards = cardsInfo();
    if (index < 0 || static_cast<size_t>(index) >= cards.size()) return nullptr;
    Dictionary* card = cards[static_cast<size_t>(index)].get();
    Ptr<Array> reached = UserDefaults::standardUserDefaults()->arrayForKey(HXGlobalStatistic::kReachedAchievementsKey);
    if (reached && reached->contains(Value(card->stringValueForKeyDefaultValue("id", ""))))
        return cardSprite(card->stringValueForKeyDefaultValue("name", ""));

    Ptr<QKSprite> sprite = cardSprite(card->stringValueForKeyDefaultValue("unlockFrameName", ""));
    Ptr<QKLabelBMFont> label =
        QKLabelBMFont::labelWithStringFntFile(descriptionText(card->stringValueForKeyDefaultValue("description", "")), messageFont());
    if (label) {
        const Size size = sprite->contentSize();
        // The label's height on the card is row / 3 of it: about 0.38 with "doubleString" and
        // about 0.42 without, so the former sits lower.
        const float row = card->boolValueForKeyDefaultValue("doubleString", false) ? 1.15f : 1.25f;
        label->setPosition(Point(size.width / 2, row * size.height / 3));
        // A long description is narrowed to the card, keeping clear of its frame.
        const float scale = card->floatValueForKeyDefaultValue("textScale", 1.2f);
        // On a card 200 wide the room is 160. A label 100 wide at 1.2 takes 120 and keeps its
        // scale; one 160 wide would take 192, so its scale becomes 1.2 * 160 / 192 = 1.
        const float room = 0.8f * size.width, width = label->contentSize().width * scale;
        label->setScale(width > room ? scale * room / width : scale);
        sprite->addChildZ(label.get(), 2);
    }
    return sprite;
}

bool HXAchievementDataSource::touchRect(Rect& out) {
    const Size win = QKDirector::sharedDirector()->winSize();
    out = Rect(0, 0, win.width, win.height - 70 * qkContentScaleFactor());
    return true;
}

// This label is kept only to reach the texture of the font the descriptions use. It is made on the
// first call, and again on later calls for as long as making it fails, in which case the result is
// null.
QKTexture2D* HXAchievementDataSource::fontTexture() {
    if (!fontLabel_) fontLabel_ = QKLabelBMFont::labelWithStringFntFile("someTexte", messageFont());
    auto* label = dynamic_cast<QKLabelBMFont*>(fontLabel_.get());
    return label ? label->texture() : nullptr;
}
