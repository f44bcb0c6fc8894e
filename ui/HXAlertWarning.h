// A short warning: the title hangs near the top of a low panel and the buttons sit
// close under the centre.
#pragma once

#include "ui/HXAlertView.h"

class HXAlertWarning : public HXAlertView {
public:
    bool initWithAlertNameAndDefinition(const std::string& name, const Dictionary* definition) override;
    float buttonsY() const override;
    std::string className() const override { return "HXAlertWarning"; }
};
