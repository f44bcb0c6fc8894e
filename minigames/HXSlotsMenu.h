// The slot machine's button menu: registered with the touch dispatcher at the priority of
// the machine's layers, so that it hears a touch before the machine it belongs to (added
// later, it is asked first) and after a card layer or an alert put over the machine.
#pragma once

#include "engine/QKMenu.h"

class HXSlotsMenu : public QKMenu {
public:
    static constexpr int kTouchPriority = -2147483647;
    static Ptr<HXSlotsMenu> menu();
    void registerWithTouchDispatcher() override;
    std::string className() const override { return "HXSlotsMenu"; }
};
