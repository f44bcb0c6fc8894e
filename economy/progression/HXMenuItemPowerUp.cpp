/*
 * Builds a menu button from an icon sprite and a count badge, both children of the button, and
 * keeps the badge in step with the owned amount. At rest synchronizeCount() takes the number from
 * the power-up manager. Between the start and finish notifications for its type, a scheduler block
 * copies the currency counter's running value to the badge at up to 60 times a second. The badge
 * begins hidden and is shown or hidden by timed actions. A second, simpler button carries just a
 * background sprite.
 */
#include "economy/progression/HXMenuItemPowerUp.h"

#include "core/HXGlobalStatistic.h"
#include "economy/HXCurrencyCounter.h"
#include "economy/progression/HXPowerUpManager.h"
#include "economy/progression/HXProgressionHooks.h"
#include "engine/QKScheduler.h"
#include "engine/QKActionInterval.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

namespace {
struct Art {
    const char* icon;
    const char* large;
    const char* help;
};
constexpr Art kArt[] = {{"powerup_fire_small.png", "powerup_fire_activated_large.png", "PowerUpFire"},
                        {"powerup_money_small.png", "powerup_money_activated_large.png", "PowerUpMoney"},
                        {"powerup_xp_small.png", "powerup_xp_activated_large.png", "PowerUpXP"},
                        {"powerup_wasp_small.png", "powerup_wasp_activated_large.png", "PowerUpBee"},
                        {"powerup_blood.png", "powerup_blood_activated_large.png", "PowerUpVexmora"},
                        {"powerup_adrenaline.png", "powerup_adrenaline_activated_large.png", "PowerUpAdrenalin"}};
// Types count from 1 and the table from 0, so type 3 reads kArt[2]. Other types give null, which
// callers must test; the limit 6 has to follow the table's length.
const Art* art(int type) { return type >= 1 && type <= 6 ? &kArt[type - 1] : nullptr; }
HXCurrencyCounter* counterService() { return HXGlobalStatistic::sharedStatistic()->currencyCounter(); }
constexpr const char* kCountKey = "HXMenuItemPowerUp.count";
}  // namespace

std::string HXMenuItemPowerUp::iconFrameForType(int type) { return art(type) ? art(type)->icon : ""; }
std::string HXMenuItemPowerUp::largeActivatedFrameForType(int type) { return art(type) ? art(type)->large : ""; }
std::string HXMenuItemPowerUp::helpKeyForType(int type) { return art(type) ? art(type)->help : ""; }
std::string HXMenuItemPowerUp::storeIDForType(int) { return ""; }

Ptr<HXMenuItemPowerUp> HXMenuItemPowerUp::itemWithPowerUpTypeTargetSelector(int type, Object* target, SEL_CallFuncO selector) {
    Ptr<HXMenuItemPowerUp> item = make<HXMenuItemPowerUp>();
    return item->initWithPowerUpTypeTargetSelector(type, target, selector) ? item : nullptr;
}

HXMenuItemPowerUp::~HXMenuItemPowerUp() {
    // The observers capture a raw this, so they must be gone before the object is. The count block
    // is keyed to this object and goes with it.
    NotificationCenter::defaultCenter().removeObserver(this);
    QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget(kCountKey, this);
}

bool HXMenuItemPowerUp::initWithPowerUpTypeTargetSelector(int type, Object* target, SEL_CallFuncO selector) {
    if (!initWithTargetSelector(target, selector)) return false;
    powerUpType_ = type;
    if (const Art* a = art(type)) {
        powerUpSprite_ = QKSprite::spriteWithSpriteFrameName(a->icon);
        if (!powerUpSprite_) QKLogOnce(std::string("power-up button: no frame ") + a->icon);
    }
    // An empty sprite stands in for missing art, because selected(), opacity() and the colour
    // methods use the pointer without a check.
    if (!powerUpSprite_) powerUpSprite_ = make<QKSprite>();
    const Size size = powerUpSprite_->contentSize();
    setContentSize(size);
    powerUpSprite_->setPosition({size.width / 2, size.height / 2});
    addChildZ(powerUpSprite_.get(), 1);
    counter_ = HXPowerUpCounter::node();
    if (counter_) {
        // The y works out to 0, the bottom edge of the content. Scale 0 and opacity 0 keep the
        // badge out of sight until showCounterForTime() runs.
        counter_->setPosition({size.width / 2, size.height / 2 - size.height / 2});
        counter_->setScale(0);
        counter_->setOpacity(0);
        addChildZ(counter_.get(), 2);
    }
    synchronizeCount();
    NotificationCenter& centre = NotificationCenter::defaultCenter();
    centre.addObserver(this, kStartPowerUpAnimationNotification,
                       [this](Notification* n) { startCountAnimation(static_cast<int>(n->object().asInt())); });
    centre.addObserver(this, kFinishPowerUpAnimationNotification,
                       [this](Notification* n) { stopCountAnimation(static_cast<int>(n->object().asInt())); });
    return true;
}

// Gives null for a type outside the table or a missing frame. The sprite is not added to a parent
// here, and its position is in world coordinates, so the caller has to place it under a node whose
// space agrees with them.
Ptr<QKSprite> HXMenuItemPowerUp::getPowerUpSprite() {
    const Art* a = art(powerUpType_);
    Ptr<QKSprite> sprite = a ? QKSprite::spriteWithSpriteFrameName(a->large) : nullptr;
    if (!sprite) return nullptr;
    sprite->setPosition(convertToWorldSpace(powerUpSprite_->position()));
    return sprite;
}

// Sets the badge to the manager's count, or to 0 while there is no manager, and stops the currency
// counter's animation for this type's key.
void HXMenuItemPowerUp::synchronizeCount() {
    if (counter_)
        counter_->setCount(
            HXGlobalStatistic::sharedStatistic()->powerUpManager().manager()
                ? HXGlobalStatistic::sharedStatistic()->powerUpManager().manager()->countForPowerUp(powerUpType_)
                : 0);
    if (const char* key = currencyKeyForPowerUpType(powerUpType_))
        if (HXCurrencyCounter* c = counterService()) c->stopCurrencyAnimation(key);
}

void HXMenuItemPowerUp::updateAmountFromCounter(float) {
    const char* key = currencyKeyForPowerUpType(powerUpType_);
    HXCurrencyCounter* c = counterService();
    // With no key, currency counter or badge, the shown count stays as it is.
    if (key && c && counter_) counter_->setCount(c->getCurrencyCount(key));
}

void HXMenuItemPowerUp::startCountAnimation(int type) {
    // Buttons of other types hear the same notification; the type it carries picks the one that
    // reacts.
    if (type != powerUpType_) return;
    counting_ = true;
    // Weak, so that the scheduled block does not keep the button alive.
    WeakPtr<HXMenuItemPowerUp> weak(this);
    QKScheduler::sharedScheduler()->scheduleBlockForKeyTargetIntervalPaused(kCountKey, this, 1.0f / 60, false, [weak](float dt) {
        if (Ptr<HXMenuItemPowerUp> self = weak.lock()) self->updateAmountFromCounter(dt);
    });
}

void HXMenuItemPowerUp::stopCountAnimation(int type) {
    if (type != powerUpType_) return;
    counting_ = false;
    QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget(kCountKey, this);
    // One last read after the block is gone puts the current amount on the badge, which may have
    // changed since the last tick.
    updateAmountFromCounter();
}

void HXMenuItemPowerUp::showCounterForTime(float t) {
    if (!counter_) return;
    // Ends a show or hide still under way; otherwise two fades and two scalings would work on the
    // badge at once. Fade and scale then run side by side for t.
    counter_->stopAllActions();
    counter_->runAction(QKSpawn::actions({QKFadeIn::actionWithDuration(t).get(), QKScaleTo::actionWithDurationScale(t, 1.0f).get()}).get());
}

void HXMenuItemPowerUp::hideCounterForTime(float t) {
    if (!counter_) return;
    counter_->stopAllActions();
    // Brings the badge back to the scale and opacity of 0 that it had after init.
    counter_->runAction(QKSpawn::actions({QKFadeOut::actionWithDuration(t).get(), QKScaleTo::actionWithDurationScale(t, 0.0f).get()}).get());
}

void HXMenuItemPowerUp::selected() {
    // The scale is set on the icon, not on the button, so the badge keeps its size during a press.
    powerUpSprite_->setScale(1.05f);
    QKMenuItem::selected();
}

void HXMenuItemPowerUp::unselected() {
    powerUpSprite_->setScale(1.0f);
    QKMenuItem::unselected();
}

uint8_t HXMenuItemPowerUp::opacity() const { return powerUpSprite_->opacity(); }

void HXMenuItemPowerUp::setOpacity(uint8_t o) {
    // An equal value returns before the badge is reached, so the badge keeps whatever opacity it
    // has.
    if (o == powerUpSprite_->opacity()) return;
    powerUpSprite_->setOpacity(o);
    if (counter_) counter_->setOpacity(o);
}

qkColor3B HXMenuItemPowerUp::color() const { return powerUpSprite_->color(); }

void HXMenuItemPowerUp::setColor(qkColor3B c) { powerUpSprite_->setColor(c); }

// ---- the plus button ----

Ptr<HXPowerUpBankMenuItem> HXPowerUpBankMenuItem::itemWithTargetSelector(Object* target, SEL_CallFuncO selector) {
    Ptr<HXPowerUpBankMenuItem> item = make<HXPowerUpBankMenuItem>();
    return item->initWithTargetSelector(target, selector) ? item : nullptr;
}

bool HXPowerUpBankMenuItem::initWithTargetSelector(Object* target, SEL_CallFuncO selector) {
    if (!QKMenuItem::initWithTargetSelector(target, selector)) return false;
    background_ = QKSprite::spriteWithSpriteFrameName("powerup_add_icon.png");
    // background_ must not stay null, since the press methods below scale it without a check.
    if (!background_) {
        QKLogOnce("power-up bank button: no frame powerup_add_icon.png");
        background_ = make<QKSprite>();
    }
    const Size size = background_->contentSize();
    setContentSize(size);
    background_->setPosition({size.width / 2, size.height / 2});
    addChild(background_.get());
    return true;
}

void HXPowerUpBankMenuItem::selected() {
    background_->setScale(1.05f);
    QKMenuItem::selected();
}

void HXPowerUpBankMenuItem::unselected() {
    background_->setScale(1.0f);
    QKMenuItem::unselected();
}
