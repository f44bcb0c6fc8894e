// A menu that sits under the notepad: it hears touches after the notepad (89) and
// before the favourites panel and the menu layer, and swallows the ones it takes.
#pragma once

#include "engine/QKMenu.h"

class QKUnderMenu : public QKMenu {
public:
    static constexpr int kTouchPriority = 91;
    static Ptr<QKUnderMenu> menuWithItems(std::initializer_list<QKMenuItem*> items);
    void registerWithTouchDispatcher() override;
    std::string className() const override { return "QKUnderMenu"; }
};
