/*
 * Cycles through a list of menu items, with the current one as its tagged child. Activating it
 * steps to the next item and then fires the toggle's own target or block; the sub-items' own
 * callbacks are not called. Presses go to the current item, enabling to all of them.
 */
#include "engine/QKMenuItemToggle.h"

namespace {
constexpr int kCurrentItemTag = 0x0c0c5001;
}  // namespace

Ptr<QKMenuItemToggle> QKMenuItemToggle::itemWithTargetSelectorItems(Object* target, SEL_CallFuncO sel,
                                                                    std::initializer_list<QKMenuItem*> items) {
    auto t = make<QKMenuItemToggle>();
    t->initWithTargetSelectorItems(target, sel, items);
    return t;
}

bool QKMenuItemToggle::initWithTargetSelectorItems(Object* target, SEL_CallFuncO sel,
                                                  std::initializer_list<QKMenuItem*> items) {
    initWithTargetSelector(target, sel);
    for (QKMenuItem* i : items)
        if (i) subItems_.push_back(i);
    // An index no item has, so that setSelectedIndex(0) does not return as unchanged. With no
    // items it stays, and selectedItem answers null.
    selectedIndex_ = 0xffffffffu;
    setSelectedIndex(0);
    return true;
}

QKMenuItem* QKMenuItemToggle::selectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_].get() : nullptr;
}

void QKMenuItemToggle::setSelectedIndex(unsigned i) {
    if (i >= subItems_.size() || i == selectedIndex_) return;
    selectedIndex_ = i;
    // subItems_ still holds the item taken out, and it is removed without cleanup so that it can
    // be shown again later.
    removeChildByTagCleanup(kCurrentItemTag, false);
    QKMenuItem* item = subItems_[i].get();
    addChildZTag(item, 0, kCurrentItemTag);
    const Size s = item->contentSize();
    setContentSize(s);
    // Sub-items have a centred anchor from their init, so the middle of the box makes them fill
    // it.
    item->setPosition(Point(s.width / 2, s.height / 2));
}

void QKMenuItemToggle::activate() {
    if (!isEnabled_ || subItems_.empty()) return;
    Ptr<QKMenuItemToggle> keep(this);
    // Steps before firing, so the callback sees the new index; three items go 0, 1, 2, 0.
    setSelectedIndex(static_cast<unsigned>((selectedIndex_ + 1) % subItems_.size()));
    QKMenuItem::activate();
}

void QKMenuItemToggle::selected() {
    QKMenuItem::selected();
    if (QKMenuItem* i = selectedItem()) i->selected();
}

void QKMenuItemToggle::unselected() {
    QKMenuItem::unselected();
    if (QKMenuItem* i = selectedItem()) i->unselected();
}

void QKMenuItemToggle::setIsEnabled(bool on) {
    QKMenuItem::setIsEnabled(on);
    // Items not showing are set too, so they have the right state when their turn comes.
    for (auto& i : subItems_) i->setIsEnabled(on);
}
