/*
 * Makes a purchase alert and adds a price in one currency to it. The factory passes a creator to
 * alertWithNameAndCreator, which runs init first and addPriceLabel after it, so the price goes
 * onto a finished alert. The button offsets are overrides of the base class's layout.
 */
#include "ui/HXAlertBuyCostumeParts.h"

#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXAlertBuyCostumeParts, HXAlertView);

Ptr<HXAlertBuyCostumeParts> HXAlertBuyCostumeParts::alertWithNameAndGoldAndBucks(const std::string& name, int gold,
                                                                                 int bucks) {
    // The lambda captures gold and bucks by reference, so it may only run during this call.
    Ptr<HXAlertView> made = alertWithNameAndCreator(name, [&](const std::string&, const std::string& n,
                                                                const Dictionary* def) -> Ptr<HXAlertView> {
        Ptr<HXAlertBuyCostumeParts> alert = make<HXAlertBuyCostumeParts>();
        if (!alert->initWithAlertNameAndDefinition(n, def)) return nullptr;
        alert->addPriceLabel(gold, bucks);
        return alert;
    });
    // If no alert was made, the cast of null gives null again.
    return Ptr<HXAlertBuyCostumeParts>(dynamic_cast<HXAlertBuyCostumeParts*>(made.get()));
}

float HXAlertBuyCostumeParts::buttonsX() const { return 4 * HXPTMRatio; }
float HXAlertBuyCostumeParts::buttonsY() const { return -1.5f * HXPTMRatio; }

bool HXAlertBuyCostumeParts::initWithAlertNameAndDefinition(const std::string& name, const Dictionary* definition) {
    if (!HXAlertView::initWithAlertNameAndDefinition(name, definition)) return false;
    if (backTitle_) backTitle_->setPosition(Point(HXWorldCenter.x * HXPTMRatio, HXWorldCenter.y * HXPTMRatio));
    return true;
}

void HXAlertBuyCostumeParts::addPriceLabel(int gold, int bucks) {
    // Gold wins when both are given: 300 and 5 shows 300 gold, 0 and 5 shows 5 bucks. With neither
    // at 1 or more there is no label, and priceLabel() stays null.
    const bool inGold = gold >= 1;
    if (!inGold && bucks < 1) return;
    const float s = qkContentScaleFactor();
    const int cell = static_cast<int>(11 * s);
    priceLabel_ = QKLabelAtlas::labelWithStringCharMapFileItemWidthItemHeightStartCharMap(
        std::to_string(inGold ? gold : bucks), inGold ? "GoldCount_TXT.png" : "BucksCount_TXT.png", cell, cell, '0');
    if (!priceLabel_) return;
    Ptr<QKSprite> icon = QKSprite::spriteWithSpriteFrameName(inGold ? "GoldCount_Icon.png" : "BucksCount_Icon.png");
    // A missing icon counts as zero width, so the digits are still placed.
    const float iw = icon ? icon->contentSize().width : 0;
    if (icon) {
        // The icon is a child of the label, so its position is relative to the label and it moves
        // along when the label is placed below.
        icon->setPosition(Point(-25.5f * s, 6.3f * s));
        priceLabel_->addChild(icon.get());
    }
    const float lw = priceLabel_->contentSize().width;
    const float cx = HXWorldCenter.x * HXPTMRatio;
    // The offset takes in both icon and digits. At s = 1 with an icon 20 wide and digits 33 wide,
    // x is 7.5 + (20 + 7.5 - 33) / 2 = 4.75 right of the centre; each further 11 of width moves it
    // 5.5 left.
    priceLabel_->setPosition(Point(7.5f * s + cx + (iw + 7.5f * s - lw) / 2, (HXWorldCenter.y - 0.15f) * HXPTMRatio));
    addChildZ(priceLabel_.get(), 4);
}
