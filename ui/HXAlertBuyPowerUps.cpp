/*
 * Makes a purchase alert and adds the picture of the goods and a gold price to it. The creator
 * passed to alertWithNameAndCreator runs the inherited init first and addPictureAndPrice after it,
 * because the latter moves the title and reads the card that are in place by then. Picture and
 * price are optional: if either cannot be made, the alert still appears without it.
 */
#include "ui/HXAlertBuyPowerUps.h"

#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXAlertBuyPowerUps, HXAlertView);

Ptr<HXAlertBuyPowerUps> HXAlertBuyPowerUps::alertWithNameSpriteNameAndPrice(const std::string& name,
                                                                           const std::string& spriteName, int price) {
    // The creator holds spriteName and price by reference and so may only run during this call.
    Ptr<HXAlertView> made = alertWithNameAndCreator(name, [&](const std::string&, const std::string& n,
                                                                const Dictionary* def) -> Ptr<HXAlertView> {
        Ptr<HXAlertBuyPowerUps> alert = make<HXAlertBuyPowerUps>();
        if (!alert->initWithAlertNameAndDefinition(n, def)) return nullptr;
        alert->addPictureAndPrice(spriteName, price);
        return alert;
    });
    return Ptr<HXAlertBuyPowerUps>(dynamic_cast<HXAlertBuyPowerUps*>(made.get()));
}

void HXAlertBuyPowerUps::addPictureAndPrice(const std::string& spriteName, int price) {
    // Stored before anything can return early, so price() is right even when no label could be
    // made.
    price_ = price;
    const float s = qkContentScaleFactor();
    const Point centre(HXWorldCenter.x * HXPTMRatio, HXWorldCenter.y * HXPTMRatio);
    // The title is a plate on the card's top edge, above the picture.
    if (QKSprite* title = backTitle()) {
        // Half the card's height above its position is its top edge: a card at y 160 that is 200
        // high puts the title at 260. Without a card the title goes to the centre.
        const QKSprite* card = alertBackground();
        title->setPosition(card ? Point(card->position().x, card->position().y + card->contentSize().height / 2) : centre);
    }
    // An empty name leaves picture_ null, and the price is added all the same.
    if (!spriteName.empty()) picture_ = QKSprite::spriteWithSpriteFrameName(spriteName);
    if (picture_) {
        picture_->setPosition(Point(centre.x, centre.y + 20 * s));
        addChildZ(picture_.get(), 4);
    }
    const int cell = static_cast<int>(11 * s);
    priceLabel_ = QKLabelAtlas::labelWithStringCharMapFileItemWidthItemHeightStartCharMap(std::to_string(price),
                                                                                         "GoldCount_TXT.png", cell, cell, '0');
    if (!priceLabel_) return;
    if (Ptr<QKSprite> icon = QKSprite::spriteWithSpriteFrameName("GoldCount_Icon.png")) {
        icon->setPosition(Point(-25.5f * s, 6.3f * s));
        priceLabel_->addChild(icon.get());
    }
    // Half the label's width is taken off to centre the digits, then 10 * s is added to make up
    // for the icon on their left. At s = 1, digits 33 wide start from -16.5 + 10 = -6.5 beside the
    // centre.
    priceLabel_->setPosition(Point(centre.x - priceLabel_->contentSize().width / 2 + 10 * s, centre.y - 40 * s));
    addChildZ(priceLabel_.get(), 4);
}
