/*
 * Offers two store packs when the player is short of gold or bucks: the one for the tier the
 * shortfall falls in and the next larger one. The init methods all end in the one taking a parent,
 * which goes from shortfall to tier and from tier to product ids, pictures and prices, then parks
 * the alert above the screen and schedules its slide in. Either coinsIndex_ or buckIndex_ holds
 * the tier and so also tells the currency; both stay -1 without a shortfall. Each button ends in
 * the slide out, after which the alert removes itself; leaving_ shuts out further presses and
 * animations from then on.
 */
#include "ui/HXNoMoneyAlert.h"

#include <algorithm>
#include <cstdio>

#include "audio/HXAudioPlayer.h"
#include "economy/InAppPurchaseManager.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKAction.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelTTF.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "ui/HXAlertMenu.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXWidgetDump.h"
#include "ui/HXWindow.h"

GRUMBO_REGISTER_CLASS(HXNoMoneyAlert, HXModalLayer);

namespace {
// A weak pointer, so it does not keep a closed alert alive. It is set during init, whether or not
// the alert reaches the stage, unlike the list below.
WeakPtr<HXNoMoneyAlert> gLast;
HXOnStageList<HXNoMoneyAlert> gShownNoMoneyAlerts;
constexpr const char* kPriceFont = "Trebuchet MS";
// The largest 32-bit unsigned value, used as a repeat count that in practice never runs out.
constexpr unsigned kForever = 4294967295u;

// The upper bound of each tier's shortfall and the packs of the currency, smallest first.
constexpr int kGoldTierTops[] = {100, 320, 550, 1140};
constexpr int kBucksTierTops[] = {1000, 3200, 5500, 11400};
// Five packs for four tiers: the offer reads the entry after its tier as well, so each pack list
// must stay one longer than its list of bounds.
const char* const kGoldPacks[] = {"QLMWX100BG", "QLMWX320BG", "QLMWX550BG", "QLMWX1140BG", "QLMWX2330BG"};
const char* const kBucksPacks[] = {"QLMWX1000BB", "QLMWX3200BB", "QLMWX5500BB", "QLMWX11400BB", "QLMWX23300BB"};

struct PackLayout {
    float badgeOffset;
    Point labelPoint;
};
// Per pack size (index 0 … 4, the same for gold and bucks).
constexpr PackLayout kLayouts[] = {
    {6.75f, Point(36, 26)}, {5.25f, Point(37, 28)}, {1.5f, Point(42, 34)}, {0, Point(41, 30)}, {0, Point(51, 38)},
};

// Gold and bucks packs of the same rank share an index, which is what lets one layout table serve
// both. An unknown id gives -1, which callers must test before indexing.
int packIndex(const std::string& id) {
    for (int i = 0; i < 5; ++i)
        if (id == kGoldPacks[i] || id == kBucksPacks[i]) return i;
    return -1;
}

Ptr<QKMenuItemSprite> button(const std::string& normal, const std::string& pressed, Object* target, Point at) {
    Ptr<QKSprite> n = QKSprite::spriteWithSpriteFrameName(normal);
    Ptr<QKSprite> p = QKSprite::spriteWithSpriteFrameName(pressed);
    // Without the normal picture there is no button at all, so callers check for null; a missing
    // pressed picture still leaves a usable item.
    if (!n) return nullptr;
    Ptr<QKMenuItemSprite> item = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(
        n.get(), p ? p.get() : nullptr, target, callfuncO_selector(HXNoMoneyAlert::storeButtonPressed));
    item->setPosition(at);
    return item;
}
}  // namespace

// The bounds are inclusive. A shortfall of 320 gold is tier 1 and offers QLMWX320BG and
// QLMWX550BG; 321 is tier 2 and offers QLMWX550BG and QLMWX1140BG. With 5000 gold no bound
// matches, so tier 3 stays and the offer is QLMWX1140BG and QLMWX2330BG. Zero or less returns the
// offer untouched.
HXNoMoneyAlert::Offer HXNoMoneyAlert::offerForShortfall(int count, bool coins) {
    Offer offer;
    if (count <= 0) return offer;
    const int* tops = coins ? kGoldTierTops : kBucksTierTops;
    const char* const* packs = coins ? kGoldPacks : kBucksPacks;
    // Past the top tier the two largest packs are the best the store has.
    int tier = 3;
    for (int t = 0; t < 4; ++t)
        if (count <= tops[t]) {
            tier = t;
            break;
        }
    offer.tier = tier;
    offer.purchaseID = packs[tier];
    offer.boostedPurchaseID = packs[tier + 1];
    return offer;
}

float HXNoMoneyAlert::getItemPriceOffset(const std::string& productID) {
    const int i = packIndex(productID);
    return i < 0 ? 0 : kLayouts[i].badgeOffset;
}

Point HXNoMoneyAlert::getPriceLabelPositionForID(const std::string& productID) {
    const int i = packIndex(productID);
    return i < 0 ? Point(0, 0) : kLayouts[i].labelPoint;
}

// Searches the products the store manager holds at this moment. The empty string covers both an
// unknown product and a list that is still empty, and addBadge takes it as having no price.
std::string HXNoMoneyAlert::getPriceForItem(const std::string& productID) {
    for (const Ptr<SKProduct>& p : InAppPurchaseManager::sharedManager()->donateProducts())
        if (p->productIdentifier() == productID) return p->localizedPrice();
    return "";
}

HXNoMoneyAlert* HXNoMoneyAlert::lastAlert() { return gLast.lock().get(); }
std::vector<HXNoMoneyAlert*> HXNoMoneyAlert::shownAlerts() { return gShownNoMoneyAlerts.items(); }

HXNoMoneyAlert::HXNoMoneyAlert() = default;
HXNoMoneyAlert::~HXNoMoneyAlert() = default;

bool HXNoMoneyAlert::initWithBucksCount(int missing) { return initWithBucksCountCoinsCount(missing, 0); }
bool HXNoMoneyAlert::initWithCoinsCount(int missing) { return initWithBucksCountCoinsCount(0, missing); }

bool HXNoMoneyAlert::initWithBucksCountCoinsCount(int bucks, int coins) {
    return initWithBucksCountCoinsCountParent(bucks, coins, HXMenuLayer::currentMenuLayer());
}

// Gold goes first when both amounts are positive: 500 bucks and 50 gold give a gold offer for 50.
// With neither, the alert is still built and shown, but with the "not now" button alone.
bool HXNoMoneyAlert::initWithBucksCountCoinsCountParent(int bucks, int coins, QKNode* parent) {
    // Both must be -1 before the offer is chosen, because initPurchases and dumpState tell the
    // currency by which of them is set.
    buckIndex_ = coinsIndex_ = -1;
    setIsTouchEnabled(true);
    const Size win = hxWinSize();
    const Point c = hxWinCenter();
    const float s = qkContentScaleFactor();
    if (coins > 0 || bucks > 0) {
        const bool inCoins = coins > 0;
        missing_ = inCoins ? coins : bucks;
        const Offer offer = offerForShortfall(missing_, inCoins);
        purchaseID_ = offer.purchaseID;
        boostedPurchaseID_ = offer.boostedPurchaseID;
        (inCoins ? coinsIndex_ : buckIndex_) = offer.tier;
        background_ = QKSprite::spriteWithFile(inCoins ? "POP-UP_GOLD_back.png" : "POP-UP_BUCKS_back.png");
    } else {
        QKLog("not-enough-money pop-up asked for no shortfall (bucks %d, gold %d): it offers nothing", bucks, coins);
    }
    if (!background_) background_ = QKSprite::spriteWithFile("POP-UP_BUCKS_back.png");
    // The menu and badges are children of the background, so an empty sprite must take its place
    // when no picture loads.
    if (!background_) background_ = make<QKSprite>();
    menu_ = HXAlertMenu::menu();
    menu_->setPosition(Point(0, 0));
    background_->addChildZ(menu_.get(), 2);
    background_->setPosition(Point(c.x, c.y - 13 * s));
    addChildZ(background_.get(), 1);
    // Needs the tier, the product ids, the background and the menu, so it comes after all of them.
    initPurchases();
    const float bh = background_->contentSize().height;
    // The height the layer waits at before sliding in and returns to when closing. In a window 320
    // high, a background 200 high at y 147 gives 320 - 60 + 147 = 407.
    initialAlertHeight_ = win.height - (win.height - bh) / 2 + background_->position().y;
    setPosition(Point(0, initialAlertHeight_));
    gLast = this;
    if (parent) parent->addChildZ(this, kAlertZ);
    else QKLog("not-enough-money pop-up: no menu layer to show it on");
    // The slide in starts a little later; runHideAnimation cancels this call if the alert is
    // closed before then.
    runSelectorAfterDelay(this, callfunc_selector(HXNoMoneyAlert::runShowAnimation), 0.1f);
    return true;
}

// Puts the price badge of one pack on the background and hands the price back through priceText,
// which ends up empty when the store lacks the product. Without the badge picture it returns null
// and leaves priceText alone.
Ptr<QKSprite> HXNoMoneyAlert::addBadge(int index, const std::string& productID, float y, bool white,
                                       std::string& priceText) {
    const float s = qkContentScaleFactor();
    char frame[48];
    std::snprintf(frame, sizeof frame, "PriceBadge_%d.png", index);
    Ptr<QKSprite> badge = QKSprite::spriteWithSpriteFrameName(frame);
    if (!badge) return nullptr;
    badge->setPosition(Point((getItemPriceOffset(productID) + 23) * s, y));
    background_->addChildZ(badge.get(), 2);
    priceText = getPriceForItem(productID);
    if (priceText.empty()) {
        // A pack the store does not sell shows no price.
        QKLog("store has no product %s: its badge shows no price", productID.c_str());
        return badge;
    }
    // The label's size and place go by a factor of 1 or 2, not by the content scale itself: at a
    // scale of 3 it would still be 2. Its position is in the badge's own coordinates.
    const float n = s >= 2 ? 2 : 1;
    if (Ptr<QKLabelTTF> label = QKLabelTTF::labelWithStringFontNameFontSize(priceText, kPriceFont, 13 * n)) {
        const Point at = getPriceLabelPositionForID(productID);
        label->setPosition(Point(at.x * n, at.y * n));
        label->setColor(white ? qkColor3B{255, 255, 255} : qkColor3B{197, 53, 7});
        badge->addChildZ(label.get(), 2);
    }
    return badge;
}

void HXNoMoneyAlert::initPurchases() {
    const float s = qkContentScaleFactor();
    const bool gold = coinsIndex_ >= 0;
    const int t = gold ? coinsIndex_ : buckIndex_;
    // No tier means no packs and no badges. Otherwise the tier is at most 3, so the pictures for t
    // + 1 end at index 4.
    if (t >= 0) {
        const char* kind = gold ? "GOLD" : "BUCKS";
        // Builds the picture name from currency and pack index: gold with index 1 gives
        // "butt-GOLD_1.png", and "butt-GOLD_1_pressed.png" when pressed.
        auto frame = [&](int i, bool pressed) {
            char name[48];
            std::snprintf(name, sizeof name, "butt-%s_%d%s.png", kind, i, pressed ? "_pressed" : "");
            return std::string(name);
        };
        firstPurchaseMenuItem_ = button(frame(t, false), frame(t, true), this, Point(111 * s, 125 * s));
        secondPurchaseMenuItem_ = button(frame(t + 1, false), frame(t + 1, true), this, Point(111 * s, 70 * s));
        if (firstPurchaseMenuItem_) menu_->addChild(firstPurchaseMenuItem_.get());
        if (secondPurchaseMenuItem_) menu_->addChild(secondPurchaseMenuItem_.get());
        firstBadge_ = addBadge(t, purchaseID_, 125 * s, false, firstPriceText_);
        // The largest pack of either currency gets a white price instead of the reddish one.
        const bool white = boostedPurchaseID_ == "QLMWX2330BG" || boostedPurchaseID_ == "QLMWX23300BB";
        secondBadge_ = addBadge(t + 1, boostedPurchaseID_, 70 * s, white, secondPriceText_);
        if (secondBadge_) {
            Ptr<QKFiniteTimeAction> swing = QKSequence::actions({QKRotateTo::actionWithDurationAngle(2, 10).get(),
                                                                  QKRotateTo::actionWithDurationAngle(2, -10).get()});
            Ptr<QKFiniteTimeAction> pulse = QKSequence::actions({QKScaleTo::actionWithDurationScale(0.4f, 0.9f).get(),
                                                                  QKScaleTo::actionWithDurationScale(0.4f, 1.0f).get()});
            // Swing and pulse repeat separately inside the spawn because their rounds differ in
            // length, 4 s against 0.8 s; one shared repeat would make the pulse wait for the
            // swing.
            Ptr<QKFiniteTimeAction> both =
                QKSpawn::actions({QKRepeat::actionWithActionTimes(swing.get(), kForever).get(),
                                  QKRepeat::actionWithActionTimes(pulse.get(), kForever).get()});
            // The delay outlasts the slide in: 0.1 s of waiting plus 0.04 + 0.2 + 0.1 + 0.2 s of
            // moves make 0.64 s.
            secondBadge_->runAction(
                QKSequence::actions({QKDelayTime::actionWithDuration(0.65f).get(), both.get()}).get());
        }
    }
    cancelMenuItem_ = button("butt-NOTNOW.png", "butt-NOTNOW_active.png", this, Point(227.5f * s, 69.3f * s));
    if (cancelMenuItem_) menu_->addChild(cancelMenuItem_.get());
}

void HXNoMoneyAlert::storeButtonPressed(Object* sender) {
    // A second press during the slide out must not start another purchase.
    if (leaving_) return;
    // Sender is tested for null first, since a pack button that was never created is null too and
    // would compare equal. The "not now" button matches neither branch and just closes the alert.
    if (sender && sender == firstPurchaseMenuItem_.get())
        InAppPurchaseManager::sharedManager()->purchase(purchaseID_);
    else if (sender && sender == secondPurchaseMenuItem_.get())
        InAppPurchaseManager::sharedManager()->purchase(boostedPurchaseID_);
    HXAudioPlayer::sharedPlayer()->playSystemSound(HXAudioPlayer::kButtonClickSound);
    runHideAnimation();
}

// Lifts the alert slightly, drops it past its resting place, bounces it up and settles it at y 0.
void HXNoMoneyAlert::runShowAnimation() {
    if (leaving_) return;
    const float s = qkContentScaleFactor();
    stopAllActions();
    runAction(QKSequence::actions(
                  {QKMoveTo::actionWithDurationPosition(0.04f, Point(0, initialAlertHeight_ + 12 * s)).get(),
                   QKEaseIn::actionWithActionRate(QKMoveTo::actionWithDurationPosition(0.2f, Point(0, -12 * s)).get(), 2)
                       .get(),
                   QKMoveTo::actionWithDurationPosition(0.1f, Point(0, 9.6f * s)).get(),
                   QKMoveTo::actionWithDurationPosition(0.2f, Point(0, 0)).get()})
                  .get());
}

// The common way out for all three buttons. It runs once: leaving_ is set before anything else, so
// a repeated call returns at once instead of restarting the slide.
void HXNoMoneyAlert::runHideAnimation() {
    if (leaving_) return;
    leaving_ = true;
    // Together with the check in runShowAnimation this keeps a pending slide in from pulling a
    // closing alert back down.
    stopSelector(this, callfunc_selector(HXNoMoneyAlert::runShowAnimation));
    if (menu_) menu_->setIsTouchEnabled(false);
    const float s = qkContentScaleFactor();
    stopAllActions();
    runAction(QKSequence::actions(
                  {QKMoveTo::actionWithDurationPosition(0.07f, Point(0, -12 * s)).get(),
                   QKMoveTo::actionWithDurationPosition(0.2f, Point(0, initialAlertHeight_ + 12 * s)).get(),
                   QKCallBlock::actionWithBlock([this] {
                       // The local reference keeps the alert alive until the block returns, even
                       // when the parent held the last one.
                       Ptr<HXNoMoneyAlert> self(this);  // removing stops this very action
                       self->removeFromParentAndCleanup(true);
                   }).get()})
                  .get());
}

// Without an offer the currency reads "bucks" and the tier -1, so the tier must be looked at
// first. The y is 0 once the alert rests in place, and buttons that were not created are left out.
Ptr<Dictionary> HXNoMoneyAlert::dumpState() {
    Ptr<Dictionary> d = Dictionary::create();
    d->setObjectForKey(std::string(className()), "class");
    d->setObjectForKey(coinsIndex_ >= 0 ? "gold" : "bucks", "currency");
    d->setObjectForKey(missing_, "missing");
    d->setObjectForKey(coinsIndex_ >= 0 ? coinsIndex_ : buckIndex_, "tier");
    d->setObjectForKey(Array::create({Value(purchaseID_), Value(boostedPurchaseID_)}), "products");
    d->setObjectForKey(Array::create({Value(firstPriceText_), Value(secondPriceText_)}), "prices");
    d->setObjectForKey(position().y, "y");
    d->setObjectForKey(leaving_, "leaving");
    Ptr<Dictionary> buttons = Dictionary::create();
    if (firstPurchaseMenuItem_) buttons->setObjectForKey(HXWidgetDump::worldRectValue(firstPurchaseMenuItem_.get()), "first");
    if (secondPurchaseMenuItem_)
        buttons->setObjectForKey(HXWidgetDump::worldRectValue(secondPurchaseMenuItem_.get()), "second");
    if (cancelMenuItem_) buttons->setObjectForKey(HXWidgetDump::worldRectValue(cancelMenuItem_.get()), "notNow");
    d->setObjectForKey(buttons, "buttons");
    return d;
}

void HXNoMoneyAlert::onEnter() {
    HXModalLayer::onEnter();
    gShownNoMoneyAlerts.add(this);
}

void HXNoMoneyAlert::onExit() {
    // Leaves in the reverse order of onEnter, so the alert is listed only while the base class
    // holds the stage for it.
    gShownNoMoneyAlerts.remove(this);
    HXModalLayer::onExit();
}

