/*
 * Shows the bucks total as a number with an icon to its left, and bumps the number when a gain is
 * written in. Two paths change the number: setAmount() stores the gain, which update() turns into
 * one bump on a later frame, while updateAmountFromCounter() copies the running counter during a
 * count-up and causes no bump. Both end in updateIconPosition(), because the layout depends on how
 * many characters are shown.
 */
#include "ui/HXBucksLabel.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "core/HXGlobalStatistic.h"
#include "economy/HXCurrencyCounter.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "platform/UserDefaults.h"

GRUMBO_REGISTER_CLASS(HXBucksLabel, HXCurrencyLabel);

Ptr<HXBucksLabel> HXBucksLabel::labelAnimated(bool animated) {
    return labelAnimatedPositionOffscreenPosition(animated, Point(), Point());
}

Ptr<HXBucksLabel> HXBucksLabel::labelAnimatedPositionOffscreenPosition(bool animated, Point position, Point offscreen) {
    Ptr<HXBucksLabel> label = make<HXBucksLabel>();
    if (!label->initAnimatedPositionOffscreenPosition(animated, position, offscreen)) return nullptr;
    // The base stores animated_ after init() has returned, and the layout reads it, so the first
    // layout has to wait until here.
    label->updateIconPosition();
    return label;
}

HXBucksLabel::~HXBucksLabel() { unscheduleUpdate(); }

bool HXBucksLabel::init() {
    const float s = qkContentScaleFactor();
    moneyAmount_ = static_cast<long>(UserDefaults::standardUserDefaults()->integerForKey(HXGlobalStatistic::kMoneyKey));
    char text[32];
    std::snprintf(text, sizeof text, "%ld", moneyAmount_);
    const auto cell = static_cast<unsigned>(11 * s);
    if (!makeLabelAtlas(text, "BucksCount_TXT.png", cell, cell, Point(0.5f, 0.5f))) return false;
    moneyIcon_ = QKSprite::spriteWithSpriteFrameName("BucksCount_Icon.png");
    if (moneyIcon_) {
        moneyIcon_->setAnchorPoint(Point(1, 0.5f));
        addChild(moneyIcon_.get());
    }
    observeCurrency(kShowMoneyLabelNotification, kStartMoneyAnimationNotification, kFinishMoneyAnimationNotification);
    scheduleUpdate();
    return true;
}

void HXBucksLabel::setAmount(long amount) {
    // The gain is taken before moneyAmount_ is overwritten. Several gains before the next update()
    // add up to one bump; a lower amount adds nothing.
    if (amount > moneyAmount_) moneyAmountChange_ += static_cast<int>(amount - moneyAmount_);
    moneyAmount_ = amount;
    HXCurrencyLabel::setAmount(amount);
    updateIconPosition();
}

void HXBucksLabel::updateAmountFromCounter(float) {
    const uint32_t shown = HXGlobalStatistic::sharedStatistic()->currencyCounter()->getCurrencyCount(HXCurrencyCounter::kBucks);
    char text[32];
    std::snprintf(text, sizeof text, "%u", shown);
    if (labelAtlas_) labelAtlas_->setString(text);
    moneyAmount_ = static_cast<long>(shown);
    updateIconPosition();
}

void HXBucksLabel::stopCountAnimation(Notification* n) {
    HXCurrencyLabel::stopCountAnimation(n);
    updateIconPosition();
}

void HXBucksLabel::update(float) {
    if (moneyAmountChange_ < 1 || !labelAtlas_) return;
    // An unfinished return to scale 1 would work against the new scale, so it is stopped first.
    labelAtlas_->stopActionByTag(kBumpActionTag);
    // The division is between integers: a gain of 30 gives 0 and is raised to 1.08, while 40 gives
    // 1 × 1.3, and larger gains are held at 1.3.
    const float bump = std::clamp(static_cast<float>(moneyAmountChange_ / 40) * 1.3f, 1.08f, 1.3f);
    // The wobble is the label's own: it draws from a generator of its own, so that a gain on
    // screen leaves the game's seeded sequence as it was.
    static std::minstd_rand wobble(0x5eed);
    labelAtlas_->setScale(bump + ((wobble() & 1) ? 0.025f : -0.025f));
    Ptr<QKAction> back = QKScaleTo::actionWithDurationScale(0.1f, 1.0f);
    back->setTag(kBumpActionTag);
    labelAtlas_->runAction(back.get());
    moneyAmountChange_ = 0;
}

void HXBucksLabel::updateIconPosition() {
    if (!labelAtlas_) return;
    const float s = qkContentScaleFactor();
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%ld", moneyAmount_);
    // A character is 11 points wide, so this is half the number's width. "1250" at scale 1 gives
    // 22: a still number is centred at -22 and spans -44 to 0, and the icon's right edge lands at
    // -50.
    const float half = 5.5f * s * static_cast<float>(n);
    if (!animated_) labelAtlas_->setPosition(Point(-half, 0));
    const Point number = labelAtlas_->position();
    if (moneyIcon_) moneyIcon_->setPosition(Point(number.x - (half + 6 * s), number.y));
    const float iconWidth = moneyIcon_ ? moneyIcon_->contentSize().width : 0;
    setContentSize(Size(2 * half + 6 * s + iconWidth, 11 * s));
}
