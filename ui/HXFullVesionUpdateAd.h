// The full version's advertisement: a plain alert of its own kind.
#pragma once

#include "ui/HXAlertView.h"

class HXFullVesionUpdateAd : public HXAlertView {
public:
    std::string className() const override { return "HXFullVesionUpdateAd"; }
};
