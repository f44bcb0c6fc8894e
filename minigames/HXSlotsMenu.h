// The slot machine's button menu. The dispatcher asks handlers of equal priority in the
// order they registered, so the machine's layers take three neighbouring priorities: a card
// layer or an alert over the machine (-2147483647) first, then these buttons, then the
// machine, which hands what is left to the lever.
#pragma once

#include "ui/HXAlertMenu.h"

class HXSlotsMenu : public HXAlertMenu {
public:
    static constexpr int kTouchPriority = -2147483646;
    static Ptr<HXSlotsMenu> menu();
    void registerWithTouchDispatcher() override;
    std::string className() const override { return "HXSlotsMenu"; }
};
