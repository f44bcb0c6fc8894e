// A menu item that steps through its sub-items, one showing at a time: each
// activation shows the next (wrapping round), then calls the target.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/QKMenuItem.h"

class QKMenuItemToggle : public QKMenuItem {
public:
    static Ptr<QKMenuItemToggle> itemWithTargetSelectorItems(Object* target, SEL_CallFuncO sel,
                                                             std::initializer_list<QKMenuItem*> items);
    bool initWithTargetSelectorItems(Object* target, SEL_CallFuncO sel, std::initializer_list<QKMenuItem*> items);

    void setSelectedIndex(unsigned i);
    unsigned selectedIndex() const { return selectedIndex_; }
    QKMenuItem* selectedItem() const;
    const std::vector<Ptr<QKMenuItem>>& subItems() const { return subItems_; }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setIsEnabled(bool on) override;

private:
    std::vector<Ptr<QKMenuItem>> subItems_;
    unsigned selectedIndex_ = 0xffffffffu;
};
