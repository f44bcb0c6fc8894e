/*
 * Lays out a five-row store screen from one table and ties each button to the product it buys.
 * init puts up the title, builds the rows, starts the base class's store check and then adds the
 * currency labels. The badges are made in loadChildren but join the screen in showStoreButtons,
 * once the product data is there; the same path fills in the price labels. A press is matched to
 * its row by the button's pointer and goes on to itemSelected.
 */
#include "economy/HXBank.h"

#include <cstdio>

#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "economy/InAppPurchaseManager.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "ui/HXAlertMenu.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXGoldLabel.h"

GRUMBO_REGISTER_CLASS(HXBank, HXBankBase);

HXBank::HXBank() = default;
HXBank::~HXBank() = default;

namespace {
// goldX, bucksX and y are fractions of the window, measured from its left and bottom edges, while
// labelX and labelY are offsets inside the badge. Row 0 is the lowest on the screen.
struct Row {
    const char* gold;
    const char* bucks;
    float goldX, bucksX, y;
    // The gold pack's price label on the badge: position and font size at scale 1.
    float labelX, labelY, fontSize;
};
constexpr Row kLayout[HXBank::kRows] = {
    {"QLMWX100BG", "QLMWX1000BB", 0.325f, 0.675f, 0.113f, 36, 26, 13},
    {"QLMWX320BG", "QLMWX3200BB", 0.322f, 0.684f, 0.244f, 37, 28, 14},
    {"QLMWX550BG", "QLMWX5500BB", 0.313f, 0.689f, 0.398f, 42, 34, 15},
    {"QLMWX1140BG", "QLMWX11400BB", 0.313f, 0.69f, 0.563f, 41, 30, 16},
    {"QLMWX2330BG", "QLMWX23300BB", 0.309f, 0.703f, 0.736f, 51, 38, 17},
};
constexpr int kPackTagBase = 1000;  // button tags: row index, gold first then bucks (+5)

std::string frame(const char* pattern, int i) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, i);
    return name;
}
}  // namespace

Ptr<QKScene> HXBank::bankSceneWithCloseBlock(CompletionBlock close) {
    Ptr<HXBank> bank = make<HXBank>();
    // Set before init, because init can already close the screen when there is no connection and
    // the warning's alert cannot be made, and close may call this block.
    bank->setCompletionBlock(std::move(close));
    if (!bank->init()) return nullptr;
    Ptr<QKScene> scene = QKScene::node();
    scene->addChild(bank.get());
    return scene;
}

bool HXBank::init() {
    if (!HXBankBase::init()) return false;
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = qkContentScaleFactor();
    addTitle("Bank_TITLE.png", 33);
    // The rows must exist before startChildAnimation: with the product data at hand it calls
    // showStoreButtons at once, which uses the menu and the badges made here.
    loadChildren();
    startChildAnimation();
    addCurrencyLabels(this, win, s, bucksLabel_, goldLabel_);
    return true;
}

void HXBank::addCurrencyLabels(QKNode* parent, Size win, float s, Ptr<HXBucksLabel>& bucks, Ptr<HXGoldLabel>& gold) {
    // With no buffer, snprintf just returns the length of the text. A balance of 12500 has 5
    // digits, so the bucks label is placed (135 + 5.5 * 5) * s = 162.5 * s to the right of the
    // centre; longer numbers move it further right.
    const int digits = std::snprintf(nullptr, 0, "%ld", HXGlobalStatistic::sharedStatistic()->money());
    const float bucksX = win.width / 2 + (135 + 5.5f * static_cast<float>(digits)) * s;
    bucks = HXBucksLabel::labelAnimatedPositionOffscreenPosition(true, Point(bucksX, win.height - 33 * s),
                                                                 Point(bucksX, win.height + 33 * s));
    if (bucks) {
        bucks->setPosition(bucks->initialPosition());
        parent->addChildZ(bucks.get(), 10);
    }
    const float goldX = win.width / 2 - 53 * s;
    gold = HXGoldLabel::labelAnimatedPositionOffscreenPosition(true, Point(goldX, win.height - 33 * s),
                                                               Point(goldX, win.height + 33 * s));
    if (gold) {
        gold->setPosition(gold->initialPosition());
        parent->addChildZ(gold.get(), 10);
    }
}

void HXBank::loadChildren() {
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = qkContentScaleFactor();
    // On an iPad the rows all move up by the same amount. Elsewhere the table's fraction alone
    // counts: in a window 320 high, row 0 sits at 0.113 * 320 = 36.16.
    const float r = QKDevice::currentDevice()->isIPad() ? 0.72f * HXPTMRatio : 0;
    makeStoreMenu();
    for (int i = 0; i < kRows; ++i) {
        const Row& row = kLayout[i];
        const float y = r + row.y * win.height;
        coinsButtons_[i] = itemWithFrames(frame("butt-GOLD_%d.png", i), frame("butt-GOLD_%d_pressed.png", i),
                                          callfuncO_selector(HXBank::storeButtonPressed));
        bucksButtons_[i] = itemWithFrames(frame("butt-BUCKS_%d.png", i), frame("butt-BUCKS_%d_pressed.png", i),
                                          callfuncO_selector(HXBank::storeButtonPressed));
        // A missing frame leaves a null button, and the rest of the row is still built.
        if (coinsButtons_[i]) {
            coinsButtons_[i]->setPosition(Point(row.goldX * win.width, y));
            // Gold buttons get the tags 1000 to 1004 and bucks buttons 1005 to 1009.
            coinsButtons_[i]->setTag(kPackTagBase + i);
            if (Ptr<QKSprite> icon = QKSprite::spriteWithSpriteFrameName(frame("IconGold_%d.png", i))) {
                icon->setPosition(Point(-39 * s, 18 * s));
                coinsButtons_[i]->addChildZ(icon.get(), -1);
            }
        }
        if (bucksButtons_[i]) {
            bucksButtons_[i]->setPosition(Point(row.bucksX * win.width, y));
            bucksButtons_[i]->setTag(kPackTagBase + kRows + i);
            if (Ptr<QKSprite> icon = QKSprite::spriteWithSpriteFrameName(frame("IconBucks_%d.png", i))) {
                icon->setPosition(Point(142.5f * s, 18 * s));
                bucksButtons_[i]->addChildZ(icon.get(), -1);
            }
        }
        // The badge has no parent yet; storePrices_ holds it until showStoreButtons adds it to the
        // screen.
        storePrices_[i] = QKSprite::spriteWithSpriteFrameName(frame("PriceBadge_%d.png", i));
        if (storePrices_[i]) storePrices_[i]->setPosition(Point(win.width / 2, y));
    }
    for (auto* list : {coinsButtons_, bucksButtons_})
        for (int i = 0; i < kRows; ++i)
            if (list[i]) menu_->addChild(list[i].get());
    // The last row, at the top of the screen, is the best value. Badges are listed from the top
    // row down, which is the order they pop up in, so the best value badge comes first.
    if (storePrices_[kRows - 1]) bestValueItems_.push_back(storePrices_[kRows - 1]);
    for (int i = kRows - 1; i >= 0; --i)
        if (storePrices_[i]) priceBadges_.push_back(storePrices_[i]);
}

void HXBank::showStoreButtons() {
    if (isPricesAdded_) return;
    // The badges join before the base call, which animates them and sets isPricesAdded_. The
    // parent check keeps a badge from being added twice.
    for (int i = 0; i < kRows; ++i)
        if (storePrices_[i] && !storePrices_[i]->parent()) addChildZ(storePrices_[i].get(), 4);
    HXBankBase::showStoreButtons();
}

void HXBank::setPriceLabels() {
    if (InAppPurchaseManager::sharedManager()->donateProducts().empty()) return;
    // These labels take the scale as a whole number.
    const float s = qkContentScaleFactor() >= 2 ? 2.0f : 1.0f;
    // A content scale of 3 is also taken as 2: row 0 then has its label at (72, 52) in size 26,
    // from the table's 36, 26 and 13. The best value row gets white text.
    for (int i = 0; i < kRows; ++i)
        addPriceLabel(storePrices_[i].get(), kLayout[i].gold, Point(kLayout[i].labelX * s, kLayout[i].labelY * s),
                      kLayout[i].fontSize * s, i == kRows - 1 ? qkColor3B{255, 255, 255} : qkColor3B{197, 53, 7}, 0, 2);
}

void HXBank::storeButtonPressed(Object* sender) {
    auto* item = dynamic_cast<QKNode*>(sender);
    // Without this test a null item would equal the null pointer of a button whose frames are
    // missing, and its product would be bought.
    if (!item) return;
    for (int i = 0; i < kRows; ++i) {
        if (item == coinsButtons_[i].get()) return itemSelected(kLayout[i].gold);
        if (item == bucksButtons_[i].get()) return itemSelected(kLayout[i].bucks);
    }
}


nlohmann::json HXBank::dumpState() const {
    nlohmann::json j = HXBankBase::dumpState();
    nlohmann::json buttons = nlohmann::json::array();
    for (auto* list : {coinsButtons_, bucksButtons_})
        for (int i = 0; i < kRows; ++i) {
            // The position is taken as the button's centre: 100 by 40 at (160, 50) gives the rect
            // (110, 30, 100, 40). A missing button has no entry here, while badgePrices keeps five
            // places, with an empty text where there is no label, so its index is still the row.
            QKMenuItemSprite* b = list[i].get();
            if (!b) continue;
            const Size size = b->contentSize();
            const Point at = b->position();
            buttons.push_back({{"product", list == coinsButtons_ ? kLayout[i].gold : kLayout[i].bucks},
                               {"rect", {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height}}});
        }
    j["buttons"] = buttons;
    nlohmann::json prices = nlohmann::json::array();
    for (int i = 0; i < kRows; ++i) prices.push_back(priceLabelText(storePrices_[i].get()));
    j["badgePrices"] = prices;
    auto label = [](HXCurrencyLabel* l) -> nlohmann::json {
        if (!l) return nullptr;
        return {{"text", l->text()}, {"position", {l->position().x, l->position().y}}, {"counting", l->isCounting()}};
    };
    j["bucksLabel"] = label(bucksLabel_.get());
    j["goldLabel"] = label(goldLabel_.get());
    return j;
}
