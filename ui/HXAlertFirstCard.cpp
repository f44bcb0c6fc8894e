/*
 * Makes an advertisement alert and lays the picture of a card on its art. The card is added inside
 * the creator after init has succeeded, since art_ is what it hangs on.
 */
#include "ui/HXAlertFirstCard.h"

#include "engine/HXWorldGlobals.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXAlertFirstCard, HXAlertAd);

Ptr<HXAlertFirstCard> HXAlertFirstCard::alertWithNameWithCardFrameName(const std::string& name,
                                                                       const std::string& cardID,
                                                                       const std::string& frameName) {
    Ptr<HXAlertView> made = alertWithNameAndCreator(name, [&](const std::string&, const std::string& n,
                                                                const Dictionary* def) -> Ptr<HXAlertView> {
        Ptr<HXAlertFirstCard> alert = make<HXAlertFirstCard>();
        if (!alert->initWithAlertNameAndDefinition(n, def)) return nullptr;
        alert->cardID_ = cardID;
        // The second test also assigns card_. Without art no sprite is looked up, and card_ stays
        // null, as it does for an unknown frame.
        if (alert->art_ && (alert->card_ = QKSprite::spriteWithSpriteFrameName(frameName))) {
            // As a child of the art, the card is placed in the art's own coordinates, not the
            // window's.
            alert->card_->setPosition(Point(5.05f * HXPTMRatio, 3.9f * HXPTMRatio));
            alert->art_->addChild(alert->card_.get());
        }
        return alert;
    });
    return Ptr<HXAlertFirstCard>(dynamic_cast<HXAlertFirstCard*>(made.get()));
}
