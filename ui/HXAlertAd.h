// An alert laid out as an advertisement: the title and the picture hang from the top of
// the panel, the text stands under the centre.
#pragma once

#include "ui/HXAlertView.h"

class HXAlertAd : public HXAlertView {
public:
    bool initWithAlertNameAndDefinition(const std::string& name, const Dictionary* definition) override;
    std::string className() const override { return "HXAlertAd"; }
};
