// The button menu of a modal layer: it registers at a priority of its own, so that it
// hears a touch before the layer that swallows everything else.
#pragma once

#include <climits>

#include "engine/QKMenu.h"

class HXAlertMenu : public QKMenu {
public:
    // Asked before a modal layer at the engine menus' highest priority.
    static constexpr int kTouchPriority = INT_MIN;
    static Ptr<HXAlertMenu> menu();
    // As the engine's menu sets itself up: touches on, window-sized, at the window centre.
    void fillWindow();
    void registerWithTouchDispatcher() override;
    std::string className() const override { return "HXAlertMenu"; }
};
