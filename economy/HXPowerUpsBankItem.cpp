/*
 * Builds an offer from its dictionary as a stack of sprites and carries a tap through to the
 * purchase. A touch that begins on the plate and ends without moving calls askToBuy, which opens
 * an alert with this item as its delegate; the alert's answer comes back to
 * alertViewWillDismissWithButtonIndexForKey, and from there the name, amount and price go to the
 * buy delegate. The item itself changes no gold and no counts. Besides the purchase data it keeps
 * two sprites, the plate for the touch test and the free badge for the data source to animate.
 */
#include "economy/HXPowerUpsBankItem.h"

#include "economy/HXPowerUpsBank.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXGlobalStatistic.h"
#include "economy/InAppPurchaseManager.h"
#include "engine/QKAction.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "ui/HXAlertBuyPowerUps.h"

GRUMBO_REGISTER_CLASS(HXPowerUpsBankItem, QKLayer);

namespace {
constexpr int kBankAlertZ = 110;

// Adds the sprite named under the key and returns it, or null when the key is absent or the frame
// cannot be made, so callers must test the result before using it. The sprites share one z, so the
// order of the calls is the order of drawing, back to front.
Ptr<QKSprite> layer(QKNode* parent, const Dictionary* data, const char* key) {
    const std::string name = data->stringValueForKeyDefaultValue(key, "");
    if (name.empty()) return nullptr;
    Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrameName(name);
    if (sprite) parent->addChild(sprite.get());
    return sprite;
}
}  // namespace

// Null when there is no data; the data source then skips the offer.
Ptr<HXPowerUpsBankItem> HXPowerUpsBankItem::itemWithItemData(const Dictionary* data) {
    Ptr<HXPowerUpsBankItem> item = make<HXPowerUpsBankItem>();
    if (!item->initWithItemData(data)) return nullptr;
    return item;
}

bool HXPowerUpsBankItem::initWithItemData(const Dictionary* data) {
    if (!data) return false;
    setIsTouchEnabled(true);
    powerUpKey_ = data->stringValueForKeyDefaultValue("PowerUpName", "");
    powerUpSpriteFrameName_ = data->stringValueForKeyDefaultValue("SpriteName", "");
    powerUpAmount_ = data->intValueForKeyDefaultValue("Amount", 0);
    price_ = data->intValueForKeyDefaultValue("Price", 0);
    const float speed = data->floatValueForKeyDefaultValue("AnimationSpeed", 0);

    bgrSprite_ = layer(this, data, "BackgroundName");
    Ptr<QKSprite> shine = layer(this, data, "ShineName");
    Ptr<QKSprite> rays = layer(this, data, "RaysName");
    // The speed is in degrees a second: 45 gives a turn of 8 s. Zero, the default, must not reach
    // the division and leaves both sprites still.
    if (speed > 0) {
        // One full turn every 360 / speed seconds, the two in opposite directions.
        const float turn = 360 / speed;
        if (shine) shine->runAction(QKRepeatForever::actionWithAction(QKRotateBy::actionWithDurationAngle(turn, 360).get()).get());
        if (rays) rays->runAction(QKRepeatForever::actionWithAction(QKRotateBy::actionWithDurationAngle(turn, -360).get()).get());
    }
    layer(this, data, "LightningName");
    Ptr<QKSprite> icon = layer(this, data, "IconName");
    layer(this, data, "CountName");
    layer(this, data, "SpecialLabelName");
    freeBadge_ = layer(this, data, "FreeBadgeName");
    if (freeBadge_) {
        const float s = qkContentScaleFactor();
        freeBadge_->setPosition(Point(39 * s, -65 * s));
    }
    const float bounce = data->floatValueForKeyDefaultValue("AnimationDeltaScale", 0);
    // The bounce needs both an icon and a positive amplitude. The block holds plain pointers to
    // the item and the icon, which relies on the icon being the item's child and on its actions
    // ending with it.
    if (icon && bounce > 0) {
        const float period = data->floatValueForKeyDefaultValue("AnimationPeriod", 1.0f);
        const float delay = data->floatValueForKeyDefaultValue("ScaleAnimationDelay", 0);
        QKNode* target = icon.get();
        icon->runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(delay).get(),
                                                 QKCallBlock::actionWithBlock([this, target, bounce, period] {
                                                     iconBounceAnimationScalePeriod(target, bounce, period);
                                                 }).get())
                            .get());
    }
    return true;
}

// Plays one dying swing around full size, rests, then calls itself. With d = 0.2 the scales are
// 1.2, 0.8, 1.1, 0.9, 1.05, 0.95 and 1.0, at 0.07 s a step, 0.49 s in all. The last step has to be
// 1.0, or the icon would rest at a wrong size.
void HXPowerUpsBankItem::iconBounceAnimationScalePeriod(QKNode* node, float d, float period) {
    std::vector<Ptr<QKFiniteTimeAction>> steps;
    for (float to : {1 + d, 1 - d, 1 + d / 2, 1 - d / 2, 1 + d / 4, 1 - d / 4, 1.0f})
        steps.push_back(QKScaleTo::actionWithDurationScale(0.07f, to));
    // The rest varies by up to a quarter either way: a period of 2 s gives 1.5 s to 2.5 s. It is
    // drawn anew in each round, which a plain repeat action would not do, so the icons drift
    // apart.
    const float u = Random::minusOneToOne();
    steps.push_back(QKDelayTime::actionWithDuration(period * (1 + 0.25f * u)));
    steps.push_back(QKCallBlock::actionWithBlock([this, node, d, period] { iconBounceAnimationScalePeriod(node, d, period); }));
    node->runAction(QKSequence::actionsWithArray(steps).get());
}

void HXPowerUpsBankItem::askToBuy() {
    HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
    const long gold = state->coinsCount();
    // Gold equal to the price is enough.
    if (gold >= price_) {
        Ptr<HXAlertBuyPowerUps> alert = HXAlertBuyPowerUps::alertWithNameSpriteNameAndPrice("PowerUpBuy",
                                                                                           powerUpSpriteFrameName_, price_);
        if (!alert) return;
        alert->setDelegate(this);
        // On the shop itself: the page's parent is the strip of pages, which stands a screen
        // to the left for each page turned, and an alert on it was off the screen.
        QKNode* shop = parent();
        while (shop && !dynamic_cast<HXPowerUpsBank*>(shop)) shop = shop->parent();
        // An item that stands outside a shop puts the alert on its direct parent.
        if (!shop) shop = parent();
        if (shop) shop->addChildZ(alert.get(), kBankAlertZ);
        return;
    }
    if (InAppPurchaseManager::sharedManager()->allRequestsReceived()) {
        // Passes the shortfall, not the price: with 320 gold and a price of 500 it is 180.
        if (delegate_) delegate_->showNoMoneyAlert(price_ - static_cast<int>(gold));
    } else {
        HXAudioPlayer::sharedPlayer()->playSystemSound("NoMoney.wav");
    }
}

// A button other than OK buys nothing. The result is true either way.
bool HXPowerUpsBankItem::alertViewWillDismissWithButtonIndexForKey(HXAlertView*, int buttonIndex, const std::string&) {
    if (buttonIndex == HXAlertView::kOkButtonIndex && delegate_)
        delegate_->buyPowerUpAmountPrice(powerUpKey_, powerUpAmount_, price_);
    return true;
}

// ---- touches: never swallowed, so a swipe across an offer still turns the page

void HXPowerUpsBankItem::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, false);
}

// A touch off the plate is refused, and an offer without a plate sprite cannot be tapped at all.
// The moved flag is cleared here because it stays set after a swipe and would block the next tap.
bool HXPowerUpsBankItem::touchBeganWithEvent(QKTouch* touch, QKEvent*) {
    if (!bgrSprite_ || !bgrSprite_->containsWorldPoint(locationInGL(touch))) return false;
    touchMoved_ = false;
    return true;
}

// There is no minimum distance: a single move event makes the touch a swipe for the rest of its
// life.
void HXPowerUpsBankItem::touchMovedWithEvent(QKTouch*, QKEvent*) { touchMoved_ = true; }

void HXPowerUpsBankItem::touchEndedWithEvent(QKTouch*, QKEvent*) {
    if (touchMoved_) return;
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    askToBuy();
}
