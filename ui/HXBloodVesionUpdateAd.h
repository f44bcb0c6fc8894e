// The advertisement of the sibling edition: the whole picture is the OK button (a tap
// anywhere on it but the close cross downloads), the close cross sits near its top-left
// corner, and a download badge pulses on it.
#pragma once

#include "ui/HXAlertView.h"

class HXBloodVesionUpdateAd : public HXAlertView {
public:
    static constexpr const char* kDownloadBadgeKey = "DownloadBadge";
    bool initWithAlertNameAndDefinition(const std::string& name, const Dictionary* definition) override;
    QKSprite* downloadBadge() const { return downloadBadge_.get(); }
    QKMenuItemSprite* sideOkButton() const { return sideOkButton_.get(); }
    std::string className() const override { return "HXBloodVesionUpdateAd"; }

private:
    Ptr<QKSprite> downloadBadge_;
    Ptr<QKMenuItemSprite> sideOkButton_;
};
