// The alert that offers the random costume's parts for a price: the gold amount when there
// is one (else the bucks amount) in the counters' digits with the currency's icon.
#pragma once

#include "ui/HXAlertView.h"

class QKLabelAtlas;

class HXAlertBuyCostumeParts : public HXAlertView {
public:
    // Null (logged) when the name is not in "Alerts.plist".
    static Ptr<HXAlertBuyCostumeParts> alertWithNameAndGoldAndBucks(const std::string& name, int gold, int bucks);
    bool initWithAlertNameAndDefinition(const std::string& name, const Dictionary* definition) override;
    float buttonsX() const override;
    float buttonsY() const override;
    QKLabelAtlas* priceLabel() const { return priceLabel_.get(); }
    std::string className() const override { return "HXAlertBuyCostumeParts"; }

private:
    void addPriceLabel(int gold, int bucks);
    Ptr<QKLabelAtlas> priceLabel_;
};
