/*
 * Sets up a bank screen that sells a single product through two controls, a picture button and a
 * price badge, and decides how far to back out when it closes. init builds the children and starts
 * listening for the spins animation, whose notification only sets a flag. close reads that flag
 * later to choose between removing this screen and removing the banks recursively. The close
 * button and the alert share closeRequest_, so the delegate is told at most once.
 */
#include "economy/HXSpinsBankLimited.h"

#include "economy/HXCurrencyCounter.h"
#include "economy/HXSpinsBankBulbsButton.h"
#include "engine/QKDirector.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"
#include "ui/HXAlertMenu.h"

GRUMBO_REGISTER_CLASS(HXSpinsBankLimited, HXBankBase);

HXSpinsBankLimited::HXSpinsBankLimited() = default;
HXSpinsBankLimited::~HXSpinsBankLimited() = default;

bool HXSpinsBankLimited::init() {
    if (!HXBankBase::init()) return false;
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = qkContentScaleFactor();
    addTitle("SpinStore_TITLE.png", 34);
    // A back arrow in place of the cross.
    if (closeButton_) {
        closeButton_->setNormalImage(QKSprite::spriteWithSpriteFrameName("Achievements_Left.png").get());
        closeButton_->setSelectedImage(QKSprite::spriteWithSpriteFrameName("Achievements_Left_Press.png").get());
        closeButton_->setPosition(Point(51 * s, win.height - 38 * s));
    }
    // The handler holds only a weak pointer, so the subscription does not keep the bank alive, and
    // a late notification finds nothing to call.
    WeakPtr<HXSpinsBankLimited> weak(this);
    NotificationCenter::defaultCenter().addObserver(this, kStartSpinsAnimationNotification, [weak](Notification* n) {
        if (Ptr<HXSpinsBankLimited> self = weak.lock()) self->spinsBought(n);
    });
    // The children come first, so that the button and the badge exist when the animation starts.
    loadChildren();
    startChildAnimation();
    return true;
}

void HXSpinsBankLimited::loadChildren() {
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = qkContentScaleFactor();
    const Point c(win.width / 2, win.height / 2);
    // Has to run before the items below, which are added to menu_.
    makeStoreMenu();
    Ptr<QKSprite> normal = QKSprite::spriteWithSpriteFrameName("SpinStore_90-SPINS.png");
    // Same picture as the normal state, but a separate sprite for each state. If either is
    // missing, buttonSpins01_ stays null and the badge alone sells the pack.
    Ptr<QKSprite> pressed = QKSprite::spriteWithSpriteFrameName("SpinStore_90-SPINS.png");
    if (normal && pressed) {
        buttonSpins01_ = HXSpinsBankBulbsButton::itemFromNormalSpriteSelectedSpriteTargetSelector(
            normal.get(), pressed.get(), this, callfuncO_selector(HXSpinsBankLimited::storeButtonPressed));
    }
    if (buttonSpins01_) {
        buttonSpins01_->setPosition(Point(c.x + 73 * s, c.y - 3 * s));
        menu_->addChild(buttonSpins01_.get());
    }
    storePrice01_ = itemWithFrames("SpinStore_PRICE_2.png", "SpinStore_PRICE_2.png",
                                   callfuncO_selector(HXSpinsBankLimited::storeButtonPressed));
    if (storePrice01_) {
        storePrice01_->setPosition(Point(c.x - 62 * s, c.y - 10 * s));
        // Starts at zero size, so the badge is invisible until something scales it up.
        storePrice01_->setScale(0);
        menu_->addChild(storePrice01_.get());
        priceBadges_.push_back(storePrice01_);
        bestValueItems_.push_back(storePrice01_);
    }
}

void HXSpinsBankLimited::setPriceLabels() {
    const float s = qkContentScaleFactor();
    addPriceLabel(storePrice01_.get(), kProduct, Point(72 * s, 48 * s), 17 * s, qkColor3B{197, 53, 0}, -3, 10);
}

void HXSpinsBankLimited::storeButtonPressed(Object* sender) {
    // The test for a null sender is needed because either control may be null when its picture is
    // missing, and a null sender would then compare equal to it.
    if (sender && (sender == buttonSpins01_.get() || sender == storePrice01_.get())) itemSelected(kProduct);
}

void HXSpinsBankLimited::spinsBought(Notification*) { spinsBought_ = true; }

void HXSpinsBankLimited::close(Object*) {
    // A second tap, or a tap after the alert has begun the closing, does nothing.
    if (closeRequest_) return;
    closeRequest_ = true;
    // The delegate may drop its hold on this bank, so this reference keeps the object alive until
    // the method returns.
    Ptr<HXSpinsBankLimited> keep(this);
    prepareToRemove();
    if (HXBankDelegate* d = delegate()) {
        if (spinsBought_) d->bankShouldRemoveRecursively(this);
        else d->bankShouldRemove(this);
    }
}

bool HXSpinsBankLimited::alertViewWillDismissWithButtonIndexForKey(HXAlertView*, int, const std::string& key) {
    // Other alerts, and this one once closing has begun, are simply allowed to dismiss. Every path
    // returns true.
    if (key != "NoInternet" || closeRequest_) return true;
    closeRequest_ = true;
    Ptr<HXSpinsBankLimited> keep(this);
    prepareToRemove();
    // Unlike close, this goes back recursively whether or not spins were bought.
    if (HXBankDelegate* d = delegate()) d->bankShouldRemoveRecursively(this);
    return true;
}

nlohmann::json HXSpinsBankLimited::dumpState() const {
    nlohmann::json j = HXBankBase::dumpState();
    j["spinsBought"] = spinsBought_;
    j["badgePrice"] = priceLabelText(storePrice01_.get());
    return j;
}
