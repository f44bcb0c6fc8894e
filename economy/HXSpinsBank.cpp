/*
 * Sets up the spins store behind a limited offer and sends taps on its packs to the base class for
 * purchase. The index into kPackTable ties everything together: the same i picks a pack's product,
 * its button and its price badge. init builds all of it at once, but while limited_ is set the
 * store's opening animation waits; bankShouldRemove clears limited_ and starts it. The other
 * answer of the offer, bankShouldRemoveRecursively, closes the whole store.
 */
#include "economy/HXSpinsBank.h"

#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "economy/HXSpinsBankBulbsButton.h"
#include "economy/HXSpinsBankLimited.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "ui/HXAlertMenu.h"
#include "ui/HXSpinsLabel.h"

GRUMBO_REGISTER_CLASS(HXSpinsBank, HXBankBase);

HXSpinsBank::HXSpinsBank() = default;
HXSpinsBank::~HXSpinsBank() = default;

namespace {
struct Pack {
    const char* product;
    const char* art;
    const char* badge;
    Point button, price;      // on the 960 x 640 design grid, from the centre
    Point labelAt;            // the price label on the badge (points at scale 1)
    float fontSize;
    qkColor3B colour;
};
// The last row is special: loadChildren gives it the bulbs button and marks its badge as the best
// value, so a new pack that is not to have these goes before it.
const Pack kPackTable[HXSpinsBank::kPacks] = {
    {"QLMWX10ExtraSpins", "SpinStore_10-SPINS.png", "SpinStore_PRICE_0.png", {-306, 8}, {-327, -141}, {46, 48}, 13, {73, 47, 20}},
    {"QLMWX30ExtraSpins", "SpinStore_30-SPINS.png", "SpinStore_PRICE_1.png", {-42, 25}, {-41, -153}, {60, 44}, 15, {0, 29, 135}},
    {"QLMWX90ExtraSpins", "SpinStore_90-SPINS.png", "SpinStore_PRICE_2.png", {275, 61}, {269, -154}, {72, 48}, 17, {197, 53, 7}},
};

// Scales x and y apart, so the layout stretches with the screen: {-306, 8} on a 480 x 320 screen
// lands at (87, 164).
Point designPoint(Point p, Size win) { return Point(win.width / 2 + p.x * win.width / 960, win.height / 2 + p.y * win.height / 640); }
}  // namespace

void HXSpinsBank::pushSceneWithOwner(WeakPtr<Object> owner, HXBankDelegate* delegate) {
    QKDirector::sharedDirector()->pushScene([owner, delegate]() -> Ptr<QKScene> {
        Ptr<HXSpinsBank> bank = make<HXSpinsBank>();
        // The delegate is a plain pointer to the owner, and the scene is made later than the push
        // is asked for. It is used just when the weak owner shows that the object still lives.
        if (owner) bank->setDelegate(delegate);
        if (!bank->init()) return nullptr;
        Ptr<QKScene> scene = QKScene::node();
        scene->addChild(bank.get());
        return scene;
    });
}

bool HXSpinsBank::init() {
    if (!HXBankBase::init()) return false;
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = qkContentScaleFactor();
    addTitle("SpinStore_TITLE.png", 34);
    limited_ = make<HXSpinsBankLimited>();
    if (limited_->init()) {
        limited_->setDelegate(this);
        // The bank plays its own "Bank" sound further down, so the offer stays silent and the two
        // do not talk over each other.
        limited_->setSpeechEnabled(false);
        addChildZ(limited_.get(), 10);
        // The offer's back arrow is the way out while it is in front.
        if (closeMenu_) closeMenu_->setIsTouchEnabled(false);
    } else {
        // A null limited_ is the sign that no offer is in front; init and dumpState both read it.
        limited_ = nullptr;
    }
    spinsLabel_ = HXSpinsLabel::labelAnimated(true);
    if (spinsLabel_) {
        spinsLabel_->setPosition(Point(win.width / 2, win.height - 65 * s));
        // The offer has the same z but was added earlier, so the label is drawn over it and the
        // spins stay visible while the offer is shown.
        addChildZ(spinsLabel_.get(), 10);
        if (QKLabelAtlas* number = spinsLabel_->labelAtlas())
            if (Ptr<QKSprite> back = QKSprite::spriteWithSpriteFrameName("SpinBank_SPIN-count.png")) {
                // A child of the number at z -1: it moves and scales with the digits and lies
                // behind them.
                back->setPosition(Point(-6 * s, number->contentSize().height / 2));
                number->addChildZ(back.get(), -1);
            }
    }
    loadChildren();
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter())
        if (HXGrumboSpeech* speech = grumbo->speech()) speech->playRandomGrumboSoundForKey("Bank");
    // Without the offer in front the store shows at once.
    if (!limited_) startChildAnimation();
    return true;
}

// A button or badge whose art cannot be made leaves its slot null, so the slots are tested before
// use here and the other packs still appear.
void HXSpinsBank::loadChildren() {
    const Size win = QKDirector::sharedDirector()->winSize();
    makeStoreMenu();
    for (int i = 0; i < kPacks; ++i) {
        const Pack& p = kPackTable[i];
        if (i == kPacks - 1) {
            // The same art twice, as the button needs a separate sprite for its normal and its
            // pressed state.
            Ptr<QKSprite> normal = QKSprite::spriteWithSpriteFrameName(p.art);
            Ptr<QKSprite> pressed = QKSprite::spriteWithSpriteFrameName(p.art);
            if (normal && pressed)
                buttons_[i] = HXSpinsBankBulbsButton::itemFromNormalSpriteSelectedSpriteTargetSelector(
                    normal.get(), pressed.get(), this, callfuncO_selector(HXSpinsBank::storeButtonPressed));
        } else {
            buttons_[i] = itemWithFrames(p.art, p.art, callfuncO_selector(HXSpinsBank::storeButtonPressed));
        }
        if (buttons_[i]) buttons_[i]->setPosition(designPoint(p.button, win));
    }
    for (int i = 0; i < kPacks; ++i) {
        storePrices_[i] = itemWithFrames(kPackTable[i].badge, kPackTable[i].badge, callfuncO_selector(HXSpinsBank::storeButtonPressed));
        if (!storePrices_[i]) continue;
        storePrices_[i]->setPosition(designPoint(kPackTable[i].price, win));
        // Zero scale keeps the badge out of sight until it is animated; priceBadges_ collects the
        // badges that were made.
        storePrices_[i]->setScale(0);
        priceBadges_.push_back(storePrices_[i]);
    }
    // All buttons go in before the first badge, so a badge lies over a button where they overlap.
    for (auto* list : {buttons_, storePrices_})
        for (int i = 0; i < kPacks; ++i)
            if (list[i]) menu_->addChild(list[i].get());
    if (storePrices_[kPacks - 1]) bestValueItems_.push_back(storePrices_[kPacks - 1]);
}

void HXSpinsBank::setPriceLabels() {
    const float s = qkContentScaleFactor();
    for (int i = 0; i < kPacks; ++i)
        addPriceLabel(storePrices_[i].get(), kPackTable[i].product, Point(kPackTable[i].labelAt.x * s, kPackTable[i].labelAt.y * s),
                      kPackTable[i].fontSize * s, kPackTable[i].colour, -3, 10);
}

void HXSpinsBank::storeButtonPressed(Object* sender) {
    // Needed for more than form: a null sender would equal an empty slot in the loop below and
    // select that pack for purchase.
    if (!sender) return;
    for (int i = 0; i < kPacks; ++i)
        if (sender == buttons_[i].get() || sender == storePrices_[i].get()) return itemSelected(kPackTable[i].product);
}

// Answers to its own offer alone. A second call for the same offer finds limited_ null and
// returns, so the opening animation is not started twice.
void HXSpinsBank::bankShouldRemove(QKLayer* bank) {
    if (!bank || bank != limited_.get()) return;
    // Holds the offer until this method ends. The call may come from the offer itself, and without
    // this pointer clearing limited_ and removing the node could destroy it in the middle.
    Ptr<HXSpinsBankLimited> gone = limited_;
    limited_ = nullptr;
    gone->removeFromParentAndCleanup(true);
    startChildAnimation();
}

void HXSpinsBank::bankShouldRemoveRecursively(QKLayer*) { close(nullptr); }

// "badgePrices" has an entry for each pack in table order, 10, 30 and 90 spins, while "spinsLabel"
// is left out when there is no label.
nlohmann::json HXSpinsBank::dumpState() const {
    nlohmann::json j = HXBankBase::dumpState();
    j["limitedOffer"] = static_cast<bool>(limited_);
    nlohmann::json prices = nlohmann::json::array();
    for (int i = 0; i < kPacks; ++i) prices.push_back(priceLabelText(storePrices_[i].get()));
    j["badgePrices"] = prices;
    if (spinsLabel_) j["spinsLabel"] = {{"text", spinsLabel_->text()}, {"scale", spinsLabel_->scale()}};
    return j;
}
