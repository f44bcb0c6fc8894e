// The alert of a slot-machine card won for the first time: an advertisement-style alert
// with the card's picture on its art.
#pragma once

#include <string>

#include "ui/HXAlertAd.h"

class HXAlertFirstCard : public HXAlertAd {
public:
    // Null (logged) when the name is not in "Alerts.plist".
    static Ptr<HXAlertFirstCard> alertWithNameWithCardFrameName(const std::string& name, const std::string& cardID,
                                                                const std::string& frameName);
    const std::string& cardID() const { return cardID_; }
    QKSprite* cardSprite() const { return card_.get(); }
    std::string className() const override { return "HXAlertFirstCard"; }

private:
    std::string cardID_;
    Ptr<QKSprite> card_;
};
