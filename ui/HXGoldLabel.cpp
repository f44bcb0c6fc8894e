/*
 * Shows the coin balance as digits with an icon attached. The factories hand over to an inherited
 * initialiser and return null when it fails. init() takes its first number from the stored user
 * default, while updateAmountFromCounter() rewrites the digits from the live currency counter.
 */
#include "ui/HXGoldLabel.h"

#include <cstdio>

#include "core/HXGlobalStatistic.h"
#include "economy/HXCurrencyCounter.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "platform/UserDefaults.h"

GRUMBO_REGISTER_CLASS(HXGoldLabel, HXCurrencyLabel);

Ptr<HXGoldLabel> HXGoldLabel::labelAnimated(bool animated) {
    return labelAnimatedPositionOffscreenPosition(animated, Point(), Point());
}

Ptr<HXGoldLabel> HXGoldLabel::labelAnimatedPositionOffscreenPosition(bool animated, Point position, Point offscreen) {
    Ptr<HXGoldLabel> label = make<HXGoldLabel>();
    return label->initAnimatedPositionOffscreenPosition(animated, position, offscreen) ? label : nullptr;
}

bool HXGoldLabel::init() {
    const float s = qkContentScaleFactor();
    char text[32];
    std::snprintf(text, sizeof text, "%lld",
                  static_cast<long long>(UserDefaults::standardUserDefaults()->integerForKey(HXGlobalStatistic::kCoinsKey)));
    // The digit cell is 11 points, scaled and cut to whole pixels: a scale of 2 gives 22.
    const auto cell = static_cast<unsigned>(11 * s);
    if (!makeLabelAtlas(text, "GoldCount_TXT.png", cell, cell, Point(1, 0.5f))) return false;
    // A missing icon is tolerated, unlike missing digits. As a child of the digits it moves along
    // with them.
    if (Ptr<QKSprite> icon = QKSprite::spriteWithSpriteFrameName("GoldCount_Icon.png")) {
        icon->setPosition(Point(-25.5f * s, 6.3f * s));
        labelAtlas_->addChild(icon.get());
    }
    observeCurrency(kShowGoldLabelNotification, kStartGoldAnimationNotification, kFinishGoldAnimationNotification);
    return true;
}

void HXGoldLabel::updateAmountFromCounter(float) {
    const uint32_t shown = HXGlobalStatistic::sharedStatistic()->currencyCounter()->getCurrencyCount(HXCurrencyCounter::kCoins);
    char text[32];
    std::snprintf(text, sizeof text, "%u", shown);
    // The digits don't exist until init() has built them, hence the check.
    if (labelAtlas_) labelAtlas_->setString(text);
}
